/*
 * Checks the text form of waypoints in both directions: reading one position field, importing
 * lines of text, and exporting lists with the waypoint and route column layouts. The export cases
 * compare exact bytes first and then feed the same bytes to importWaypointText, so writer and
 * reader are held to one format. Number formatting depends on the default QLocale, which is shared
 * by the whole process; the export cases set it themselves and put the C locale back at their end,
 * so that later tests do not inherit it.
 */
#include "support/test_support.h"
#include "waypoints/point_text.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using namespace corvane;

namespace {
GpxPoint point(const QString& name, float lat, float lon, const QString& desc = {}, const QString& sym = {})
{
    GpxPoint p;
    p.Name = name;
    p.Lat = lat;
    p.Lon = lon;
    p.Desc = desc;
    p.Sym = sym;
    return p;
}
} // namespace

// One rule for a position in a text field: decimal degrees, or degrees.minutes and a
// hemisphere letter; anything else is no position.
TEST(PointText, PositionFields)
{
    // The part after the second dot is a decimal fraction of a minute, not seconds: "50.30.5N" is
    // 50 + 30.5/60 = 50.508333, and "001.15.25W" is -(1 + 15.25/60) = -1.2541667. Minutes must
    // stay below 60, a sign cannot be combined with a letter, and "90.00.1N" fails because it lies
    // past the pole although its degrees alone are in range.
    const struct { const char* text; bool longitude; bool ok; double value; } cases[] = {
        {"50.30.5N", false, true, 50.508333},   {"50.30.0s", false, true, -50.5},       // either case
        {"001.15.25W", true, true, -1.2541667}, {"001.15.25", true, true, 1.2541667}, // no letter: east, every digit read
        {"50.508333", false, true, 50.508333},  {"-1.254167", true, true, -1.254167}, {"  50 ", false, true, 50},
        {"179.59.9E", true, true, 179.998333},  {"00.07.5S", false, true, -0.125},
        {"50.30.0SS", false, false, 0},         {"50.30.0E", false, false, 0},        {"001.15.0N", true, false, 0},
        {"", false, false, 0},                  {"NaN", false, false, 0},             {"1e1", false, false, 0},
        {"51,5", false, false, 0},              {"0x10", false, false, 0},            {"91", false, false, 0},
        {"181", true, false, 0},                {"50.60.0N", false, false, 0},        {"90.00.1N", false, false, 0},
        {"-50.30.0N", false, false, 0},         {"5030.5N", false, false, 0},         {"50.3a.0N", false, false, 0},
    };
    for (const auto& c : cases) {
        float v = 0;
        QString fault;
        const bool ok = c.longitude ? readTextLongitude(QString::fromLatin1(c.text), v, &fault)
                                    : readTextLatitude(QString::fromLatin1(c.text), v, &fault);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok) {
            // Near 180 degrees neighbouring floats are about 1.5e-5 apart, so rounding alone can
            // cost about 7.6e-6; a much tighter tolerance would fail on correct values.
            EXPECT_NEAR(v, c.value, 1e-5) << c.text;
            continue;
        }
        // The message has to name the right coordinate and quote the text as typed, because the
        // import puts the same wording in its list of refused lines.
        EXPECT_TRUE(fault.startsWith(QString::fromLatin1(c.longitude ? "longitude \"" : "latitude \"")
                                     + QString::fromLatin1(c.text).trimmed() + "\" is not a position"))
            << c.text << ": " << fault.toStdString();
    }
}

