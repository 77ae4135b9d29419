/*
 * Exercises the two fixed-record chart files, the .xrf portfolio and the .cht calibration,
 * together with the path, search, covering-chart and CSV functions that work from them. Records go
 * through pack and unpack, and the results are compared with fixtures, with literal bytes or with
 * values built by small helpers. Tests that write files do so under a TempFolders root. Some of
 * the functions work on program-wide state such as ChartPortfolio, CoveringCharts, ChartHistory
 * and CurrentChartTransform, so the tests concerned set, load or copy that state before checking
 * it. Messages raised on failure are gathered by a MessageCatcher standing in for the installed
 * handler.
 */
#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "foundation/messages.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

QString fixture(const QString& name)
{
    return test::testDataFolder() + QStringLiteral("/chart/") + name;
}

// Builds a record the way the file holds it, with the number blank-padded to 16 characters and the
// name to 64. The default box runs from 50 to 52 in latitude and 0 to 2 in longitude, so the point
// 51, 1 used by the covering tests lies well inside it. leftJustified pads but does not cut, so
// longer text would exceed its field.
PortfolioChart chart(const QString& no, const QString& name, float scale, float lowerLat = 50, float lowerLon = 0,
                     float upperLat = 52, float upperLon = 2)
{
    PortfolioChart c;
    c.chartNo = no.leftJustified(16, QLatin1Char(' '));
    c.chartName = name.leftJustified(64, QLatin1Char(' '));
    c.chartScale = scale;
    c.lowerLat = lowerLat;
    c.lowerLon = lowerLon;
    c.upperLat = upperLat;
    c.upperLon = upperLon;
    return c;
}

// Collects the chart messages for the life of the object.
struct MessageCatcher {
    // Holds the first argument of each message, in order of arrival; the handler's second argument
    // is dropped.
    QStringList messages;
    MessageHandler old;
    MessageCatcher()
    {
        // The lambda captures this, so the object has to stay where it was constructed while the
        // handler is installed. A copy would also put the old handler back a second time when
        // destroyed.
        old = setMessageHandler([this](const QString& t, const QString&) { messages << t; });
    }
    // Putting the previous handler back matters because the lambda points into this object, and a
    // message arriving after its destruction would write to a dead list.
    ~MessageCatcher() { setMessageHandler(old); }
};

} // namespace

// Three records are read, but the blank one at the end is not kept in the list, which leaves two.
// The null count is one more than the blank records because it includes the spare.
TEST(PortfolioFile, ReadsFixtureAndDropsTrailingEmptyEntries)
{
    const PortfolioRead r = readPortfolioFile(fixture(QStringLiteral("portfolio_three.xrf")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.charts.size(), 2u);
    EXPECT_EQ(r.chartsRead, 3);
    EXPECT_EQ(r.nullCharts, 2); // the blank record and the spare after it
    EXPECT_EQ(r.charts[0].number(), QStringLiteral("1000"));
    EXPECT_EQ(r.charts[0].displayedName(), QStringLiteral("Dover Strait, Western Part"));
    EXPECT_EQ(r.charts[0].chartScale, 75000.0f);
    EXPECT_EQ(r.charts[1].number(), QStringLiteral("1000-2"));
    // The f suffix is needed: the record holds single precision, and the double 51.05 would not
    // compare equal to the float nearest to it.
    EXPECT_EQ(r.charts[1].lowerLat, 51.05f);
    EXPECT_EQ(r.charts[1].upperLon, 1.40f);
    EXPECT_EQ(r.charts[1].spareChar1, 13);
    EXPECT_EQ(r.charts[1].spareChar2, 10);
}

// Reads raw records and writes them out again. Unlike readPortfolioFile, readPortfolioRecords
// keeps the blank record, hence three entries here against two there; losing it would shorten the
// copy by 102 bytes.
TEST(PortfolioFile, WriterReproducesTheFileByteForByte)
{
    test::TempFolders tmp;
    const QString src = fixture(QStringLiteral("portfolio_three.xrf"));
    auto records = readPortfolioRecords(src);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 3u);
    const QString out = tmp.root() + QStringLiteral("/copy.xrf");
    ASSERT_TRUE(writePortfolioFile(out, *records));
    EXPECT_EQ(test::readFile(out), test::readFile(src));
    // NUL-padded text survives too.
    PortfolioChart c = chart(QStringLiteral("7"), QStringLiteral("x"), 1);
    // One digit and 15 NULs fill the 16-character field. The round trip must keep the NULs, so
    // that a rewrite leaves the bytes alone, while number() still gives a bare "7".
    c.chartNo = QStringLiteral("7") + QString(15, QChar(0));
    EXPECT_EQ(PortfolioChart::unpack(c.pack()), c);
    EXPECT_EQ(PortfolioChart::unpack(c.pack()).number(), QStringLiteral("7"));
}

