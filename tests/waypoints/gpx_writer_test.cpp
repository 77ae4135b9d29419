#include "support/gpx_points.h"
#include "support/test_support.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/sample_waypoint_file.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace corvane;

namespace {
using test::pt;

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<gpx version=\"1.1\" creator=\"Corvane Vexa\" xmlns=\"http://www.topografix.com/GPX/1/1\">";
} // namespace

TEST(GpxWriter, CoordinatesAreTheSinglePrecisionValueWithNineDecimals)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct { float v; const char* text; } cases[] = {
        {-33.5f, "-33.500000000"}, {0.0f, "0.000000000"}, {-0.0f, "0.000000000"},
        {50.58233f, "50.582328796"}, {-1.930833f, "-1.930832982"}, {179.999f, "179.998992920"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatGpxCoordinate(c.v), QLatin1String(c.text)) << c.text;
    QLocale::setDefault(QLocale::c());
}

TEST(GpxWriter, LayoutOfAFile)
{
    // No point: the header, the close tag and one empty line.
    EXPECT_EQ(buildGpxText(PointList(1)).toStdString(), (kHead + "\r\n</gpx>\r\n\r\n").toStdString());
    EXPECT_EQ(emptyGpxText().toStdString(), (kHead + "\r\n</gpx>\r\n\r\n").toStdString());

    const PointList list = {pt(50.5f, -1.25f, "NAB", "Tower", "R"), pt(1, 1, ""), pt(-33.5f, 0, "South", "  ")};
    EXPECT_EQ(buildGpxText(list).toStdString(), kHead.toStdString() + "\r\n"
                                          "   <wpt lat=\"50.500000000\" lon=\"-1.250000000\">\r\n"
                                          "      <name>NAB</name>\r\n"
                                          "      <desc>Tower</desc>\r\n"
                                          "      <sym>R</sym>\r\n"
                                          "   </wpt>\r\n"
                                          "   <wpt lat=\"-33.500000000\" lon=\"0.000000000\">\r\n"
                                          "      <name>South</name>\r\n"
                                          "   </wpt>\r\n"
                                          "</gpx>\r\n\r\n");
    GpxWriteOptions all;
    all.writeUnnamed = true;
    all.kind = GpxPointKind::Rtept;
    EXPECT_TRUE(buildGpxText(PointList(1), all).contains("<rtept lat=\"0.000000000\" lon=\"0.000000000\">\r\n      <name></name>"));
}

TEST(GpxWriter, MarkupInNamesIsEscapedAndReadsBack)
{
    const PointList list = {pt(50, -1, "x</wpt", "a&b \"q\"", "<wpt"), pt(51, -2, "Next")};
    const QByteArray text = buildGpxText(list);
    EXPECT_TRUE(text.contains("x&lt;/wpt")) << text.toStdString();
    const GpxReadResult r = readGpxBytes(text, waypointWindowReadOptions());
    ASSERT_EQ(r.status, GpxReadStatus::Ok);
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.points[0].Name, QStringLiteral("x</wpt"));
    EXPECT_EQ(r.points[0].Desc, QStringLiteral("a&b \"q\""));
    EXPECT_EQ(r.points[0].Sym, QStringLiteral("<wpt"));
    EXPECT_EQ(r.points[1].Name, QStringLiteral("Next"));
}

// What this program writes it reads back equal, in any locale and with any characters.
TEST(GpxWriter, RoundTrip)
{
    const PointList list = {pt(50.58233f, -1.930833f, "Anvil Point", "White Tower", "W"),
                            pt(-33.9f, 18.4f, "Kaapstad \u00e9\u00df", "", "BYB"),
                            pt(0.5f, 179.99f, "Near Zero"), pt(-89.9f, -179.9f, "South", "d")};
    for (const QLocale& loc : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(loc);
        const GpxReadResult r = readGpxBytes(buildGpxText(list), waypointWindowReadOptions());
        ASSERT_EQ(r.status, GpxReadStatus::Ok);
        ASSERT_EQ(r.points.size(), list.size());
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(r.points[i], list[i]) << i;
    }
    QLocale::setDefault(QLocale::c());
}

