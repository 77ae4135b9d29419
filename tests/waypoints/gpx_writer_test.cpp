#include "support/gpx_checks.h"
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
    EXPECT_EQ(buildGpxText(PointList{}).toStdString(), (kHead + "\r\n</gpx>\r\n\r\n").toStdString());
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
    EXPECT_TRUE(buildGpxText({pt(1, 2, "")}, all).contains("<wpt lat=\"1.000000000\" lon=\"2.000000000\">\r\n      <name></name>"));
    EXPECT_TRUE(buildRouteGpxText({pt(1, 2, "")}).contains("<rtept lat=\"1.000000000\" lon=\"2.000000000\">\r\n         <name></name>"));
    // An empty list, whatever the options: no point at all.
    EXPECT_FALSE(buildGpxText(PointList{}, all).contains("<wpt"));
    EXPECT_FALSE(buildRouteGpxText(PointList{}).contains("<rtept"));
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

// An empty description or symbol the point held is written in its place: left out, a second
// one the point also held would read back as the point's.
TEST(GpxWriter, AnEmptyDescriptionOrSymbolKeepsItsPlaceAheadOfASecondOne)
{
    const QByteArray file = "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name><desc/><sym></sym><desc>second</desc>"
                            "<sym>S2</sym></wpt></gpx>";
    for (const auto& read : {&readGpxBytes, &readGpxBytesThoroughly}) {
        const GpxReadResult r = read(file, allPointsReadOptions(), QString());
        ASSERT_EQ(r.points.size(), 1u);
        EXPECT_EQ(r.points[0].Desc, QString());
        EXPECT_EQ(r.points[0].Sym, QString());
        const QByteArray written = buildGpxText(r.points);
        const GpxReadResult back = readGpxBytes(written, allPointsReadOptions());
        ASSERT_EQ(back.points.size(), 1u);
        EXPECT_EQ(back.points[0].Desc, QString()) << written.toStdString();
        EXPECT_EQ(back.points[0].Sym, QString()) << written.toStdString();
        EXPECT_TRUE(written.contains("<desc>second</desc>") && written.contains("<sym>S2</sym>")) << written.toStdString();
    }
}

// Comments and loose text inside a point stand among its elements: written again, by either
// reader's reading, the name, description and symbol keep their places among them.
TEST(GpxWriter, APointsCommentsAndTextsKeepTheirPlacesAroundItsName)
{
    const QByteArray file = "<gpx><wpt lat=\"50.5\" lon=\"-1.25\"><!-- a --><cmt>c</cmt> loose <name>Nab</name>"
                            "<!-- b --><desc>Tower</desc><![CDATA[cd]]><sym>Buoy</sym><!-- e --></wpt></gpx>";
    for (const auto& read : {&readGpxBytes, &readGpxBytesThoroughly}) {
        const GpxReadResult r = read(file, allPointsReadOptions(), QString());
        ASSERT_EQ(r.points.size(), 1u);
        const QByteArray written = buildGpxText(r.points);
        qsizetype last = -1;
        for (const char* piece : {"<!-- a -->", "<cmt>c</cmt>", "loose", "<name>Nab</name>", "<!-- b -->", "<desc>Tower</desc>",
                                  "<![CDATA[cd]]>", "<sym>Buoy</sym>", "<!-- e -->"}) {
            const qsizetype at = written.indexOf(piece);
            EXPECT_GT(at, last) << piece << "\n" << written.toStdString();
            last = std::max(last, at);
        }
    }
}

// An element holding text and elements together is written as it stood: a line break and an
// indent laid out among its elements would be blanks in its text (a type read as "Buoy
// Lateral" would read back "Buoy Lat eral").
TEST(GpxWriter, AnElementOfTextAndElementsIsWrittenAsItStood)
{
    const QByteArray element = "<type>Buoy <x><a>Lat</a><a>eral</a></x></type>";
    const QByteArray file = "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name>" + element + "</wpt></gpx>";
    for (const auto& read : {&readGpxBytes, &readGpxBytesThoroughly}) {
        const GpxReadResult r = read(file, allPointsReadOptions(), QString());
        ASSERT_EQ(r.points.size(), 1u);
        EXPECT_EQ(r.points[0].Type, QStringLiteral("Buoy Lateral"));
        const QByteArray written = buildGpxText(r.points);
        EXPECT_TRUE(written.contains(element)) << written.toStdString();
        const GpxReadResult back = readGpxBytes(written, allPointsReadOptions());
        ASSERT_EQ(back.points.size(), 1u);
        EXPECT_EQ(back.points[0].Type, QStringLiteral("Buoy Lateral"));
    }
}

