// The KML documents of the four exports: each one's exact text for a small fixture, kept in
// tests/data/kml (rewrite with CORVANE_UPDATE_GOLDEN=1 after a deliberate change of the format),
// read back with an XML reader for its structure, texts and coordinates; the labelling and
// sampling rules; the number format in a comma-decimal locale; and the files written into the
// user's Google Earth folder, with the failures reported and the old file kept.
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/nmea_checksum.h"
#include "instruments/nmea_parsers.h"
#include "kml/kml_document.h"
#include "kml/kml_writers.h"
#include "passage/fake_streams.h"
#include "passage/route_calculation.h"
#include "platform/folders.h"
#include "platform/number_text.h"
#include "routes/route_files.h"
#include "routes/route_service.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace corvane {
namespace {

// readBack() holds each element it reads up to this namespace, and the tests compare the root's
// namespace with it. Being one constant, it keeps the reader and the tests agreeing on which KML
// version a document declares.
const QString kKmlNamespace = QStringLiteral("http://www.opengis.net/kml/2.2");

// ---- reading a document back

struct Placemark {
    // Taken from the element around the coordinates: true below LineString. A line written with an
    // empty coordinates element still counts as a line, which the tests of empty exports rely on.
    bool line = false;
    QString name;
    QString description;
    QString styleUrl;
    // The id attribute of the Point element, not of the Placemark around it; stays empty for a
    // line.
    QString pointId;
    QStringList coordinates;  // one "lon,lat,alt" a vertex of a line; one "lon,lat" for a point
};

struct ReadBack {
    QString error;            // empty when the document is well-formed
    QString rootNamespace;
    QString name;
    QString description;
    // A style is entered as soon as its element opens, so keys() also names a style without a
    // colour. The order of the colours matters: tests compare a list such as yellow then green.
    QMap<QString, QStringList> styles;  // id -> its colours in document order
    // Holds style ids and point ids together and keeps repeats, so comparing it with a copy freed
    // of duplicates shows whether an id occurs twice anywhere in the document.
    QStringList ids;                    // every id attribute, in document order
    std::vector<Placemark> placemarks;

    // The pointers lead into placemarks, so they hold only while this object lives and its vector
    // is unchanged. After assigning a new document to the same ReadBack, lines() and points() have
    // to be called again. The order is that of the document.
    std::vector<const Placemark*> lines() const
    {
        std::vector<const Placemark*> out;
        for (const Placemark& p : placemarks)
            if (p.line)
                out.push_back(&p);
        return out;
    }
    std::vector<const Placemark*> points() const
    {
        std::vector<const Placemark*> out;
        for (const Placemark& p : placemarks)
            if (!p.line)
                out.push_back(&p);
        return out;
    }
};

// Walks the document once, keeping a stack of the open container elements. Text elements are read
// whole and sorted by their parent: below Document they describe the document, inside a Placemark
// they fill the current one, and colours go to the style opened last. A failure is returned in
// error, with whatever was read up to there; callers check it before looking at the rest.
ReadBack readBack(const QByteArray& bytes)
{
    ReadBack r;
    QXmlStreamReader xml(bytes);
    QStringList path;  // open elements
    QString style;
    // Points at the placemark being filled and is null between placemarks. Growing the vector may
    // move its elements, which does no harm because the pointer is set anew after each addition
    // and cleared at the closing tag.
    Placemark* place = nullptr;
    // The reader also reports its end after a parse error, so a malformed document leaves this
    // loop normally and is caught by the hasError() check below.
    while (!xml.atEnd()) {
        xml.readNext();
        // Only container elements arrive here. The end of a text element has already been consumed
        // by readElementText(), and such an element was never put on the stack, so one removal
        // here matches one addition below.
        if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("Placemark"))
                place = nullptr;
            if (!path.isEmpty())
                path.removeLast();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QString tag = xml.name().toString();
        // Read before the element itself is pushed, so this is the enclosing container: LineString
        // or Point for coordinates, Document or Placemark for a name.
        const QString parent = path.isEmpty() ? QString() : path.last();
        const QString id = xml.attributes().value(QStringLiteral("id")).toString();
        if (!id.isEmpty())
            r.ids << id;
        if (tag == QLatin1String("kml"))
            r.rootNamespace = xml.namespaceUri().toString();
        // With namespace handling on, name() gives only the local part, so a "Point" of a foreign
        // namespace would pass the tag comparisons. Stopping at the first stranger keeps those
        // comparisons meaningful.
        if (xml.namespaceUri() != kKmlNamespace) {
            r.error = QStringLiteral("element %1 outside the KML namespace").arg(tag);
            return r;
        }
        if (tag == QLatin1String("Style")) {
            // KML puts the colours in sub-elements of the style, so their parent does not tell
            // which style they belong to; the id is remembered here until the next Style opens.
            style = id;
            r.styles[style];
        } else if (tag == QLatin1String("Placemark")) {
            r.placemarks.emplace_back();
            place = &r.placemarks.back();
        } else if (tag == QLatin1String("Point") && place) {
            place->pointId = id;
        }
        // Elements read whole: their text is taken and the reader stands on their end.
        const bool leaf = tag == QLatin1String("name") || tag == QLatin1String("description")
                          || tag == QLatin1String("styleUrl") || tag == QLatin1String("color")
                          || tag == QLatin1String("coordinates");
        // Containers go on the stack and the loop moves on to their children. A text element must
        // stay off it, since its end tag never reaches the branch that takes entries away.
        if (!leaf) {
            path << tag;
            continue;
        }
        // Moves the reader to the end tag of the element. In its default mode a child element
        // inside the text raises a parse error, so markup that was written unescaped into a name
        // shows up in error instead of being dropped.
        const QString text = xml.readElementText();
        if (tag == QLatin1String("color")) {
            r.styles[style] << text;
        } else if (parent == QLatin1String("Document")) {
            (tag == QLatin1String("name") ? r.name : r.description) = text;
        } else if (place) {
            if (tag == QLatin1String("name"))
                place->name = text;
            else if (tag == QLatin1String("description"))
                place->description = text;
            else if (tag == QLatin1String("styleUrl"))
                place->styleUrl = text;
            else if (tag == QLatin1String("coordinates")) {
                // Line or point is decided here, by the container of the coordinates. A placemark
                // without a coordinates element would keep the default and be listed among the
                // points.
                place->line = parent == QLatin1String("LineString");
                // Positions are separated by white space, line breaks included, and have none
                // inside. Skipping empty parts makes an element of nothing but line breaks give an
                // empty list; otherwise a line without vertices would seem to have one.
                place->coordinates = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            }
        }
    }
    // Covers malformed markup and a document that ends too early. The line number of the reader is
    // added so that the failure can be found in the text produced.
    if (xml.hasError())
        r.error = xml.errorString() + QStringLiteral(" at line ") + QString::number(xml.lineNumber());
    return r;
}

// The expected text of one line vertex. The arguments come as latitude, longitude, but KML wants
// longitude first and then a height: vertex(50.5f, -1.25f) gives "-1.2500000,50.5000000,1". The
// digits come from the exporter's own formatter, so this checks order and position, while the
// format is pinned by literal texts elsewhere.
QString vertex(float lat, float lon)
{
    return FormatKmlCoordinate(lon) + QLatin1Char(',') + FormatKmlCoordinate(lat) + QStringLiteral(",1");
}
// Like vertex(), for a point placemark, whose position is written without a height: pointAt(50.5f,
// -1.25f) gives "-1.2500000,50.5000000".
QString pointAt(float lat, float lon)
{
    return FormatKmlCoordinate(lon) + QLatin1Char(',') + FormatKmlCoordinate(lat);
}

// The produced text against the kept copy in tests/data/kml.
void expectAsKept(const QByteArray& produced, const QString& file)
{
    // The assertions in this helper end only the helper. The calling test goes on to its
    // structural checks, which then say which rule of the document changed.
    const QString path = test::testDataFolder() + QStringLiteral("/kml/") + file;
    // Being set is enough, whatever the value, even an empty one. In this mode the kept copy is
    // overwritten and nothing is compared, so a run with it says nothing about the format.
    if (qEnvironmentVariableIsSet("CORVANE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(test::writeFile(path, produced)) << qPrintable(path);
        return;
    }
    const QByteArray kept = test::readFile(path);
    // Checked apart from the comparison, so that a kept copy that cannot be read is reported with
    // its path and not as one long difference.
    ASSERT_FALSE(kept.isEmpty()) << qPrintable(path);
    // Compared as std::string because GoogleTest prints a line-by-line difference for multi-line
    // strings. The comparison is by byte, so CR LF line ends count too.
    EXPECT_EQ(produced.toStdString(), kept.toStdString()) << qPrintable(file);
}

// Pins the default locale for the life of the object.
class LocaleScope {
public:
    // A default-constructed QLocale is a copy of the current default, and the member is
    // initialised before the body runs, so the old locale is saved before it is replaced. As the
    // destructor puts it back, a test that leaves early through an ASSERT does not pass its locale
    // on to later tests.
    explicit LocaleScope(const QLocale& locale) : m_old(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_old); }

private:
    QLocale m_old;
};

// British writes a decimal point, German and French a decimal comma. A number formatted through
// the default locale would therefore put a comma into a coordinate, where the comma separates
// longitude from latitude.
const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kFrench(QLocale::French, QLocale::France);

// Makes a route point. The waypoint fixture changes the kind afterwards.
GpxPoint gpx(const QString& name, float lat, float lon)
{
    GpxPoint p;
    p.Name = name;
    p.Lat = lat;
    p.Lon = lon;
    p.Kind = GpxPointKind::Rtept;
    return p;
}

