// The texts of the course-over-ground set-up and exports: the text export's lines and file, the
// typed duration and positions, the result lines, and the track as editable waypoints.
#include "passage/cog_export.h"
#include "passage/cog_waypoints.h"
#include "passage/leg_setup_text.h"
#include "support/test_support.h"
#include "waypoints/gpx_reader.h"

#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;

namespace {

// Builds a point from a position alone. Time and date keep the defaults of CogPoint, so a test
// that uses this helper checks positions and numbering, never times.
CogPoint at(float lat, float lon)
{
    CogPoint p;
    p.Lat = lat;
    p.Lon = lon;
    return p;
}

// Element 0 the start; element 3 on latitude 0, which is no point of the track.
std::vector<CogPoint> GapTrack()
{
    // Element 5 lies south and east, so the track also needs the S and E letters. The gap at
    // element 3 separates numbering by track index from numbering by count: the point after it
    // must come out as 0004, not 0003.
    return {at(50.49f, -1.26f), at(50.5f, -1.25f),        at(50.516667f, -1.233333f),
            at(0.0f, -1.22f),   at(50.55f, -1.2f), at(-12.05f, 45.0f)};
}

} // namespace

TEST(CogTextExport, WritesTheGoldenFileNumberedByTrackIndex)
{
    test::TempFolders folders;
    const QString path = folders.root() + "/CorvaneCOG.txt";
    // The path already holds some text, so the write has to replace a file and not merely create
    // one. Anything left over from the old text would break the comparison of the whole content
    // below.
    ASSERT_TRUE(test::writeFile(path, "an older, longer export that must go\r\n\r\n\r\n\r\n\r\n\r\n"));
    ASSERT_TRUE(WriteCogTextFile(path, GapTrack()));
    EXPECT_EQ(test::readFile(path), test::readFile(test::testDataFolder() + "/passage/cog_export_gap.txt"));
    // The window's list: position first, the index quoted, no blanks.
    EXPECT_EQ(CogExportListLines(GapTrack()).value(2), "50.33.00N,001.12.00W,\"0004\"");
}

TEST(CogTextExport, IndexTextAndTheSmallestTracks)
{
    const struct {
        // The index is padded with zeros to at least four digits. Longer numbers are not cut: 999
        // gives 0999, while 40000 keeps its five digits.
        int index;
        const char* text;
    } cases[] = {{1, "0001"}, {42, "0042"}, {999, "0999"}, {1000, "1000"}, {1001, "1001"}, {40000, "40000"}};
    for (const auto& c : cases)
        EXPECT_EQ(CogIndexText(c.index), c.text) << c.index;
    // A track of the start and one point: the list shows nothing, the file still holds the point.
    const std::vector<CogPoint> two{at(50, -1), at(50.1f, -1)};
    // The list and the file treat the shortest track differently, so neither can stand in for the
    // other when checking whether there is anything to export.
    EXPECT_TRUE(CogExportListLines(two).isEmpty());
    // 50.1 degrees is 50 degrees and 0.1 * 60 = 6.00 minutes, hence 50.06.00N. In the file the
    // index comes first, unquoted, with a blank after each comma. The start, element 0, gets no
    // line.
    EXPECT_EQ(CogExportFileLines(two), QStringList{"0001, 50.06.00N, 001.00.00W"});
    EXPECT_TRUE(CogExportFileLines({at(50, -1)}).isEmpty());
}

TEST(CogTextExport, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    test::TempFolders folders;
    // A folder stands where the file should go: nothing can be written there.
    const QString path = folders.root() + "/taken";
    // Creating a folder under the very name of the file makes the write fail without relying on
    // access rights, which may not bind the account that runs the tests.
    ASSERT_TRUE(QDir().mkpath(path));
    QString error;
    EXPECT_FALSE(WriteCogTextFile(path, GapTrack(), &error));
    EXPECT_FALSE(error.isEmpty());
    // A missing parent folder is not created but makes the write fail too. The error argument is
    // left out here, so the function must cope with a caller that does not ask for the reason.
    EXPECT_FALSE(WriteCogTextFile(folders.root() + "/no such folder/CorvaneCOG.txt", GapTrack()));
}

