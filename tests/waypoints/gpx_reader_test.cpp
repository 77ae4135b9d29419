#include "support/test_support.h"
#include "waypoints/gpx_reader.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {
QString fixture(const char* name) { return test::testDataFolder() + QStringLiteral("/waypoints/") + QLatin1String(name); }

struct Expected {
    const char* name;
    float lat, lon;
};
} // namespace

// Damaged files, the smallest that shows each fault: the point with the garbled position is
// refused and named (line, kind, name, what is wrong), the other point is read, and the list
// is not the whole file. Older files with "<" and "&" unescaped in names read whole.
TEST(GpxReader, DamagedFiles)
{
    const QString firstLine = QStringLiteral("The gpx file cannot be fully read\n");
    const QString lastLine = QStringLiteral("(You could try opening in a text editor to correct the errors).");
    const struct {
        const char* file;
        bool route;
        const char* refusal; // the detail line naming the refused point; "" for none
        std::vector<Expected> points;
    } cases[] = {
        {"lat_empty.gpx", false, "line 3, wpt \"Empty\": lat \"\" is not a number from -90 to 90", {{"Kept", 50.2734f, -1.0912f}}},
        {"lat_nan.gpx", false, "line 3, wpt \"Nan\": lat \"NaN\" is not a number from -90 to 90", {{"Kept", 50.2734f, -1.0912f}}},
        {"lat_exponent.gpx", false, "line 3, wpt \"Huge\": lat \"1e999\" is not a number from -90 to 90", {{"Kept", 50.2734f, -1.0912f}}},
        {"lat_hex.gpx", false, "line 3, wpt \"Hex\": lat \"0x10\" is not a number from -90 to 90", {{"Kept", 50.2734f, -1.0912f}}},
        {"lat_comma.gpx", false, "line 3, wpt \"Comma\": lat \"51,5\" is not a number from -90 to 90", {{"Kept", 50.2734f, -1.0912f}}},
        {"out_of_range.gpx", false,
         "line 3, wpt \"Beyond\": lat \"91\" is not a number from -90 to 90, lon \"181\" is not a number from -180 to 180",
         {{"Kept", 50.2734f, -1.0912f}}},
        {"no_lon.gpx", false, "line 3, wpt \"Half\": no lon", {{"Kept", 50.2734f, -1.0912f}}},
        // a point without a name is left out by its line, never without a word
        {"no_name.gpx", false, "line 3, wpt without a name", {{"Kept", 50.2734f, -1.0912f}}},
        {"no_name_lat_nan.gpx", false, "line 3, wpt without a name: lat \"NaN\" is not a number from -90 to 90",
         {{"Kept", 50.2734f, -1.0912f}}},
        // a route is never planned from 0 N 0 E for a point that had no position
        {"route_nan.gpx", true,
         "line 4, rtept \"Start\": lat \"NaN\" is not a number from -90 to 90, lon \"NaN\" is not a number from -180 to 180",
         {{"Kept", 50.2734f, -1.0912f}}},
        {"older_unescaped.gpx", false, "", {{"Rocks <2m", 50.6875f, -1.0468f}, {"A<B", 50.7796f, -1.344f}, {"Fish & Chips", 50.8358f, -1.311f}}},
    };
    for (const auto& c : cases) {
        GpxReadOptions options = c.route ? allPointsReadOptions() : waypointWindowReadOptions();
        const QString path = fixture("damaged/") + QLatin1String(c.file);
        const GpxReadResult r = readGpxFile(path, options);
        EXPECT_EQ(r.status, GpxReadStatus::Ok) << c.file << " " << r.detail.toStdString();
        ASSERT_EQ(r.points.size(), c.points.size()) << c.file;
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(r.points[i].Name, QString::fromUtf8(c.points[i].name)) << c.file;
            EXPECT_FLOAT_EQ(r.points[i].Lat, c.points[i].lat) << c.file << " " << i;
            EXPECT_FLOAT_EQ(r.points[i].Lon, c.points[i].lon) << c.file << " " << i;
        }
        if (*c.refusal == 0) {
            EXPECT_TRUE(r.message.isEmpty()) << c.file << " " << r.message.toStdString();
            EXPECT_TRUE(r.complete()) << c.file;
            continue;
        }
        EXPECT_EQ(r.refused, 1) << c.file;
        EXPECT_FALSE(r.complete()) << c.file; // never written back over its source without asking
        EXPECT_EQ(r.message, firstLine + path + ":\n" + QString::fromUtf8(c.refusal) + "\n" + lastLine) << c.file;
    }

    const GpxReadResult older = readGpxFile(fixture("damaged/older_unescaped.gpx"), waypointWindowReadOptions());
    ASSERT_EQ(older.points.size(), 3u);
    EXPECT_EQ(older.points[0].Desc, QStringLiteral("Depth<5m & shoal"));
}

