/*
 * Checks the text produced for a cursor position: the strip lines and the GPS label. base()
 * supplies a quiet set of inputs, a test switches on what it needs, and computeCursorReadout()
 * turns the inputs into a CursorReadout that is compared text for text. Flags are integers, with
 * -1 for on and 0 for off. The last test goes through CursorReadoutText() instead, which takes its
 * inputs from an installed source and hands the result to an installed sink.
 */
#include "foundation/cursor_readout.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {
const QString kLat = QStringLiteral("50.30.00N");
const QString kLon = QStringLiteral("001.00.00W");
const QString kPos = QStringLiteral("50.30.00N  001.00.00W");

// West is negative, so 50.5 and -1.0 are the same place as kLat and kLon. The three GPS texts are
// distinct words, so a label shows which input each of its lines came from.
CursorReadoutInputs base()
{
    CursorReadoutInputs in;
    in.CursorLat = 50.5f;
    in.CursorLon = -1.0f;
    in.MoveCursorLat = 50.5f;
    in.MoveCursorLon = -1.0f;
    in.GpsPositionText = QStringLiteral("pos");
    in.GpsHeadingText = QStringLiteral("hdg");
    in.GpsWaypointText = QStringLiteral("wpt");
    return in;
}
} // namespace

TEST(CursorReadout, StripLines)
{
    struct Case { const char* name; std::function<void(CursorReadoutInputs&)> set; QStringList strip; };
    // The dividers' reference lies half a degree south of the cursor: 0.5 x 60 = 30.0 miles,
    // bearing 000 from the reference. The route row spans half a degree of longitude at 50.5
    // north, 30 x cos 50.5 = 19.1, due east. A reference latitude or a last longitude of exactly 0
    // is treated as not set.
    const std::vector<Case> cases = {
        {"plain", [](CursorReadoutInputs&) {}, {"Cursor", kPos}},
        {"dividers", [](CursorReadoutInputs& in) { in.DividersOn = -1; in.DividersRefLat = 50.0f; in.DividersRefLon = -1.0f; },
         {"Cursor", kPos, "Range 30.0  @000"}},
        {"dividers on the equator show nothing",
         [](CursorReadoutInputs& in) { in.DividersOn = -1; in.DividersRefLat = 0; in.DividersRefLon = -1.0f; },
         {"Cursor", kPos}},
        {"laying a route",
         [](CursorReadoutInputs& in) { in.CurrentLegStartSet = -1; in.LastPointLat = 50.5f; in.LastPointLon = -1.5f; },
         {"Cursor", kPos, QString::fromUtf8("Range 19.1nm @090°T")}},
        {"route from a zero longitude shows no range",
         [](CursorReadoutInputs& in) { in.CurrentLegStartSet = -1; in.LastPointLat = 50.5f; in.LastPointLon = 0; },
         {"Cursor", kPos}},
        {"dragging with a marked point",
         [](CursorReadoutInputs& in) { in.CurrentLegStartSet = -1; in.MarkedPointState = -1; in.RouteDragMode = -1; in.GpsOn = -1; },
         {"Cursor", kPos}},
    };
    for (const Case& c : cases) {
        // A fresh set of inputs per row, so no flag carries over from the row before.
        CursorReadoutInputs in = base();
        c.set(in);
        const CursorReadout r = computeCursorReadout(kLat, kLon, in);
        EXPECT_EQ(r.strip, c.strip) << c.name << ": " << r.strip.join('|').toStdString();
        EXPECT_FALSE(r.gpsLabel.has_value()) << c.name; // no reception: the label keeps its text
    }
}

