#include "support/test_support.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/legacy_files.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace corvane;

TEST(LegacyFiles, RecordLayout)
{
    const QByteArray nab = packLegacyWaypoint({"NAB", 50.5f, -1.25f});
    EXPECT_EQ(nab, QByteArray("NAB") + QByteArray(32, ' ') + QByteArray::fromHex("00004a42") + QByteArray::fromHex("0000a0bf"));
    const QByteArray rte = packLegacyRoutePoint({"NAB", 50.5f, -1.25f, 6.0f});
    EXPECT_EQ(rte.size(), 47);
    EXPECT_EQ(rte.mid(43), QByteArray::fromHex("0000c040"));
    const LegacyRoutePointRecord back = unpackLegacyRoutePoint(rte);
    EXPECT_FLOAT_EQ(back.BoatSpeed, 6.0f);
    EXPECT_FLOAT_EQ(back.Lon, -1.25f);
}

// The whole records of a file, and for a file that ends inside a record one entry more that says
// so in the words every record reader uses (never a record of zeros read as a point).
TEST(LegacyFiles, RecordCounts)
{
    const struct { int bytes; size_t way; bool cut; } cases[] = {
        {0, 0, false}, {21, 0, true}, {22, 0, true}, {86, 2, false}, {107, 2, true}, {108, 2, true}};
    for (const auto& c : cases) {
        std::vector<LegacyWaypointRecord> records = legacyWaypointsFromBytes(QByteArray(c.bytes, 'A'));
        const bool cut = !records.empty() && records.back().CutEnd;
        EXPECT_EQ(cut, c.cut) << c.bytes;
        if (cut) {
            EXPECT_EQ(records.back().Damage, recordSizeFault(c.bytes, LegacyWaypointRecordLength));
            records.pop_back();
        }
        EXPECT_EQ(records.size(), c.way) << c.bytes;
    }
}

TEST(LegacyFiles, ConversionToGpx)
{
    const QByteArray way = legacyWaypointsToGpx({{"NAB", 50.5f, -1.25f}});
    EXPECT_TRUE(way.contains("   <wpt lat=\"50.500000000\" lon=\"-1.250000000\">\r\n      <name>NAB</name>\r\n      <desc></desc>\r\n   </wpt>\r\n"))
        << way.toStdString();
    EXPECT_EQ(way.count("\r\n"), 8); // 7 lines and the empty last line

    std::vector<LegacyRoutePointRecord> route(1000);
    route[6].Name = QString(35, QChar(u'\0'));
    route[0].Name = "Start";
    const QByteArray rte = legacyRoutePointsToGpx(route);
    const GpxReadResult r = readGpxBytes(rte, allPointsReadOptions());
    ASSERT_EQ(r.points.size(), 1000u);
    EXPECT_EQ(r.points[0].Name, QStringLiteral("Start"));
    EXPECT_EQ(r.points[6].Name, QStringLiteral("WAYPT007"));
    EXPECT_EQ(r.points[998].Name, QStringLiteral("WAYPT999"));
    EXPECT_EQ(r.points[999].Name, QStringLiteral("WAYPT1000"));
    EXPECT_EQ(r.points[999].Kind, GpxPointKind::Rtept);

    // A blank waypoint name stays an empty element, which the reader passes over.
    EXPECT_TRUE(legacyWaypointsToGpx({{"   ", 1, 2}}).contains("<name></name>"));
}

TEST(LegacyFiles, TextLinesIntoRecords)
{
    const QStringList lines = {"NAB,50.30.00N,001.15.00W", "short,1,2", "A,50.30.00N,001.1W", "A,50.30.00N,001.15W",
                               "R,50.30.00N,001.15.00W,", "12345678901234567890123456789012345,1.00N,1.00W"};
    const LegacyTextCheck c = checkLegacyTextLines(lines);
    ASSERT_TRUE(c.valid);
    ASSERT_EQ(c.lines.size(), 2u); // lines of 21-22 characters are not listed; a 35-character name puts its comma past position 35
    EXPECT_EQ(c.listed[0], QStringLiteral("NAB ,50.30.00N,001.15.00W"));
    EXPECT_TRUE(c.refused.isEmpty());
    const auto routes = legacyRoutePointsFromLines(c.lines, 5.0f);
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_FLOAT_EQ(routes[0].Lat, 50.5f);
    EXPECT_FLOAT_EQ(routes[0].Lon, -1.25f);
    EXPECT_FLOAT_EQ(routes[1].BoatSpeed, 5.0f);
    EXPECT_FALSE(checkLegacyTextLines({"AB,1,2 and more than twenty"}).valid);
}

