/*
 * Checks the texts and small decisions of the main window and of start-up by calling free
 * functions with fixed input and comparing exact results. Most tests walk a table of cases, and
 * the expected strings fix spacing, rounding and letter case as well as wording. Functions that
 * may have nothing to show return an optional, which is tested for being empty as well as for its
 * value.
 */
#include "app/shell_text.h"
#include "foundation/messages.h"
#include "routes/route_leg_text.h"

#include <gtest/gtest.h>
#include <limits>

using namespace corvane;

TEST(MainCaption, DateWithoutLeadingZerosAndStatusTextLast)
{
    // The status text is appended as it stands, after two spaces. With an empty status those two
    // spaces remain at the end, and a status that wants a colon brings its own.
    EXPECT_EQ(MainCaptionText("09:05", 7, 3, 2016, ""), QString("Corvane - Selected Time = 09:05  7/3/2016  "));
    EXPECT_EQ(MainCaptionText("23:59", 31, 12, 2026, ":  Route = 12.3nm"),
              QString("Corvane - Selected Time = 23:59  31/12/2026  :  Route = 12.3nm"));
}

TEST(StatusPanels, ModeTextLastRuleThatHoldsWins)
{
    const QString marked = "Mode = RoutePoint Marked (Delete (Del Key); Insert (Insert key))";
    const QString route = "Mode = Route Creation (Use Route Menu or Shift + Click using mouse)";
    const QString dividers = "Mode = Dividers (Shift + Click sets zero point)";
    const QString drag = "Mode = Route Drag; RIGHT Mouse hold & drag";
    const QString entry = "Mode = Waypoint Input (Shift + Click using mouse)";
    // The click mode picks a text first, dividers at -1 replace it, and drag at -1 replaces both.
    // So 3, -1, 0 gives the dividers text, and 3, -1, -1 gives the drag text.
    struct Case {
        int click, dividers, drag;
        QString previous, expected;
    } cases[] = {
        {7, 0, 0, "old", marked},
        {3, 0, 0, "old", route},
        {2, 0, 0, "old", entry},
        {2, -1, 0, "old", dividers},
        {1, 0, 0, "kept", "kept"},          // loading keeps the old text
        {3, -1, 0, "old", dividers},
        {3, -1, -1, "old", drag},
        {2, 0, -1, "old", drag},
        {1, 1, 1, "kept", "kept"},          // only -1 counts as on
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModePanelText(c.click, c.dividers, c.drag, c.previous), c.expected)
            << c.click << " " << c.dividers << " " << c.drag;
}

TEST(StatusPanels, ChartTitleFromPathEitherSeparator)
{
    // The title is what follows the Charts folder, with outer blanks trimmed. A path without that
    // folder, or with nothing after it, gives an empty optional.
    EXPECT_EQ(ChartTitleFromPath("/opt/corvane/app/Charts/9999-1").value(), QString("9999-1"));
    EXPECT_EQ(ChartTitleFromPath("C:\\Prog\\Charts\\9999-1 ").value(), QString("9999-1"));
    EXPECT_FALSE(ChartTitleFromPath("/opt/corvane/app/charts/9999-1").has_value());   // exact case
    EXPECT_FALSE(ChartTitleFromPath("/opt/Charts").has_value());
}

TEST(StatusPanels, ChartEntryMatchesWholeChartNumbersOnly)
{
    // Stored numbers may be padded with blanks, so they are compared trimmed but whole. The result
    // is an index from 0, which means that 0 stands both for the first entry and for no match.
    const std::vector<QString> numbers = {"9999-10", "9999-1        ", "9999-2"};
    EXPECT_EQ(ChartEntryForTitle(numbers, "9999-1"), 1);     // not the "9999-10" before it
    EXPECT_EQ(ChartEntryForTitle(numbers, "9999-2"), 2);
    EXPECT_EQ(ChartEntryForTitle(numbers, "1234"), 0);       // no match: entry 0
    EXPECT_EQ(ChartEntryForTitle({}, "1234"), 0);
}