TEST(CursorReadout, GpsLabelWhileReceiving)
{
    CursorReadoutInputs in = base();
    in.GpsOn = -1;
    CursorReadout r = computeCursorReadout(kLat, kLon, in);
    ASSERT_TRUE(r.gpsLabel.has_value());
    EXPECT_EQ(*r.gpsLabel, QStringLiteral("GPS\r\npos\r\nhdg\r\nwpt\r\n"));
    // With GPS off, reception still counts while AIS is on and shares its port with GPS.
    in.GpsOn = 0;
    in.AisOn = -1;
    in.CombinedGPSAISPort = -1;
    in.CentreOnBoat = -1;
    r = computeCursorReadout(kLat, kLon, in);
    ASSERT_TRUE(r.gpsLabel.has_value());
    EXPECT_TRUE(r.gpsLabel->startsWith(QStringLiteral("GPS(Located on Screen)\r\n")));
    in.CombinedGPSAISPort = 0; // AIS alone on its own port does not count
    EXPECT_FALSE(computeCursorReadout(kLat, kLon, in).gpsLabel.has_value());
}

TEST(CursorReadout, MarkedPointWithArrival)
{
    CursorReadoutInputs in = base();
    in.GpsOn = -1;
    in.MarkedPointState = -1;
    in.MarkedPointLat = 51.0f;
    in.MarkedPointLon = -1.0f;
    in.OwnBoatLatitude = 50.0f;
    in.OwnBoatLongitude = -1.0f;
    in.OwnBoatFix = true;
    in.OwnBoatSpeed = 6.0f; // 60 nm at 6 kn: 10 hours
    in.ClockDayOfYear = 31;
    in.ClockYear = 2026;
    // 15.1666667 is 15:10 on day 31. Ten hours more make 25:10, which rolls over to 01:10 on day
    // 32, 1 February.
    in.ClockHours = 15.1666667f;
    CursorReadout r = computeCursorReadout(kLat, kLon, in);
    EXPECT_EQ(r.strip, (QStringList{"Cursor", kPos, QString::fromUtf8("From Mark 30.0nm @000°T")}));
    ASSERT_TRUE(r.gpsLabel.has_value());
    // A marked point replaces the label's first line with range and bearing, and the waypoint text
    // with the arrival time, so "wpt" is absent.
    EXPECT_EQ(*r.gpsLabel, QString::fromUtf8("From Boat To Marked Point 60.0nm @000°T\r\npos\r\nhdg\r\n"
                                             "ETA at Marked Point 01:10 (1 Feb)"));
    // No arrival time can be worked at zero speed; it has its own wording, apart from the unset
    // speed below.
    in.OwnBoatSpeed = 0;
    r = computeCursorReadout(kLat, kLon, in);
    EXPECT_TRUE(r.gpsLabel->endsWith(QStringLiteral("ETA at Marked Point Not calculated")));
    // A speed the fix did not send is not known: no time is worked, and none is shown.
    in.OwnBoatSpeed.reset();
    r = computeCursorReadout(kLat, kLon, in);
    EXPECT_TRUE(r.gpsLabel->endsWith(QStringLiteral("ETA at Marked Point Not available"))) << r.gpsLabel->toStdString();
    // With GPS on but no current fix (none yet, or aged out) the boat's last or unset position
    // gives no range, bearing or time.
    in.OwnBoatSpeed = 6.0f;
    in.OwnBoatFix = false;
    r = computeCursorReadout(kLat, kLon, in);
    EXPECT_EQ(*r.gpsLabel, QStringLiteral("From Boat To Marked Point Not available\r\npos\r\nhdg\r\n"
                                          "ETA at Marked Point Not available"));
    // The strip measures between cursor and mark, so losing the boat's fix leaves it unchanged.
    EXPECT_EQ(r.strip, (QStringList{"Cursor", kPos, QString::fromUtf8("From Mark 30.0nm @000°T")}));
}

TEST(CursorReadout, ProgramWideEntryUsesTheInstalledSourceAndSink)
{
    CursorReadoutText(kLat, kLon); // nothing installed: nothing happens
    QStringList got;
    // The sink writes to got by reference, so the target has to be cleared before this test
    // returns.
    setCursorReadoutTarget([] { return base(); }, [&](const CursorReadout& r) { got = r.strip; });
    CursorReadoutText(kLat, kLon, QString(), QString(), QStringLiteral(" "));
    EXPECT_EQ(got, (QStringList{"Cursor", kPos}));
    setCursorReadoutTarget({}, {});
}