// Lines with a garbled position or route speed are not listed and are named; the others are
// imported. The smallest line that shows each fault, and what the window is told.
TEST(LegacyFiles, DamagedTextLines)
{
    const struct {
        const char* line;
        bool route;
        const char* refused; // the start of the line's refusal, "" when it is listed
    } cases[] = {
        {"NAB,50.30.00SS,001.15.00W", false, "line 1 (NAB): latitude \"50.30.00SS\" is not a position"},
        {"NAB,50.30.00N,001.15.55X", false, "line 1 (NAB): longitude \"001.15.55X\" is not a position"},
        {"NABNAB,NaN,001.15.00W,,", false, "line 1 (NABNAB): latitude \"NaN\" is not a position"},
        {"NAB,50.75.00N,001.15.00W", false, "line 1 (NAB): latitude \"50.75.00N\" is not a position"},
        {"NAB,50.30.00N,001.15.00W,fast", true,
         "line 1 (NAB): speed \"fast\" is not a number from 0 to 100 knots"},
        {"NAB,50.30.00N,001.15.00W,1e308", true, "line 1 (NAB): speed \"1e308\" is not a number"},
        {"NAB,50.30.00N,001.15.00W,-3", true, "line 1 (NAB): speed \"-3\" is not a number"},
        {"NAB,50.30.00N,001.15.00W,fast", false, ""}, // a waypoint line has no speed
        {"NAB,50.30.00N,001.15.00W,6.25", true, ""},
    };
    for (const auto& c : cases) {
        const LegacyTextCheck check = checkLegacyTextLines({QString::fromLatin1(c.line)}, c.route);
        ASSERT_TRUE(check.valid) << c.line;
        if (*c.refused == 0) {
            EXPECT_EQ(check.lines.size(), 1u) << c.line;
            EXPECT_TRUE(check.refused.isEmpty()) << c.line;
            continue;
        }
        EXPECT_TRUE(check.lines.empty()) << c.line;
        ASSERT_EQ(check.refused.size(), 1) << c.line;
        EXPECT_TRUE(check.refused[0].startsWith(QString::fromLatin1(c.refused))) << c.line << ": " << check.refused[0].toStdString();
    }
    const auto routes = legacyRoutePointsFromLines({"NAB,50.30.00N,001.15.00W,6.25"}, 5.0f);
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_FLOAT_EQ(routes[0].BoatSpeed, 6.25f);
}

// An import over a longer file leaves no records of the old one behind.
TEST(LegacyFiles, RewrittenFileHoldsExactlyTheNewRecords)
{
    test::TempFolders folders;
    const QString path = folders.root() + "/old.way";
    ASSERT_TRUE(writeLegacyWaypointFile(path, std::vector<LegacyWaypointRecord>(5, {"X", 1, 1})));
    ASSERT_TRUE(writeLegacyWaypointFile(path, std::vector<LegacyWaypointRecord>(3, {"Y", 2, 2})));
    QByteArray bytes;
    ASSERT_TRUE(readLegacyFile(path, bytes));
    EXPECT_EQ(legacyWaypointsFromBytes(bytes).size(), 3u);
}

// The text import writes from record 1 and keeps the later records of a longer file, as the
// older files always did; the replacement is atomic, and a file it cannot read is kept whole.
TEST(LegacyFiles, ImportKeepsTheLaterRecordsOfALongerFile)
{
    test::TempFolders folders;
    const QString way = folders.root() + "/marks.way";
    std::vector<LegacyWaypointRecord> five;
    for (int i = 1; i <= 5; ++i)
        five.push_back({QStringLiteral("Old%1").arg(i), float(i), float(-i)});
    ASSERT_TRUE(writeLegacyWaypointFile(way, five));
    ASSERT_TRUE(importLegacyWaypointRecords(way, std::vector<LegacyWaypointRecord>(3, {"New", 50.5f, -1.25f})));
    QByteArray bytes;
    ASSERT_TRUE(readLegacyFile(way, bytes));
    const auto back = legacyWaypointsFromBytes(bytes);
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(back[2].Name.trimmed(), QStringLiteral("New"));
    EXPECT_EQ(back[3].Name.trimmed(), QStringLiteral("Old4"));
    EXPECT_FLOAT_EQ(back[4].Lon, -5.0f);

    // A new file holds just the records; a route file keeps its speeds.
    const QString rte = folders.root() + "/leg.rte";
    ASSERT_TRUE(importLegacyRoutePointRecords(rte, {{"A", 1, 2, 6}}));
    ASSERT_TRUE(readLegacyFile(rte, bytes));
    EXPECT_EQ(bytes.size(), LegacyRoutePointRecordLength);
    EXPECT_FLOAT_EQ(legacyRoutePointsFromBytes(bytes)[0].BoatSpeed, 6.0f);

    // A folder where the file should be: nothing is written and the reason is given.
    const QString blocked = folders.root() + "/blocked.way";
    ASSERT_TRUE(QDir().mkpath(blocked));
    QString error;
    EXPECT_FALSE(importLegacyWaypointRecords(blocked, five, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST(LegacyFiles, TextFileLines)
{
    const struct { QByteArray bytes; QStringList lines; } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\rc", {"a", "b", "", "c"}},
        {"\xEF\xBB\xBFNab\xC3\xA9", {QStringLiteral("Nab\u00e9")}},
        {"Nab\xE9", {QStringLiteral("Nab\u00e9")}}, // one byte per character when not UTF-8
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(legacyTextFileLines(c.bytes), c.lines) << c.bytes.toStdString();
}