TEST(PointText, ImportLines)
{
    const struct {
        const char* text;
        bool ok;
        std::vector<std::tuple<const char*, float, float>> points;
        const char* refused; // the first refused line's text, "" for none
    } cases[] = {
        {"WP1,50.30.5N,001.15.25W\r\n", true, {{"WP1", 50.508333f, -1.2541667f}}, ""},
        {"A,50.30.0s,001.15.25\n", true, {{"A", -50.5f, 1.2541667f}}, ""},
        {"A,50.30.0SS,001.00.0W\nB,50.15.0N,001.00.0W\n", true, {{"B", 50.25f, -1.0f}},
         "line 1 (A): latitude \"50.30.0SS\" is not a position (decimal degrees from -90 to 90, or degrees.minutes and N or S)"},
        {"ab\nA,B\n,1,2\nA,,5\n", false, {}, "line 4 (A): latitude \"\" is not a position"},
        {"A,,,\n", false, {}, "line 1 (A): latitude \"\" is not a position"},
        {"nothing here\n", false, {}, ""},
        {"A Name Longer Than Twenty,1.0N,2.0E\n", true, {{"A Name Longer Than T", 1, 2}}, ""},
        {"\"Fish, Chips\",50.30.0N,001.00.0W,desc\n", true, {{"Fish, Chips", 50.5f, -1}}, ""},
        {"D,50.508333,-1.254167\n", true, {{"D", 50.508333f, -1.254167f}}, ""}, // a decimal export reads back
        // garbage in one line: refused and named, the lines around it kept
        {"P,50.10.0N,001.00.0W\nQ,NaN,1e999\nR,49.50.0N,002.20.0E\n", true, {{"P", 50.166667f, -1}, {"R", 49.833333f, 2.333333f}},
         "line 2 (Q): latitude \"NaN\" is not a position (decimal degrees from -90 to 90, or degrees.minutes and N or S), "
         "longitude \"1e999\" is not a position"},
    };
    for (const auto& c : cases) {
        const PointTextImport r = importWaypointText(QByteArray(c.text));
        EXPECT_EQ(r.ok, c.ok) << c.text;
        // An empty expectation means that no line at all may be refused. Otherwise the first
        // refusal is compared, and just its beginning, so a case can leave out the tail of a long
        // message.
        if (*c.refused == 0) {
            EXPECT_TRUE(r.refused.isEmpty()) << c.text << ": " << r.refused.join('|').toStdString();
        } else {
            EXPECT_TRUE(!r.refused.isEmpty() && r.refused[0].startsWith(QString::fromLatin1(c.refused)))
                << c.text << ": " << r.refused.join('|').toStdString();
        }
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(r.points.size(), c.points.size()) << c.text;
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(r.points[i].Name, QString::fromLatin1(std::get<0>(c.points[i]))) << c.text;
            EXPECT_NEAR(r.points[i].Lat, std::get<1>(c.points[i]), 1e-5) << c.text;
            EXPECT_NEAR(r.points[i].Lon, std::get<2>(c.points[i]), 1e-5) << c.text;
        }
    }
    // The refusals go between the fixed first line and the question, each ended by a line break;
    // the space after the question mark is part of the expected text.
    EXPECT_EQ(importFailureQuestion({"line 2 (Q): latitude \"x\" is not a position"}),
              QStringLiteral("The file did not import correctly\nline 2 (Q): latitude \"x\" is not a position\n"
                             "Would you like to view it in Notepad and correct the errors? "));
}

// Export golden texts in a point-decimal and a comma-decimal locale, and both read back.
TEST(PointText, ExportGoldenAndRoundTrip)
{
    // The second name holds a comma, so it must be written in quotes or it would split into two
    // columns. Its position is south and east, the opposite of the first point in both signs.
    const PointList list = {point("NAB", 50.5f, -1.25f, "Tower", "R"), point("Cape, Town", -33.908333f, 18.416667f)};
    // Minutes come from the fraction of a degree: 0.908333 x 60 = 54.500 for the latitude and
    // 0.416667 x 60 = 25.000 for the longitude. Empty description and symbol keep their commas,
    // and an empty line ends the text.
    const QByteArray coords = "name,latitude,longitude,description,symbol\r\n"
                              "NAB,50.30.000N,001.15.000W,Tower,R\r\n"
                              "\"Cape, Town\",33.54.500S,018.25.000E,,\r\n"
                              "\r\n";
    // The float nearest to 18.416667 prints as 18.416668 at six decimals, so the last digit is not
    // a slip.
    const QByteArray decimal = "name,latitude,longitude,description,symbol\r\n"
                               "NAB,50.500000,-1.250000,Tower,R\r\n"
                               "\"Cape, Town\",-33.908333,18.416668,,\r\n"
                               "\r\n";
    // Where the decimal separator is a comma, position texts carry hundredths of a minute, cut
    // (-33.908333 is the single 33.54.50S reads as, so it is shown so, not cut to 54.49).
    const QByteArray commaCoords = "name,latitude,longitude,description,symbol\r\n"
                                   "NAB,50.30.00N,001.15.00W,Tower,R\r\n"
                                   "\"Cape, Town\",33.54.50S,018.25.00E,,\r\n"
                                   "\r\n";
    for (const QLocale& loc : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(loc);
        const QByteArray& wantCoords = loc.decimalPoint() == QStringLiteral(",") ? commaCoords : coords;
        EXPECT_EQ(buildWaypointText(list, false).toStdString(), wantCoords.toStdString()) << loc.name().toStdString();
        // Decimal degrees keep the point in each of the three locales. With the German comma,
        // "50,500000" would be read as two columns.
        EXPECT_EQ(buildWaypointText(list, true).toStdString(), decimal.toStdString()) << loc.name().toStdString();
        for (bool asDecimal : {false, true}) {
            const PointTextImport r = importWaypointText(buildWaypointText(list, asDecimal));
            ASSERT_TRUE(r.ok);
            ASSERT_EQ(r.points.size(), 2u); // the header is no point
            EXPECT_EQ(r.points[1].Name, QStringLiteral("Cape, Town"));
            // to the precision of the text: a hundredth of a minute at worst
            EXPECT_NEAR(r.points[1].Lat, -33.908333f, 2e-4);
            // A hundredth of a minute is 0.01 / 60 = 1.67e-4 degrees, just inside this tolerance.
            EXPECT_NEAR(r.points[1].Lon, 18.416667f, 2e-4);
        }
    }
    QLocale::setDefault(QLocale::c());
}

