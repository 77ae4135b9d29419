// A failing comparison shows the values as text: Qt's texts, keys by their names, the program's
// records field by field and a table's rows by their names, not "2-byte object" values.

#include "foundation/config.h"
#include "passage/passage_types.h"
#include "routes/route_leg.h"
#include "streams/diamond_record.h"
#include "waypoints/gpx_point.h"
#include "weather/wind_file.h"

#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// A table row as the parameterised tests hold them.
struct KeyRow {
    // This text is what the whole row prints as: `row "Home on a list"`. The key and the expected
    // number stay out of the printed row.
    const char* name;
    Qt::Key key;
    int expected;
};
// The text member here is called label where KeyRow has name, so the two types together check that
// a row prints by either.
struct LabelledRow {
    const char* label;
    float speed;
};

TEST(QtPrinters, TextsPrintAsText)
{
    struct Row {
        std::string printed, expected;
    };
    // PrintToString takes the same printers as a failing comparison. Control characters in a byte
    // array come out as escapes (the byte 1 as \x01), while the degree sign in a QString stays as
    // it is. The QChar also shows its code in hex, so 'N' gives U+4e.
    const std::vector<Row> rows = {
        {testing::PrintToString(QString::fromUtf8("7,5 kn 226°T")), "\"7,5 kn 226°T\""},
        {testing::PrintToString(QStringList{"Zulu", "good.txt"}), "{ \"Zulu\", \"good.txt\" }"},
        {testing::PrintToString(QByteArray("a,b\r\n\x01")), "\"a,b\\r\\n\\x01\""},
        {testing::PrintToString(QChar(u'N')), "'N' (U+4e)"},
        {testing::PrintToString(std::vector<QString>{"one"}), "{ \"one\" }"},
    };
    // Both sides are std::string, so this check doesn't depend on the Qt printers it tests.
    for (const Row& row : rows)
        EXPECT_EQ(row.printed, row.expected);
}

TEST(QtPrinters, AFailureMessageNamesBothTexts)
{
    // EXPECT_NONFATAL_FAILURE passes only if its statement fails exactly once, without ending the
    // test, and the message contains the given text.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString("15,9nm 129°T"), QString("15.9nm 129°T")), "\"15.9nm 129°T\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringList{"a"}, QStringList{"b"}), "{ \"b\" }");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QByteArray("7.5\r\n"), QByteArray("7.5\n")), "\"7.5\\n\"");
}

TEST(QtPrinters, KeysPrintByTheirNames)
{
    struct Row {
        std::string printed, expected;
    };
    // A key prints its enumerator, then its short text, and the two can differ: Key_Escape gives
    // "Esc". A key with a modifier has only the text. Copy is a standard key that Qt looks up in
    // the platform's bindings, so this row needs a platform where it is Ctrl+C.
    const std::vector<Row> rows = {
        {testing::PrintToString(Qt::Key_Home), "Qt::Key_Home \"Home\""},
        {testing::PrintToString(Qt::Key_S), "Qt::Key_S \"S\""},
        {testing::PrintToString(Qt::Key_Return), "Qt::Key_Return \"Return\""},
        {testing::PrintToString(std::vector<Qt::Key>{Qt::Key_Up, Qt::Key_Escape}), "{ Qt::Key_Up \"Up\", Qt::Key_Escape \"Esc\" }"},
        {testing::PrintToString(QKeySequence(QKeySequence::Copy)), "QKeySequence(\"Ctrl+C\")"},
        {testing::PrintToString(QKeySequence(Qt::ShiftModifier | Qt::Key_Tab)), "QKeySequence(\"Shift+Tab\")"},
        {testing::PrintToString(Qt::AltModifier | Qt::Key_F4), "\"Alt+F4\""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.printed, row.expected);
    // A key a table row holds prints by its name, the row by its own.
    const KeyRow row{"Home on a list", Qt::Key_Home, 0};
    EXPECT_EQ(testing::PrintToString(row.key), "Qt::Key_Home \"Home\"");
    // The statement may use the local row because this is the nonfatal macro; the fatal one can't
    // refer to local variables.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(row.key, Qt::Key_End), "Qt::Key_End \"End\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QKeySequence(QKeySequence::Copy), QKeySequence(QKeySequence::Paste)), "Ctrl+V");
}

TEST(QtPrinters, AnswersAndSizesPrintAsText)
{
    struct Row {
        std::string printed, expected;
    };
    // A set of buttons writes the class once and joins the names with "|". A default QSize is
    // invalid, hence -1 x -1. A QRect shows its width and height, not its far corner, so 300 x 200
    // and not 309, 219.
    const std::vector<Row> rows = {
        {testing::PrintToString(QMessageBox::Cancel), "QMessageBox::Cancel"},
        {testing::PrintToString(QMessageBox::NoButton), "QMessageBox::NoButton"},
        {testing::PrintToString(QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No)),
         "QMessageBox::Yes|No"},
        {testing::PrintToString(QList<QMessageBox::StandardButton>{QMessageBox::Ok, QMessageBox::Cancel}),
         "{ QMessageBox::Ok, QMessageBox::Cancel }"},
        {testing::PrintToString(QSize(1366, 768)), "QSize(1366 x 768)"},
        {testing::PrintToString(QSize()), "QSize(-1 x -1)"},
        {testing::PrintToString(QPoint(-3, 40)), "QPoint(-3, 40)"},
        {testing::PrintToString(QRect(10, 20, 300, 200)), "QRect(10, 20, 300 x 200)"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.printed, row.expected);
    // As a failing comparison shows them.
    const QMessageBox::StandardButton startsOn = QMessageBox::Yes;
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(startsOn, QMessageBox::No), "QMessageBox::No");
    // The "x" comes from the printed value alone, as the expression quoted in the message has a
    // comma there.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QSize(1024, 700), QSize(1366, 768)), "QSize(1366 x 768)");
}

