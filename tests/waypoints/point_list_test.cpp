/*
 * Checks how a list of waypoints is sorted, searched and turned into text, and how typed position
 * keys are filtered. Most cases build a PointList in memory with point() and compare complete
 * strings or indexes, so a changed separator or space shows up as a failure. The last case is the
 * one that uses the disk, in a temporary folder that is removed with its object.
 */
#include "waypoints/point_list.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvane;

namespace {
GpxPoint point(const QString& name, const QString& desc = {}, float lat = 0, float lon = 0, const QString& sym = {})
{
    GpxPoint p;
    p.Name = name;
    p.Desc = desc;
    p.Lat = lat;
    p.Lon = lon;
    p.Sym = sym;
    return p;
}
QStringList names(const PointList& l)
{
    QStringList out;
    for (const auto& p : l)
        out << p.Name;
    return out;
}
} // namespace

TEST(PointList, SortsByCharacterCode)
{
    // Capitals have lower codes than small letters, so "Bravo" and "Charlie" come before "alpha";
    // a sort that ignored case would put "alpha" first.
    PointList l = {point("delta"), point("Charlie"), point("alpha"), point("Bravo")};
    SortPointsByName(l);
    EXPECT_EQ(names(l), (QStringList{"Bravo", "Charlie", "alpha", "delta"}));
    // A shorter text sorts before a longer one with the same beginning; every field moves.
    PointList d = {point("1", "Buoy two"), point("2", "Buoy"), point("3", "Apple")};
    SortPointsByDescription(d);
    EXPECT_EQ(names(d), (QStringList{"3", "2", "1"}));
}

TEST(PointList, LinesCountAndClipboardTexts)
{
    const PointList l = {point("NAB", "Tower", 50.5f, -1.25f, "R"), point("Twenty characters ab", "", -33.5f, 18.5f)};
    // The third group is hundredths of a minute: 50.5 degrees is 50 degrees 30.00 minutes. An
    // empty description still leaves both spaces around it.
    EXPECT_EQ(pointListLines(l), (QStringList{"NAB\t: Tower (50.30.00N,001.15.00W)", "Twenty characters ab\t:  (33.30.00S,018.30.00E)"}));
    EXPECT_EQ(pointListLine(l[0], false), QStringLiteral("NAB: Tower (50.30.00N,001.15.00W)"));
    EXPECT_TRUE(pointListLines(PointList{}).isEmpty());
    EXPECT_EQ(pointCountText(2), QStringLiteral("2 Waypoints"));
    EXPECT_EQ(pointsAsText(l), QStringLiteral("NAB,Tower,50.30.00N,001.15.00W\r\nTwenty characters ab,,33.30.00S,018.30.00E\r\n"));
    EXPECT_EQ(pointsAsText(l, true).section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("NAB,Tower,50.30.00N,001.15.00W   R"));
    EXPECT_EQ(selectedPointText(l[0], 4), QStringLiteral("NAB,Tower,50.30.00N,001.15.00W    R"));
    const QStringList printed = printedPointLines({l[1]});
    // One point gives nine printed lines: seven before it and one after.
    EXPECT_EQ(printed.size(), 9);
    EXPECT_EQ(printed[7], QStringLiteral("Twenty characters ab,,33.30.00S,018.30.00E"));
}

TEST(PointList, PositionKeyFilters)
{
    // A refused longitude key beeps, a refused latitude key stays silent. Code 8 is backspace,
    // which must pass or typing could not be corrected.
    const struct { char c; bool latKeep; char latCh; bool lonKeep; char lonCh; bool lonBeep; } cases[] = {
        {'5', true, '5', true, '5', false}, {'.', true, '.', true, '.', false},
        {'n', true, 'N', false, 0, true},   {'S', true, 'S', false, 0, true},
        {'w', false, 0, true, 'W', false},  {'E', false, 0, true, 'E', false},
        {'-', false, 0, false, 0, true},    {' ', false, 0, false, 0, true},
        {8, true, 8, true, 8, false},
    };
    for (const auto& c : cases) {
        const KeyVerdict lat = FilterLatitudeKey(QLatin1Char(c.c));
        const KeyVerdict lon = FilterLongitudeKey(QLatin1Char(c.c));
        EXPECT_EQ(lat.keep, c.latKeep) << c.c;
        EXPECT_FALSE(lat.beep) << c.c;
        if (c.latKeep) {
            EXPECT_EQ(lat.ch, QLatin1Char(c.latCh)) << c.c;
        }
        EXPECT_EQ(lon.keep, c.lonKeep) << c.c;
        EXPECT_EQ(lon.beep, c.lonBeep) << c.c;
        if (c.lonKeep) {
            EXPECT_EQ(lon.ch, QLatin1Char(c.lonCh)) << c.c;
        }
    }
}

TEST(PointList, SearchByNameAnywhereInAnyCase)
{
    const PointList l = {point("Western Ledge"), point("East"), point("Southwest"), point("Lowestoft")};
    // The third argument is the first index tried, itself included. Starting at 4, the list's
    // size, gives -1 and does not wrap round to 0.
    EXPECT_EQ(findPointByName(l, "wes", 0), 0);
    EXPECT_EQ(findPointByName(l, "wes", 1), 2);
    EXPECT_EQ(findPointByName(l, "wes", 3), 3);
    EXPECT_EQ(findPointByName(l, "wes", 4), -1);
}

TEST(PointList, FileCanBeOpened)
{
    QTemporaryDir dir;
    // An existing folder is refused too, so existence alone is not enough.
    EXPECT_FALSE(FileCanBeOpened(dir.path()));
    EXPECT_FALSE(FileCanBeOpened(dir.path() + "/none.gpx"));
    QFile f(dir.path() + "/a.gpx");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(FileCanBeOpened(dir.path() + "/a.gpx"));
}