// One portfolio record written out byte by byte: the chart number (16 characters) and title (64)
// padded with blanks, then five little-endian single-precision figures, the scale at byte 80, the
// lower latitude at 84, the lower longitude at 88, the upper latitude at 92, the upper longitude
// at 96, and the two spare bytes. Every figure differs, so a field at another's offset shows.
TEST(PortfolioFile, RecordFieldsSitAtTheirOffsets)
{
    // The figures are little-endian, so the bytes 00 7c 92 47 are the single 0x47927c00, which is
    // 75000. They are written by hand rather than by pack, so a mistake shared by pack and unpack
    // cannot hide itself.
    const QByteArray golden = QByteArray("1000").leftJustified(16, ' ')
        + QByteArray("Dover Strait, Western Part").leftJustified(64, ' ')
        + QByteArray::fromHex("007c9247"   // 75000
                              "00004a42"   // 50.5
                              "0000003f"   // 0.5
                              "00004e42"   // 51.5
                              "00002040"   // 2.5
                              "0d0a");
    // 16 + 64 + 5 × 4 + 2 = 102 bytes. Record offsets in the other tests, such as 204 and 306, are
    // multiples of this length.
    ASSERT_EQ(golden.size(), PortfolioChart::RecordLength);
    PortfolioChart c = chart(QStringLiteral("1000"), QStringLiteral("Dover Strait, Western Part"), 75000, 50.5f, 0.5f,
                             51.5f, 2.5f);
    c.spareChar1 = 13;
    c.spareChar2 = 10;
    // Comparing spaced hex text makes a failure print both records readably, so the differing byte
    // can be counted off to its offset.
    EXPECT_EQ(c.pack().toHex(' ').toStdString(), golden.toHex(' ').toStdString());

    const PortfolioChart read = PortfolioChart::unpack(golden);
    EXPECT_EQ(read.number(), QStringLiteral("1000"));
    EXPECT_EQ(read.displayedName(), QStringLiteral("Dover Strait, Western Part"));
    // Pointers to members let one loop check the five floats, with the field name added to the
    // failure text.
    const struct {
        const char* field;
        float PortfolioChart::*member;
        float value;
    } fields[] = {{"scale", &PortfolioChart::chartScale, 75000}, {"lower latitude", &PortfolioChart::lowerLat, 50.5f},
                  {"lower longitude", &PortfolioChart::lowerLon, 0.5f}, {"upper latitude", &PortfolioChart::upperLat, 51.5f},
                  {"upper longitude", &PortfolioChart::upperLon, 2.5f}};
    for (const auto& f : fields)
        EXPECT_EQ(read.*f.member, f.value) << f.field;
    EXPECT_EQ(read.spareChar1, 13);
    EXPECT_EQ(read.spareChar2, 10);
}