// Many refused points: the first ten are named, the rest counted, by what they lack.
TEST(GpxReader, ManyRefusedPointsCounted)
{
    const struct {
        const char* label;
        const char* lastThree; // the points after the tenth
        const char* counted;
    } rows[] = {
        {"every one without a usable position", "<wpt lat=\"x\" lon=\"1\"><name>P</name></wpt>\n",
         "and 3 more points without a usable position"},
        {"some without a name", "<wpt lat=\"1\" lon=\"1\"/>\n", "and 3 more points without a name or a usable position"},
    };
    for (const auto& row : rows) {
        QByteArray gpx = "<gpx>\n";
        for (int i = 0; i < 10; ++i)
            gpx += "<wpt lat=\"x\" lon=\"1\"><name>P" + QByteArray::number(i) + "</name></wpt>\n";
        for (int i = 0; i < 3; ++i)
            gpx += row.lastThree;
        gpx += "<wpt lat=\"-0.125\" lon=\"179.5\"><name>Last</name></wpt>\n</gpx>\n";
        const GpxReadResult r = readGpxBytes(gpx, waypointWindowReadOptions(), QStringLiteral("/x/many.gpx"));
        EXPECT_EQ(r.refused, 13) << row.label;
        ASSERT_EQ(r.points.size(), 1u) << row.label;
        EXPECT_FLOAT_EQ(r.points[0].Lon, 179.5f);
        EXPECT_TRUE(r.message.contains(QStringLiteral("line 11, wpt \"P9\""))) << row.label;
        EXPECT_FALSE(r.message.contains(QStringLiteral("line 12"))) << row.label;
        EXPECT_TRUE(r.message.contains(QLatin1String(row.counted))) << row.label << ": " << r.message.toStdString();
    }
}

// Files laid out the ways other programs write them all give their waypoints.
TEST(GpxReader, FilesFromOtherPrograms)
{
    const struct {
        const char* file;
        std::vector<Expected> points;
        int otherPoints;
        int leftOut = 0; // waypoints without a name, listed in the message
    } cases[] = {
        {"converter_style.gpx",
         {{"Bembridge Ledge", 50.685833333f, -1.046833333f}, {"Lepe Spit", 50.779666667f, -1.344f}, {"Table Bay", -33.5f, 18.5f}},
         0},
        {"plotter_extensions.gpx", {{"East Bramble", 50.787166667f, -1.227333333f}, {"Hamble & Point", 50.835833333f, -1.311f}}, 3},
        {"gpx10_compact.gpx", {{"Lon First", 50.5f, 1.25f}, {"Two Lines", 49.5f, -2.5f}, {"A name that is far l", 48.5f, -4.5f}}, 0, 2},
        {"older_latin1.gpx", {{"C\u00e9zembre", 48.65f, -2.02f}}, 0},
    };
    for (const auto& c : cases) {
        const GpxReadResult r = readGpxFile(fixture(c.file), waypointWindowReadOptions());
        EXPECT_EQ(r.status, GpxReadStatus::Ok) << c.file << " " << r.detail.toStdString();
        EXPECT_EQ(r.otherPoints, c.otherPoints) << c.file;
        EXPECT_EQ(r.refused, c.leftOut) << c.file;
        EXPECT_EQ(r.complete(), c.otherPoints == 0 && c.leftOut == 0) << c.file;
        ASSERT_EQ(r.points.size(), c.points.size()) << c.file;
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(r.points[i].Name, QString::fromUtf8(c.points[i].name)) << c.file;
            EXPECT_FLOAT_EQ(r.points[i].Lat, c.points[i].lat) << c.file << " " << i;
            EXPECT_FLOAT_EQ(r.points[i].Lon, c.points[i].lon) << c.file << " " << i;
        }
    }
}