// A waypoint file of another program rewritten with a changed list: the file stays as it was
// but for its waypoints, byte for byte: metadata, route, nameless route and track points,
// extensions, comments and layout.
TEST(GpxRewrite, KeepsTheFileAroundItsWaypoints)
{
    const QByteArray file = test::readFile(test::testDataFolder() + "/waypoints/other_program.gpx");
    const GpxReadResult read = readGpxBytes(file, waypointWindowReadOptions());
    ASSERT_TRUE(read.rewritable());
    ASSERT_EQ(read.points.size(), 1u);
    const qsizetype wptStart = file.indexOf("  <wpt ");
    const qsizetype wptEnd = file.indexOf("</wpt>\n") + 7;
    const QByteArray wpt = file.mid(wptStart, wptEnd - wptStart);
    const QByteArray nab = "  <wpt lat=\"50.500000000\" lon=\"-1.250000000\">\n    <name>NAB</name>\n    <desc>Tower</desc>\n  </wpt>\n";

    PointList added = read.points;
    added.push_back(pt(50.5f, -1.25f, "NAB", "Tower"));
    PointList moved = read.points;
    moved[0].Lat = 50.75f;
    PointList before = {pt(50.5f, -1.25f, "NAB", "Tower"), read.points[0]};
    QByteArray movedWpt = wpt;
    movedWpt.replace("lat=\"50.766700000\"", "lat=\"50.750000000\"");
    const QByteArray emptied = QByteArray(file).remove(wptStart, wptEnd - wptStart);

    const struct {
        const char* name;
        QByteArray text;
        PointList points;
        QByteArray expected;
    } cases[] = {
        {"as read", file, read.points, file},
        {"a point added", file, added, QByteArray(file).insert(wptEnd, nab)},
        {"a point added before", file, before, QByteArray(file).insert(wptStart, nab)},
        {"a point moved", file, moved, QByteArray(file).replace(wpt, movedWpt)},
        {"an empty list", file, PointList{}, emptied},
        {"added to a file without waypoints", emptied, {pt(50.5f, -1.25f, "NAB", "Tower")},
         QByteArray(emptied).insert(emptied.indexOf("  <rte>"), nab)},
        {"a file with metadata alone", "<gpx>\r\n <metadata><name>M</name></metadata>\r\n</gpx>\r\n", {pt(1, 2, "A")},
         "<gpx>\r\n <metadata><name>M</name></metadata>\r\n <wpt lat=\"1.000000000\" lon=\"2.000000000\">\r\n  <name>A</name>\r\n </wpt>\r\n</gpx>\r\n"},
        {"an empty gpx element", "<gpx version=\"1.1\"/>", {pt(1, 2, "A")},
         "<gpx version=\"1.1\">\r\n   <wpt lat=\"1.000000000\" lon=\"2.000000000\">\r\n      <name>A</name>\r\n   </wpt>\r\n</gpx>"},
        {"all on one line", "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name></wpt><trk/></gpx>", {pt(1, 2, "A"), pt(3, 4, "B")},
         "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name></wpt><wpt lat=\"3.000000000\" lon=\"4.000000000\">\r\n   <name>B</name>\r\n</wpt><trk/></gpx>"},
        {"points without a name or a position stay", "<gpx>\n\t<wpt lat=\"1\" lon=\"2\"/>\n\t<wpt lat=\"x\" lon=\"2\"><name>Bad</name></wpt>\n\t<wpt lat=\"1\" lon=\"2\"><name>A</name></wpt>\n</gpx>",
         PointList{}, "<gpx>\n\t<wpt lat=\"1\" lon=\"2\"/>\n\t<wpt lat=\"x\" lon=\"2\"><name>Bad</name></wpt>\n</gpx>"},
        {"elements of another namespace", "<gpx xmlns=\"http://example.org/x\">\n</gpx>", {pt(1, 2, "A")},
         "<gpx xmlns=\"http://example.org/x\">\n   <wpt xmlns=\"http://www.topografix.com/GPX/1/1\" lat=\"1.000000000\" lon=\"2.000000000\">\n      <name>A</name>\n   </wpt>\n</gpx>"},
        {"a wpt inside a route point is the route point's", "<gpx>\n<rte><rtept lat=\"1\" lon=\"2\"><wpt lat=\"3\" lon=\"4\"><name>In</name></wpt></rtept></rte>\n</gpx>",
         {pt(5, 6, "A")},
         "<gpx>\n   <wpt lat=\"5.000000000\" lon=\"6.000000000\">\n      <name>A</name>\n   </wpt>\n<rte><rtept lat=\"1\" lon=\"2\"><wpt lat=\"3\" lon=\"4\"><name>In</name></wpt></rtept></rte>\n</gpx>"},
        {"another encoding named", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<gpx>\n<!-- caf\xe9 -->\n</gpx>", {pt(1, 2, "A")},
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx>\n<!-- caf\xc3\xa9 -->\n   <wpt lat=\"1.000000000\" lon=\"2.000000000\">\n      <name>A</name>\n   </wpt>\n</gpx>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray out = rewriteGpxText(c.text, c.points);
        EXPECT_EQ(out.toStdString(), c.expected.toStdString());
        // What was written reads back as the list.
        const GpxReadResult back = readGpxBytes(out, waypointWindowReadOptions());
        EXPECT_TRUE(back.rewritable());
        EXPECT_EQ(back.points, namedPoints(c.points));
    }
    // Not a whole GPX file: the list is written anew.
    EXPECT_EQ(rewriteGpxText("<gpx><wpt lat=\"1\"", {pt(1, 2, "A")}), buildGpxText(PointList{pt(1, 2, "A")}));
}

// A point added to a file, and a point changed in it, take the namespace of the file's <gpx>
// element, under the prefix the file gives it or as its default, GPX 1.1 or 1.0; a file
// without a namespace gets points without one. Read back by a namespace-aware reader.
TEST(GpxRewrite, NewAndChangedPointsTakeTheNamespaceOfTheGpxElement)
{
    const QString gpx10 = QStringLiteral("http://www.topografix.com/GPX/1/0");
    const QString gpx11 = QStringLiteral("http://www.topografix.com/GPX/1/1");
    const struct {
        const char* what;
        QByteArray root; // the <gpx> start tag
        const char* prefix;
        QString ns;
    } cases[] = {
        {"GPX 1.1 under a prefix", "<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\">", "g:", gpx11},
        {"GPX 1.0 under a prefix", "<gpx10:gpx xmlns:gpx10=\"http://www.topografix.com/GPX/1/0\" version=\"1.0\">", "gpx10:", gpx10},
        {"GPX 1.0 by default", "<gpx xmlns=\"http://www.topografix.com/GPX/1/0\" version=\"1.0\">", "", gpx10},
        {"GPX 1.1 by default", "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\">", "", gpx11},
        {"no namespace", "<gpx version=\"1.1\">", "", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray p = c.prefix;
        const QByteArray file = "<?xml version=\"1.0\"?>\n" + c.root + "\n"
                                "  <" + p + "wpt lat=\"50.1\" lon=\"-1.1\"><" + p + "name>Keep</" + p + "name></" + p + "wpt>\n"
                                "  <" + p + "wpt lat=\"50.2\" lon=\"-1.2\">\n"
                                "    <" + p + "ele>3</" + p + "ele>\n"
                                "    <" + p + "name>Moved</" + p + "name>\n"
                                "    <" + p + "desc>Old</" + p + "desc>\n"
                                "  </" + p + "wpt>\n"
                                "</" + p + "gpx>\n";
        const GpxReadResult read = readGpxBytes(file, waypointWindowReadOptions());
        ASSERT_TRUE(read.rewritable()) << read.detail.toStdString();
        ASSERT_EQ(read.points.size(), 2u);
        PointList points = read.points;
        points[1].Lat = 50.25f;
        points[1].Desc = QStringLiteral("New");
        points.push_back(pt(50.3f, -1.3f, "Added", "Buoy", "Mark"));
        const QByteArray out = rewriteGpxText(file, points);

        const std::vector<test::XmlElementSeen> elements = test::xmlElementsOf(out);
        ASSERT_FALSE(elements.empty()) << out.toStdString();
        QStringList seen;
        for (const test::XmlElementSeen& e : elements) {
            EXPECT_EQ(e.namespaceUri.toStdString(), c.ns.toStdString()) << e.name.toStdString() << " in " << e.parentName.toStdString() << "\n"
                                            << out.toStdString();
            seen << e.name;
        }
        EXPECT_EQ(seen, QStringList({"gpx", "wpt", "name", "wpt", "ele", "name", "desc", "wpt", "name", "desc", "sym"}))
            << out.toStdString();
        // The unchanged point as the file held it; all three read back as the list.
        EXPECT_TRUE(out.contains("  <" + p + "wpt lat=\"50.1\" lon=\"-1.1\"><" + p + "name>Keep</" + p + "name></" + p + "wpt>\n"));
        const GpxReadResult back = readGpxBytes(out, waypointWindowReadOptions());
        EXPECT_EQ(back.points, points);
    }
}

// A point read from a file of one GPX version put into a file of the other by a rewrite: the file
// stays a whole file of the version it declares, the point's link or url as that version holds
// it and its elements of other namespaces where that version allows them.
TEST(GpxRewrite, APointOfTheOtherVersionIsWrittenAsTheFilesVersionHoldsIt)
{
    const QByteArray v10 = "<?xml version=\"1.0\"?>\n<gpx version=\"1.0\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/0\">\n"
                           "<wpt lat=\"50.6\" lon=\"-1.25\"><name>Old</name><url>https://example.com/old</url>"
                           "<urlname>Chart note</urlname><sym>Buoy</sym><d:depth xmlns:d=\"urn:d\">12</d:depth></wpt>\n</gpx>\n";
    const QByteArray v11 = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                           "<wpt lat=\"50.7\" lon=\"-1.1\"><name>New</name><link href=\"https://example.com/new\"><text>Tide note</text></link>"
                           "<link href=\"https://example.com/more\"/><sym>Can</sym>"
                           "<extensions><d:depth xmlns:d=\"urn:d\">3</d:depth></extensions></wpt>\n</gpx>\n";
    struct Row {
        const char* what;
        QByteArray file, other; // the file rewritten, the file whose point is added to it
        const char* version;
        std::vector<const char*> holds; // texts the rewritten file holds
    } rows[] = {
        {"a 1.1 point into a 1.0 file", v10, v11, "1.0",
         {"<url>https://example.com/new</url>", "<urlname>Tide note</urlname>", "<sym>Can</sym>",
          "<link xmlns=\"http://www.topografix.com/GPX/1/1\" href=\"https://example.com/more\"/>",
          "<d:depth xmlns:d=\"urn:d\">3</d:depth>"}},
        {"a 1.1 point into a 1.0 file whose point holds a 1.1 link by a prefix",
         "<gpx version=\"1.0\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/0\" "
         "xmlns:v11=\"http://www.topografix.com/GPX/1/1\">\n<wpt lat=\"50.6\" lon=\"-1.25\"><name>Old</name>"
         "<v11:link href=\"https://example.com/old\"/></wpt>\n</gpx>\n",
         v11, "1.0", {"<url>https://example.com/new</url>", "<v11:link href=\"https://example.com/old\"/>"}},
        {"a 1.0 point into a 1.1 file", v11, v10, "1.1",
         {"<link href=\"https://example.com/old\">", "<text>Chart note</text>", "<extensions>",
          "<d:depth xmlns:d=\"urn:d\">12</d:depth>"}},
        // A link's text without its address: 1.1's link needs an address, so the text stays
        // in the point's extensions as the 1.0 element it is, and goes back to its own place
        // (before the symbol) when the point is written into a 1.0 file again.
        {"a 1.0 point with a link text alone into a 1.1 file", v11,
         "<gpx version=\"1.0\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/0\">\n<wpt lat=\"50.6\" lon=\"-1.25\">"
         "<name>Old</name><urlname>Chart note</urlname><sym>Buoy</sym></wpt>\n</gpx>\n",
         "1.1", {"<extensions>", "<urlname xmlns=\"http://www.topografix.com/GPX/1/0\">Chart note</urlname>"}},
        {"that point back into a 1.0 file", v10,
         "<gpx version=\"1.1\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n<wpt lat=\"50.6\" lon=\"-1.25\">"
         "<name>Old</name><sym>Buoy</sym><extensions><urlname xmlns=\"http://www.topografix.com/GPX/1/0\">Chart note</urlname>"
         "</extensions></wpt>\n</gpx>\n",
         "1.0", {"<urlname>Chart note</urlname>\n   <sym>Buoy</sym>"}},
        // A 1.1 link with more than 1.0's url and urlname hold (its type) stays a 1.1 link,
        // its text with it.
        {"a 1.1 link with a text and a type into a 1.0 file", v10,
         "<gpx version=\"1.1\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n<wpt lat=\"50.7\" lon=\"-1.1\">"
         "<name>New</name><link href=\"https://example.com/new\"><text>Tide note</text><type>text/html</type></link>"
         "</wpt>\n</gpx>\n",
         "1.0", {"<text>Tide note</text>", "<type>text/html</type>"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PointList points = readGpxBytes(row.file, waypointWindowReadOptions()).points;
        const PointList added = readGpxBytes(row.other, waypointWindowReadOptions()).points;
        ASSERT_EQ(points.size(), 1u);
        ASSERT_EQ(added.size(), 1u);
        points.push_back(added[0]);
        const QByteArray out = rewriteGpxText(row.file, points);
        EXPECT_TRUE(out.contains(QByteArray("version=\"") + row.version + "\"")) << out.toStdString();
        EXPECT_EQ(test::gpxVersionFaults(out).join('\n').toStdString(), "") << out.toStdString();
        for (const char* text : row.holds)
            EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
        const GpxReadResult back = readGpxBytes(out, waypointWindowReadOptions());
        ASSERT_EQ(back.points.size(), 2u);
        EXPECT_EQ(back.points[0], points[0]);
        EXPECT_EQ(back.points[1], points[1]);
        // A copy of the rewritten file is a whole file of its version too: an element of the other
        // version keeps that version's namespace.
        const QByteArray copy = buildGpxText(back.points);
        EXPECT_TRUE(copy.contains(QByteArray("version=\"") + row.version + "\"")) << copy.toStdString();
        EXPECT_EQ(test::gpxVersionFaults(copy).join('\n').toStdString(), "") << copy.toStdString();
    }
}

// A position is written with the texts its file gave it, each on its own, while they still read
// as the point's; a point moved since is written in the writer's own form.
TEST(GpxWriter, APositionKeepsItsTextsWhileTheyAreThePoints)
{
    struct Row {
        const char* what;
        QByteArray lat, lon; // as the file writes them
        float movedLat;      // 0: not moved
        const char *latOut, *lonOut;
    } rows[] = {
        {"short texts", "50.6", "-1.25", 0, "50.6", "-1.25"},
        {"lat in the writer's form", "50.599998474", "-1.25", 0, "50.599998474", "-1.25"},
        {"texts too long to pack", "50.600000000000000000000000", "-1.250000000000000000000000", 0,
         "50.600000000000000000000000", "-1.250000000000000000000000"},
        {"a blank around a number", " +50.6 ", "-001.250", 0, " +50.6 ", "-001.250"},
        {"moved", "50.6", "-1.25", 50.7f, "50.700000763", "-1.25"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QByteArray file = "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=\"" + row.lat + "\" lon=\"" + row.lon
                                + "\"><name>P</name></wpt></gpx>";
        PointList points = readGpxBytes(file, waypointWindowReadOptions()).points;
        ASSERT_EQ(points.size(), 1u);
        if (row.movedLat != 0)
            points[0].Lat = row.movedLat;
        const QByteArray out = buildGpxText(points);
        EXPECT_TRUE(out.contains(QByteArray("<wpt lat=\"") + row.latOut + "\" lon=\"" + row.lonOut + "\">")) << out.toStdString();
        // The copy of a point carries its texts.
        const GpxPoint copy = points[0];
        EXPECT_EQ(buildGpxText(PointList{copy}), out);
    }
}

TEST(GpxRewrite, APointWithoutANameThatAnotherProgramRemovedIsNamedByItsLatitudeThenLongitude)
{
    // The person deletes or moves a point that has no name; meanwhile another program has taken
    // it out of the file. The refusal names it by where it lay: latitude first, then longitude.
    test::TempFolders folders;
    const QString path = folders.root() + QStringLiteral("/held.gpx");
    const GpxPoint alpha = pt(50.75f, -1.25f, "ALPHA");
    const GpxPoint unnamed = pt(51.125f, 1.375f, "");
    const PointList asRead = {alpha, unnamed};
    ASSERT_TRUE(test::writeFile(path, buildGpxText(PointList{alpha})));
    GpxPoint moved = unnamed;
    moved.Lat = 51.5f;
    const struct {
        const char* change;
        PointList changed;
    } rows[] = {{"deleted", PointList{alpha}}, {"moved", PointList{alpha, moved}}};
    for (const auto& row : rows) {
        const QByteArray before = test::readFile(path);
        QString error;
        bool gone = false;
        PointList written;
        EXPECT_EQ(changeGpxFile(path, asRead, row.changed, &written, &error, false, false, &gone), HeldFileWrite::Refused)
            << row.change;
        EXPECT_TRUE(gone) << row.change;
        EXPECT_TRUE(error.contains(QStringLiteral("waypoint without a name at 51.125000000, 1.375000000")))
            << row.change << ": " << error.toStdString();
        EXPECT_EQ(test::readFile(path), before) << row.change << ": the file was written";
    }
}