// A read that yields no usable chart is a failure even when whole records were present, yet the
// counts are still filled in. A missing file and an empty one give the same counts, and reading
// must not create the missing one.
TEST(PortfolioFile, FailuresAreReportedAndNothingIsCreated)
{
    test::TempFolders tmp;
    struct Case {
        const char* name;
        QByteArray contents; // null: no file
        // A double because the count is file length over record length, which can be fractional.
        double inFile;
        int read, nulls;
    };
    // The helper still gives this record its default box of 50, 0 to 52, 2, so a record with
    // corner figures counts as null when number, name and scale are empty.
    const QByteArray blank = chart(QString(), QString(), 0).pack();
    // The null counts include the spare entry: nothing read gives 0 + 1 = 1, and two blank records
    // give 2 + 1 = 3.
    const Case cases[] = {
        {"missing", QByteArray(), 0, 0, 1},
        {"empty", QByteArray(""), 0, 0, 1},
        {"only blank entries", blank + blank, 2, 2, 3},
    };
    for (const Case& k : cases) {
        const QString path = tmp.root() + QLatin1Char('/') + QString::fromLatin1(k.name) + QStringLiteral(".xrf");
        // QByteArray() is null while QByteArray("") is empty but not null. That difference
        // separates "no file" from "a file of no bytes", so isNull must not be replaced by isEmpty
        // here.
        if (!k.contents.isNull())
            test::writeFile(path, k.contents);
        const PortfolioRead r = readPortfolioFile(path);
        EXPECT_FALSE(r.ok) << k.name;
        EXPECT_EQ(r.chartsInFile, k.inFile) << k.name;
        EXPECT_EQ(r.chartsRead, k.read) << k.name;
        EXPECT_EQ(r.nullCharts, k.nulls) << k.name;
        EXPECT_EQ(QFile::exists(path), !k.contents.isNull()) << k.name;
    }
}

TEST(PortfolioFile, ErrorTextNamesFileAndCounts)
{
    test::TempFolders tmp;
    const QString path = tmp.root() + QStringLiteral("/odd.xrf");
    // Two and a half records: the count in the file is fractional, the half record reads as a third.
    QByteArray bytes = chart(QStringLiteral("1"), QStringLiteral("A"), 1).pack()
                     + chart(QStringLiteral("2"), QStringLiteral("B"), 1).pack();
    // 51 is half of 102, so the file is 255 bytes long and 255 / 102 = 2.5, a value a double holds
    // exactly.
    bytes += QByteArray(51, '\0');
    test::writeFile(path, bytes);
    PortfolioRead r = readPortfolioFile(path);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.chartsInFile, 2.5);
    // The read succeeded, so the flag is cleared by hand to build the error text from a result
    // whose counts are not zero.
    r.ok = false;
    const QStringList lines = portfolioErrorText(r).split(QStringLiteral("\r\n"));
    // Six pieces come from splitting on CR LF. The last two are counted but their wording is not
    // checked, so a change there passes unless it adds or removes a line.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Chart File : ") + QDir::toNativeSeparators(path));
    EXPECT_EQ(lines[1], QStringLiteral("Number of charts in file : 2.5"));
    EXPECT_EQ(lines[2], QStringLiteral("Number of charts read : 2"));
    EXPECT_EQ(lines[3], QStringLiteral("Number of Null charts : 1"));
}

// Follows a good read with a failed one: the first fills ChartPortfolio silently, the second must
// leave it empty rather than still holding the previous area's charts, and must raise one message.
TEST(PortfolioFile, GlobalReadKeepsSettingsAndEmptiesPortfolioOnFailure)
{
    test::TempFolders tmp;
    // The folder has to exist before the copy, since QFile::copy does not create directories.
    QDir().mkpath(tmp.root() + QStringLiteral("/Charts"));
    QFile::copy(fixture(QStringLiteral("portfolio_three.xrf")), tmp.root() + QStringLiteral("/Charts/Good.xrf"));
    MessageCatcher catcher;
    // The blanks around the name are trimmed before the path is formed; the file is
    // Charts/Good.xrf under the root.
    ASSERT_TRUE(ReadChartPortfolioFrom(tmp.root(), QStringLiteral(" Good ")));
    EXPECT_EQ(ChartPortfolio.size(), 2u);
    EXPECT_TRUE(catcher.messages.isEmpty());
    EXPECT_FALSE(ReadChartPortfolioFrom(tmp.root(), QStringLiteral("Missing")));
    EXPECT_TRUE(ChartPortfolio.empty());
    ASSERT_EQ(catcher.messages.size(), 1);
    EXPECT_TRUE(catcher.messages[0].contains(QStringLiteral("Number of charts read : 0")));
    EXPECT_FALSE(QFile::exists(tmp.root() + QStringLiteral("/Charts/Missing.xrf")));
    // A name that would leave the charts folder is refused, not followed.
    EXPECT_FALSE(ReadChartPortfolioFrom(tmp.root() + QStringLiteral("/Charts"), QStringLiteral("../Charts/Good")));
}