TEST(QtPrinters, RecordsPrintFieldByField)
{
    // 50.1 has no exact float, so Lat=50.1 holds only if the printer writes the short text of a
    // float, not 50.099998. This record is used again in the vector comparison at the end of the
    // test.
    corvane::WindFileRecord wind;
    wind.Time = 8766.5f;
    wind.Lat = 50.1f;
    wind.Lon = -1.25f;
    wind.Speed = 999;
    wind.Direction = 225;
    EXPECT_EQ(testing::PrintToString(wind), "WindFileRecord { Time=8766.5, Lat=50.1, Lon=-1.25, Speed=999, Direction=225 }");

    corvane::WindConfigRecord windSettings;
    windSettings.TrueWindSpeedText = QStringLiteral("7.5");
    windSettings.SetUpIndex = 2;
    // The whole text is compared, so unset fields must appear too, as 0 or "", and a change in the
    // order or names of the printed fields fails here.
    EXPECT_EQ(testing::PrintToString(windSettings),
              "WindConfigRecord { ApparentForceIndex=0, ApparentDirectionIndex=0, AppWindSpeedText=\"\", "
              "AppWindDirectionText=\"\", ForceIndex=0, DirectionIndex=0, TrueWindSpeedText=\"7.5\", "
              "TrueWindDirectionText=\"\", SetUpIndex=2 }");

    corvane::RouteLeg leg;
    leg.Name = QStringLiteral("Nab Tower");
    leg.DriftTrack = {{50.5f, -1.0f}, {50.25f, -1.125f}};
    const std::string legText = testing::PrintToString(leg);
    EXPECT_NE(legText.find("Name=\"Nab Tower\""), std::string::npos) << legText;
    // A list inside a record has no spaces within its braces, unlike the "{ ... }" of a container
    // printed by itself.
    EXPECT_NE(legText.find("DriftTrack={RouteTrackPoint { lat=50.5, lon=-1 }, RouteTrackPoint { lat=50.25, lon=-1.125 }}"),
              std::string::npos)
        << legText;

    corvane::DiamondRecord diamond;
    diamond.ChartNo = 9999;
    diamond.Dir[1] = 45;
    const std::string diamondText = testing::PrintToString(diamond);
    EXPECT_NE(diamondText.find("ChartNo=9999,"), std::string::npos) << diamondText;
    EXPECT_NE(diamondText.find("Dir={0, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}"), std::string::npos) << diamondText;

    corvane::GpxPoint point;
    point.Lat = 50.5f;
    point.Name = QStringLiteral("NAB");
    point.Kind = corvane::GpxPointKind::Rtept;
    // This must run before PositionText is set: the printer leaves that field out while it is
    // empty, and the full text would no longer match.
    EXPECT_EQ(testing::PrintToString(point), "GpxPoint { Lat=50.5, Lon=0, Name=\"NAB\", Desc=\"\", Ele=0, Time=\"\", Sym=\"\", "
                                             "Cmt=\"\", Type=\"\", Kind=rtept }");
    point.PositionText = corvane::GpxPositionText(u"50.500", u"-0");
    // The position's own text survives, its trailing zeros and "-0" included, where the numeric
    // Lat prints 50.5.
    EXPECT_NE(testing::PrintToString(point).find("PositionText.lat=\"50.500\", PositionText.lon=\"-0\""), std::string::npos);

    corvane::ConfigRecord config;
    config.HomePortName = QStringLiteral("Dover");
    config.PortsFileName = QStringLiteral("UK.hc");
    const std::string configText = testing::PrintToString(config);
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // check.
    EXPECT_EQ(configText.rfind("ConfigRecord { PortfolioName=\"\", ", 0), 0u) << configText;
    // PortsFileName comes first although it was set last: the order is the printer's, not that of
    // the assignments.
    EXPECT_NE(configText.find("PortsFileName=\"UK.hc\", HomePortName=\"Dover\", HomePortIndex=0,"), std::string::npos) << configText;
    EXPECT_NE(configText.find("AISLabelLines={0, 0, 0, 0, 0, 0, 0, 0, 0}"), std::string::npos) << configText;

    // A failed comparison names the field that differs.
    corvane::CogPoint a, b;
    b.Hours = 12.5f;
    // The two points differ in Hours alone, and the expected text is the whole of b, with its
    // untouched fields at 0.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(a, b), "CogPoint { Lat=0, Lon=0, Hours=12.5, DayOfYear=0, Year=0 }");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(std::vector<corvane::WindFileRecord>{wind}, std::vector<corvane::WindFileRecord>{}),
                            "{ WindFileRecord { Time=8766.5,");
}

TEST(QtPrinters, TableRowsPrintByTheirNames)
{
    EXPECT_EQ(testing::PrintToString(KeyRow{"Home on a list", Qt::Key_Home, 0}), "row \"Home on a list\"");
    EXPECT_EQ(testing::PrintToString(LabelledRow{"head-on at 10 kn", 10}), "row \"head-on at 10 kn\"");
    // A tuple prints each element by that element's own printer, so the string keeps its quotes
    // and the row still shows its name.
    EXPECT_EQ(testing::PrintToString(std::tuple<std::string, KeyRow>{"en_GB", {"End", Qt::Key_End, 1}}),
              "(\"en_GB\", row \"End\")");
}

} // namespace
