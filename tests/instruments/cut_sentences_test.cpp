// Every sentence the program reads, cut after each of its fields, as a receiver that sends a short
// form or a log damaged at a line's end gives it: what the program takes from it, and what it
// holds as not available. A sentence is refused only when what it carries cannot be used at all.
#include "ais/ais_fragments.h"
#include "ais/ais_service.h"
#include "instruments/nmea_parsers.h"
#include "service_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace corvane::instruments;
using namespace corvane::instruments::test;

namespace {

// The whole sentences, as a receiver or this program's log writes them.
const char* const kRmcWhole = "GPRMC,100000,A,5104.000,N,00135.000,E,5.0,084.4,140626,0.6,E,A";
const char* const kGllWhole = "GPGLL,5104.000,N,00135.000,E,100000,A,A";
const char* const kGgaWhole = "GPGGA,100000,5104.000,N,00135.000,E,1,09,0.9,3.1,M,47.2,M,,";
const char* const kVtgWhole = "GPVTG,084.4,T,083.8,M,5.0,N,9.3,K,A";
const char* const kHdgWhole = "HCHDG,101.1,0.5,E,0.6,E";
const char* const kDbtWhole = "SDDBT,0036.1,f,0011.0,M,0006.0,F";
const char* const kRmbWhole = "GPRMB,A,0.66,L,003,DOVERH,5106.500,N,00119.500,E,2.5,123.0,000.5,V,A";
const char* const kVdmWhole = "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0";
// A sender that writes the fill bits' field and leaves it empty.
const char* const kVdmEmptyFill = "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,";
const char* const kCommentPlaceWhole = "PCVLOG,6,1,5104.00,N,00135.00,E,140626,100000";
const char* const kCommentTextWhole = "PCVLOG,6,2,Abeam the buoy";

// The sentence cut after field `after` (0: the address alone), with the checksum of what is left,
// as the sender wrote it.
QString cutAfter(const char* whole, int after)
{
    QString body = QString::fromLatin1(whole);
    QChar start = QLatin1Char('$');
    if (body.startsWith(QLatin1Char('!'))) {
        start = QLatin1Char('!');
        body.remove(0, 1);
    }
    body = body.split(QLatin1Char(',')).mid(0, after + 1).join(QLatin1Char(','));
    return start + body + QLatin1Char('*') + corvane::NMEAChecksum(body);
}

// What the sentence table gives: the values read, then those not available (null), or why the
// sentence is refused.
QString decoded(const QString& cut)
{
    QString why;
    const auto d = decodeSentence(cut, &why);
    if (!d)
        return QStringLiteral("refused (") + why + QLatin1Char(')');
    QStringList given, missing;
    for (const auto& [key, value] : d->values) {
        if (value.kind == SentenceValue::Kind::Null)
            missing << key;
        else
            given << (key == QLatin1String("fix") ? QStringLiteral("fix ") + value.text : key);
    }
    return given.join(QLatin1Char(' ')) + QStringLiteral("; not available: ") +
           (missing.isEmpty() ? QStringLiteral("none") : missing.join(QLatin1Char(' ')));
}

// What the GPS panel shows once the sentence has come down the sentence road after a sound fix
// (RMC, GLL) or with a current fix (RMB): the position and heading lines, or the waypoint line.
QString panel(const QString& cut)
{
    ServiceFixture f;
    InstrumentService& s = *f.service;
    const SentenceAddress a = sentenceAddress(cut);
    if (a.type == QLatin1String("RMB")) {
        s.ProcessGPSSentence(sentence("GPRMC,095950,A,5104.000,N,00135.000,E,5.0,084.4,140626,,"));
        s.ProcessGPSSentence(cut);
        return s.GpsWaypointText.isEmpty() ? QStringLiteral("no waypoint line") : s.GpsWaypointText;
    }
    // The boat before: a fix elsewhere from a sentence of the same kind (a set sending RMC is
    // read by its RMC alone), so a sentence that is dropped leaves it there.
    s.ProcessGPSSentence(a.type == QLatin1String("GLL") ? sentence("GPGLL,5000.000,N,00100.000,W,095950,A")
                                                        : sentence("GPRMC,095950,A,5000.000,N,00100.000,W,1.0,010.0,140626,,"));
    s.ProcessGPSSentence(cut);
    const InstrumentService::GpsTexts t = s.gpsTexts();
    if (s.OwnBoatFixTime == QLatin1String("095950"))
        return QStringLiteral("dropped, the boat where it was");
    return t.position + (t.heading.isEmpty() ? QString() : QStringLiteral(", ") + t.heading);
}

// What the AIS road makes of the sentence: the target it brings to the table, or nothing.
QString aisTarget(const QString& cut)
{
    corvane::ConfigRecord config;
    config.StreamDataAvailable = 0;
    corvane::ais::AisService ais(config);
    SerialLibrary serial;
    InstrumentService road(config, serial, ais);
    road.ProcessAISPortSentence(cut + QStringLiteral("\r"));
    // The decoder's own framing reads the sentence as the road hands it on.
    corvane::ais::AisFragment fragment;
    const bool framed = corvane::ais::parseAisSentence(cut.toStdString(), fragment);
    const auto& targets = ais.AISTargets();
    const QString road_ = targets.size() > 1 ? QStringLiteral("target %1").arg(targets[1].MMSI) : QStringLiteral("no target");
    return road_ + (framed ? QStringLiteral(", framed with %1 fill bits").arg(fragment.fillBits)
                           : QStringLiteral(", not framed"));
}

// What the comment reader makes of a log holding the comment's place line and one text line.
QString comment(const QString& place, const QString& text)
{
    corvane::test::TempFolders folders;
    const QString path = folders.documents() + QStringLiteral("/cut.nmea");
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly))
        return QStringLiteral("log not written");
    log.write((place + QStringLiteral("\r\n") + text + QStringLiteral("\r\n")).toLatin1());
    log.close();
    const std::vector<GpsComment> comments = InstrumentService::ReadNMEAComments(path);
    if (comments.empty())
        return QStringLiteral("no comment");
    const GpsComment& c = comments.front();
    return QStringLiteral("at %1 %2, date \"%3\", time \"%4\", text \"%5\"")
        .arg(c.lat, 0, 'f', 4)
        .arg(c.lon, 0, 'f', 4)
        .arg(c.date, c.time, c.lines[0]);
}