// writePortfolioRecord takes a zero-based index and overwrites 102 bytes in place. Record 1
// therefore covers bytes 102 to 203, and everything on either side must come back unchanged.
TEST(PortfolioFile, SingleRecordRewriteKeepsTheOthers)
{
    test::TempFolders tmp;
    const QString path = tmp.root() + QStringLiteral("/p.xrf");
    QFile::copy(fixture(QStringLiteral("portfolio_three.xrf")), path);
    const QByteArray before = test::readFile(path);
    auto records = readPortfolioRecords(path);
    PortfolioChart changed = (*records)[1];
    changed.chartScale = 12500;
    ASSERT_TRUE(writePortfolioRecord(path, 1, changed));
    const QByteArray after = test::readFile(path);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.left(102), before.left(102));
    EXPECT_EQ(after.mid(204), before.mid(204));
    EXPECT_EQ(PortfolioChart::unpack(after.mid(102, 102)).chartScale, 12500.0f);
    // The file has three records, so 7 is out of range. The call refuses instead of extending the
    // file, and it likewise refuses a file that is not there.
    EXPECT_FALSE(writePortfolioRecord(path, 7, changed));
    EXPECT_FALSE(writePortfolioRecord(tmp.root() + QStringLiteral("/none.xrf"), 0, changed));
    // Stray bytes after the last whole record stay as they were; no record is made of them.
    const QByteArray stray = after + QByteArray("\x1a\x07 stray bytes of another program", 33);
    // 306 bytes of records plus 33 stray ones make 339.
    ASSERT_TRUE(test::writeFile(path, stray));
    changed.chartScale = 7500;
    // Index 2 covers bytes 204 to 305, the last whole record, so this write ends exactly where the
    // stray bytes begin.
    ASSERT_TRUE(writePortfolioRecord(path, 2, changed));
    const QByteArray kept = test::readFile(path);
    ASSERT_EQ(kept.size(), stray.size());
    EXPECT_EQ(kept.left(204), stray.left(204));
    EXPECT_EQ(kept.mid(306), stray.mid(306));
    EXPECT_EQ(PortfolioChart::unpack(kept.mid(204, 102)).chartScale, 7500.0f);
    // Record 3 would start at byte 306, where only 33 of the 102 bytes needed exist, so it is not
    // a record that can be rewritten.
    EXPECT_FALSE(writePortfolioRecord(path, 3, changed));
}

// The search trims blanks and then compares whole numbers: "9999" finds nothing although two
// numbers begin with it. When a number occurs twice the later entry wins, so "9999-1" gives index
// 2 and not 1. An empty number gives -1.
TEST(PortfolioFile, ChartNumbersMatchExactly)
{
    const std::vector<PortfolioChart> charts = {chart(QStringLiteral("9999-10"), QStringLiteral("Ten"), 1),
                                                chart(QStringLiteral("9999-1"), QStringLiteral("One"), 1),
                                                chart(QStringLiteral("9999-1"), QStringLiteral("One again"), 1),
                                                chart(QStringLiteral("19999-1"), QStringLiteral("Other"), 1)};
    struct Case {
        const char* number;
        int index;
    };
    const Case cases[] = {{"9999-1", 2}, {" 9999-1 ", 2}, {"9999-10", 0}, {"9999", -1}, {"999-1", -1}, {"", -1}};
    for (const Case& k : cases)
        EXPECT_EQ(findChartByNumber(charts, QString::fromLatin1(k.number)), k.index) << k.number;
}

TEST(ChartPaths, NumbersFromFilesStayInsideTheChartsFolder)
{
    EXPECT_EQ(chartPathFor(QStringLiteral("/app"), QStringLiteral(" 9999-1 ")), QStringLiteral("/app/Charts/9999-1"));
    // An empty path is the refusal. Both slash and backslash are refused on any platform, as are
    // ".." and a name that is blank once trimmed.
    for (const char* bad : {"../x", "a/b", "a\\b", "..", "", "   "})
        EXPECT_TRUE(chartPathFor(QStringLiteral("/app"), QString::fromLatin1(bad)).isEmpty()) << bad;
    // The extension is appended, not substituted. Treating ".2" as an existing suffix would turn
    // 5011.2 into 5011.cht, another chart's file.
    EXPECT_EQ(chartFile(QStringLiteral("/app/Charts/5011.2"), QStringLiteral(".cht")),
              QStringLiteral("/app/Charts/5011.2.cht"));
    EXPECT_EQ(portfolioPath(QStringLiteral("/app"), QStringLiteral(" Sample Chart ")),
              QStringLiteral("/app/Charts/Sample Chart.xrf"));
    EXPECT_TRUE(portfolioPath(QStringLiteral("/app"), QStringLiteral("../x")).isEmpty());
}