TEST(StatusPanels, WaypointRouteAndIssueTexts)
{
    // Blanks around the path are trimmed, then what follows the last separator of either kind is
    // kept; a bare file name passes unchanged.
    EXPECT_EQ(WaypointPanelText(" /home/u/Waypoints/Sample.gpx "), QString("Waypoints = Sample.gpx"));
    EXPECT_EQ(WaypointPanelText("C:\\W\\Solent.gpx"), QString("Waypoints = Solent.gpx"));
    EXPECT_EQ(WaypointPanelText("Sample.gpx"), QString("Waypoints = Sample.gpx"));
    EXPECT_EQ(RoutePanelText(12.34f).value(), QString("Route= 12.3nm"));
    // The distance is rounded to one decimal, and 0.05 as a single lies slightly above the half,
    // so it becomes 0.1. Zero and negative distances give no text.
    EXPECT_EQ(RoutePanelText(0.05f).value(), QString("Route= 0.1nm"));
    EXPECT_FALSE(RoutePanelText(0.0f).has_value());
    EXPECT_FALSE(RoutePanelText(-1.0f).has_value());
    // The stored single is a hair under the month.year written into it: rounding, not truncation.
    struct Case {
        // The whole part is the month and the four decimals are the year: 7.2007 reads as 7/2007.
        float stored;
        const char* text;
    } issued[] = {
        {12.2015f, "Chart issued 12/2015"}, {1.2019f, "Chart issued 1/2019"}, {7.2007f, "Chart issued 7/2007"},
        {3.1999f, "Chart issued 3/1999"},
    };
    for (const auto& c : issued)
        EXPECT_EQ(ChartIssuedText(c.stored), QString(c.text)) << c.stored;
    // No month, so no date: the 0 a calibration typed whole stores, and what no month.year is.
    for (const float notADate : {0.0f, 0.2015f, -3.2015f, 13.2015f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(ChartIssuedText(notADate), QStringLiteral("Chart issued ") + NotAvailableText()) << notADate;
}

TEST(RouteList, LegLinesSpacingAndRounding)
{
    RouteLegText leg;
    leg.fromLat = "51.07.20N";
    leg.fromLon = "001.11.00E";
    // The blanks around the name must be gone from the finished line, where three spaces separate
    // it from the position.
    leg.fromName = " Folkestone ";
    leg.toLat = "50.58.08N";
    leg.toLon = "001.50.42E";
    leg.toName = "Calais";
    leg.boatSpeed = 5.0f;
    leg.distance = 26.46f;
    // Bearings are rounded to whole degrees and padded to three digits, so 0.4 prints as 000.
    leg.bearing = 0.4f;
    const QStringList lines = RouteLegLines(leg);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QString("From   :51.07.20N,001.11.00E   Folkestone"));
    EXPECT_EQ(lines[1], QString("To      :50.58.08N , 001.50.42E   Calais"));
    EXPECT_EQ(lines[2], QString::fromUtf8("Speed : 5 Kn.  Range = 26.5  Bearing = 000°T"));
    EXPECT_EQ(lines[3], QString());
    // The calculation windows' speed line, and the main window's route list's.
    struct Case {
        // Halves go to the even degree: 44.5 gives 044 and 45.5 gives 046. A bearing of 359.5
        // becomes 360 and is not wrapped to 000.
        float bearing, speed;
        const char* tail;
        const char* listTail;
    } cases[] = {{359.5f, 5.5f, "Speed : 5.5 Kn.  Range = 26.5  Bearing = 360°T", "Speed : 5.5 Kn.   : 26.5nm 360°T"},
                 {44.5f, 6.25f, "Speed : 6.25 Kn.  Range = 26.5  Bearing = 044°T", "Speed : 6.25 Kn.   : 26.5nm 044°T"},
                 {45.5f, 0.1f, "Speed : 0.1 Kn.  Range = 26.5  Bearing = 046°T", "Speed : 0.1 Kn.   : 26.5nm 046°T"}};
    for (const auto& c : cases) {
        // The same leg is reused with a new bearing and speed, so the From and To lines must equal
        // those made before the loop, in the list style too.
        leg.bearing = c.bearing;
        leg.boatSpeed = c.speed;
        EXPECT_EQ(RouteLegLines(leg)[2], QString::fromUtf8(c.tail));
        const QStringList list = RouteLegLines(leg, RouteLegStyle::MainWindowList);
        EXPECT_EQ(list[2], QString::fromUtf8(c.listTail));
        EXPECT_EQ(list[0], lines[0]);
        EXPECT_EQ(list[1], lines[1]);
        EXPECT_EQ(list[3], QString());
    }
    EXPECT_EQ(RouteStartText("51.07.20N", "001.11.00E"), QString("Start 51.07.20N 001.11.00E"));
}

TEST(ToolbarZoom, StepsCapsAndFloor)
{
    // Zooming in from 0.1 to 0.9 adds a quarter and rounds to a tenth: 0.7 becomes 0.95 and then
    // 1.0. From 1.2 the step is 0.5, and 2.2 stops at the cap of 2.5. Zooming out ends at 0.1,
    // which stays where it is.
    struct Case {
        float from;
        bool in;
        float to;
    } cases[] = {
        {1.0f, true, 1.2f}, {1.2f, true, 1.7f}, {1.7f, true, 2.2f}, {2.2f, true, 2.5f}, {2.5f, true, 2.5f},
        {0.5f, true, 0.8f}, {1.0f, false, 0.8f}, {0.8f, false, 0.6f}, {0.6f, false, 0.4f}, {0.4f, false, 0.2f},
        {0.2f, false, 0.1f}, {0.1f, false, 0.1f}, {0.3f, false, 0.1f}, {2.5f, false, 2.0f},
        // 0.35, 0.85, 0.95 and 1.15 kept in single precision are exact halves: to the even tenth.
        {0.1f, true, 0.4f}, {0.6f, true, 0.8f}, {0.7f, true, 1.0f}, {0.9f, true, 1.2f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ToolbarZoomStep(c.from, c.in), c.to) << c.from << (c.in ? " in" : " out");
}

TEST(StartupChecks, InstallPathIsTheParentFolder)
{
    // The last folder goes together with the separator before it, so a drive root gives C: without
    // a backslash. The separators that remain keep their style.
    EXPECT_EQ(InstallPathParent("C:\\Apps\\Nav\\Prog"), QString("C:\\Apps\\Nav"));
    EXPECT_EQ(InstallPathParent("C:\\"), QString("C:"));
    EXPECT_EQ(InstallPathParent("/opt/corvane/app"), QString("/opt/corvane"));
}

TEST(StartupChecks, MonthZeroIsCheckedBeforeTheDateOrder)
{
    EXPECT_EQ(CheckStartupDate("03", "dd/MM/yyyy"), DateCheck::Ok);
    EXPECT_EQ(CheckStartupDate("00", ""), DateCheck::MonthReadsZero);
    // Month text that is not a number counts as zero, even though the date order here is valid.
    EXPECT_EQ(CheckStartupDate("xx", "dd/MM/yyyy"), DateCheck::MonthReadsZero);
    EXPECT_EQ(CheckStartupDate("12", ""), DateCheck::NoDateOrder);
}

TEST(StartupChecks, DisclaimerHasThirtyIndentedLines)
{
    const QStringList lines = DisclaimerLines();
    // This has to stop the test on a wrong count, because the lines are indexed directly below.
    ASSERT_EQ(lines.size(), 30);
    const QList<int> empty = {1, 5, 11, 14, 17, 22, 27};
    for (int n = 1; n <= 30; ++n) {
        const QString& line = lines[n - 1];
        if (empty.contains(n)) {
            EXPECT_TRUE(line.isEmpty()) << n;
        } else {
            // Together the two checks demand an indent of exactly 16 spaces: the first 16
            // characters are blanks and the next one is not.
            EXPECT_TRUE(line.startsWith(QString(16, ' '))) << n;
            EXPECT_NE(line[16], QChar(' ')) << n;
        }
    }
    EXPECT_EQ(lines[6].trimmed(), QString("neither do they accept any responsibility for the results."));
    EXPECT_TRUE(lines[3].trimmed().startsWith("governing its use and ownership see "));
    EXPECT_TRUE(lines[14].endsWith("are used as source data and no"));
    EXPECT_EQ(StartupCaption(), QString("Corvane Planner Vexa (v8.0.0.0)"));
}