// A position whose minutes round up to 60.000 is exported as the next whole degree, never as
// "50.60.000N"; the line reads back to the same position.
TEST(PointText, ExportCarriesMinutesThatRoundToSixty)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The float just below 51 is about 3.8e-6 degrees short of it, which makes 59.99977 minutes
    // and rounds to 60.000 at three decimals. The longitude just below 2 does the same with
    // three-digit degrees.
    const float lat = std::nextafter(51.0f, 0.0f), lon = std::nextafter(2.0f, 0.0f);
    struct Case { float lat, lon; const char* line; };
    // The four sign pairs show that the carry goes away from zero and that the hemisphere letter
    // is kept.
    const Case cases[] = {
        {lat, lon, "A,51.00.000N,002.00.000E,,"},
        {-lat, -lon, "A,51.00.000S,002.00.000W,,"},
        {lat, -lon, "A,51.00.000N,002.00.000W,,"},
        {-lat, lon, "A,51.00.000S,002.00.000E,,"},
    };
    for (const Case& c : cases) {
        const QByteArray text = buildWaypointText({point("A", c.lat, c.lon)}, false);
        // Splitting at the carriage return leaves the header at index 0 and the point at index 1,
        // with the line feed in front that trimmed() removes.
        EXPECT_EQ(text.split('\r').value(1).trimmed().toStdString(), c.line);
        const PointTextImport r = importWaypointText(text);
        ASSERT_EQ(r.points.size(), 1u) << text.toStdString();
        EXPECT_NEAR(r.points[0].Lat, c.lat, 1e-5);
        EXPECT_NEAR(r.points[0].Lon, c.lon, 1e-5);
    }
    QLocale::setDefault(QLocale::c());
}

// The route editor's export: three columns under their own header, one byte a character.
TEST(PointText, RouteExportGoldenCodePageAndRoundTrip)
{
    // The first point has a description and a symbol so that their absence from the three-column
    // export is really tested. The third name has two letters outside ASCII, each of which must
    // become a single byte.
    const PointList list = {point("NAB", 50.5f, -1.25f, "Tower", "R"), point("Cape, Town", -33.908333f, 18.416667f),
                            point(QString::fromUtf8("\u00cele d'Ou\u00e9ssant"), 48.45f, -5.1f)};
    struct Case {
        bool asDecimal;
        QByteArray text;
    } cases[] = {
        {false, "Name,Latitude,Longitude\r\n"
                "NAB,50.30.000N,001.15.000W\r\n"
                "\"Cape, Town\",33.54.500S,018.25.000E\r\n"
                "\xcele d'Ou\xe9ssant,48.27.000N,005.06.000W\r\n"
                "\r\n"},
        {true, "Name,Latitude,Longitude\r\n"
               "NAB,50.500000,-1.250000\r\n"
               "\"Cape, Town\",-33.908333,18.416668\r\n"
               "\xcele d'Ou\xe9ssant,48.450001,-5.100000\r\n"
               "\r\n"},
    };
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    for (const Case& c : cases) {
        const QByteArray written = buildRoutePointsText(list, c.asDecimal);
        // Hex text makes a difference in a non-ASCII byte or a line ending readable in the failure
        // message.
        EXPECT_EQ(written.toHex(' ').toStdString(), c.text.toHex(' ').toStdString()) << c.asDecimal;
        const PointTextImport r = importWaypointText(written);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.points.size(), 3u); // the header is no point
        // Byte CE opens a two-byte UTF-8 sequence, but the "l" after it cannot continue one. The
        // import therefore has to notice that the text is not UTF-8 and read one byte per
        // character to get this name back.
        EXPECT_EQ(r.points[2].Name, QString::fromUtf8("\u00cele d'Ou\u00e9ssant"));
        EXPECT_NEAR(r.points[1].Lon, 18.416667f, 2e-4);
    }
    QLocale::setDefault(QLocale::c());
}