TEST(ChartPaths, SeaAreasKeepTheWholeNameBeforeTheirExtension)
{
    test::TempFolders tmp;
    const QString charts = tmp.root() + QStringLiteral("/Charts");
    QDir().mkpath(charts);
    // The names are created out of order and "notes.txt" is among them, so the result shows both
    // sorting and filtering by extension. The content "x" is no valid portfolio; listing goes by
    // file name alone.
    for (const char* f : {"West.Coast.xrf", "Sample Chart.xrf", "notes.txt", "Alpha.xrf"})
        test::writeFile(charts + QLatin1Char('/') + QString::fromLatin1(f), "x");
    const std::vector<QString> want = {QStringLiteral("Alpha"), QStringLiteral("Sample Chart"), QStringLiteral("West.Coast")};
    EXPECT_EQ(listSeaAreas(tmp.root()), want);
    // The listed name opens its own portfolio, not "West.xrf".
    EXPECT_EQ(portfolioPath(tmp.root(), want[2]), charts + QStringLiteral("/West.Coast.xrf"));
}

// A position on an edge is not covered, so both comparisons on each axis are strict. The list
// built from a portfolio starts with an empty placeholder, and real charts follow from index 1 in
// rising chartScale.
TEST(CoveringCharts, StrictBoxesAndScaleOrder)
{
    const PortfolioChart box = chart(QStringLiteral("1"), QStringLiteral("Box"), 1, 50, 0, 51, 1);
    struct Case {
        float lat, lon;
        bool covers;
    };
    // Near 51 neighbouring floats are about 0.000004 apart, so 50.99999f is still distinct from 51
    // and counts as inside, while 51.0f itself does not.
    const Case cases[] = {{50.5f, 0.5f, true},  {51.0f, 0.5f, false}, {50.99999f, 0.5f, true}, {50.0f, 0.5f, false},
                          {50.5f, 0.0f, false}, {50.5f, 1.0f, false}, {50.5f, 0.99999f, true}};
    for (const Case& k : cases)
        EXPECT_EQ(chartCovers(box, k.lat, k.lon), k.covers) << k.lat << " " << k.lon;

    const std::vector<PortfolioChart> portfolio = {chart(QStringLiteral("A"), QStringLiteral("A"), 25000),
                                                   chart(QStringLiteral("B"), QStringLiteral("B"), 10000),
                                                   chart(QStringLiteral("C"), QStringLiteral("C"), 5000, 60, 0, 61, 1)};
    // A and B have the default box around 51, 1. C starts at latitude 60 and is left out, giving
    // the placeholder, B at 10000 and A at 25000.
    const auto list = coveringChartsOf(portfolio, 51, 1);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].isEmpty());
    EXPECT_EQ(list[1].number(), QStringLiteral("B"));
    EXPECT_EQ(list[2].number(), QStringLiteral("A"));
}