TEST(CogDuration, TypedDurations)
{
    // The colon is required, so a bare 90 is refused instead of being taken as hours or minutes.
    // Digits must stand before the colon but may be missing after it: "3:" is 3 hours. Blanks
    // around the entry are dropped, and " 2:05 " gives 2 + 5/60. A well-formed zero counts as not
    // set, like an empty entry.
    const struct {
        const char* text;
        float hours;       // when accepted
        const char* error; // when refused
    } cases[] = {
        {"1:30", 1.5f, ""},   {"0:45", 0.75f, ""},  {" 2:05 ", 2.0f + 5.0f / 60.0f, ""}, {"3:", 3.0f, ""},
        {"90", 0, "Duration entry ambiguous"},      {":30", 0, "Duration entry ambiguous"},
        {"1:x", 0, "Duration entry ambiguous"},     {"a:30", 0, "Duration entry ambiguous"},
        {"1.5:00", 0, "Duration entry ambiguous"},  {"-1:30", 0, "Duration entry ambiguous"},
        {"", 0, "Duration not set"},                {"0:00", 0, "Duration not set"},
    };
    for (const auto& c : cases) {
        // No accepted case yields -1, so this start value shows whether a refused entry has
        // written to the output.
        float hours = -1;
        const QString error = ParseCourseOverGroundDuration(QString::fromLatin1(c.text), hours);
        EXPECT_EQ(error, c.error) << c.text;
        if (error.isEmpty()) {
            EXPECT_FLOAT_EQ(hours, c.hours) << c.text;
        } else {
            EXPECT_EQ(hours, -1) << c.text; // untouched
        }
    }
}

TEST(CogPositionText, OnlyPositionsAreRead)
{
    // The parts between the dots are degrees, minutes and hundredths of a minute, not decimal
    // degrees: " 50.9N " is 50 + 9/60 = 50.15. The latitude flag decides which hemisphere letters
    // and which limit apply, so E is refused for a latitude, 95 exceeds 90 and 181 exceeds 180 for
    // a longitude. South and west come out negative.
    const struct {
        const char* text;
        bool latitude;
        bool ok;
        float value;
    } cases[] = {
        {"50.30.00N", true, true, 50.5f},  {"50.30.00S", true, true, -50.5f},   {" 50.9N ", true, true, 50.15f},
        {"50.", true, false, 0} /* no hemisphere letter */, {"50.N", true, true, 50.0f},     {"50", true, false, 0},         {"001.15.00W", false, true, -1.25f}, {"179.30.00E", false, true, 179.5f},
        {"No data", true, false, 0},       {"", true, false, 0},                {"50N10", true, false, 0},
        {"50.30.00E", true, false, 0},     {"95.00.00N", true, false, 0},       {"181.00.00W", false, false, 0},
        {"50.30.00.1N", true, false, 0},
    };
    for (const auto& c : cases) {
        float value = -999;
        EXPECT_EQ(ReadPositionText(QString::fromLatin1(c.text), c.latitude, value), c.ok) << c.text;
        if (c.ok) {
            // Near 50 degrees neighbouring floats lie about 4e-6 apart, so this tolerance allows
            // only two or three steps of rounding. The value is looked at only after an accepted
            // text; what a refused one leaves behind is not pinned down.
            EXPECT_NEAR(value, c.value, 1e-5) << c.text;
        }
    }
}

