// Port text to sentences, sentences to the own-boat fix, the log capture and the AIS hand-off.
#include "instruments/sentence_assembler.h"
#include "service_fixture.h"

#include <gtest/gtest.h>

using namespace corvane::instruments;
using namespace corvane::instruments::test;

namespace {


// Text left over from one read has to wait in the assembler for the next. Whatever ended the line
// in the input, "\r\n" or a bare "\n", each sentence comes out ending in a single "\r".
TEST(SentenceAssembler, CutsReadsIntoSentences)
{
    struct Case {
        const char* name;
        QStringList reads;
        QStringList sentences;
    } cases[] = {
        {"split over two reads", {QStringLiteral("$GPRMC,12"), QStringLiteral("3519,A*00\r\n")},
         {QStringLiteral("$GPRMC,123519,A*00\r")}},
        {"line ends alone", {QStringLiteral("\r\n\r\n")}, {}},
        {"noise before the start", {QStringLiteral("xx,yy*00\r\n$A*00\r\n")}, {QStringLiteral("$A*00\r")}},
        {"bare line feed ends a sentence", {QStringLiteral("$A*00\n$B*00\n")},
         {QStringLiteral("$A*00\r"), QStringLiteral("$B*00\r")}},
        // A start inside an unfinished sentence starts afresh: the broken one is dropped.
        {"resync on a new start", {QStringLiteral("$GPRMC,1$GPGLL,2*00\r\n")}, {QStringLiteral("$GPGLL,2*00\r")}},
        {"a sentence that never ends is dropped",
         {QStringLiteral("$") + QString(300, QLatin1Char('A')), QStringLiteral("tail\r\n$B*00\r\n")},
         {QStringLiteral("$B*00\r")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new assembler for each case keeps an unfinished tail from leaking into the next, while
        // all reads of one case share it, which the split sentence depends on.
        SentenceAssembler a(QStringLiteral("$"));
        QStringList got;
        for (const QString& r : c.reads)
            a.feed(r, [&](const QString& s) { got << s; });
        EXPECT_EQ(got, c.sentences);
        // Text without a line end must not pile up: in the last case 301 characters arrive before
        // any terminator, and neither they nor the "tail" after them may come out as a sentence.
        EXPECT_LE(a.pending().size(), SentenceAssembler::kMaxSentence);
    }
    // The constructor takes a set of start characters, not a prefix: "$!" lets a sentence open
    // with "!" alone.
    SentenceAssembler ais(QStringLiteral("$!"));
    QStringList got;
    ais.feed(QStringLiteral("!AIVDM,1*00\r\n"), [&](const QString& s) { got << s; });
    EXPECT_EQ(got, QStringList{QStringLiteral("!AIVDM,1*00\r")});
}

TEST(OwnBoatFix, GoodRmcSetsFixTrackAndTexts)
{
    ServiceFixture f;
    InstrumentService& s = *f.service;
    s.ProcessGPSSentence(kRmc);
    // Flags here are -1 for set and 0 for clear, so compare with -1 and not with 1 or true.
    EXPECT_EQ(s.OwnBoatFixFlags[0], -1);
    EXPECT_EQ(s.OwnBoatFixFlags[1], -1);
    // Degrees and minutes become decimal degrees: 48 + 7.038/60 = 48.1173, and 11 + 31/60 =
    // 11.516667.
    EXPECT_NEAR(s.OwnBoatLatitude, 48.1173, 1e-5);
    EXPECT_NEAR(s.OwnBoatLongitude, 11.516667, 1e-5);
    // Compared exactly, so the value must stay in single precision: a double 22.4 does not equal
    // 22.4f.
    EXPECT_EQ(s.OwnBoatSpeed, 22.4f);
    EXPECT_EQ(s.OwnBoatCourse, 84.4f);
    EXPECT_EQ(s.OwnBoatFixTime, QStringLiteral("123519"));
    EXPECT_EQ(s.OwnBoatFixDate, QStringLiteral("230394"));
    EXPECT_EQ(s.OwnBoatMagVariation, QStringLiteral("003.1W"));
    EXPECT_EQ(s.GpsPositionText, QStringLiteral("48.07.038N  011.31.000E"));
    EXPECT_EQ(s.GpsHeadingText, QStringLiteral("Heading 84.4\u00B0T @ 22.4 Kn"));
    // One fix leaves two entries, with the new point at index 1. The assertion stops the test
    // before the indexing below could run past the end.
    ASSERT_EQ(s.TrackPoints.size(), 2u);
    EXPECT_EQ(s.TrackPoints[1].hour, 12);
    EXPECT_EQ(s.TrackPoints[1].minute, 35);
    EXPECT_EQ(s.TrackPoints[1].second, 19);
    EXPECT_EQ(s.TrackPoints[1].speed, 22.4f);
}

TEST(OwnBoatFix, SentencesThatMustNotMoveTheBoat)
{
    struct Case {
        const char* name;
        QString text;
    } cases[] = {
        {"warning status", sentence("GPRMC,123600,V,4900.000,N,00200.000,W,5.0,90.0,230394,,")},
        {"short longitude", sentence("GPRMC,123600,A,4900.000,N,0020.000,W,5.0,90.0,230394,,")},
        {"lower-case checksum", QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a")},
        {"comment mentioning RMC", sentence("PCVLOG,6,2,GPRMC,123600,A,4900.000,N,00200.000,W,5.0,90.0,230394,,")},
        {"too few fields", sentence("GPRMC,123600,A,4900.000,N")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a good fix, so a rejected sentence must leave existing values
        // standing. The 123600 cases carry another time and latitude 49 instead of 48.1173, so
        // anything taken from them would show.
        ServiceFixture f;
        InstrumentService& s = *f.service;
        s.ProcessGPSSentence(kRmc);
        s.ProcessGPSSentence(c.text);
        EXPECT_NEAR(s.OwnBoatLatitude, 48.1173, 1e-5);
        EXPECT_NEAR(s.OwnBoatLongitude, 11.516667, 1e-5);
        EXPECT_EQ(s.OwnBoatFixTime, QStringLiteral("123519"));
        // The count matters as well as the position: a rejected sentence may not add a track
        // point.
        EXPECT_EQ(s.TrackPoints.size(), 2u);
    }
    // A warning sentence marks the fix not valid, and the readouts say so instead of showing the
    // last position, course and speed as current.
    ServiceFixture f;
    // The good fix comes first so that there are texts for the warning sentence to replace.
    f.service->ProcessGPSSentence(kRmc);
    f.service->ProcessGPSSentence(sentence("GPRMC,123600,V,4900.000,N,00200.000,W,5.0,90.0,230394,,"));
    EXPECT_EQ(f.service->OwnBoatFixFlags[0], 0);
    EXPECT_EQ(f.service->GpsPositionText, QStringLiteral("No fix"));
    EXPECT_EQ(f.service->GpsHeadingText, QString());
}

TEST(OwnBoatFix, RmcWithoutMotionAndFractionalSeconds)
{
    ServiceFixture f;
    InstrumentService& s = *f.service;
    s.ProcessGPSSentence(sentence("GPRMC,123519.50,A,5100.000,N,00130.000,E,,,121226,,"));
    // Not sent is not known: never a 0 that CPA, positions ahead or a passage window would take.
    EXPECT_FALSE(s.OwnBoatSpeed.has_value());
    EXPECT_FALSE(s.OwnBoatCourse.has_value());
    EXPECT_FALSE(s.ownBoatMotion().reckonable());
    ASSERT_EQ(s.TrackPoints.size(), 2u);
    EXPECT_EQ(s.TrackPoints[1].second, 20); // 19.5 to the even 20
    // The 3 is a marker planted by hand: reading the empty speed field as 0 would overwrite it.
    s.TrackPoints[1].speed = 3;
    s.ProcessGPSSentence(sentence("GPRMC,123520,A,5100.000,N,00130.000,E,,,121226,,"));
    EXPECT_EQ(s.TrackPoints[1].speed, 3); // an empty field leaves the newest point alone
}

TEST(OwnBoatFix, GllOnlyUntilTheFirstRmc)
{
    ServiceFixture f;
    InstrumentService& s = *f.service;
    // GLL carries no date, so the fix date comes from the service's clock, 7 March 2011 giving
    // "070311". The time still comes from the sentence, 225444 and not the clock's 09:00.
    f.now = QDateTime(QDate(2011, 3, 7), QTime(9, 0));
    s.ProcessGPSSentence(QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A*31"));
    EXPECT_EQ(s.OwnBoatFixFlags[0], -1);
    EXPECT_NEAR(s.OwnBoatLatitude, 49.274167, 1e-5);
    EXPECT_EQ(s.OwnBoatFixDate, QStringLiteral("070311"));
    EXPECT_EQ(s.OwnBoatFixTime, QStringLiteral("225444"));
    s.ProcessGPSSentence(kRmc);
    s.ProcessGPSSentence(QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A*31"));
    // Once an RMC has been taken, the same GLL no longer counts: latitude stays at 48.1173 instead
    // of going back to 49 + 16.45/60 = 49.274167.
    EXPECT_NEAR(s.OwnBoatLatitude, 48.1173, 1e-5);
}

TEST(OwnBoatFix, RmbWaypointText)
{
    ServiceFixture f;
    InstrumentService& s = *f.service;
    // The set's range and bearing come from its fix: shown only while that fix is current.
    s.ProcessGPSSentence(sentence("GPRMB,A,0.66,L,003,DOVERHBOUR,5106.50,N,00119.50,E,2.5,123,000.5,V"));
    EXPECT_EQ(s.GpsWaypointText, QString());
    s.ProcessGPSSentence(kRmc);
    ASSERT_EQ(s.OwnBoatFixFlags[0], -1);
    s.ProcessGPSSentence(sentence("GPRMB,A,0.66,L,003,DOVERHBOUR,5106.50,N,00119.50,E,2.5,123,000.5,V"));
    // The name is cut to six characters, DOVERHBOUR to DOVERH; range 2.5 and bearing 123 follow.
    EXPECT_EQ(s.GpsWaypointText, QStringLiteral("Waypt (DOVERH) 2.5M@123\u00B0T"));
    EXPECT_EQ(s.GpsWaypointSeen, -1);
    // The fix is still valid here, so it is the empty waypoint fields that clear the text.
    s.ProcessGPSSentence(sentence("GPRMB,A,0.66,L,003,,,,,,,,000.5,V"));
    EXPECT_EQ(s.GpsWaypointText, QString());
}

TEST(LogCapture, FirstOfEachTypePerIntervalAfterItsChecksum)
{
    ServiceFixture f;
    InstrumentService& s = *f.service;
    s.DataLoggingOn = -1;
    const QString rmc2 = sentence("GPRMC,123520,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
    const QString corruptRmc = QStringLiteral("$GPRMC,123518,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*00");
    const QString hdg = sentence("HCHDG,101.1,,,7.1,W");
    const QString gsa = sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1");
    // The corrupt RMC goes first on purpose: if it used up the RMC turn before its checksum was
    // checked, the good one after it would be missing from the log.
    s.ProcessGPSPortSentence(corruptRmc + QStringLiteral("\r"));
    s.ProcessGPSPortSentence(kRmc + QStringLiteral("\r"));
    s.ProcessGPSPortSentence(rmc2 + QStringLiteral("\r"));
    s.ProcessGPSPortSentence(hdg + QStringLiteral("\r"));
    s.ProcessAISPortSentence(gsa + QStringLiteral("\r")); // GSA is not in the AIS port's list
    s.ProcessAISPortSentence(sentence("PCVLOG,6,2,RMC") + QStringLiteral("\r"));
    // The buffer begins with an empty entry, and sentences are stored without their "\r". rmc2 is
    // absent because kRmc already took this interval's RMC turn.
    const std::vector<QString> expected{QString(), kRmc, hdg};
    EXPECT_EQ(s.NmeaLogBuffer, expected);

    // Clearing the flags reopens every type but leaves the buffer alone, so the new sentence is
    // appended at the back.
    s.LogCaptureFlags.fill(0); // the next interval
    s.ProcessAISPortSentence(rmc2 + QStringLiteral("\r"));
    EXPECT_EQ(s.NmeaLogBuffer.back(), rmc2);
}

TEST(AisRoad, CheckedSentencesAreLoggedAndHandedOn)
{
    ServiceFixture f;
    InstrumentService& s = *f.service;
    s.DataLoggingOn = -1;
    const QString good = aisSentence("AIVDM,2,1,3,B,55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53,0");
    const QString second = aisSentence("AIVDM,2,2,3,B,1@0000000000000,2");
    const QString bad = QStringLiteral("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*00");
    s.ProcessAISPortSentence(good + QStringLiteral("\r"));
    // The bad checksum sits between two fragments of one message, so dropping it must not disturb
    // the second fragment.
    s.ProcessAISPortSentence(bad + QStringLiteral("\r"));
    s.ProcessAISPortSentence(second + QStringLiteral("\r"));
    ASSERT_EQ(f.ais.sentences.size(), 2u);
    EXPECT_EQ(f.ais.sentences[0].fragmentCount, 2);
    EXPECT_EQ(f.ais.sentences[0].fragmentNumber, 1);
    EXPECT_EQ(f.ais.sentences[0].sequenceId, QStringLiteral("3"));
    EXPECT_EQ(f.ais.sentences[0].channel, QStringLiteral("B"));
    EXPECT_EQ(f.ais.sentences[1].fillBits, 2);
    EXPECT_EQ(f.ais.sentences[1].payload, QStringLiteral("1@0000000000000"));
    // Both AIVDM sentences are logged with no flag reset between them: the limit of one per type
    // and interval does not hold for these.
    const std::vector<QString> expected{QString(), good, second};
    EXPECT_EQ(s.NmeaLogBuffer, expected);
}

TEST(AisRoad, GpsSentencesOnTheAisPort)
{
    for (const bool combined : {false, true}) {
        SCOPED_TRACE(combined ? "combined port" : "separate ports");
        // The fixture is rebuilt for each setting, as a fix flag left at -1 would spoil the other
        // run.
        ServiceFixture f;
        f.config.CombinedGPSAISPort = combined ? -1 : 0;
        f.service->ProcessAISPortSentence(kRmc + QStringLiteral("\r"));
        // The same RMC on the AIS port sets the fix only when the ports are combined; otherwise
        // the flag stays 0.
        EXPECT_EQ(f.service->OwnBoatFixFlags[0], combined ? -1 : 0);
    }
}

} // namespace