TEST(GpxReader, FieldsOfAPoint)
{
    const GpxReadResult conv = readGpxFile(fixture("converter_style.gpx"), waypointWindowReadOptions());
    ASSERT_EQ(conv.points.size(), 3u);
    EXPECT_EQ(conv.points[0].Desc, QStringLiteral("East cardinal"));
    EXPECT_EQ(conv.points[0].Sym, QStringLiteral("Buoy"));
    EXPECT_EQ(conv.points[0].Time, QStringLiteral("2019-06-01T10:00:00Z"));
    EXPECT_TRUE(conv.points[0].Cmt.isEmpty()); // comments are not kept
    EXPECT_FLOAT_EQ(conv.points[1].Ele, 2.5f);
    // The header's time does not carry over to a point without its own.
    EXPECT_TRUE(conv.points[1].Time.isEmpty());

    const GpxReadResult plotter = readGpxFile(fixture("plotter_extensions.gpx"), waypointWindowReadOptions());
    ASSERT_EQ(plotter.points.size(), 2u);
    EXPECT_EQ(plotter.points[0].Sym, QStringLiteral("Buoy, Cardinal"));
    EXPECT_EQ(plotter.points[1].Desc, QStringLiteral("Fish <n> Chips \u00e9"));
    // The metadata's description is no point's.
    EXPECT_TRUE(plotter.points[0].Desc.isEmpty());

    const GpxReadResult older = readGpxFile(fixture("older_latin1.gpx"), waypointWindowReadOptions());
    ASSERT_EQ(older.points.size(), 1u);
    EXPECT_EQ(older.points[0].Desc, QStringLiteral("Fish & Chips"));
}

TEST(GpxReader, KindsTakenByTheList)
{
    const GpxReadResult all = readGpxFile(fixture("plotter_extensions.gpx"), allPointsReadOptions());
    ASSERT_EQ(all.status, GpxReadStatus::Ok);
    std::vector<std::pair<GpxPointKind, QString>> got;
    for (const GpxPoint& p : all.points)
        got.emplace_back(p.Kind, p.Name);
    const std::vector<std::pair<GpxPointKind, QString>> want = {
        {GpxPointKind::Wpt, "East Bramble"}, {GpxPointKind::Wpt, "Hamble & Point"}, {GpxPointKind::Rtept, "NAB"},
        {GpxPointKind::Rtept, "Horse Sand"},  {GpxPointKind::Trkpt, "Turn"},
    };
    EXPECT_EQ(got, want);
}

TEST(GpxReader, FailuresAndTheirMessages)
{
    const QString failure = QStringLiteral("The gpx file cannot be fully read\n%1(You could try opening in a text editor to correct the errors).");
    const struct {
        const char* text;
        bool currentFile;
        GpxReadStatus status;
        const char* message; // "" for none, "*DETAIL" for the read failure text with that detail
        size_t points;
    } cases[] = {
        {"", true, GpxReadStatus::NoGpx, "There are no waypoints in the file:\n/x/a.gpx", 0},
        {"", false, GpxReadStatus::NoGpx, "Bad GPX file", 0},
        {"<?xml version=\"1.0\"?><kml><Placemark/></kml>", false, GpxReadStatus::NoGpx, "Bad GPX file", 0},
        {"name,lat,lon\nA,1,2\n", false, GpxReadStatus::BadGpx, "Bad GPX file", 0},
        {"name,lat,lon\nA,1,2\n", true, GpxReadStatus::BadGpx, "There are no waypoints in the file:\n/x/a.gpx", 0},
        // a point without lon is refused, the rest of the file read
        {"<gpx><wpt lat=\"1\"><name>A</name></wpt><wpt lat=\"3\" lon=\"4\"><name>B</name></wpt></gpx>", false,
         GpxReadStatus::Ok, "*/x/a.gpx:\nline 1, wpt \"A\": no lon\n", 1},
        {"<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name></wpt><wpt lat=\"3\" lon=\"4\"><name>B</name></gpx>", false,
         GpxReadStatus::Failed, "*/x/a.gpx:\nline 1: Opening and ending tag mismatch.\n", 1},
        {"<gpx></gpx>", true, GpxReadStatus::Ok, "", 0},
        // a route file read for waypoints: nothing taken, and the list is not the whole file
        {"<gpx><rtept lat=\"1\" lon=\"2\"><name>R</name></rtept></gpx>", true, GpxReadStatus::Ok, "", 0},
    };
    for (const auto& c : cases) {
        const GpxReadResult r = readGpxBytes(QByteArray(c.text), c.currentFile ? currentWaypointReadOptions() : waypointWindowReadOptions(),
                                             QStringLiteral("/x/a.gpx"));
        EXPECT_EQ(r.status, c.status) << c.text;
        const QString message = QString::fromLatin1(c.message);
        const QString want = message.startsWith(QLatin1Char('*')) ? failure.arg(message.mid(1)) : message;
        EXPECT_EQ(r.message, want) << c.text;
        EXPECT_EQ(r.points.size(), c.points) << c.text;
    }
    EXPECT_FALSE(readGpxBytes("<gpx><rtept lat=\"1\" lon=\"2\"><name>R</name></rtept></gpx>", currentWaypointReadOptions()).complete());
}

