#include "support/test_support.h"
#include "waypoints/point_text.h"

#include <QLocale>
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

TEST(PointText, ValNumber)
{
    const struct { const char* text; double v; } cases[] = {
        {"50.", 50}, {" 1 5.2x", 15.2}, {"-3e2", -300}, {"abc", 0}, {"", 0}, {"1.2.3", 1.2}, {"+.5", 0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(valNumber(QString::fromLatin1(c.text)), c.v) << c.text;
}

TEST(PointText, ImportLines)
{
    const struct {
        const char* text;
        bool ok;
        std::vector<std::tuple<const char*, float, float>> points;
    } cases[] = {
        {"WP1,50.30.5N,001.15.25W\r\n", true, {{"WP1", 50.508333f, -1.2541667f}}},
        {"A,50.30.0s,001.15.25\n", true, {{"A", 50.5f, 1.2533333f}}},          // lower-case s stays north; last digit not read
        {"A,50.30.0SS,001.00.0W\n", true, {{"A", 50.5f, -1.0f}}},             // two S: positive
        {"ab\nA,B\n,1,2\nA,,5\n", true, {{"A", 0, 0}}},
        {"A,,,\n", false, {}},
        {"nothing here\n", false, {}},
        {"A Name Longer Than Twenty,1.0N,2.0E\n", true, {{"A Name Longer Than T", 1, 2}}},
        {"\"Fish, Chips\",50.30.0N,001.00.0W,desc\n", true, {{"Fish, Chips", 50.5f, -1}}},
        {"D,50.508333,-1.254167\n", true, {{"D", 50.508333f, -1.254167f}}}, // a decimal export reads back
    };
    for (const auto& c : cases) {
        const PointTextImport r = importWaypointText(QByteArray(c.text));
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (!c.ok)
            continue;
        ASSERT_EQ(r.points.size(), c.points.size()) << c.text;
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(r.points[i].Name, QString::fromLatin1(std::get<0>(c.points[i]))) << c.text;
            EXPECT_NEAR(r.points[i].Lat, std::get<1>(c.points[i]), 1e-5) << c.text;
            EXPECT_NEAR(r.points[i].Lon, std::get<2>(c.points[i]), 1e-5) << c.text;
        }
    }
}

// Export golden texts in a point-decimal and a comma-decimal locale, and both read back.
TEST(PointText, ExportGoldenAndRoundTrip)
{
    const PointList list = {point("NAB", 50.5f, -1.25f, "Tower", "R"), point("Cape, Town", -33.908333f, 18.416667f)};
    const QByteArray coords = "name,latitude,longitude,description,symbol\r\n"
                              "NAB,50.30.000N,001.15.000W,Tower,R\r\n"
                              "\"Cape, Town\",33.54.500S,018.25.000E,,\r\n"
                              "\r\n";
    const QByteArray decimal = "name,latitude,longitude,description,symbol\r\n"
                               "NAB,50.500000,-1.250000,Tower,R\r\n"
                               "\"Cape, Town\",-33.908333,18.416668,,\r\n"
                               "\r\n";
    // Where the decimal separator is a comma, position texts carry hundredths of a minute, cut.
    const QByteArray commaCoords = "name,latitude,longitude,description,symbol\r\n"
                                   "NAB,50.30.00N,001.15.00W,Tower,R\r\n"
                                   "\"Cape, Town\",33.54.49S,018.25.00E,,\r\n"
                                   "\r\n";
    for (const QLocale& loc : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(loc);
        const QByteArray& wantCoords = loc.decimalPoint() == QStringLiteral(",") ? commaCoords : coords;
        EXPECT_EQ(buildWaypointText(list, false).toStdString(), wantCoords.toStdString()) << loc.name().toStdString();
        EXPECT_EQ(buildWaypointText(list, true).toStdString(), decimal.toStdString()) << loc.name().toStdString();
        for (bool asDecimal : {false, true}) {
            const PointTextImport r = importWaypointText(buildWaypointText(list, asDecimal));
            ASSERT_TRUE(r.ok);
            ASSERT_EQ(r.points.size(), 2u); // the header is no point
            EXPECT_EQ(r.points[1].Name, QStringLiteral("Cape, Town"));
            // to the precision of the text: a hundredth of a minute at worst
            EXPECT_NEAR(r.points[1].Lat, -33.908333f, 2e-4);
            EXPECT_NEAR(r.points[1].Lon, 18.416667f, 2e-4);
        }
    }
    QLocale::setDefault(QLocale::c());
}

// The route editor's export: three columns under their own header, one byte a character.
TEST(PointText, RouteExportGoldenCodePageAndRoundTrip)
{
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
        EXPECT_EQ(written.toHex(' ').toStdString(), c.text.toHex(' ').toStdString()) << c.asDecimal;
        const PointTextImport r = importWaypointText(written);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.points.size(), 3u); // the header is no point
        EXPECT_EQ(r.points[2].Name, QString::fromUtf8("\u00cele d'Ou\u00e9ssant"));
        EXPECT_NEAR(r.points[1].Lon, 18.416667f, 2e-4);
    }
    QLocale::setDefault(QLocale::c());
}
