/*
 * Checks how routes are stored as GPX text and read back, and the paths and text lines made from
 * them. One test compares the written text byte for byte, another sends points through a file and
 * back, and a third feeds several layouts of GPX to the same reader. Failed reads have to give an
 * empty list of points together with a message. The remaining tests cover the file name made from
 * a chosen path and the lines for the list and the clipboard.
 */
#include "support/gpx_points.h"
#include "routes/route_files.h"
#include "support/test_support.h"

#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

using namespace corvane;

namespace {
using test::pt;

} // namespace

TEST(RouteFiles, TextIsGpx11RouteWithEscapedNamesAndPointDecimals)
{
    const QLocale old;
    // German writes decimals with a comma, which would spoil the lat and lon attributes if the
    // writer followed the default locale. The old locale returns right after the call, so the
    // other tests do not run under it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray text = buildRouteGpxText({pt(50.5f, -1.25f, "A&B <1>"), pt(50.6f, -1.5f, "", "mid"), pt(50.7f, 0, "C")});
    QLocale::setDefault(old);
    // The coordinates are floats printed with nine decimals, so 50.6 appears as 50.599998474, the
    // nearest float. An empty name still gets its element, while an empty description gets none.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<gpx version=\"1.1\" creator=\"Corvane Vexa\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
        "   <rte>\r\n"
        "      <rtept lat=\"50.500000000\" lon=\"-1.250000000\">\r\n"
        "         <name>A&amp;B &lt;1&gt;</name>\r\n"
        "      </rtept>\r\n"
        "      <rtept lat=\"50.599998474\" lon=\"-1.500000000\">\r\n"
        "         <name></name>\r\n"
        "         <desc>mid</desc>\r\n"
        "      </rtept>\r\n"
        "      <rtept lat=\"50.700000763\" lon=\"0.000000000\">\r\n"
        "         <name>C</name>\r\n"
        "      </rtept>\r\n"
        "   </rte>\r\n"
        "</gpx>\r\n\r\n";
    EXPECT_EQ(text, expected);
}

TEST(RouteFiles, WriteReadRoundTrip)
{
    test::TempFolders folders;
    const QString path = folders.documents() + "/r.gpx";
    // The positions are multiples of one half or one quarter, which floats and nine decimals hold
    // exactly, so the comparison below can be exact. The names carry the characters that XML has
    // to escape.
    const PointList points{pt(50.5f, -1.25f, "A&B <1>", "x\"y"), pt(-33.5f, 18.5f, "Cape")};
    QString error;
    ASSERT_TRUE(writeRouteFile(path, points, &error)) << error.toStdString();
    const GpxReadResult r = readRouteFile(path);
    ASSERT_TRUE(r.complete());
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.points[0].Name, "A&B <1>");
    EXPECT_EQ(r.points[0].Desc, "x\"y");
    EXPECT_EQ(r.points[1].Lat, -33.5f);
    EXPECT_EQ(r.points[1].Lon, 18.5f);
}

TEST(RouteFiles, ReadsOtherProgramsRoutesAndWaypoints)
{
    // Points directly under gpx (older files), inside rte, or waypoints: all read alike.
    const QByteArray older = "<?xml version=\"1.0\"?>\r\n<gpx>\r\n<rtept lat=\"50.5\" lon=\"-1.25\">\r\n"
                             "   <name>NAB</name>\r\n</rtept>\r\n</gpx>\r\n";
    // The route has a name of its own, Trip, which must not end up as the name of the point, and
    // lon comes before lat.
    const QByteArray other = "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><rte><name>Trip</name>"
                             "<rtept lon=\"-1.25\" lat=\"50.5\"><name>NAB</name></rtept></rte></gpx>";
    const QByteArray wpts = "<gpx><wpt lat=\"50.5\" lon=\"-1.25\"><name>NAB</name></wpt></gpx>";
    // A route as the older-file converter wrote it before: GPX 1.1, route points under <gpx>.
    const QByteArray converted = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<gpx version=\"1.1\" creator=\"Corvane Vexa\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
                                 "   <rtept lat=\"50.500000000\" lon=\"-1.250000000\">\r\n"
                                 "      <name>NAB</name>\r\n"
                                 "   </rtept>\r\n"
                                 "</gpx>\r\n\r\n";
    for (const QByteArray& bytes : {older, other, wpts, converted}) {
        const GpxReadResult r = readGpxBytes(bytes, routeFileReadOptions());
        ASSERT_EQ(r.points.size(), 1u) << bytes.toStdString();
        EXPECT_EQ(r.points[0].Name, "NAB");
        EXPECT_EQ(r.points[0].Lat, 50.5f);
        EXPECT_EQ(r.points[0].Lon, -1.25f);
    }
}

TEST(RouteFiles, BadAndMissingFilesGiveNoPoints)
{
    test::TempFolders folders;
    // No such file was written to this fresh folder. The result still comes back as a value with a
    // message, the same way as for bytes that are not GPX.
    const GpxReadResult missing = readRouteFile(folders.documents() + "/none.gpx");
    EXPECT_TRUE(missing.points.empty());
    EXPECT_TRUE(missing.message.startsWith("The destination gpx file cannot be fully read"));
    const GpxReadResult bad = readGpxBytes("hello", routeFileReadOptions());
    EXPECT_TRUE(bad.points.empty());
    EXPECT_EQ(bad.message, "Bad GPX file");
}

TEST(RouteFiles, ChosenPathsAreUsedAsChosen)
{
    // A path without an extension gets .gpx, another extension is replaced by it, and an existing
    // .GPX in capitals stays as typed.
    const struct { const char* chosen; const char* used; } cases[] = {
        {"/r/Passage", "/r/Passage.gpx"},
        {"/r/Passage.gpx", "/r/Passage.gpx"},
        {"/r/leg.one.txt", "/r/leg.one.gpx"},        // only the file's own extension changes
        {"/r/Solent.2010.gpx", "/r/Solent.2010.gpx"}, // never cut at the first dot
        {"/a.b/Solent", "/a.b/Solent.gpx"},           // a dot in a folder stays
        {"/r/X.GPX", "/r/X.GPX"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(routeFilePath(c.chosen), QString(c.used)) << c.chosen;
    EXPECT_EQ(routeFileTitle("/r/Passage.gpx"), "Passage");
    EXPECT_EQ(routesFolderIn("/home/u/Documents"), "/home/u/Documents/CorvaneVexa/Routes");
}

TEST(RouteFiles, ListLineAndClipboard)
{
    const GpxPoint p = pt(50.5f, -1.25f, "WP1");
    // A description is two commas apart from the name only when it is empty; each line, the last
    // included, ends in \r\n, and longitude 0 is written as east.
    EXPECT_EQ(routeListLine(p), "WP1:  (50.30.00N,001.15.00W)");
    EXPECT_EQ(routeClipboardText({p, pt(50, 0, "B", "d")}),
              "WP1,,50.30.00N,001.15.00W\r\nB,d,50.00.00N,000.00.00E\r\n");
}