// ---- fixtures of the kept documents

// A short route with the names people give: unnamed points, markup characters, quotes, blanks
// around a name, a name padded after a NUL as a fixed-length field leaves it, a point south of
// the equator and east of Greenwich.
PointList awkwardRoute()
{
    // The tests address these points by place: points 0 and 4 have no name and must come out as
    // WAYPOINT 00 and WAYPOINT 04, and point 3 must lose all that follows its NUL. Changing a
    // name, a value or the order changes the kept document and the lists of expected labels and
    // ids.
    return {gpx(QString(), 50.5f, -1.25f),
            gpx(QStringLiteral("Fish & Chips <Quay>"), 50.6f, -1.1f),
            gpx(QStringLiteral("  \"Q\" Buoy 'N'  "), 50.7f, -0.9f),
            gpx(QStringLiteral("Nab") + QChar(u'\0') + QStringLiteral("   old"), 50.667f, -0.952f),
            gpx(QString(), -33.8568f, 151.2153f)};
}

// Waypoints with awkward names: markup and both quotes, blanks around, no name at all, the same
// name twice, a name that starts with a digit and holds a colon, letters outside ASCII.
PointList awkwardWaypoints()
{
    // The order is part of the fixture. Entries 0 and 3 share a name at different positions, so
    // the later one must receive the numbered id; entry 2 has neither a name nor a position other
    // than zero.
    PointList list = {gpx(QStringLiteral("Tom's \"Rock\" & <Ledge>"), 50.1f, -5.5f),
                      gpx(QStringLiteral("  Spaced  Name  "), 49.95f, -5.2f),
                      gpx(QString(), 0.0f, 0.0f),
                      gpx(QStringLiteral("Tom's \"Rock\" & <Ledge>"), 50.11f, -5.51f),
                      gpx(QStringLiteral("12:35 Mark"), -0.5f, -0.25f),
                      gpx(QStringLiteral("Caf\u00e9 \u00c9toile \u2693"), 48.85f, 2.35f)};
    // gpx() marks its points as route points; a waypoint list needs the other kind.
    for (GpxPoint& p : list)
        p.Kind = GpxPointKind::Wpt;
    return list;
}

// Built from the source folder handed in by the build, so the log is found whatever folder the
// tests are started from.
QString sampleLogPath()
{
    return QStringLiteral(CORVANE_SOURCE_DIR) + QStringLiteral("/data/Logs/Sample Passage.nmea");
}

// The first lines of the sample log: the start of the passage out of Dover, four minutes of
// fixes with AIS traffic and the first comment in between.
QStringList sampleLogStart(int lineCount)
{
    // A function that returns a value cannot use ASSERT, so a log that cannot be read is only
    // recorded as a failure here. mid() gives fewer lines when the log is shorter than asked for,
    // so the caller checks the count before going on.
    QStringList lines;
    EXPECT_TRUE(ReadKmlLogLines(sampleLogPath(), lines));
    return lines.mid(0, lineCount);
}

// The sample route read from its file and sailed through a steady stream, as the route
// calculation leaves the route (courses to steer) and the computed track.
struct SamplePassage {
    // The two records stand before the route service because members are initialised in the order
    // of their declaration and the service is constructed from both.
    ConfigRecord config;
    WindConfigRecord wind;
    RouteService routes{config, wind};
    PassageService store;

    SamplePassage()
    {
        // The same speed that the course document is later given as 5.0f for its labels.
        config.BoatSpeed = 5;
        const GpxReadResult file = readRouteFile(QStringLiteral(CORVANE_SOURCE_DIR) + QStringLiteral("/data/Routes/Sample Route.gpx"));
        // EXPECT and not ASSERT, since ASSERT returns from the function and GoogleTest does not
        // allow that in a constructor. The test that uses this fixture checks the sizes of its
        // lists before it indexes them.
        EXPECT_TRUE(file.complete()) << qPrintable(file.message);
        routes.SetCurrentRoute(file.points);
        test::FakeStreams streams(test::uniformStream(1.2f, 200), QStringLiteral("1, 1"));
        RouteCalculationInput in;
        in.departureHours = 9.0f;
        // Day 165 of 2026 is 14 June: 151 days to the end of May and 14 more. Together with the
        // departure at 9.0 hours this agrees with the document name "COG 14 Jun 2026" and the
        // start of the sample log.
        in.dayOfYear = 165;
        in.year = 2026;
        // Fills both halves of the fixture: the courses to steer in the legs of
        // routes.CurrentRoute and the computed positions in store.CogPoints. The route has to be
        // set before this call.
        const RouteCalculationOutcome out = CalculateRoute(routes, store, streams, PassageSettings{}, in);
        EXPECT_TRUE(out.ran);
    }
};

// ---- the number format, ids and names

TEST(KmlFormat, CoordinatesHaveSevenDecimalsAndAPointInEveryLocale)
{
    // The table fixes three rules. Digits are those of the nearest single-precision number, so
    // 50.7 reads 50.7000008. A value that rounds to zero loses its minus sign, as -1e-9 does,
    // while -0.00000005 rounds away from zero and keeps it. Not-a-number and infinity become
    // 0.0000000, since a KML reader could not take them as numbers.
    struct Case {
        float value;
        const char* text;
    };
    // Expected texts are those of the single-precision value, as the file carries it.
    const Case cases[] = {
        {0.0f, "0.0000000"},        {-0.0f, "0.0000000"},         {50.7f, "50.7000008"},
        {-1.25f, "-1.2500000"},     {0.5f, "0.5000000"},          {-0.5f, "-0.5000000"},
        {179.9999f, "179.9998932"}, {-179.9999f, "-179.9998932"}, {-33.8568f, "-33.8568001"},
        {1e-9f, "0.0000000"},       {-1e-9f, "0.0000000"},        {-0.00000005f, "-0.0000001"},
        {std::numeric_limits<float>::quiet_NaN(), "0.0000000"},
        {std::numeric_limits<float>::infinity(), "0.0000000"},
    };
    // Two settings could bring in a decimal comma: the default locale of Qt, set here, and
    // LC_NUMERIC of the C library, set below. Both are changed together.
    for (const QLocale& locale : {kBritish, kGerman, kFrench}) {
        LocaleScope scope(locale);
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        // Copied into a string because the next setlocale() call may overwrite the text behind the
        // returned pointer.
        const std::string saved = old ? old : "C";
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where the system has it: no effect either
        for (const Case& c : cases)
            EXPECT_EQ(FormatKmlCoordinate(c.value), QLatin1String(c.text)) << c.text << " " << qPrintable(locale.name());
        // LC_NUMERIC belongs to the whole process, so it has to be put back for later tests. The
        // checks in between are EXPECTs, which do not return, so a failed one does not skip this
        // line.
        std::setlocale(LC_NUMERIC, saved.c_str());
    }
}