TEST(SampleWaypointFile, GoldenTextAndItsPoints)
{
    const QByteArray text = sampleWaypointText();
    const QString golden = test::testDataFolder() + QStringLiteral("/waypoints/sample_expected.gpx");
    if (qEnvironmentVariableIsSet("CORVANE_REWRITE_GOLDEN"))
        test::writeFile(golden, text);
    EXPECT_EQ(text, test::readFile(golden));
    EXPECT_TRUE(text.contains("<wpt lat=\"50.58233\" lon=\" -1.930833\">"));
    const GpxReadResult r = readGpxBytes(text, currentWaypointReadOptions());
    ASSERT_EQ(r.status, GpxReadStatus::Ok);
    ASSERT_EQ(r.points.size(), 47u);
    EXPECT_EQ(r.points[0].Name, QStringLiteral("Anvil Point"));
    EXPECT_FLOAT_EQ(r.points[0].Lon, -1.930833f);
    EXPECT_FLOAT_EQ(r.points[1].Lon, 0.9633333f);
    EXPECT_EQ(r.points[5].Desc, QStringLiteral("Gray square tower, g")); // cut to the field's 20
    EXPECT_EQ(r.points[46].Name, QStringLiteral("Lepe Spit"));
    EXPECT_FLOAT_EQ(r.points[46].Lon, -1.344f);
}

// A hand-made file may give a point a second name, description, symbol, time or elevation. The
// first of each is the point's; a rewrite keeps the others where they stood, and the point
// reads back as it was read, whichever of its texts is longer than its field.
TEST(GpxWriter, APointWithTwoOfAnElementReadsBackTheSameAfterARewrite)
{
    const QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<gpx version=\"1.1\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                            "<wpt lat=\"50.7305\" lon=\"-1.2580\">\n"
                            "  <ele>12.5</ele><time>2024-06-01T10:00:00Z</time>\n"
                            "  <name>Gurnard Ledge East Cardinal</name>\n"
                            "  <desc>Gray square tower, green lantern</desc>\n"
                            "  <name>Cezembre</name><desc>Fish &amp; Chips</desc><sym>BYB</sym><sym>X</sym>\n"
                            "  <ele>3</ele><time>2025-01-01T00:00:00Z</time>\n"
                            "</wpt>\n</gpx>\n";
    const GpxReadResult first = readGpxBytes(file, allPointsReadOptions());
    ASSERT_EQ(first.status, GpxReadStatus::Ok);
    ASSERT_EQ(first.points.size(), 1u);
    const GpxPoint& p = first.points[0];
    EXPECT_EQ(p.Name, QStringLiteral("Gurnard Ledge East C"));
    EXPECT_EQ(p.Desc, QStringLiteral("Gray square tower, g"));
    EXPECT_EQ(p.Sym, QStringLiteral("BYB"));
    EXPECT_EQ(p.Ele, 12.5f);
    EXPECT_EQ(p.Time, QStringLiteral("2024-06-01T10:00:00Z"));
    const QByteArray rewritten = buildGpxText(first.points);
    for (const char* kept : {"Gurnard Ledge East Cardinal", "Gray square tower, green lantern", "Cezembre",
                             "Fish &amp; Chips", "<sym>X</sym>", "2025-01-01T00:00:00Z"})
        EXPECT_TRUE(rewritten.contains(kept)) << kept << "\n" << rewritten.toStdString();
    const GpxReadResult again = readGpxBytes(rewritten, allPointsReadOptions());
    ASSERT_EQ(again.points.size(), 1u);
    EXPECT_EQ(again.points[0], p);
    EXPECT_EQ(buildGpxText(again.points), rewritten);
}
