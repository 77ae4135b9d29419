// The GPS sentence parsers, the address field and the sentence table.
#include "instruments/nmea_parsers.h"
#include "instruments_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane::instruments;
using corvane::instruments::test::sentence;

namespace {

struct RmcCase {
    const char* name;
    QString text;
    QString status;
    double lat, lon;
    QString latText, lonText;
};

TEST(ParseRMCSentence, Table)
{
    const RmcCase cases[] = {
        {"textbook fix", QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"), kGood,
         48.1173, 11.516667, QStringLiteral("48.07.038N"), QStringLiteral("011.31.000E")},
        // Four decimals: the latitude keeps them, the longitude loses its last (not rounded).
        {"four decimals", sentence("GPRMC,123519,A,4807.0380,N,01131.0004,E,022.4,084.4,230394,003.1,W"), kGood,
         48.1173, 11.516667, QStringLiteral("48.07.0380N"), QStringLiteral("011.31.000E")},
        {"two decimals is too short", sentence("GPRMC,123519,A,4807.03,N,01131.00,E,022.4,084.4,230394,003.1,W"),
         kWarning, 0, 0, QStringLiteral("0.0N"), QStringLiteral("0.0E")},
        // A short longitude never borrows the latitude's digits.
        {"short longitude", sentence("GPRMC,123519,A,4807.038,N,0113.000,E,022.4,084.4,230394,003.1,W"), kWarning,
         48.1173, 0, QStringLiteral("48.07.038N"), QStringLiteral("0.0E")},
        {"void fix, empty position", sentence("GPRMC,123519,V,,,,,,,230394,,"), kWarning, 0, 0,
         QStringLiteral("0.0,"), QStringLiteral("0.0,")},
        {"south and west", sentence("GPRMC,000000,A,3352.500,S,15112.000,W,,,010120,,"), kGood, -33.875, -151.2,
         QStringLiteral("33.52.500S"), QStringLiteral("151.12.000W")},
        {"latitude beyond 90", sentence("GPRMC,123519,A,9959.999,N,01131.000,E,022.4,084.4,230394,003.1,W"), kWarning,
         99.999983, 11.516667, QStringLiteral("99.59.999N"), QStringLiteral("011.31.000E")},
        {"sixty minutes", sentence("GPRMC,123519,A,4860.000,N,01131.000,E,022.4,084.4,230394,003.1,W"), kWarning,
         49, 11.516667, QStringLiteral("48.60.000N"), QStringLiteral("011.31.000E")},
        {"not a number", sentence("GPRMC,123519,A,48O7.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), kWarning,
         48, 11.516667, QStringLiteral("48.O7.038N"), QStringLiteral("011.31.000E")},
        {"lower-case checksum", QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a"),
         kBad, 0, 0, {}, {}},
        {"carriage return behind the checksum",
         QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r"), kBad, 0, 0, {}, {}},
        {"no star", QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), kBad, 0, 0,
         {}, {}},
    };
    for (const RmcCase& c : cases) {
        SCOPED_TRACE(c.name);
        RmcFields r;
        ParseRMCSentence(c.text, r);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NEAR(r.lat, c.lat, 1e-6);
        EXPECT_NEAR(r.lon, c.lon, 1e-6);
        EXPECT_EQ(r.latText, c.latText);
        EXPECT_EQ(r.lonText, c.lonText);
    }
}

TEST(ParseRMCSentence, TextFieldsAsReceived)
{
    RmcFields r;
    ParseRMCSentence(QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"), r);
    EXPECT_EQ(r.time, QStringLiteral("123519"));
    EXPECT_EQ(r.speed, QStringLiteral("022.4"));
    EXPECT_EQ(r.course, QStringLiteral("084.4"));
    EXPECT_EQ(r.date, QStringLiteral("230394"));
    EXPECT_EQ(r.variation, QStringLiteral("003.1"));
    EXPECT_EQ(r.variationSide, QStringLiteral("W"));

    // A mode field follows the variation side.
    RmcFields m;
    ParseRMCSentence(sentence("GNRMC,123519.50,A,5100.000,N,00130.000,E,5.5,45.0,121226,,,A"), m);
    EXPECT_EQ(m.time, QStringLiteral("123519.50"));
    EXPECT_EQ(m.variationSide, QStringLiteral(",A"));
}

TEST(ParseRMCSentence, MissingTrailingFieldsKeepCallersValues)
{
    RmcFields r;
    r.date = QStringLiteral("kept");
    r.variation = QStringLiteral("kept");
    ParseRMCSentence(sentence("GPRMC,123519,A,4807.038,N,01131.000,E,1.0"), r);
    EXPECT_EQ(r.status, kGood);
    EXPECT_EQ(r.date, QStringLiteral("kept"));
    EXPECT_EQ(r.variation, QStringLiteral("kept"));
}

TEST(ParseGLLSentence, Table)
{
    struct Case {
        const char* name;
        QString text;
        bool read;
        QString status;
        float lat, lon;
        QString latText, lonText, time;
    } cases[] = {
        {"textbook", QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A*31"), true, kGood, 49.274167f, -123.185333f,
         QStringLiteral("49.16.45N"), QStringLiteral("123.11.12W"), QStringLiteral("225444")},
        {"status V still positions", sentence("GPGLL,4916.45,N,12311.12,W,225444,V"), true, kWarning, 49.274167f,
         -123.185333f, QStringLiteral("49.16.45N"), QStringLiteral("123.11.12W"), QStringLiteral("225444")},
        {"minutes cut to six", sentence("GPGLL,4916.45678,N,12311.12345,W,225444,A"), true, kGood, 49.274267f,
         -123.185383f, QStringLiteral("49.16.456N"), QStringLiteral("123.11.123W"), QStringLiteral("225444")},
        {"short longitude", sentence("GPGLL,4916.45,N,123,W,225444,A"), true, kWarning, 49.274167f, 0,
         QStringLiteral("49.16.45N"), QStringLiteral("0.W"), QStringLiteral("225444")},
        {"longitude beyond 180", sentence("GPGLL,4916.45,N,18111.12,W,225444,A"), true, kWarning, 49.274167f,
         -181.185333f, QStringLiteral("49.16.45N"), QStringLiteral("181.11.12W"), QStringLiteral("225444")},
        {"no status field", sentence("GPGLL,4916.45,N,12311.12,W"), false, {}, 0, 0, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GllFields g;
        EXPECT_EQ(ParseGLLSentence(c.text, g), c.read);
        if (!c.read)
            continue;
        EXPECT_EQ(g.status, c.status);
        EXPECT_NEAR(g.lat, c.lat, 2e-5);
        EXPECT_NEAR(g.lon, c.lon, 2e-5);
        EXPECT_EQ(g.latText, c.latText);
        EXPECT_EQ(g.lonText, c.lonText);
        EXPECT_EQ(g.time, c.time);
    }
    GllFields bad;
    ParseGLLSentence(QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A*32"), bad);
    EXPECT_EQ(bad.status, kBad);
}

TEST(ParseRMBSentence, Fields)
{
    RmbFields r;
    ParseRMBSentence(QStringLiteral("$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*20"), r);
    EXPECT_EQ(r.crossTrack, QStringLiteral("0.66"));
    EXPECT_EQ(r.steer, QStringLiteral("L"));
    EXPECT_EQ(r.destName, QStringLiteral("004"));
    EXPECT_EQ(r.destLatText, QStringLiteral("49\u00B017.24N"));
    EXPECT_EQ(r.destLonText, QStringLiteral("123\u00B009.57W"));
    EXPECT_EQ(r.range, QStringLiteral("001.3"));
    EXPECT_EQ(r.bearing, QStringLiteral("052.5"));
}

TEST(SentenceAddress, TalkersAndProprietary)
{
    struct Case {
        QString text, talker, type;
    } cases[] = {
        {QStringLiteral("$GPRMC,1*00"), QStringLiteral("GP"), QStringLiteral("RMC")},
        {QStringLiteral("$GNRMC,1*00"), QStringLiteral("GN"), QStringLiteral("RMC")},
        {QStringLiteral("$IIHDG,1*00"), QStringLiteral("II"), QStringLiteral("HDG")},
        {QStringLiteral("!AIVDM,1*00"), QStringLiteral("AI"), QStringLiteral("VDM")},
        {QStringLiteral("$PCVLOG,6,2,RMC*00"), QString(), QStringLiteral("PCVLOG")},
        {QStringLiteral("$GPRMCX,1*00"), QString(), QString()},
        {QStringLiteral("$gprmc,1*00"), QString(), QString()},
        {QStringLiteral("GPRMC,1*00"), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const SentenceAddress a = sentenceAddress(c.text);
        EXPECT_EQ(a.talker, c.talker);
        EXPECT_EQ(a.type, c.type);
    }
}

TEST(CutForm, EndsTwoCharactersAfterTheFirstStar)
{
    EXPECT_EQ(cutForm(QStringLiteral("$GPRMC,1*6A\r\n")), QStringLiteral("$GPRMC,1*6A"));
    EXPECT_EQ(cutForm(QStringLiteral("$GPRMC,1*6")), QStringLiteral("$GPRMC,1*6"));
    EXPECT_EQ(cutForm(QStringLiteral("$GPRMC,1")), QString());
}

TEST(SentenceToSend, ReservedCharactersGoAndLengthIsCapped)
{
    EXPECT_EQ(nmeaFieldText(QStringLiteral("St. Peter's, Pier*$!\r\n~^\\(N)\u00E9")), QStringLiteral("St. Peter's Pier(N)"));
    EXPECT_EQ(sentenceToSend(QStringLiteral("PMGNCMD,HANDON")), QStringLiteral("$PMGNCMD,HANDON*70\r\n"));
    const QString body77 = QStringLiteral("GPWPL,") + QString(71, QLatin1Char('A')); // 77 + "$*hh\r\n" = 83
    EXPECT_EQ(sentenceToSend(body77), QString());
    EXPECT_EQ(sentenceToSend(body77.chopped(1)).size(), 82);
}

// The benchmark's and the fuzz target's view: one JSON object per accepted sentence.
TEST(DecodeSentence, JsonOfEachKind)
{
    struct Case {
        QString text;
        const char* json; // nullptr: rejected
    } cases[] = {
        {QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"),
         R"({"sentence":"RMC","talker":"GP","time":45319,"status":"A","lat":48.117300,"lon":11.516667,"speed":22.4,"course":84.4,"date":"1994-03-23","variation":-3.1})"},
        {sentence("GPRMC,123519,V,,,,,,,230394,,"),
         R"({"sentence":"RMC","talker":"GP","time":45319,"status":"V","lat":null,"lon":null,"speed":null,"course":null,"date":"1994-03-23","variation":null})"},
        {QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A*31"),
         R"({"sentence":"GLL","talker":"GP","lat":49.274166,"lon":-123.185333,"time":82484,"status":"A"})"},
        {sentence("GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,"),
         R"({"sentence":"GGA","talker":"GP","time":34070.000,"lat":53.361337,"lon":-6.505620,"quality":1,"satellites":8,"hdop":1.03,"altitude":61.7})"},
        {sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"),
         R"({"sentence":"VTG","talker":"GP","course":54.7,"course_magnetic":34.4,"speed":5.5})"},
        {sentence("HCHDG,101.1,,,7.1,W"),
         R"({"sentence":"HDG","talker":"HC","heading":101.1,"deviation":null,"variation":-7.1})"},
        {sentence("SDDBT,0036.1,f,0011.0,M,0006.0,F"),
         R"({"sentence":"DBT","talker":"SD","depth_feet":36.1,"depth_metres":11.0,"depth_fathoms":6.0})"},
        {QStringLiteral("$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*20"),
         R"({"sentence":"RMB","talker":"GP","status":"A","xte":0.66,"steer":"L","origin":"003","destination":"004","lat":49.287333,"lon":-123.159500,"range":1.3,"bearing":52.5})"},
        {QStringLiteral("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B"), nullptr},
        {sentence("PCVLOG,6,2,passed RMC buoy"), nullptr},
        {sentence("GPRMC,123519,A"), nullptr},
        {sentence("GPGSV,3,1,11"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto d = decodeSentence(c.text);
        if (!c.json) {
            EXPECT_FALSE(d.has_value());
            continue;
        }
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->toJson().toStdString(), c.json);
    }
}

} // namespace