TEST(KmlFormat, IdsAreMadeOfSafeCharacters)
{
    struct Case {
        QString text;
        const char* id;
    };
    const Case cases[] = {
        {QStringLiteral("Nab Tower"), "Nab_Tower"},
        {QStringLiteral("WAYPOINT 01"), "WAYPOINT_01"},
        {QStringLiteral("12:35"), "_12_35"},
        {QStringLiteral("14/06/26 12:12"), "_14_06_26_12_12"},
        {QString(), "_"},
        {QStringLiteral(" "), "_"},
        {QStringLiteral("a&b<c\"d'e>f"), "a_b_c_d_e_f"},
        {QStringLiteral("\u00c9toile"), "_toile"},
        {QStringLiteral("-x"), "_-x"},
        {QStringLiteral(".x"), "_.x"},
        {QStringLiteral("_ok.1-2"), "_ok.1-2"},
        {QStringLiteral("line\r\nbreak"), "line__break"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KmlSafeId(c.text), QLatin1String(c.id)) << qPrintable(c.text);
}

TEST(KmlFormat, OnlyBareNamesBecomeFiles)
{
    const QString corvane = QStringLiteral("/home/skipper/Documents/CorvaneVexa");
    // A name is unusable when it is empty or blank, is "." or "..", or holds a slash, a backslash
    // or a control character. Markup characters are allowed, as they matter only inside the
    // document, and so is a dot within the name.
    struct Case {
        QString name;
        bool usable;
    };
    const Case cases[] = {
        {QStringLiteral("Harbour"), true},
        {QStringLiteral("COG 14 Jun 2026"), true},
        {QStringLiteral("COG 14 d\u00e9c. 2026"), true},  // a dot inside stays part of the name
        {QStringLiteral("Fish & Chips <1>"), true},
        {QStringLiteral("Harbour.old"), true},
        {QString(), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("../Harbour"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("."), false},
        {QStringLiteral("sub/Harbour"), false},
        {QStringLiteral("C:\\Windows\\Harbour"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("tab\there"), false},
        {QStringLiteral("nul") + QChar(u'\0') + QStringLiteral("x"), false},
    };
    for (const Case& c : cases) {
        const QString problem = KmlNameProblem(c.name);
        EXPECT_EQ(problem.isEmpty(), c.usable) << qPrintable(c.name);
        if (c.usable) {
            // The ending is added to the whole name, so "Harbour.old" becomes "Harbour.old.kml"
            // and its dot is not taken as the start of an ending to be replaced.
            EXPECT_EQ(KmlOutputPath(corvane, c.name), corvane + QStringLiteral("/Google Earth/") + c.name + QStringLiteral(".kml"));
        } else {
            // An unusable name gives no path at all, so a caller that uses the path without asking
            // for the problem first has nothing to write to.
            EXPECT_TRUE(KmlOutputPath(corvane, c.name).isEmpty()) << qPrintable(c.name);
            // The reason is shown to the user and must not carry the NUL of the name along, as
            // code that handles text up to the first NUL would cut the message there.
            EXPECT_FALSE(problem.contains(QChar(u'\0')));
        }
    }
}

// ---- labels

TEST(KmlLabels, CourseToSteerPointsNumberFromOne)
{
    auto leg = [](const QString& name, float cts) {
        RouteLeg p;
        p.Name = name;
        p.CourseToSteer = cts;
        return p;
    };
    // Index counts from 1 and last is the index of the final point. That point starts no leg, so
    // its label has two blanks in place of the course and speed. Courses are rounded to three
    // digits, 7.5 giving 008 and 359.4 giving 359; the speed has one decimal, 6.25 giving 6.3.
    // Unnamed or blank points take their number in at least two digits.
    struct Case {
        RouteLeg point;
        int index, last;
        float speed;
        const char* label;
        const char* base;
    };
    const Case cases[] = {
        {leg(QStringLiteral("Nab Tower"), 123.4f), 1, 3, 5.0f, "Nab Tower CTS =  123 @ 5.0kn", "Nab Tower"},
        {leg(QStringLiteral("  Outer  "), 7.5f), 2, 3, 6.25f, "Outer CTS =  008 @ 6.3kn", "Outer"},
        {leg(QStringLiteral("Last"), 45), 3, 3, 5.0f, "Last  ", "Last"},
        {leg(QString(), 0), 1, 12, 5.0f, "WAYPOINT 01 CTS =  000 @ 5.0kn", "WAYPOINT 01"},
        {leg(QStringLiteral("   "), 359.4f), 9, 12, 4.0f, "WAYPOINT 09 CTS =  359 @ 4.0kn", "WAYPOINT 09"},
        {leg(QString(), 90), 10, 12, 12.0f, "WAYPOINT 10 CTS =  090 @ 12.0kn", "WAYPOINT 10"},
        {leg(QString(), 0), 12, 12, 5.0f, "WAYPOINT 12  ", "WAYPOINT 12"},
        {leg(QStringLiteral("A & B"), 1), 1, 2, 0.0f, "A & B CTS =  001 @ 0.0kn", "A & B"},
    };
    // German is included for the speed: its decimal must stay a point, as in "5.0kn", when the
    // locale would write a comma.
    for (const QLocale& locale : {kBritish, kGerman}) {
        LocaleScope scope(locale);
        for (const Case& c : cases) {
            EXPECT_EQ(CogPointLabel(c.point, c.index, c.last, c.speed), QLatin1String(c.label)) << c.label;
            // The name without course or speed, from which the ids of the course document are
            // made. It is checked apart from the label because the two must agree on trimming and
            // numbering.
            EXPECT_EQ(CogPointBaseName(c.point, c.index), QLatin1String(c.base)) << c.label;
        }
    }
}

TEST(KmlLabels, RoutePointsNumberFromZero)
{
    // The number is the place in the route, counted from 0 with named points included: an unnamed
    // third point is WAYPOINT 02 even when the second has a name. A name ends at its first NUL, so
    // one that begins with it counts as unnamed. Blanks are cut only at the ends, not inside.
    struct Case {
        QString name;
        int index;
        const char* base;
    };
    const Case cases[] = {
        {QString(), 0, "WAYPOINT 00"},
        {QStringLiteral("A"), 1, "A"},
        {QString(), 2, "WAYPOINT 02"},
        {QString(), 10, "WAYPOINT 10"},
        {QStringLiteral("  Blank  Inside  "), 3, "Blank  Inside"},
        {QStringLiteral("Nab") + QChar(u'\0') + QStringLiteral("junk"), 4, "Nab"},
        {QChar(u'\0') + QStringLiteral("junk"), 5, "WAYPOINT 05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoutePointBaseName(gpx(c.name, 0, 0), c.index), QLatin1String(c.base)) << c.base;
}

// ---- the kept documents

TEST(KmlDocuments, RouteWithAwkwardNamesAsKept)
{
    const PointList points = awkwardRoute();
    // Holds each character that XML gives a meaning to, so an escape left out or done twice shows
    // up when the text is read back and compared.
    const QString description = QStringLiteral("Solent & back <fast> \"quoted\" 'single'");
    const QByteArray doc = RouteKmlDocument(QStringLiteral("Solent & Back"), description, points, 5.5f);
    // The kept text catches any change of a byte; the checks on the document read back below name
    // the rule that was broken.
    expectAsKept(doc, QStringLiteral("route_awkward_names.kml"));

    const ReadBack r = readBack(doc);
    ASSERT_TRUE(r.error.isEmpty()) << qPrintable(r.error);
    EXPECT_EQ(r.rootNamespace, kKmlNamespace);
    EXPECT_EQ(r.name, QStringLiteral("Solent & Back"));
    EXPECT_EQ(r.description, description);
    EXPECT_EQ(r.styles.value(QStringLiteral("sn_donut1")), QStringList({kKmlGreen, kKmlGreen}));
    EXPECT_EQ(r.styles.value(QStringLiteral("yellowLineGreenPoly")), QStringList({kKmlYellow, kKmlGreen}));

    ASSERT_EQ(r.lines().size(), 1u);
    const Placemark& line = *r.lines()[0];
    EXPECT_EQ(line.name, QStringLiteral("Solent & Back"));
    EXPECT_EQ(line.description, description);
    EXPECT_EQ(line.styleUrl, QStringLiteral("#yellowLineGreenPoly"));
    // Asserted before the loop, which indexes the vertices by the number of points.
    ASSERT_EQ(line.coordinates.size(), qsizetype(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(line.coordinates[qsizetype(i)], vertex(points[i].Lat, points[i].Lon)) << i;
    EXPECT_EQ(line.coordinates[0], QStringLiteral("-1.2500000,50.5000000,1"));
    EXPECT_EQ(line.coordinates[4], QStringLiteral("151.2153015,-33.8568001,1"));

    // In a route every one of the five labels carries the speed, the last point included, unlike
    // in a course document.
    const QStringList labels = {QStringLiteral("WAYPOINT 00 @ 5.5kn"), QStringLiteral("Fish & Chips <Quay> @ 5.5kn"),
                                QStringLiteral("\"Q\" Buoy 'N' @ 5.5kn"), QStringLiteral("Nab @ 5.5kn"),
                                QStringLiteral("WAYPOINT 04 @ 5.5kn")};
    // The ids are made from the name without the speed. "Fish & Chips <Quay>" shows the
    // replacement one for one: blank, ampersand and blank give three underscores, blank and
    // bracket two, the closing bracket one.
    const QStringList ids = {QStringLiteral("WAYPOINT_00"), QStringLiteral("Fish___Chips__Quay_"),
                             QStringLiteral("_Q__Buoy__N_"), QStringLiteral("Nab"), QStringLiteral("WAYPOINT_04")};
    const auto marks = r.points();
    ASSERT_EQ(marks.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(marks[i]->name, labels[qsizetype(i)]);
        EXPECT_EQ(marks[i]->pointId, ids[qsizetype(i)]);
        EXPECT_EQ(marks[i]->styleUrl, QStringLiteral("#sn_donut1"));
        EXPECT_EQ(marks[i]->coordinates, QStringList{pointAt(points[i].Lat, points[i].Lon)});
    }
}

TEST(KmlDocuments, WaypointsWithAwkwardNamesAsKept)
{
    const PointList points = awkwardWaypoints();
    // The CR LF pair must come back as a single blank. In an id the same pair gives two
    // underscores, as the table of ids shows.
    const QString description = QStringLiteral("Marks & dangers\r\nwest of <Lizard>");
    const QByteArray doc = WaypointKmlDocument(QStringLiteral("West Country \"marks\""), description, points);
    expectAsKept(doc, QStringLiteral("waypoints_awkward_names.kml"));

    const ReadBack r = readBack(doc);
    ASSERT_TRUE(r.error.isEmpty()) << qPrintable(r.error);
    EXPECT_EQ(r.name, QStringLiteral("West Country \"marks\""));
    // The description stays on one line.
    EXPECT_EQ(r.description, QStringLiteral("Marks & dangers west of <Lizard>"));
    // One style only: a document of waypoints has no line that would need a style of its own.
    EXPECT_EQ(r.styles.keys(), QStringList{QStringLiteral("sn_donut1")});
    EXPECT_EQ(r.styles.value(QStringLiteral("sn_donut1")), QStringList({kKmlYellow, kKmlWhite}));
    EXPECT_TRUE(r.lines().empty());

    const auto marks = r.points();
    ASSERT_EQ(marks.size(), points.size());
    // A waypoint without a name keeps an empty label, where a route would number it. Names are
    // trimmed at the ends but keep their double blank inside, and the repeated name is shown
    // unchanged, since only its id has to differ.
    const QStringList labels = {QStringLiteral("Tom's \"Rock\" & <Ledge>"), QStringLiteral("Spaced  Name"), QString(),
                                QStringLiteral("Tom's \"Rock\" & <Ledge>"), QStringLiteral("12:35 Mark"),
                                QStringLiteral("Caf\u00e9 \u00c9toile \u2693")};
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(marks[i]->name, labels[qsizetype(i)]) << i;
        EXPECT_EQ(marks[i]->coordinates, QStringList{pointAt(points[i].Lat, points[i].Lon)}) << i;
    }
    // Ids are safe and unique in the document: the repeated name gets a second id.
    EXPECT_EQ(marks[0]->pointId, QStringLiteral("Tom_s__Rock_____Ledge_"));
    // The id of the name ends in an underscore, for the closing bracket, and "_2" is added to
    // that, which makes the two underscores before the digit.
    EXPECT_EQ(marks[3]->pointId, QStringLiteral("Tom_s__Rock_____Ledge__2"));
    EXPECT_EQ(marks[1]->pointId, QStringLiteral("Spaced__Name"));
    EXPECT_EQ(marks[2]->pointId, QStringLiteral("_"));
    EXPECT_EQ(marks[4]->pointId, QStringLiteral("_12_35_Mark"));
    // removeDuplicates() keeps the first of each and the order, so the lists are equal only when
    // no id occurs twice. The ids of the styles are in the list as well, so a mark may not take
    // one of those either.
    QStringList unique = r.ids;
    unique.removeDuplicates();
    EXPECT_EQ(unique, r.ids);
    // Zero is written in full and without a sign. The next line has different values south and
    // west, so a swap of longitude and latitude would show.
    EXPECT_EQ(marks[2]->coordinates, QStringList{QStringLiteral("0.0000000,0.0000000")});
    EXPECT_EQ(marks[4]->coordinates, QStringList{QStringLiteral("-0.2500000,-0.5000000")});
}

TEST(KmlDocuments, TrackOfTheSampleLogStartAsKept)
{
    const QStringList log = sampleLogStart(1500);
    // Asserted because a shorter log would yield a shorter track, and the failure would then look
    // like a change of the format.
    ASSERT_EQ(log.size(), 1500);
    const QByteArray doc = TrackKmlDocument(log, QStringLiteral("Sample Passage"), QStringLiteral("Dover to Calais, 14 June"));
    expectAsKept(doc, QStringLiteral("track_sample_passage_start.kml"));

    const ReadBack r = readBack(doc);
    ASSERT_TRUE(r.error.isEmpty()) << qPrintable(r.error);
    ASSERT_EQ(r.lines().size(), 1u);
    const Placemark& line = *r.lines()[0];
    EXPECT_EQ(line.styleUrl, QStringLiteral("#yellowLineGreenPoly"));
    EXPECT_EQ(line.description, QStringLiteral("Dover to Calais, 14 June"));
    // The first fix of the log is the track's first vertex and its first time mark.
    EXPECT_EQ(line.coordinates.value(0), vertex(float(51 + 6.9 / 60), float(1 + 20.7 / 60)));
    const auto marks = r.points();
    ASSERT_GE(marks.size(), 3u);
    EXPECT_EQ(marks.front()->name, QStringLiteral("09:00"));
    // NMEA gives degrees and minutes: 51 degrees 6.9 minutes is 51 + 6.9 / 60 = 51.115. The sum is
    // done in double and narrowed once at the end, so that it meets the single-precision value the
    // exporter writes.
    EXPECT_EQ(marks.front()->coordinates, QStringList{pointAt(float(51 + 6.9 / 60), float(1 + 20.7 / 60))});
    // The finish is the last point of the document. Only the hour is compared here; the kept copy
    // fixes the minute.
    EXPECT_TRUE(marks.back()->name.startsWith(QStringLiteral("Finish at 14/06/26 09:")));
    for (const Placemark* m : marks)
        EXPECT_EQ(m->coordinates.size(), 1);
}

// A log whose recording broke, the second part of it one fix an hour later: the first part a
// line, the second its point (a KML line is two positions or more), each with its time mark.
TEST(KmlDocuments, TrackWithAPartOfOneFixAsKept)
{
    QStringList log;
    ASSERT_TRUE(ReadKmlLogLines(test::testDataFolder() + QStringLiteral("/kml/one_fix_part.nmea"), log));
    // The exact count shows that the fixture was read whole; a log cut short could lose the lone
    // fix that this test is about.
    ASSERT_EQ(log.size(), 21);
    const QByteArray doc = TrackKmlDocument(log, QStringLiteral("One Fix Part"), QStringLiteral("Off Dover, then off Calais"));
    expectAsKept(doc, QStringLiteral("track_one_fix_part.kml"));

    const ReadBack r = readBack(doc);
    ASSERT_TRUE(r.error.isEmpty()) << qPrintable(r.error);
    // The position of the lone fix, 51.3333 north and 1.75 east. It serves below to pick out the
    // placemarks that stand there.
    const float lat = float(51 + 20.0 / 60), lon = float(1 + 45.0 / 60);
    ASSERT_EQ(r.lines().size(), 1u);
    EXPECT_EQ(r.lines()[0]->coordinates.size(), 3);
    QStringList atTheLoneFix;
    // Three placemarks are expected on this one position, in document order: the point that takes
    // the place of the line and bears the track's name, the time mark, and the finish. All three
    // share the style of points.
    for (const Placemark* p : r.points())
        if (p->coordinates == QStringList{pointAt(lat, lon)})
            atTheLoneFix << p->name + QLatin1Char(' ') + p->styleUrl;
    EXPECT_EQ(atTheLoneFix, QStringList({QStringLiteral("One Fix Part #sn_donut1"), QStringLiteral("11:10 #sn_donut1"),
                                         QStringLiteral("Finish at 14/06/26 11:10 #sn_donut1")}));
}

TEST(KmlDocuments, CourseOverGroundOfTheSampleRouteAsKeptInEveryLocale)
{
    SamplePassage passage;
    // References into the passage fixture, which therefore has to live until the end of the test.
    const std::vector<RouteLeg>& route = passage.routes.CurrentRoute;
    const std::vector<CogPoint>& cog = passage.store.CogPoints;
    // Eleven points and element 0, which stands before the first point and is not drawn. The
    // document's counts of 11 below follow from this.
    ASSERT_EQ(route.size(), 12u);
    ASSERT_GT(cog.size(), 10u);

    // The document of the first locale is held against the kept copy and the others against that
    // document. A failure under German or French thus points to the locale and not to the format.
    QByteArray first;
    for (const QLocale& locale : {kBritish, kGerman, kFrench}) {
        LocaleScope scope(locale);
        const QByteArray doc = CogKmlDocument(QStringLiteral("COG 14 Jun 2026"), route, cog, 5.0f);
        if (first.isEmpty()) {
            first = doc;
            expectAsKept(doc, QStringLiteral("cog_sample_route.kml"));
        }
        EXPECT_EQ(doc.toStdString(), first.toStdString()) << qPrintable(locale.name());
    }

    // Reading back one document is enough, as the three have just been compared byte for byte.
    const ReadBack r = readBack(first);
    ASSERT_TRUE(r.error.isEmpty()) << qPrintable(r.error);
    EXPECT_EQ(r.name, QStringLiteral("COG 14 Jun 2026"));
    EXPECT_TRUE(r.description.isEmpty());
    EXPECT_EQ(r.styles.value(QStringLiteral("YellowLineGreenLine")), QStringList({kKmlYellow, kKmlGreen}));
    EXPECT_EQ(r.styles.value(QStringLiteral("COGLine")), QStringList({kKmlOlive, kKmlOlive}));

    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->styleUrl, QStringLiteral("#YellowLineGreenLine"));
    EXPECT_EQ(lines[1]->styleUrl, QStringLiteral("#COGLine"));
    // Route elements 1 to 11 become vertices 0 to 10, hence the index shifted by one in the loop
    // below.
    ASSERT_EQ(lines[0]->coordinates.size(), 11);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(lines[0]->coordinates[i - 1], vertex(route[size_t(i)].Lat, route[size_t(i)].Lon)) << i;
    // The computed track: elements 1, 4, 7 ... of the computed positions.
    QStringList track;
    // Starts at 1 because element 0 is no computed position, and takes every third from there:
    // with elements 1 to 7 the track would go through 1, 4 and 7.
    for (size_t k = 1; k < cog.size(); k += 3)
        track << vertex(cog[k].Lat, cog[k].Lon);
    EXPECT_EQ(lines[1]->coordinates, track);

    const auto marks = r.points();
    ASSERT_EQ(marks.size(), 11u);
    // The course comes from the route calculation, so the expected text is formatted from the leg
    // itself and holds when the calculation changes; only the rounding to three digits and the
    // wording are fixed here.
    EXPECT_EQ(marks[0]->name, QStringLiteral("Dover East Entrance CTS =  ")
                                  + numtext::formatFileText(route[1].CourseToSteer, QStringLiteral("000")) + QStringLiteral(" @ 5.0kn"));
    EXPECT_EQ(marks[0]->pointId, QStringLiteral("Dover_East_Entrance"));
    EXPECT_EQ(marks[10]->name, QStringLiteral("Calais Entrance  "));
    // The first ten points start a leg and end in the speed; the last starts none and is let
    // through by the second condition.
    for (const Placemark* m : marks)
        EXPECT_TRUE(m->name.endsWith(QStringLiteral(" @ 5.0kn")) || m == marks[10]) << qPrintable(m->name);
}

// ---- the documents' rules on made-up data

// An RMC sentence numbered k: its position and time tell which sentence a vertex or mark
// came from.
QString rmc(int k, bool good = true)
{
    // Number k gives the second after 10:00 and the minutes of both coordinates, so a position
    // leads back to one sentence: k = 12 gives 100012.00, 5022.000 north and 00122.000 west. The
    // minutes are 10 + k, so k has to stay below 50 for them to be valid. A sentence that is not
    // good has status V, the receiver's warning.
    const QString body = QStringLiteral("GPRMC,10%1%2.00,%3,50%4.000,N,001%5.000,W,5.0,090.0,140626,,")
                             .arg(k / 60, 2, 10, QLatin1Char('0'))
                             .arg(k % 60, 2, 10, QLatin1Char('0'))
                             .arg(good ? QStringLiteral("A") : QStringLiteral("V"))
                             .arg(10 + k, 2, 10, QLatin1Char('0'))
                             .arg(10 + k, 2, 10, QLatin1Char('0'));
    // An NMEA checksum covers the text between "$" and "*", so it is computed from the body alone.
    return QLatin1Char('$') + body + QLatin1Char('*') + NMEAChecksum(body);
}
// The position in degrees that a reader should get from rmc(k): k = 2 is 50 + 12 / 60 = 50.2. The
// division is done in double and narrowed at the end.
float rmcLat(int k) { return float(50 + (10 + k) / 60.0); }
// The sentences say W, hence the minus sign.
float rmcLon(int k) { return float(-(1 + (10 + k) / 60.0)); }
QString sentence(const QString& body) { return QLatin1Char('$') + body + QLatin1Char('*') + NMEAChecksum(body); }

TEST(KmlTrack, SamplingOfTheFixes)
{
    struct Case {
        const char* what;
        QStringList log;
        std::vector<int> vertices;  // the RMC sentences (numbered from 1) the line goes through
        std::vector<int> marks;     // those that get a time mark
        int finish;                 // the last good one, 0 for none
    };
    // Sentences 1 to n, with those listed in bad sent as warnings. They keep their number, time
    // and position, so the expected lists still name sentences by their place in the log.
    auto rmcs = [](int n, std::initializer_list<int> bad = {}) {
        QStringList log;
        for (int k = 1; k <= n; ++k)
            log << rmc(k, std::find(bad.begin(), bad.end(), k) == bad.end());
        return log;
    };
    // The same fixes with other sentences, a comment that names RMC and a line that is no
    // sentence at all between each pair.
    QStringList mixed;
    for (int k = 1; k <= 25; ++k) {
        // The result must equal that of the 25 fixes alone, so none of these other lines may count
        // as a step of the sampling. The GGA and GLL sentences stand at 10 minutes, where no rmc()
        // sentence from 1 on does, so a vertex taken from them would be noticed.
        mixed << rmc(k) << sentence(QStringLiteral("GPGGA,100000.00,5010.000,N,00110.000,W,1,09,0.9,3.1,M,47.2,M,,"))
              << sentence(QStringLiteral("GPGLL,5010.000,N,00110.000,W,100000.00,A,A"))
              << QStringLiteral("!AIVDM,1,1,,A,13P86i@P3hOrtBPM3bG=2?vt00S2,0*5C")
              << sentence(QStringLiteral("PCVLOG,6,2,RMC check GPRMC fine")) << QStringLiteral("RMC $ noise");
    }
    // Vertices fall on every ninth sentence from the first, marks on every eleventh. A warning on
    // a mark's place loses that mark alone: without 12 the marks are 1 and 23. A warning on a
    // vertex's place also moves the next vertex, which then comes ten sentences later: without 10
    // the line goes from 1 to 20, and without 1 it starts at 11.
    const Case cases[] = {
        {"25 good fixes", rmcs(25), {1, 10, 19}, {1, 12, 23}, 25},
        {"the first one a warning", rmcs(25, {1}), {11, 20}, {12, 23}, 25},
        {"the last one a warning", rmcs(25, {25}), {1, 10, 19}, {1, 12, 23}, 24},
        {"a warning where a vertex falls", rmcs(25, {10}), {1, 20}, {1, 12, 23}, 25},
        {"a warning where a mark falls", rmcs(25, {12}), {1, 10, 19}, {1, 23}, 25},
        {"no good fix", rmcs(5, {1, 2, 3, 4, 5}), {}, {}, 0},
        {"an empty log", QStringList(), {}, {}, 0},
        {"other sentences and comments between", mixed, {1, 10, 19}, {1, 12, 23}, 25},
    };
    for (const Case& c : cases) {
        const ReadBack r = readBack(TrackKmlDocument(c.log, QStringLiteral("T"), QString()));
        ASSERT_TRUE(r.error.isEmpty()) << c.what << ": " << qPrintable(r.error);
        // Holds for a log without a good fix too: the line is still written, with no vertices.
        ASSERT_EQ(r.lines().size(), 1u) << c.what;
        QStringList want;
        for (int k : c.vertices)
            want << vertex(rmcLat(k), rmcLon(k));
        EXPECT_EQ(r.lines()[0]->coordinates, want) << c.what;

        // Without a good fix there is no finish to mark: nothing stands at 0,0.
        const auto points = r.points();
        // Time marks come first and the finish after them, so the loop below can index the points
        // by mark and the finish is the last. With no good fix both are missing.
        ASSERT_EQ(points.size(), c.marks.size() + (c.finish == 0 ? 0 : 1)) << c.what;
        for (size_t i = 0; i < c.marks.size(); ++i) {
            const int k = c.marks[i];
            const QString time = QStringLiteral("10:%1").arg(k / 60, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(points[i]->name, time) << c.what << " mark " << k;
            EXPECT_EQ(points[i]->coordinates, QStringList{pointAt(rmcLat(k), rmcLon(k))}) << c.what << " mark " << k;
        }
        // The question whether a track has anything to show must be answered as the document does
        // it: yes exactly where a finish was expected.
        EXPECT_EQ(TrackLogHasGoodFix(c.log), c.finish != 0) << c.what;
        if (c.finish != 0) {
            const Placemark& finish = *points.back();
            EXPECT_EQ(finish.name, QStringLiteral("Finish at 14/06/26 10:00")) << c.what;
            EXPECT_EQ(finish.coordinates, QStringList{pointAt(rmcLat(c.finish), rmcLon(c.finish))}) << c.what;
        }
    }
}

TEST(KmlTrack, AFinishWithoutADateIsMarkedByItsTimeAlone)
{
    // A set that sends RMC with its date empty or garbled: the finish names its time, never "//".
    const struct {
        // The garbled date has six characters, as a proper one has, so its length alone does not
        // give it away. The finish must leave such a date out together with its blank.
        const char* what;
        QString date;
        QString finish;
    } cases[] = {
        {"a date", QStringLiteral("140626"), QStringLiteral("Finish at 14/06/26 10:00")},
        {"no date", QString(), QStringLiteral("Finish at 10:00")},
        {"a garbled date", QStringLiteral("2208-1"), QStringLiteral("Finish at 10:00")},
    };
    for (const auto& c : cases) {
        QStringList log;
        for (int k = 1; k <= 3; ++k) {
            // Takes the sentence apart to its body: mid(1) drops the "$", section() keeps what
            // stands before the "*". The date is then replaced and the checksum computed again,
            // since the old one no longer fits the text.
            QString body = rmc(k).mid(1).section(QLatin1Char('*'), 0, 0);
            body.replace(QStringLiteral(",140626,"), QLatin1Char(',') + c.date + QLatin1Char(','));
            log << QLatin1Char('$') + body + QLatin1Char('*') + NMEAChecksum(body);
        }
        const ReadBack r = readBack(TrackKmlDocument(log, QStringLiteral("T"), QString()));
        ASSERT_TRUE(r.error.isEmpty()) << c.what << ": " << qPrintable(r.error);
        const auto points = r.points();
        ASSERT_FALSE(points.empty()) << c.what;
        EXPECT_EQ(points.back()->name, c.finish) << c.what;
    }
}

TEST(KmlTrack, MarksAtTheSameMinuteKeepTheirOwnIds)
{
    // Fixes every second: the 1st, 12th and 23rd all fall in minute 10:00, and so does the finish.
    QStringList log;
    for (int k = 1; k <= 25; ++k)
        log << rmc(k);
    const ReadBack r = readBack(TrackKmlDocument(log, QStringLiteral("T"), QString()));
    ASSERT_TRUE(r.error.isEmpty());
    const auto points = r.points();
    ASSERT_EQ(points.size(), 4u);
    // The three marks read "10:00", whose id gets an underscore in front for the digit; the later
    // ones are numbered from 2. The finish makes its id from date and time without the words
    // before them, so it does not enter that count.
    EXPECT_EQ(points[0]->pointId, QStringLiteral("_10_00"));
    EXPECT_EQ(points[1]->pointId, QStringLiteral("_10_00_2"));
    EXPECT_EQ(points[2]->pointId, QStringLiteral("_10_00_3"));
    EXPECT_EQ(points[3]->pointId, QStringLiteral("_14_06_26_10_00"));
}

// Every export's line of one position is written as a point placemark at that position,
// carrying the line's name and description: no line of fewer than two positions is written, and
// each such point has an id of its own in the document.
TEST(KmlDocuments, ALineOfOnePositionIsWrittenAsItsPoint)
{
    // Lists of legs and of computed positions begin at element 1, so two elements make one route
    // point and one computed position. Both lines of this course document are then too short to be
    // lines.
    std::vector<RouteLeg> route(2);
    route[1].Name = QStringLiteral("Nab Tower");
    route[1].Lat = 50.667f;
    route[1].Lon = -0.952f;
    std::vector<CogPoint> cog(2);
    cog[1].Lat = 50.668f;
    cog[1].Lon = -0.95f;
    // Twelve fixes a second apart (a line through the 1st and the 10th), then one two hours on.
    QStringList twoParts;
    // Twelve fixes reach the vertices 1 and 10, so this first part is a proper line and only the
    // later part is to become a point.
    for (int k = 1; k <= 12; ++k)
        twoParts << rmc(k);
    // Comes nearly two hours after the fix at 10:00:12, a gap that breaks the recording and starts
    // a new part.
    twoParts << sentence(QStringLiteral("GPRMC,115900.00,A,5020.000,N,00120.000,W,5.0,090.0,140626,,"));
    // The recording broke again: a part of one fix at 11:59, another two hours on.
    QStringList threeParts = twoParts;
    threeParts << sentence(QStringLiteral("GPRMC,135900.00,A,5030.000,N,00130.000,W,5.0,090.0,140626,,"));
    const struct {
        const char* what;
        QByteArray doc;
        QString point; // the position of the one-position line, written as a point
    } cases[] = {
        {"a route of one point",
         RouteKmlDocument(QStringLiteral("R"), QStringLiteral("d"), {gpx(QStringLiteral("Nab"), 50.667f, -0.952f)}, 5),
         pointAt(50.667f, -0.952f)},
        {"a passage of one route point and one computed position", CogKmlDocument(QStringLiteral("R"), route, cog, 5),
         pointAt(50.668f, -0.95f)},
        {"a log whose second part is one fix", TrackKmlDocument(twoParts, QStringLiteral("R"), QStringLiteral("d")),
         pointAt(float(50 + 20.0 / 60), float(-(1 + 20.0 / 60)))},
        {"a log whose last two parts are one fix each", TrackKmlDocument(threeParts, QStringLiteral("R"), QStringLiteral("d")),
         pointAt(float(50 + 30.0 / 60), float(-(1 + 30.0 / 60)))},
    };
    for (const auto& c : cases) {
        const ReadBack r = readBack(c.doc);
        ASSERT_TRUE(r.error.isEmpty()) << c.what << ": " << qPrintable(r.error);
        // Looks at all lines of the document, so a short one fails whichever part it came from.
        for (const Placemark* line : r.lines())
            EXPECT_GE(line->coordinates.size(), 2) << c.what << ": a line of " << line->coordinates.size() << " position";
        // The documents are named "R" and the point that replaces a line takes that name, while
        // time marks and route points have names of their own. Several may be found, as with two
        // parts of one fix each, so the expected one need only be among them.
        QStringList named;
        for (const Placemark* p : r.points())
            if (p->name == QLatin1String("R"))
                named << p->coordinates.join(QLatin1Char(' '));
        EXPECT_TRUE(named.contains(c.point)) << c.what << ": the line's own point at " << qPrintable(c.point)
                                             << " is missing; the lines' points: " << qPrintable(named.join(QStringLiteral(" | ")));
        QStringList once = r.ids;
        once.removeDuplicates();
        EXPECT_EQ(once, r.ids) << c.what << ": an id written twice";
    }
}

TEST(KmlCourse, BeforeAnyCalculationAndAfterOne)
{
    auto point = [](const char* name, float lat, float lon, float cts) {
        RouteLeg p;
        p.Name = QString::fromLatin1(name);
        p.Lat = lat;
        p.Lon = lon;
        p.CourseToSteer = cts;
        return p;
    };
    // Element 0 is a placeholder; the three points follow as elements 1 to 3 and are labelled by
    // these numbers, which makes the unnamed one WAYPOINT 02.
    std::vector<RouteLeg> route(1);
    route.push_back(point("Nab Tower", 50.667f, -0.952f, 0));
    route.push_back(point("", 50.7f, -0.8f, 0));
    route.push_back(point("Owers", 50.63f, -0.68f, 0));

    // Before any calculation: every course 000 and a computed line without vertices.
    std::vector<CogPoint> cog(1);
    ReadBack r = readBack(CogKmlDocument(QStringLiteral("Before"), route, cog, 4.5f));
    ASSERT_TRUE(r.error.isEmpty());
    // Both lines are there before a calculation too. The computed one has no vertices, because the
    // list holds only its element 0, which is not drawn.
    ASSERT_EQ(r.lines().size(), 2u);
    EXPECT_EQ(r.lines()[0]->coordinates.size(), 3);
    EXPECT_TRUE(r.lines()[1]->coordinates.isEmpty());
    auto marks = r.points();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0]->name, QStringLiteral("Nab Tower CTS =  000 @ 4.5kn"));
    EXPECT_EQ(marks[1]->name, QStringLiteral("WAYPOINT 02 CTS =  000 @ 4.5kn"));
    EXPECT_EQ(marks[1]->pointId, QStringLiteral("WAYPOINT_02"));
    EXPECT_EQ(marks[2]->name, QStringLiteral("Owers  "));

    // After one: the courses of legs 1 and 2, and every third computed position from element 1.
    route[1].CourseToSteer = 62.5f;
    route[2].CourseToSteer = 118.49f;
    route[3].CourseToSteer = 300;  // the last point starts no leg
    // Fills elements 1 to 7 behind the placeholder, so the step of three ends exactly on the last
    // one, 7.
    for (int k = 1; k <= 7; ++k) {
        CogPoint c;
        c.Lat = 50.667f + 0.001f * float(k);
        c.Lon = -0.952f + 0.01f * float(k);
        cog.push_back(c);
    }
    // Replaces the document that marks points into; the marks are therefore fetched again below
    // before they are used.
    r = readBack(CogKmlDocument(QStringLiteral("After"), route, cog, 4.5f));
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.lines()[1]->coordinates,
              QStringList({vertex(cog[1].Lat, cog[1].Lon), vertex(cog[4].Lat, cog[4].Lon), vertex(cog[7].Lat, cog[7].Lon)}));
    marks = r.points();
    EXPECT_EQ(marks[0]->name, QStringLiteral("Nab Tower CTS =  063 @ 4.5kn"));
    EXPECT_EQ(marks[1]->name, QStringLiteral("WAYPOINT 02 CTS =  118 @ 4.5kn"));
    EXPECT_EQ(marks[2]->name, QStringLiteral("Owers  "));
}

TEST(KmlDocuments, EmptyListsGiveValidDocuments)
{
    // The counts of lines differ by export: a route and a track write one line even when it is
    // empty, a course document two, waypoints none. An empty line stays a line; only one of a
    // single position is turned into a point.
    struct Case {
        const char* what;
        QByteArray doc;
        size_t lines, points;
    };
    const Case cases[] = {
        {"route", RouteKmlDocument(QStringLiteral("R"), QString(), PointList(), 5), 1, 0},
        {"waypoints", WaypointKmlDocument(QStringLiteral("W"), QString(), PointList()), 0, 0},
        {"passage", CogKmlDocument(QStringLiteral("C"), std::vector<RouteLeg>(1), std::vector<CogPoint>(1), 5), 2, 0},
        {"track", TrackKmlDocument(QStringList(), QStringLiteral("T"), QString()), 1, 0},
    };
    for (const Case& c : cases) {
        const ReadBack r = readBack(c.doc);
        ASSERT_TRUE(r.error.isEmpty()) << c.what << ": " << qPrintable(r.error);
        EXPECT_EQ(r.rootNamespace, kKmlNamespace) << c.what;
        EXPECT_EQ(r.lines().size(), c.lines) << c.what;
        EXPECT_EQ(r.points().size(), c.points) << c.what;
        for (const Placemark* line : r.lines())
            EXPECT_TRUE(line->coordinates.isEmpty()) << c.what;
        // Every line ends with CR LF, the last one too; UTF-8 without a byte-order mark.
        EXPECT_TRUE(c.doc.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\r\n"))
            << c.what;
        EXPECT_TRUE(c.doc.endsWith("</Document>\r\n</kml>\r\n")) << c.what;
        // Equal counts mean that no line feed stands without its carriage return.
        EXPECT_EQ(c.doc.count("\n"), c.doc.count("\r\n")) << c.what;
    }
}

TEST(KmlDocuments, TextsThatNoXmlCanHoldAreLeftOut)
{
    // Control characters and a lone surrogate half in a name from a damaged file.
    const QString name = QStringLiteral("Bad") + QChar(u'\x01') + QStringLiteral("Name") + QChar(u'\x1b')
                         + QChar(char16_t(0xD800)) + QStringLiteral(" & more");
    const PointList points = {gpx(name, 50, -1)};
    const ReadBack r = readBack(WaypointKmlDocument(QStringLiteral("Doc"), name, points));
    // A forbidden character still in the document would make the reader stop with an error here.
    ASSERT_TRUE(r.error.isEmpty()) << qPrintable(r.error);
    EXPECT_EQ(r.description, QStringLiteral("BadName & more"));
    ASSERT_EQ(r.points().size(), 1u);
    EXPECT_EQ(r.points()[0]->name, QStringLiteral("BadName & more"));
}

TEST(KmlDocuments, LongListsAreWrittenWhole)
{
    // Beyond 32,767 points and lines.
    PointList points;
    // More than a 16-bit signed counter can hold. The step of 0.00001 degrees is larger than the
    // spacing of single-precision numbers near 50, about 0.000004, so neighbouring points keep
    // different positions.
    for (int i = 0; i < 33000; ++i)
        points.push_back(gpx(QStringLiteral("P%1").arg(i), 50.0f + float(i) * 1e-5f, -1.0f));
    // Kind 0 is the waypoint document, kind 1 the route, which also has to carry all points in one
    // line.
    for (int kind = 0; kind < 2; ++kind) {
        const QByteArray doc = kind == 0 ? WaypointKmlDocument(QStringLiteral("Many"), QString(), points)
                                         : RouteKmlDocument(QStringLiteral("Many"), QString(), points, 5);
        EXPECT_GT(doc.count("\r\n"), 32767);
        const ReadBack r = readBack(doc);
        ASSERT_TRUE(r.error.isEmpty()) << qPrintable(r.error);
        const auto marks = r.points();
        ASSERT_EQ(marks.size(), points.size());
        // The last point is looked at as well as the count, since a wrapped index could repeat
        // earlier points and still give the right number.
        EXPECT_EQ(marks.back()->coordinates, QStringList{pointAt(points.back().Lat, points.back().Lon)});
        if (kind == 1) {
            ASSERT_EQ(r.lines().size(), 1u);
            EXPECT_EQ(r.lines()[0]->coordinates.size(), qsizetype(points.size()));
        }
    }
}

// ---- the files

class KmlFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // New folders for each test, so files written by one test are not found by the next.
        folders = std::make_unique<test::TempFolders>();
        corvane = CorvaneDocumentsFolder(folders->documents());
        earth = GoogleEarthFolder(corvane);
        ASSERT_TRUE(QDir().mkpath(earth));
        // Track logs are read from this folder by their bare name, so tests put their logs here
        // first.
        ASSERT_TRUE(QDir().mkpath(corvane + QStringLiteral("/Tracks")));
        // Messages meant for the user are collected instead of shown. The handler captures this
        // fixture, so it must not stay installed once the fixture is gone; TearDown puts the old
        // one back.
        old = setMessageHandler([this](const QString& text, const QString& title) {
            messages << text;
            titles << title;
        });
    }
    void TearDown() override
    {
        setMessageHandler(old);
        folders.reset();
    }
    // Lists files only: a folder with the ending .kml does not appear here and is checked
    // separately.
    QStringList files() const { return QDir(earth).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    std::unique_ptr<test::TempFolders> folders;
    QString corvane, earth;
    QStringList messages, titles;
    MessageHandler old;
};

TEST_F(KmlFiles, EachExportWritesItsDocumentIntoTheGoogleEarthFolder)
{
    const PointList route = awkwardRoute();
    const PointList waypoints = awkwardWaypoints();
    ASSERT_TRUE(QFile::copy(sampleLogPath(), corvane + QStringLiteral("/Tracks/Sample Passage.nmea")));
    // Element 0 is the placeholder of the course document and the leg added next is the only
    // point.
    std::vector<RouteLeg> legs(1);
    legs.push_back(RouteLeg());
    legs.back().Name = QStringLiteral("Only");

    struct Case {
        const char* name;
        // The functions capture the fixtures by reference and run later in the loop, twice each,
        // so the lists must live as long as the table.
        std::function<KmlWriteResult()> run;
        // Built in memory by the same document function. The test is therefore about the way to
        // the file, its name, its folder and its bytes; the format is covered by the kept
        // documents.
        QByteArray expected;
    };
    QStringList log;
    ASSERT_TRUE(ReadKmlLogLines(sampleLogPath(), log));
    const Case cases[] = {
        {"Solent & Back", [&] { return SaveRouteAsKML(corvane, QStringLiteral("Solent & Back"), QStringLiteral("d"), &route, 5.5f); },
         RouteKmlDocument(QStringLiteral("Solent & Back"), QStringLiteral("d"), route, 5.5f)},
        {"West marks", [&] { return SaveWaypointsAsKML(corvane, QStringLiteral("West marks"), QString(), &waypoints); },
         WaypointKmlDocument(QStringLiteral("West marks"), QString(), waypoints)},
        {"COG 14 Jun 2026", [&] { return ExportCOGToKML(QStringLiteral("COG 14 Jun 2026"), corvane, legs, std::vector<CogPoint>(1), 5); },
         CogKmlDocument(QStringLiteral("COG 14 Jun 2026"), legs, std::vector<CogPoint>(1), 5)},
        {"Sample Passage", [&] { return ExportTrackToKML(QStringLiteral("Sample Passage.nmea"), corvane, QStringLiteral("Sample Passage"), QStringLiteral("whole log")); },
         TrackKmlDocument(log, QStringLiteral("Sample Passage"), QStringLiteral("whole log"))},
    };
    for (const Case& c : cases) {
        const QString path = earth + QLatin1Char('/') + QString::fromUtf8(c.name) + QStringLiteral(".kml");
        const KmlWriteResult result = c.run();
        EXPECT_TRUE(result.success) << c.name << ": " << qPrintable(result.failureMessage());
        // flag() is -1 for a file written and 0 for a failure, and callers may compare with these
        // numbers.
        EXPECT_EQ(result.flag(), -1) << c.name;
        EXPECT_EQ(result.path, path) << c.name;
        EXPECT_EQ(test::readFile(path), c.expected) << c.name;
        // Written again under the same name: replaced without a question.
        ASSERT_TRUE(test::writeFile(path, "older"));
        // The file holds "older" at this point, so reading the expected bytes afterwards proves
        // that it was replaced whole.
        EXPECT_TRUE(c.run().success) << c.name;
        EXPECT_EQ(test::readFile(path), c.expected) << c.name;
    }
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QStringLiteral(" | ")));
    // Four exports, each run twice, leave four files: nothing besides the documents themselves
    // remains in the folder.
    EXPECT_EQ(files().size(), 4) << qPrintable(files().join(QStringLiteral(", ")));
}

TEST_F(KmlFiles, TheWholeSampleLogBecomesATrack)
{
    ASSERT_TRUE(QFile::copy(sampleLogPath(), corvane + QStringLiteral("/Tracks/Sample Passage.nmea")));
    // The document gets another name than the log, which shows that the file is named after the
    // former.
    ASSERT_TRUE(ExportTrackToKML(QStringLiteral("Sample Passage.nmea"), corvane, QStringLiteral("Crossing"), QString()).success);
    const ReadBack r = readBack(test::readFile(earth + QStringLiteral("/Crossing.kml")));
    ASSERT_TRUE(r.error.isEmpty()) << qPrintable(r.error);

    // The log's fixes, all good, one a second from 09:00:00 to 12:12:19.
    QStringList log;
    ASSERT_TRUE(ReadKmlLogLines(sampleLogPath(), log));
    QStringList fixes;
    for (const QString& line : log)
        if (line.startsWith(QStringLiteral("$GPRMC,")))
            fixes << line;
    // From 09:00:00 to 12:12:19 are 11,539 seconds, so with both ends 11,540 fixes. The counts
    // below rest on this number.
    ASSERT_EQ(fixes.size(), 11540);
    // Vertices at every ninth fix from the first, marks at every eleventh, finish at the last.
    ASSERT_EQ(r.lines().size(), 1u);
    // Division rounded up, as the first fix counts: 11,548 / 9 gives 1283 vertices.
    EXPECT_EQ(r.lines()[0]->coordinates.size(), (11540 + 8) / 9);
    const auto points = r.points();
    // 11,550 / 11 gives 1050 time marks, and the finish makes 1051.
    ASSERT_EQ(points.size(), size_t((11540 + 10) / 11 + 1));
    EXPECT_EQ(points[0]->name, QStringLiteral("09:00"));
    EXPECT_EQ(points[1]->name, QStringLiteral("09:00"));  // fix 12 is 09:00:11
    // Mark i stands at fix 11 * i + 1, so mark 6 is fix 67, 66 seconds after the start.
    EXPECT_EQ(points[6]->name, QStringLiteral("09:01"));  // fix 67 is 09:01:06
    EXPECT_EQ(points.back()->name, QStringLiteral("Finish at 14/06/26 12:12"));
    EXPECT_EQ(points.back()->coordinates, QStringList{pointAt(float(50 + 58.32 / 60), float(1 + 50.88 / 60))});
    QStringList vertices;
    // Index k counts from 0, so this visits fixes 1, 10, 19 and so on, the same that the export
    // samples.
    for (qsizetype k = 0; k < fixes.size(); k += 9) {
        instruments::RmcFields f;
        instruments::ParseRMCSentence(fixes[k], f);
        // A warning on one of these fixes would shift the sample from there on, so the plain step
        // of nine holds only while they are good.
        ASSERT_EQ(f.status, instruments::kGood) << qPrintable(fixes[k]);
        vertices << vertex(float(f.lat), float(f.lon));
    }
    EXPECT_EQ(r.lines()[0]->coordinates, vertices);
}

// A log of short recordings, two hours apart, exported and read back from the file written:
// every run of two good fixes or more is a line, a run shorter than the sample's step going from
// its first fix to its last; only a run of one fix is a point; a long run keeps its sample.
TEST_F(KmlFiles, EveryRunOfTwoFixesOrMoreIsALine)
{
    // Fix n (numbered through the log from 1) at rmcLat(n), rmcLon(n); a run's fixes ten seconds
    // apart, each run two hours after the one before.
    auto logOf = [](const std::vector<int>& runs, std::initializer_list<int> warnings = {}) {
        QStringList log;
        int n = 0;
        for (size_t r = 0; r < runs.size(); ++r)
            for (int k = 0; k < runs[r]; ++k) {
                // Counts through all runs without starting again, warnings included, so a fix
                // number in the table names one position in the whole log.
                ++n;
                // Run r starts at 9:00 plus two hours for each run before it, and its fixes follow
                // ten seconds apart: the second fix of the third run is at 13:00:10.
                const int second = 9 * 3600 + int(r) * 7200 + k * 10;
                const bool good = std::find(warnings.begin(), warnings.end(), n) == warnings.end();
                // The placeholder %5 stands twice, so one argument fills the minutes of latitude
                // and longitude alike. Those are 10 + n, which keeps the logs of this test, 25
                // fixes at most, below 60.
                const QString body = QStringLiteral("GPRMC,%1%2%3.00,%4,50%5.000,N,001%5.000,W,5.0,090.0,140626,,")
                                         .arg(second / 3600, 2, 10, QLatin1Char('0'))
                                         .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                                         .arg(second % 60, 2, 10, QLatin1Char('0'))
                                         .arg(good ? QLatin1Char('A') : QLatin1Char('V'))
                                         .arg(10 + n, 2, 10, QLatin1Char('0'));
                log << QLatin1Char('$') + body + QLatin1Char('*') + NMEAChecksum(body);
            }
        return log;
    };
    // Sampling nine fixes yields only the first, as the next vertex would be the tenth, so the run
    // is drawn from its first fix to its last. With a warning in front the next vertex would be
    // the eleventh and the sample is empty; the line goes from 2 to 10. A long run keeps 1, 10, 19
    // and gets no extra vertex at 25. In the last case the runs hold fixes 1-9, 10-13, 14, 15-20
    // and 21-25.
    const struct Case {
        const char* what;
        QStringList log;
        std::vector<std::vector<int>> lines; // each line's vertices, by fix number
        std::vector<int> points;             // the fixes written as a point of the track's name
    } cases[] = {
        {"one fix", logOf({1}), {}, {1}},
        {"two fixes", logOf({2}), {{1, 2}}, {}},
        {"three fixes", logOf({3}), {{1, 3}}, {}},
        {"nine fixes: the sample takes the first alone", logOf({9}), {{1, 9}}, {}},
        {"a warning, then nine good fixes: the sample takes none", logOf({10}, {1}), {{2, 10}}, {}},
        {"25 fixes keep their sample", logOf({25}), {{1, 10, 19}}, {}},
        {"runs of 9, 4, 1, 6 and 5 fixes", logOf({9, 4, 1, 6, 5}), {{1, 9}, {10, 13}, {15, 20}, {21, 25}}, {14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes the same log and exports to the same file, so a case reads what it has
        // just written. The lines are joined without a line end after the last one, so the final
        // fix must be read without it.
        ASSERT_TRUE(test::writeFile(corvane + QStringLiteral("/Tracks/Runs.nmea"), c.log.join(QStringLiteral("\r\n")).toLatin1()));
        ASSERT_TRUE(ExportTrackToKML(QStringLiteral("Runs.nmea"), corvane, QStringLiteral("Runs"), QString()).success);
        const ReadBack r = readBack(test::readFile(earth + QStringLiteral("/Runs.kml")));
        ASSERT_TRUE(r.error.isEmpty()) << qPrintable(r.error);
        // Each line is folded into one string of its vertices, so a single comparison covers the
        // number of lines, their order and their positions.
        QStringList lines, want;
        for (const Placemark* line : r.lines())
            lines << line->coordinates.join(QLatin1Char(' '));
        for (const std::vector<int>& line : c.lines) {
            QStringList vertices;
            for (int n : line)
                vertices << vertex(rmcLat(n), rmcLon(n));
            want << vertices.join(QLatin1Char(' '));
        }
        EXPECT_EQ(lines, want) << "the track's lines, a run of two fixes or more drawn as a point or cut short";
        QStringList points, wantPoints;
        // The point that stands for a run bears the name of the track, which separates it from
        // time marks and finish.
        for (const Placemark* p : r.points())
            if (p->name == QLatin1String("Runs"))
                points << p->coordinates.join(QLatin1Char(' '));
        for (int n : c.points)
            wantPoints << pointAt(rmcLat(n), rmcLon(n));
        EXPECT_EQ(points, wantPoints) << "the runs written as a point";
    }
}

TEST_F(KmlFiles, FailuresAreReportedAndNothingIsWritten)
{
    const PointList points = awkwardRoute();
    // Most of the failing exports below aim at this name, so its content shows that a failed
    // export leaves an existing file alone.
    ASSERT_TRUE(test::writeFile(earth + QStringLiteral("/Harbour.kml"), "kept"));
    // A folder under the very name of the output file: the name is usable, but the file cannot be
    // put there.
    ASSERT_TRUE(QDir().mkpath(earth + QStringLiteral("/Folder.kml")));
    struct Case {
        const char* what;
        std::function<KmlWriteResult()> run;
        // The number both in the result and in the message, checked in two places below so that
        // they cannot drift apart.
        int number;
    };
    const Case cases[] = {
        {"route list not filled yet", [&] { return SaveRouteAsKML(corvane, QStringLiteral("Harbour"), QString(), nullptr, 5); },
         KmlErrorNoPoints},
        {"waypoint list not filled yet", [&] { return SaveWaypointsAsKML(corvane, QStringLiteral("Harbour"), QString(), nullptr); },
         KmlErrorNoPoints},
        {"track log not there", [&] { return ExportTrackToKML(QStringLiteral("None.nmea"), corvane, QStringLiteral("Harbour"), QString()); },
         KmlErrorFileNotFound},
        {"track log outside Tracks", [&] { return ExportTrackToKML(QStringLiteral("../Sample.nmea"), corvane, QStringLiteral("Harbour"), QString()); },
         KmlErrorBadFileName},
        {"name with a folder", [&] { return SaveRouteAsKML(corvane, QStringLiteral("../Harbour"), QString(), &points, 5); },
         KmlErrorBadFileName},
        {"name with a backslash", [&] { return SaveWaypointsAsKML(corvane, QStringLiteral("a\\Harbour"), QString(), &points); },
         KmlErrorBadFileName},
        {"empty name", [&] { return ExportCOGToKML(QString(), corvane, std::vector<RouteLeg>(1), std::vector<CogPoint>(1), 5); },
         KmlErrorBadFileName},
        {"a folder where the file goes", [&] { return SaveRouteAsKML(corvane, QStringLiteral("Folder"), QString(), &points, 5); },
         KmlErrorFileAccess},
        {"a file where the program folder goes", [&] { return SaveRouteAsKML(earth + QStringLiteral("/Harbour.kml"), QStringLiteral("Harbour"), QString(), &points, 5); },
         KmlErrorPathNotFound},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since the test expects exactly one message per failure.
        messages.clear();
        titles.clear();
        const KmlWriteResult result = c.run();
        EXPECT_FALSE(result.success) << c.what;
        EXPECT_EQ(result.flag(), 0) << c.what;
        EXPECT_EQ(result.errorNumber, c.number) << c.what;
        ASSERT_EQ(messages.size(), 1) << c.what;
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error - nothing saved %1, ").arg(c.number)))
            << c.what << ": " << qPrintable(messages[0]);
        // The message must go on after the number with a reason. The "00" stands for any number of
        // two digits and is there only for its length.
        EXPECT_GT(messages[0].size(), QStringLiteral("Error - nothing saved 00, ").size()) << c.what;
        EXPECT_EQ(titles[0], ApplicationTitle()) << c.what;
        EXPECT_EQ(test::readFile(earth + QStringLiteral("/Harbour.kml")), QByteArray("kept")) << c.what;
    }
    EXPECT_TRUE(QFileInfo(earth + QStringLiteral("/Folder.kml")).isDir());
    EXPECT_EQ(files(), QStringList{QStringLiteral("Harbour.kml")});
    // "../Harbour" seen from the Google Earth folder would end up here, and seen from the program
    // folder in the documents folder, which the next line looks at.
    EXPECT_FALSE(QFileInfo::exists(corvane + QStringLiteral("/Harbour.kml")));
    EXPECT_FALSE(QFileInfo::exists(folders->documents() + QStringLiteral("/Harbour.kml")));
}

TEST_F(KmlFiles, AMissingFolderIsMadeAgainOrTheReasonGiven)
{
    const PointList points = awkwardWaypoints();
    // Deleted since start-up: the Google Earth folder alone, or the program folder with it.
    for (const QString& gone : {earth, corvane}) {
        messages.clear();
        ASSERT_TRUE(QDir(gone).removeRecursively());
        const KmlWriteResult result = SaveWaypointsAsKML(corvane, QStringLiteral("Marks"), QString(), &points);
        EXPECT_TRUE(result.success) << qPrintable(gone) << ": " << qPrintable(messages.join(" | "));
        EXPECT_TRUE(messages.isEmpty());
        // The folder was removed with its contents, so exactly the new file is to be found in it.
        EXPECT_EQ(files(), QStringList{QStringLiteral("Marks.kml")});
        EXPECT_EQ(test::readFile(earth + QStringLiteral("/Marks.kml")),
                  WaypointKmlDocument(QStringLiteral("Marks"), QString(), points));
    }

    // A file of the folder's name in the way: nothing is written, and the message names it.
    messages.clear();
    ASSERT_TRUE(QDir(earth).removeRecursively());
    // A file now bears the folder's name, so the folder cannot be made again. This needs the
    // folder itself removed first.
    ASSERT_TRUE(test::writeFile(earth, "not a folder"));
    const KmlWriteResult blocked = SaveWaypointsAsKML(corvane, QStringLiteral("Marks"), QString(), &points);
    EXPECT_FALSE(blocked.success);
    EXPECT_EQ(blocked.errorNumber, KmlErrorPathNotFound);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error - nothing saved 76, Path not found"))) << qPrintable(messages[0]);
    // The path is shown with the separators of the platform, and the message ends by saying what
    // is in the way, so the user can find and move it.
    EXPECT_TRUE(messages[0].endsWith(QDir::toNativeSeparators(earth) + QStringLiteral(" is a file"))) << qPrintable(messages[0]);
    // The file in the way belongs to the user and must neither be removed nor overwritten to make
    // room for the folder.
    EXPECT_EQ(test::readFile(earth), QByteArray("not a folder"));
}

} // namespace
} // namespace corvane