TEST(CoveringCharts, SortOrderOfEqualAndZeroScales)
{
    // Takes the list by value because the sort works in place, then shows the order as one string
    // with "_" for an empty entry.
    auto namesAfterSort = [](std::vector<PortfolioChart> list) {
        sortCoveringCharts(list);
        QString s;
        for (const auto& c : list)
            s += c.isEmpty() ? QStringLiteral("_") : c.number();
        return s;
    };
    auto withPlaceholder = [](std::initializer_list<std::pair<const char*, float>> items) {
        // One default-constructed chart at index 0 is the placeholder the sort must leave in
        // front.
        std::vector<PortfolioChart> list(1);
        for (const auto& [n, s] : items)
            list.push_back(chart(QString::fromLatin1(n), QString::fromLatin1(n), s));
        return list;
    };
    struct Case {
        std::vector<PortfolioChart> list;
        const char* order;
    };
    // The order of equal scales is fixed too: A, B becomes B, A, but A, B, C becomes B, C, A. That
    // is neither input order nor its reverse, so std::stable_sort, which would give A, B, C, fails
    // here. A chart of scale 0 must not move ahead of the placeholder.
    const Case cases[] = {
        {withPlaceholder({{"A", 5000}, {"B", 5000}}), "_BA"},
        {withPlaceholder({{"A", 5000}, {"B", 5000}, {"C", 5000}}), "_BCA"},
        {withPlaceholder({{"A", 50000}, {"B", 20000}, {"C", 75000}, {"D", 10000}}), "_DBAC"},
        {withPlaceholder({{"Z", 0}}), "_Z"},
        {withPlaceholder({}), "_"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(namesAfterSort(k.list), QString::fromLatin1(k.order)) << k.order;
    // The global pattern.
    CoveringCharts.assign(1, PortfolioChart());
    // The return value tells whether the chart was added. Latitude 55 lies outside B's 50 to 52,
    // so the list ends as placeholder, A and C, and sorting brings C, at 10000, to index 1.
    EXPECT_TRUE(AddChartIfCovers(51, 1, chart(QStringLiteral("A"), QStringLiteral("A"), 25000)));
    EXPECT_FALSE(AddChartIfCovers(55, 1, chart(QStringLiteral("B"), QStringLiteral("B"), 10000)));
    EXPECT_TRUE(AddChartIfCovers(51, 1, chart(QStringLiteral("C"), QStringLiteral("C"), 10000)));
    SortCoveringCharts();
    ASSERT_EQ(CoveringCharts.size(), 3u);
    EXPECT_EQ(CoveringCharts[1].number(), QStringLiteral("C"));
}

// Calibration records are numbered from 1, unlike the zero-based index of writePortfolioRecord.
// The reserved bytes are carried through as well, otherwise the rewritten file would differ from
// its source.
TEST(CalibrationFile, ReadsRecordsAndWritesThemBack)
{
    test::TempFolders tmp;
    const QString src = fixture(QStringLiteral("calibration_two.cht"));
    EXPECT_EQ(calibrationRecordCount(src), 2);
    auto r1 = readCalibration(src, 1);
    auto r2 = readCalibration(src, 2);
    // Both optionals must hold a value before they are dereferenced below, so this has to be an
    // ASSERT that ends the test.
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r1->upperLat, 51.45f);
    EXPECT_EQ(r1->lowerPixels, 1500.0f);
    EXPECT_EQ(r1->rightLon, 2.4f);
    EXPECT_EQ(r1->chartScale, 150000.0f);
    EXPECT_EQ(r1->issueDate, 12.2015f);
    EXPECT_EQ(r1->width, 1900.0f);
    EXPECT_EQ(r1->reserved, QByteArray("ABCDEFGH"));
    EXPECT_EQ(r2->upperPixels, 10.0f);
    const QString out = tmp.root() + QStringLiteral("/c.cht");
    ASSERT_TRUE(writeCalibrationFile(out, {*r1, *r2}));
    EXPECT_EQ(test::readFile(out), test::readFile(src));
    // A record past the end is none (zeros would be a chart of no span), and says which.
    // A missing or empty file: failure, never created.
    QString error;
    EXPECT_FALSE(readCalibration(src, 3, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("has no record 3"))) << error.toStdString();
    EXPECT_FALSE(readCalibration(tmp.root() + QStringLiteral("/none.cht"), 1, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(tmp.root() + QStringLiteral("/none.cht")));
    test::writeFile(tmp.root() + QStringLiteral("/empty.cht"), "");
    EXPECT_FALSE(readCalibration(tmp.root() + QStringLiteral("/empty.cht"), 1));
}

TEST(CalibrationFile, ReadChartSettingsSetsTransformOrChangesNothing)
{
    test::TempFolders tmp;
    const QString chart1 = tmp.root() + QStringLiteral("/1000");
    QFile::copy(fixture(QStringLiteral("calibration_two.cht")), chart1 + QStringLiteral(".cht"));
    // The history is program-wide, and the exact comparison below would see entries from earlier
    // reads without this reset.
    ResetChartHistory();
    MessageCatcher catcher;
    // The caller passes the path without ".cht" and may leave blanks around it. The history keeps
    // the trimmed path, after the empty entry at its start.
    ASSERT_TRUE(ReadChartSettingsFrom(QStringLiteral("  ") + chart1 + QStringLiteral(" ")));
    EXPECT_EQ(ChartHistory, (std::vector<QString>{QString(), chart1}));
    EXPECT_EQ(ChartUpperLat, 51.45f);
    EXPECT_EQ(ChartLowerPixelY, 1500.0f);
    EXPECT_EQ(ChartScale, 150000.0f);
    EXPECT_EQ(ChartIssueDate, 12.2015f);
    EXPECT_EQ(CurrentCalibration.width, 1900.0f);
    // The longitudes 0.6 to 2.4 span 1.8 degrees over 1900 columns, about 0.000947 degrees a
    // pixel. A tolerance is used because the inputs are singles and their difference is not
    // exactly 1.8.
    EXPECT_NEAR(ChartDegLonPerPixel, 1.8 / 1900, 1e-9);
    const ChartTransform before = CurrentChartTransform;

    // Missing file, then a calibration whose two columns coincide: a message, nothing changes.
    ChartCalibration flat = *readCalibration(chart1 + QStringLiteral(".cht"));
    // With equal columns the degrees per pixel would be 1.8 divided by zero, so the record must be
    // refused before the transform is touched.
    flat.rightPixels = flat.leftPixels;
    writeCalibrationFile(tmp.root() + QStringLiteral("/flat.cht"), {flat});
    for (const QString& bad : {tmp.root() + QStringLiteral("/none"), tmp.root() + QStringLiteral("/flat")}) {
        // Cleared on each pass so that the count of one below belongs to this failure alone.
        catcher.messages.clear();
        EXPECT_FALSE(ReadChartSettingsFrom(bad));
        ASSERT_EQ(catcher.messages.size(), 1);
        EXPECT_TRUE(catcher.messages[0].startsWith(QStringLiteral(" ReadChartSettings "))) << catcher.messages[0].toStdString();
        EXPECT_EQ(ChartHistory.size(), 2u);
        EXPECT_EQ(CurrentChartTransform.ChartLeftLon, before.ChartLeftLon);
        EXPECT_EQ(CurrentChartTransform.ChartRightPixelX, before.ChartRightPixelX);
        EXPECT_EQ(ChartScale, 150000.0f);
    }
}

// The output must be the same bytes whatever the default locale, since a German or French decimal
// comma would collide with the field separator.
TEST(ChartList, CsvQuotesAndUsesPointDecimalsInEveryLocale)
{
    ChartListLine a;
    a.id = 1;
    a.chartName = QStringLiteral("Dover Strait, Western Part");
    a.chartNumber = QStringLiteral("1000");
    a.area = QStringLiteral("Sample Chart");
    a.calibrated = true;
    a.chartScale = 75000;
    a.issueDate = 12.2015f;
    a.upperLat = 51.45f;
    a.upperPixels = 0;
    a.lowerLat = 50.55f;
    a.lowerPixels = 1500;
    a.leftLon = 0.6f;
    a.leftPixels = 0;
    a.rightLon = 2.4f;
    a.rightPixels = 1900;
    ChartListLine b;
    b.id = 2;
    // Holds both characters that force quoting in CSV, the comma and the double quote. The figures
    // of this line stay at their defaults, so the row of an uncalibrated chart is covered too.
    b.chartName = QStringLiteral("Dover \"Harbour\", inner, outer");
    b.chartNumber = QStringLiteral("1000-2");
    b.area = QStringLiteral("Sample Chart");
    const QByteArray expected = test::readFile(fixture(QStringLiteral("chart_list.csv")));
    ASSERT_FALSE(expected.isEmpty());
    for (const char* locale : {"en_GB", "de_DE", "fr_FR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        EXPECT_EQ(chartListCsv({a, b}), expected) << locale;
    }
    // The default locale belongs to the whole process, so the loop's last value, fr_FR, would
    // otherwise carry over into later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(chartListPath(QStringLiteral("/app"), QStringLiteral("Sample Chart")),
              QStringLiteral("/app/CSV Output/Sample Chart.csv"));
}

// Feeds the same bytes to both readers and accepts either outcome, provided the state afterwards
// is consistent.
TEST(GarbledFiles, AreReadWithoutHarmAndUnusableCalibrationsRefused)
{
    test::TempFolders tmp;
    MessageCatcher catcher;
    // Byte patterns that make NaN, infinite and huge floats, and names with path separators.
    const QByteArray patterns[] = {QByteArray(102 * 3, '\xff'), QByteArray(102 * 2 + 7, '\x7f'),
                                   QByteArray("../../etc/passwd").leftJustified(102, '/'), QByteArray(64 * 2, '\x80')};
    int n = 0;
    for (const QByteArray& bytes : patterns) {
        const QString base = tmp.root() + QStringLiteral("/g") + QString::number(n++);
        test::writeFile(base + QStringLiteral(".xrf"), bytes);
        test::writeFile(base + QStringLiteral(".cht"), bytes);
        const PortfolioRead r = readPortfolioFile(base + QStringLiteral(".xrf"));
        for (const PortfolioChart& c : r.charts)
            EXPECT_TRUE(chartPathFor(tmp.root(), c.number()).isEmpty() || !c.number().contains(QLatin1Char('/')));
        auto list = coveringChartsOf(r.charts, 51, 1);
        // The placeholder is present even when no chart covers the position, so the list is never
        // empty.
        EXPECT_GE(list.size(), 1u);
        const ChartTransform before = CurrentChartTransform;
        const bool read = ReadChartSettingsFrom(base);
        if (!read) {
            // A refused read must leave the transform as it was. This also fails if a NaN got in,
            // because NaN does not compare equal even to itself.
            EXPECT_EQ(CurrentChartTransform.ChartLeftLon, before.ChartLeftLon);
        } else {
            EXPECT_TRUE(ChartTransform::isUsable(CurrentCalibration));
        }
    }
}

// A calibration record whose bounds are the wrong way round or of no span cannot be a chart:
// the reader refuses it, naming the file, the record and the bound out of place; the sound
// record beside it still reads.
TEST(CalibrationFile, BoundsOutOfOrderAreRefusedNamingTheRecord)
{
    const QByteArray file = test::readFile(fixture(QStringLiteral("calibration_two.cht")));
    // parseCalibration works on bytes in memory; the name serves the error text, so it need not
    // match the fixture the bytes came from.
    const ChartCalibration good = *parseCalibration(file, QStringLiteral("9999-1.cht"), 1);
    struct Case {
        float ChartCalibration::*field;
        float value;
        const char* fault;
    };
    // Each case spoils one bound of a sound record, first past its opposite and then equal to it,
    // since a zero span is refused too. The figures appear in short form: 51.45f is really about
    // 51.4500008 but must be printed as 51.45.
    const Case cases[] = {
        {&ChartCalibration::rightPixels, -0.25f, "the right column (-0.25) must be right of the left column (0)"},
        {&ChartCalibration::rightPixels, 0.0f, "the right column (0) must be right of the left column (0)"},
        {&ChartCalibration::lowerPixels, -1.0f, "the lower row (-1) must be below the upper row (0)"},
        {&ChartCalibration::lowerPixels, 0.0f, "the lower row (0) must be below the upper row (0)"},
        {&ChartCalibration::lowerLat, 51.5f, "the lower latitude (51.5) must be south of the upper latitude (51.45)"},
        {&ChartCalibration::lowerLat, 51.45f, "the lower latitude (51.45) must be south of the upper latitude (51.45)"},
        {&ChartCalibration::rightLon, 0.5f, "the right longitude (0.5) must be east of the left longitude (0.6)"},
        {&ChartCalibration::rightLon, 0.6f, "the right longitude (0.6) must be east of the left longitude (0.6)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fault);
        ChartCalibration bad = good;
        bad.*k.field = k.value;
        // The sound record comes first, so the fault must be reported as record 2 while record 1
        // of the same bytes still parses.
        const QByteArray bytes = good.pack() + bad.pack();
        QString error;
        EXPECT_FALSE(parseCalibration(bytes, QStringLiteral("9999-1.cht"), 2, &error));
        EXPECT_EQ(error.toStdString(),
                  QStringLiteral("Record 2 of the calibration file 9999-1.cht cannot be used: %1.").arg(k.fault).toStdString());
        EXPECT_TRUE(parseCalibration(bytes, QStringLiteral("9999-1.cht"), 1));
        EXPECT_FALSE(calibrationFaults(bad).isEmpty());
    }
}