TEST(CogResultLines, TheLinesOfARunOverMidnight)
{
    // The default locale belongs to the whole process. Setting it here keeps text formatted
    // through it from following the settings of the machine that runs the test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    CourseOverGroundText t;
    t.day = 31;
    t.month = 12;
    t.year = 2025;
    t.dayOfYear = 365;
    // 23:00 plus 2 hours is 25, which has to wrap round to 01:00 in the completion time.
    t.startHours = 23.0f;
    t.durationHours = 2.0f;
    t.startLat = 50.5f;
    t.startLon = -1.25f;
    // 0.1 degree of latitude due north is 6 minutes, so the range line must show 6.0nm on 000.
    t.destLat = 50.6f;
    t.destLon = -1.25f;
    t.startName = "  Nab Tower ";
    t.destName = "Owers               "; // a 20-character field as stored
    t.speedOverGround = 4.56f;
    t.waterDistance = 10.04f;
    const std::vector<QString> expected{
        "Course Over Ground Calculation for 31/12/2025",
        "",
        "From \t50.30.00N , 001.15.00W   Nab Tower",
        "To \t50.36.00N , 001.15.00W   Owers",
        "Starting at 23:00 Completion Time 01:00",
        "Range and bearing between waypoints : 6.0nm @ 000\u00B0T ",
        "Speed Over Ground = 4.6kt. Water Track Distance 10.0nm.",
    };
    EXPECT_EQ(CourseOverGroundResultLines(t), expected);
}

TEST(SingleLegResultLines, FromLineShowsTheStartItself)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    SingleLegText t;
    t.courseToSteer = 2.4f;
    // Day 156 of 2026 is 5 June: January to May have 31 + 28 + 31 + 30 + 31 = 151 days.
    t.dateText = SingleLegDateText(156, 2026);
    t.startHours = 9.5f;
    t.startLat = 50.5f;
    t.startLon = -1.25f;
    t.destLat = 50.6f;
    t.destLon = -1.25f;
    t.range = 6.0f;
    t.bearing = 0;
    t.boatSpeed = 5.5f;
    t.legTime = 1.25f;
    t.groundDistance = 6.04f;
    const std::vector<QString> lines = SingleLegResultLines(t);
    // An assertion that stops the test, since the checks below index into the lines up to number
    // 9.
    ASSERT_EQ(lines.size(), 10u);
    // The course is rounded to whole degrees and padded to three digits, 2.4 becoming 002, whereas
    // the bearing line further down keeps one decimal and no padding.
    EXPECT_EQ(lines[2], "COURSE TO STEER = 002\u00B0T\t\t5 Jun 2026 @ 09:30");
    EXPECT_EQ(lines[4], "From\t50.30.00N,  001.15.00W\tRange  = 6.0nm\tSpeed = 5.5kt");
    EXPECT_EQ(lines[5], "To\t50.36.00N,  001.15.00W\tBearing  = 0.0\u00B0T");
    EXPECT_EQ(lines[7], "Time taken\t\t01:15");
    EXPECT_EQ(lines[9], "Course to steer \t\t002\u00B0T");
}

TEST(CogWaypoints, TheTrackEveryThirdPointBetweenItsEnds)
{
    std::vector<CogPoint> track;
    // 73 elements give 26 lines: the start, elements 1, 4, 7 and so on up to 70, and the end.
    // Waypoint n is element 1 + 3 * (n - 1), so number 24 is element 70.
    for (int i = 0; i <= 72; ++i)
        track.push_back(at(50.0f + i * 0.01f, -1.0f));
    const QString text = CogWaypointText(track);
    // The text ends with a line end, so a plain split would add an empty last part and spoil the
    // count.
    const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 26);
    EXPECT_EQ(lines.first(), "50.00.00N, 001.00.00W, STARTWPT");
    // CogWaypointLine returns its line with the two characters of the line end, which the split
    // has already taken away.
    EXPECT_EQ(lines[1], CogWaypointLine(track[1].Lat, track[1].Lon, "WAY00001").chopped(2));
    EXPECT_TRUE(lines[24].endsWith(", WAY00024")); // element 70
    EXPECT_EQ(lines.last(), CogWaypointLine(track[72].Lat, track[72].Lon, "ENDWAYPT").chopped(2));
    EXPECT_TRUE(CogWaypointText({at(50, -1)}).isEmpty());

    // The generated text has to pass its own reader without a refusal, and the points read from it
    // then go through GPX and back. All 26 must survive both trips.
    const CogWaypointsRead fromText = ReadCogWaypointText(text);
    EXPECT_TRUE(fromText.refusals.isEmpty()) << fromText.refusals.join('|').toStdString();
    const PointList& points = fromText.points;
    ASSERT_EQ(points.size(), 26u);
    const GpxReadResult read = readGpxBytes(CogWaypointsGpx(points), waypointWindowReadOptions());
    ASSERT_TRUE(read.complete());
    ASSERT_EQ(read.points.size(), 26u);
    EXPECT_EQ(read.points[25].Name, "ENDWAYPT");
}