// A route passes every point of it: a route point without a name goes by its number in its
// route, and one without a usable position is refused by that name; waypoints and track points
// without a name are no points, left out by their lines.
TEST(GpxReader, RoutePointsWithoutANameGoByTheirNumber)
{
    const QByteArray text = "<gpx><wpt lat=\"1\" lon=\"1\"/>"
                            "<rte><rtept lat=\"1\" lon=\"2\"><name>A</name></rtept><rtept lat=\"3\" lon=\"4\"/>"
                            "<rtept lat=\"x\" lon=\"4\"/><rtept lat=\"5\" lon=\"6\"><name> </name></rtept></rte>"
                            "<rte><rtept lat=\"7\" lon=\"8\"/></rte><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>";
    const GpxReadResult r = readGpxBytes(text, allPointsReadOptions(), QStringLiteral("/x/r.gpx"));
    QStringList names;
    for (const GpxPoint& p : r.points)
        names << p.Name;
    EXPECT_EQ(names, QStringList({"A", "WAYPT002", "WAYPT004", "WAYPT001"}));
    EXPECT_EQ(r.refused, 3);
    EXPECT_TRUE(r.message.contains("line 1, rtept \"WAYPT003\": lat \"x\" is not a number from -90 to 90")) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("line 1, wpt without a name\n")) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("line 1, trkpt without a name\n")) << r.message.toStdString();
}

TEST(GpxReader, FileCutOffKeepsThePointsBeforeAndIsIncomplete)
{
    const GpxReadResult r = readGpxFile(fixture("stops_partway.gpx"), waypointWindowReadOptions());
    EXPECT_EQ(r.status, GpxReadStatus::Failed);
    EXPECT_FALSE(r.complete());
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.points[1].Name, QStringLiteral("Two"));

    const GpxReadResult missing = readGpxFile(fixture("no_such_file.gpx"), waypointWindowReadOptions());
    EXPECT_EQ(missing.status, GpxReadStatus::Failed);
    EXPECT_TRUE(missing.points.empty());
}

// A stored text is the same whether it comes from a string or from the reader's view of one,
// on the quick path (nothing to clean) and the long one.
TEST(GpxFields, TextCleanedAndCut)
{
    const struct { QString in; int width; QString out; } cases[] = {
        {"Nab Tower", 20, "Nab Tower"},
        {"  Nab   Tower ", 20, "Nab   Tower"},                       // the blanks inside a name are its own
        {"A  B", 20, "A  B"},
        {"Nab\tTower\r\n", 20, "Nab Tower"},
        {QStringLiteral("Nab\u00a0Tower"), 20, "Nab Tower"},          // a no-break space is white space too
        {QStringLiteral("Nab\u00e9"), 20, QStringLiteral("Nab\u00e9")},
        {"Nab" + QString(QChar(0)) + "rest", 20, "Nab"},              // cut at a NUL
        {"A name that is far longer", 20, "A name that is far l"},
        {"Twenty characters ab cd", 20, "Twenty characters ab"},
        {"Nineteen characters d", 20, "Nineteen characters"},          // the blank at the cut goes
        {QStringLiteral("1234567890123456789\U0001F6A2"), 20, "1234567890123456789"}, // never half a character
        {QStringLiteral("a\uFFFEb") + QChar(0xD800) + QLatin1Char('c'), 20, "abc"}, // a non-character, a lone surrogate
        {"", 20, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fieldText(c.in, c.width), c.out) << c.in.toStdString();
        EXPECT_EQ(fieldText(QStringView(c.in), c.width), c.out) << c.in.toStdString();
    }
}