QString reading(const char* whole, int after)
{
    const QString cut = cutAfter(whole, after);
    if (whole == kVdmWhole || whole == kVdmEmptyFill)
        return aisTarget(cut);
    if (whole == kCommentPlaceWhole)
        return comment(cut, sentence(kCommentTextWhole));
    if (whole == kCommentTextWhole)
        return comment(sentence(kCommentPlaceWhole), cut);
    QString r = decoded(cut);
    const QString type = sentenceAddress(cut).type;
    if (type == QLatin1String("RMC") || type == QLatin1String("GLL") || type == QLatin1String("RMB"))
        r += QStringLiteral(" | ") + panel(cut);
    return r;
}

TEST(CutSentences, EachGivesWhatItCarriesAndTheRestIsNotAvailable)
{
    const struct {
        const char* whole;
        int after;
        const char* gives;
    } cases[] = {
        // RMC: a fix needs its status, time and position; what follows is missing when not sent.
        {kRmcWhole, 0, "refused (too short) | dropped, the boat where it was"},
        {kRmcWhole, 1, "refused (too short) | dropped, the boat where it was"},
        {kRmcWhole, 2, "refused (no position) | dropped, the boat where it was"},
        {kRmcWhole, 3, "refused (no position) | dropped, the boat where it was"},
        {kRmcWhole, 4, "refused (no position) | dropped, the boat where it was"},
        {kRmcWhole, 5, "refused (no position) | dropped, the boat where it was"},
        {kRmcWhole, 6,
         "time status lat lon fix valid; not available: speed course date variation"
         " | 51.04.000N  001.35.000E, Heading Not available @ Not available"},
        {kRmcWhole, 7,
         "time status lat lon speed fix valid; not available: course date variation"
         " | 51.04.000N  001.35.000E, Heading Not available @ 5 Kn"},
        {kRmcWhole, 8,
         "time status lat lon speed course fix valid; not available: date variation"
         " | 51.04.000N  001.35.000E, Heading 84.4\u00B0T @ 5 Kn"},
        {kRmcWhole, 9,
         "time status lat lon speed course date fix valid; not available: variation"
         " | 51.04.000N  001.35.000E, Heading 84.4\u00B0T @ 5 Kn"},
        {kRmcWhole, 10,
         "time status lat lon speed course date fix valid; not available: variation"
         " | 51.04.000N  001.35.000E, Heading 84.4\u00B0T @ 5 Kn"},
        {kRmcWhole, 11,
         "time status lat lon speed course date variation fix valid; not available: none"
         " | 51.04.000N  001.35.000E, Heading 84.4\u00B0T @ 5 Kn"},
        {kRmcWhole, 12,
         "time status lat lon speed course date variation fix valid; not available: none"
         " | 51.04.000N  001.35.000E, Heading 84.4\u00B0T @ 5 Kn"},
        // GLL: its status is its last field, and a fix is valid by its status.
        {kGllWhole, 1, "refused (too short) | dropped, the boat where it was"},
        {kGllWhole, 2, "refused (too short) | dropped, the boat where it was"},
        {kGllWhole, 3, "refused (too short) | dropped, the boat where it was"},
        {kGllWhole, 4, "refused (too short) | dropped, the boat where it was"},
        {kGllWhole, 5, "refused (too short) | dropped, the boat where it was"},
        {kGllWhole, 6, "lat lon time status fix valid; not available: none | 51.04.000N  001.35.000E"},
        {kGllWhole, 7, "lat lon time status fix valid; not available: none | 51.04.000N  001.35.000E"},
        // GGA, VTG, HDG, DBT: each field stands on its own.
        {kGgaWhole, 0, "refused (too short)"},
        {kGgaWhole, 1, "time; not available: lat lon quality satellites hdop altitude"},
        {kGgaWhole, 2, "time; not available: lat lon quality satellites hdop altitude"},
        {kGgaWhole, 3, "time lat; not available: lon quality satellites hdop altitude"},
        {kGgaWhole, 4, "time lat; not available: lon quality satellites hdop altitude"},
        {kGgaWhole, 5, "time lat lon; not available: quality satellites hdop altitude"},
        {kGgaWhole, 6, "time lat lon quality; not available: satellites hdop altitude"},
        {kGgaWhole, 7, "time lat lon quality satellites; not available: hdop altitude"},
        {kGgaWhole, 8, "time lat lon quality satellites hdop; not available: altitude"},
        {kGgaWhole, 9, "time lat lon quality satellites hdop altitude; not available: none"},
        {kGgaWhole, 14, "time lat lon quality satellites hdop altitude; not available: none"},
        {kVtgWhole, 0, "refused (too short)"},
        {kVtgWhole, 1, "course; not available: course_magnetic speed"},
        {kVtgWhole, 3, "course course_magnetic; not available: speed"},
        {kVtgWhole, 5, "course course_magnetic speed; not available: none"},
        {kVtgWhole, 9, "course course_magnetic speed; not available: none"},
        {kHdgWhole, 0, "refused (too short)"},
        {kHdgWhole, 1, "heading; not available: deviation variation"},
        {kHdgWhole, 2, "heading; not available: deviation variation"},
        {kHdgWhole, 3, "heading deviation; not available: variation"},
        {kHdgWhole, 4, "heading deviation; not available: variation"},
        {kHdgWhole, 5, "heading deviation variation; not available: none"},
        {kDbtWhole, 0, "refused (too short)"},
        {kDbtWhole, 1, "depth_feet; not available: depth_metres depth_fathoms"},
        {kDbtWhole, 3, "depth_feet depth_metres; not available: depth_fathoms"},
        {kDbtWhole, 6, "depth_feet depth_metres depth_fathoms; not available: none"},
        // RMB: the waypoint line gives what the set sent, the rest not available, never 0.
        {kRmbWhole, 0, "refused (too short) | no waypoint line"},
        {kRmbWhole, 1,
         "status; not available: xte steer origin destination lat lon range bearing | no waypoint line"},
        {kRmbWhole, 4,
         "status xte steer origin; not available: destination lat lon range bearing | no waypoint line"},
        {kRmbWhole, 5,
         "status xte steer origin destination; not available: lat lon range bearing"
         " | Waypt (DOVERH) Not available@Not available"},
        {kRmbWhole, 6,
         "status xte steer origin destination; not available: lat lon range bearing"
         " | Waypt (DOVERH) Not available@Not available"},
        {kRmbWhole, 9,
         "status xte steer origin destination lat lon; not available: range bearing"
         " | Waypt (DOVERH) Not available@Not available"},
        {kRmbWhole, 10,
         "status xte steer origin destination lat lon range; not available: bearing"
         " | Waypt (DOVERH) 2.5M@Not available"},
        {kRmbWhole, 11,
         "status xte steer origin destination lat lon range bearing; not available: none"
         " | Waypt (DOVERH) 2.5M@123.0\u00B0T"},
        {kRmbWhole, 14,
         "status xte steer origin destination lat lon range bearing; not available: none"
         " | Waypt (DOVERH) 2.5M@123.0\u00B0T"},
        // AIS: the payload is what a sentence carries; fill bits not sent, or sent empty, are none.
        {kVdmWhole, 4, "no target, not framed"},
        {kVdmWhole, 5, "target 265547250, framed with 0 fill bits"},
        {kVdmWhole, 6, "target 265547250, framed with 0 fill bits"},
        {kVdmEmptyFill, 6, "target 265547250, framed with 0 fill bits"},
        // The log's comment: its place needs the position; its text line may end before its text.
        {kCommentPlaceWhole, 4, "no comment"},
        {kCommentPlaceWhole, 6, "at 51.0667 1.5833, date \"\", time \"\", text \"Abeam the buoy\""},
        {kCommentPlaceWhole, 7, "at 51.0667 1.5833, date \"140626\", time \"\", text \"Abeam the buoy\""},
        {kCommentPlaceWhole, 8, "at 51.0667 1.5833, date \"140626\", time \"100000\", text \"Abeam the buoy\""},
        {kCommentTextWhole, 2, "at 51.0667 1.5833, date \"140626\", time \"100000\", text \"\""},
        {kCommentTextWhole, 3, "at 51.0667 1.5833, date \"140626\", time \"100000\", text \"Abeam the buoy\""},
    };
    for (const auto& c : cases) {
        const QString cut = cutAfter(c.whole, c.after);
        SCOPED_TRACE(cut.toStdString());
        EXPECT_EQ(reading(c.whole, c.after).toStdString(), c.gives);
    }
}

} // namespace