TEST(CogWaypoints, EditedTextReadBack)
{
    // The text as a person leaves it after editing: a blank line, a short line, a name longer
    // than the field, a name with XML in it, and a last line without its line end; then the
    // lines that are no waypoint, each named by its number.
    const QString text = "50.09.12N, 001.23.45W, STARTWPT\r\n"
                         "\r\n"
                         "   \r\n"
                         "50.1N,1.2W,X\n"
                         "50.11.00N, 001.01.00W, A NAME LONGER THAN TWENTY\r\n"
                         "50.13.00N, 001.03.00W, Fish & <Chips>\r\n"
                         "50.14.00N, 001.04.00W, ENDWAYPT";
    // Blank lines, with or without spaces, are skipped without a refusal, and a bare line feed
    // ends a line as well as the two-character form. Seven lines therefore give five points.
    const CogWaypointsRead good = ReadCogWaypointText(text);
    EXPECT_TRUE(good.refusals.isEmpty()) << good.refusals.join('|').toStdString();
    const PointList& points = good.points;
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0].Name, "STARTWPT");
    EXPECT_FLOAT_EQ(points[0].Lat, 50.0f + 9.12f / 60.0f);
    EXPECT_FLOAT_EQ(points[0].Lon, -(1.0f + 23.45f / 60.0f));
    EXPECT_EQ(points[1].Name, "X");
    // "50.1N" means 50 degrees and 1 minute, not 50.1 degrees.
    EXPECT_FLOAT_EQ(points[1].Lat, 50.0f + 1.0f / 60.0f);
    // The name is cut to its first 20 characters, the last of them being the T of TWENTY.
    EXPECT_EQ(points[2].Name, "A NAME LONGER THAN T");
    EXPECT_EQ(points[3].Name, "Fish & <Chips>");
    EXPECT_EQ(points[4].Name, "ENDWAYPT");

    const QByteArray gpx = CogWaypointsGpx(points);
    // The markup characters must be escaped in the file. The reading below turns them back, so the
    // name survives unchanged.
    EXPECT_TRUE(gpx.contains("<name>Fish &amp; &lt;Chips&gt;</name>"));
    EXPECT_TRUE(gpx.contains("xmlns=\"http://www.topografix.com/GPX/1/1\""));
    const GpxReadResult read = readGpxBytes(gpx, waypointWindowReadOptions());
    ASSERT_TRUE(read.complete());
    ASSERT_EQ(read.points.size(), 5u);
    EXPECT_EQ(read.points[3].Name, "Fish & <Chips>");
    EXPECT_FLOAT_EQ(read.points[0].Lat, points[0].Lat);

    const CogWaypointsRead bad = ReadCogWaypointText(text + "\r\n50.10.00N 001.00.00W, ONECOMMA\r\n"
                                                            "50.12.00N, 001.02.00W, \r\n");
    // A refused line does not cost the others: the five valid points are still returned beside the
    // refusals.
    EXPECT_EQ(bad.points.size(), 5u);
    EXPECT_EQ(bad.refusals,
              (QStringList{"Line 8 \"50.10.00N 001.00.00W, ONECOMMA\": a waypoint is a latitude, a longitude and a "
                           "name, separated by commas",
                           "Line 9 \"50.12.00N, 001.02.00W,\": the waypoint has no name"}));
}