// Element text as other writers lay it out: CDATA, entities in the middle, comments and
// child elements inside, attributes in any order and with prefixes that are not lat or lon.
TEST(GpxReader, ElementTextLaidOutAnyWay)
{
    const QByteArray gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:x=\"urn:x\">"
                           "<wpt x:lat=\"1\" lon=\"-1.25\" lat=\"50.5\"><name>Nab <![CDATA[& <Tower>]]> &#65;<!-- note --></name>"
                           "<desc>Fish<b> and</b> chips</desc><ele>12.5</ele><sym>  Buoy  </sym></wpt>"
                           "<wpt lon=\"2\" lat=\"3\"><name><![CDATA[Cap]]><![CDATA[ Fr\xC3\xA9hel]]></name></wpt></gpx>";
    const GpxReadResult r = readGpxBytes(gpx, waypointWindowReadOptions());
    ASSERT_EQ(r.status, GpxReadStatus::Ok) << r.detail.toStdString();
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.points[0].Name, QStringLiteral("Nab & <Tower> A"));
    EXPECT_FLOAT_EQ(r.points[0].Lat, 50.5f); // x:lat is another attribute
    EXPECT_EQ(r.points[0].Desc, QStringLiteral("Fish and chips"));
    EXPECT_FLOAT_EQ(r.points[0].Ele, 12.5f);
    EXPECT_EQ(r.points[0].Sym, QStringLiteral("Buoy"));
    EXPECT_EQ(r.points[1].Name, QStringLiteral("Cap Fr\u00e9hel"));
}

// A file read in the encoding it names, or not at all: bytes that are not in it, a name no
// decoder knows, and UTF-7 (whose "+ADw-" is a "<" nobody sees in the file) are refused whole
// with the reason, where they used to be read as whatever the decoder made of them, and
// written back as something else. A sound file in a named encoding reads as before.
TEST(GpxReader, AFileIsReadInTheEncodingItNamesOrRefused)
{
    const QByteArray point = "<gpx><wpt lat=\"1\" lon=\"2\"><name>Caf\xE9</name></wpt></gpx>";
    // The same file in UTF-16, little-endian, with its mark.
    QByteArray utf16("\xFF\xFE");
    const QString utf16Text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + QString::fromLatin1(point);
    for (const QChar c : utf16Text)
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const struct {
        const char* label;
        QByteArray text;
        const char* fault; // "" when the file reads
    } rows[] = {
        {"Latin-1 as it says", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + point, ""},
        {"UTF-16 with its mark", utf16, ""},
        {"UTF-7", "<?xml version=\"1.0\" encoding=\"UTF-7\"?><gpx><wpt lat=\"1\" lon=\"2\"><name>A+ADw-B</name></wpt></gpx>",
         "/sea/t.gpx: the file is in UTF-7, which is not read"},
        {"bytes not in the encoding named", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><gpx><wpt lat=\"1\" lon=\"2\"><name>\x81</name></wpt></gpx>",
         "/sea/t.gpx: the file's bytes are not Shift_JIS, the encoding it names"},
        {"an encoding nobody knows", "<?xml version=\"1.0\" encoding=\"x-sea-code\"?>" + point,
         "/sea/t.gpx: the encoding x-sea-code the file names is not known"},
    };
    for (const auto& row : rows) {
        const GpxReadResult r = readGpxBytes(row.text, waypointWindowReadOptions(), QStringLiteral("/sea/t.gpx"));
        if (*row.fault == 0) {
            EXPECT_EQ(r.status, GpxReadStatus::Ok) << row.label;
            ASSERT_EQ(r.points.size(), 1u) << row.label;
            EXPECT_EQ(r.points[0].Name, QStringLiteral("Caf\u00e9")) << row.label;
            continue;
        }
        EXPECT_EQ(r.status, GpxReadStatus::Failed) << row.label;
        EXPECT_TRUE(r.points.empty()) << row.label;
        EXPECT_EQ(r.message, gpxReadFailureMessage(QStringLiteral("The gpx file cannot be fully read"), QLatin1String(row.fault)))
            << row.label << ": " << r.message.toStdString();
    }
}
