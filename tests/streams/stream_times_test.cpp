// Day stream texts: event lines, slot rows, the graph's scale and readout, the export text.
#include "streams/stream_times.h"
#include "support/test_support.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <vector>

namespace corvane {
namespace {

DayStreamRows rowsFrom(const std::vector<float>& rates, int firstRow = 1)
{
    DayStreamRows rows{};
    for (size_t k = 0; k < rates.size(); ++k)
        rows[firstRow + k].Rate = rates[k];
    return rows;
}

// The day used by the golden export: a saw of rates and turning directions, with the
// line of the worked example (06:30, 1.25 kn towards 047) at row 40.
DayStreamRows goldenDay()
{
    DayStreamRows rows{};
    for (int i = 1; i <= 144; ++i) {
        rows[i].Rate = (i % 37) * 0.05f;
        rows[i].Dir = static_cast<float>((i * 7) % 360);
    }
    rows[40].Rate = 1.25f;
    rows[40].Dir = 47.0f;
    return rows;
}

TEST(DayStreamLines, ExtremesGiveTheTimeAndRateOfTheTurnItself)
{
    // Rows 10..14: 0.8 0.5 0.2 0.4 0.9 -> slack at row 12 (01:50), 0.2 kn.
    DayStreamRows rows = rowsFrom({0.8f, 0.5f, 0.2f, 0.4f, 0.9f, 0.9f, 0.9f}, 10);
    for (int i = 17; i <= 144; ++i)
        rows[i].Rate = 0.9f;
    EXPECT_EQ(slackWaterLines(rows, false), QStringList{QStringLiteral("01:50      0.2kn.")});
    EXPECT_EQ(slackWaterLines(rows, true), QStringList{QStringLiteral("01:50      0.2kn.")});
}

TEST(DayStreamLines, FlatTopCountsInTheDayListOnly)
{
    // 0.2 0.4 0.6 0.6 0.4 from row 1: the day's list finds the top at row 3 (00:20), the
    // monthly report (strict) finds none.
    DayStreamRows rows = rowsFrom({0.2f, 0.4f, 0.6f, 0.6f, 0.4f});
    EXPECT_EQ(maxFloodLines(rows, false), QStringList{QStringLiteral("00:20      0.6kn.")});
    EXPECT_TRUE(maxFloodLines(rows, true).isEmpty());
    // Rows after 5 are 0: 0.4 -> 0 -> 0 is a flat bottom, found only without the strict test.
    EXPECT_EQ(slackWaterLines(rows, false).size(), 1);
    EXPECT_TRUE(slackWaterLines(rows, true).isEmpty());
}

TEST(DayStreamLines, ThresholdCrossings)
{
    struct Case {
        std::vector<float> rates;
        double threshold;
        QString text;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // rows 0.5, 0.6 with threshold 0.6: one "Above" at the time of the 0.6 row (row 2).
        {{0.5f, 0.6f}, 0.6, QStringLiteral("0.6"), {QStringLiteral("Above  0.6kn at 00:10"), QStringLiteral("Below   0.6kn at 00:20")}},
        // 0.6, 0.6 then falling to 0: no rise; the fall counts (0.6 as a 32-bit rate lies just
        // above 0.6 as the 64-bit threshold of the day's list).
        {{0.6f, 0.6f}, 0.6, QStringLiteral("0.6"), {QStringLiteral("Below   0.6kn at 00:20")}},
        // The threshold is shown as typed; with 0 only the fall back to 0 crosses it.
        {{0.0f, 0.3f, 0.0f}, 0.0, QStringLiteral("0"), {QStringLiteral("Below   0kn at 00:20")}},
        // Never reaching it.
        {{0.1f, 0.2f}, 1.5, QStringLiteral("1.5"), {}},
    };
    for (const Case& c : cases) {
        DayStreamRows rows = rowsFrom(c.rates);
        EXPECT_EQ(thresholdLines(rows, c.threshold, c.text), c.expected) << c.text.toStdString();
    }
}

TEST(DayStreamLines, SlotRows)
{
    EXPECT_EQ(diamondSlotRow(5, 7.0f, 1.2f, 0.0f, true), QStringLiteral("\t-2\t007\t  1.2\t  0.0"));
    EXPECT_EQ(diamondSlotRow(7, 180.0f, 2.25f, 0.75f, false), QStringLiteral("+0\t180\t  2.3\t  0.8"));
    EXPECT_EQ(diamondSlotRow(13, 359.6f, 0.0f, 0.0f, false), QStringLiteral("+6\t360\t  0.0\t  0.0"));
    EXPECT_EQ(slotLabel(1), QStringLiteral("-6"));
}

TEST(StreamRateGraphScale, TopRate)
{
    const std::vector<std::pair<float, int>> cases = {{2.5f, 3}, {3.5f, 5}, {2.6f, 4}, {2.4f, 3}, {0.0f, 1}};
    for (auto [top, expected] : cases) {
        DayStreamRows rows{};
        rows[77].Rate = top;
        EXPECT_EQ(graphTopRate(rows), expected) << top;
    }
}

TEST(StreamRateGraphScale, TimeTextAndRowUnderThePointer)
{
    const std::vector<std::tuple<double, QString, int>> cases = {
        {0.0, QStringLiteral("00:00"), 1},     {5.99, QStringLiteral("01:00"), 7},
        {39.0, QStringLiteral("06:30"), 40},   {143.5, QStringLiteral("23:55"), 144},
        {144.0, QStringLiteral("24:00"), 144}, {0.49, QStringLiteral("00:05"), 1},
    };
    for (const auto& [x, text, row] : cases) {
        EXPECT_EQ(graphTimeText(x), text) << x;
        EXPECT_EQ(graphRowAt(x), row) << x;
    }
    const DayStreamRows rows = goldenDay();
    EXPECT_EQ(streamRateReadout(rows, 39.0), QStringLiteral("Time: 06:30     Rate: 1.3Kn.    Dir: 047 \u00B0T"));
}

TEST(StreamRateExport, MatchesGoldenFile)
{
    const QByteArray text = streamRateCsv(goldenDay(), QStringLiteral("11 Dec 2026 (Friday)"), 50.5, -1.25);
    const QByteArray golden = test::readFile(test::testDataFolder() + QStringLiteral("/streams/stream_rate.csv"));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(text, golden);
    // The worked example line and the degree sign as one byte.
    EXPECT_TRUE(text.contains("\r\n06:30,1.250,047,,6.500,0.643\r\n"));
    EXPECT_TRUE(text.startsWith("Time,Rate kn.,Dir.\xB0T,,"));
}

TEST(StreamRateExport, DecimalPointWhateverTheLocale)
{
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray text = streamRateCsv(goldenDay(), QStringLiteral("11 Dez 2026 (Freitag)"), 50.5, -1.25);
    QLocale::setDefault(old);
    EXPECT_TRUE(text.contains(",50.500000,-1.250000\r\n"));
    EXPECT_TRUE(text.contains("\r\n06:30,1.250,047,,6.500,0.643\r\n"));
    EXPECT_EQ(text.count("\r\n"), 145);
}

TEST(DayWithoutStream, NoRowIsShownAsSlackWater)
{
    // Rows 10..14 hold a slack and a flood; every other row has no stream (zeros marked so).
    DayStreamRows rows{};
    for (int i = 1; i <= 144; ++i)
        rows[i].Known = false;
    EXPECT_FALSE(dayStreamKnown(rows));
    EXPECT_EQ(graphTopRate(rows), 1);
    EXPECT_TRUE(slackWaterLines(rows, false).isEmpty());
    EXPECT_TRUE(thresholdLines(rows, 0.0, QStringLiteral("0")).isEmpty());
    EXPECT_EQ(streamRateReadout(rows, 39.0), QStringLiteral("Time: 06:30     Rate: n/a    Dir: n/a"));

    const float rates[] = {0.8f, 0.5f, 0.2f, 0.4f, 0.9f};
    for (int k = 0; k < 5; ++k)
        rows[10 + k] = DayStreamRow{rates[k], 45.0f, 1, true};
    EXPECT_TRUE(dayStreamKnown(rows));
    EXPECT_EQ(graphTopRate(rows), 2);
    // The known rows give their slack and flood; their unknown neighbours give none of the
    // turns a zero would make (0 -> 0.8 would be a slack at row 9, 0.9 -> 0 a flood at row 14).
    EXPECT_EQ(slackWaterLines(rows, false), QStringList{QStringLiteral("01:50      0.2kn.")});
    EXPECT_TRUE(maxFloodLines(rows, false).isEmpty());
    EXPECT_EQ(thresholdLines(rows, 0.6, QStringLiteral("0.6")),
              (QStringList{QStringLiteral("Below   0.6kn at 01:40"), QStringLiteral("Above  0.6kn at 02:10")}));

    // The export keeps the row's times and leaves its rate and direction empty.
    const QByteArray text = streamRateCsv(rows, QStringLiteral("11 Dec 2026 (Friday)"), 50.5, -1.25);
    EXPECT_TRUE(text.contains("\r\n00:00,,,,0.000,\r\n"));
    EXPECT_TRUE(text.contains("\r\n01:30,0.800,045,,1.500,0.412\r\n"));
    EXPECT_EQ(text.count("\r\n"), 145);
}

TEST(StreamRateGraphScale, TimeLabelsStandAtTheirHours)
{
    const std::vector<GraphTimeLabel> labels = graphTimeLabels();
    ASSERT_EQ(labels.size(), 8u);
    for (const GraphTimeLabel& l : labels)
        EXPECT_EQ(graphTimeText(l.x), l.text) << l.x; // the label reads the time of its own line
    EXPECT_EQ(labels.front().text, QStringLiteral("00:00"));
    EXPECT_EQ(labels.front().x, 0.0);
    EXPECT_EQ(labels.back().text, QStringLiteral("21:00"));
}

TEST(PrintedCalendar, DayLinesFindTheirWeekColumnAndRow)
{
    int16_t printColumn = 0, column = 0;
    float position = 0;
    struct Step {
        QString line;
        int column;
        float rows; // position in text lines
    };
    // A month starting on a Sunday: column 1 row 77, then Monday in column 2 at row 11.
    const std::vector<Step> steps = {
        {QStringLiteral("1 Mar 2026 (Sun)"), 1, 77},
        {QStringLiteral("2 Mar 2026 (Mon)"), 2, 11},
        {QStringLiteral("Above  0.6kn at 06:10"), 2, 11}, // no weekday: position kept
        {QStringLiteral("3 Mar 2026 (Tuesday)"), 2, 22},
    };
    for (const Step& s : steps) {
        decodeDayPrintPos(100, 10000, s.line, printColumn, column, position);
        EXPECT_EQ(column, s.column) << s.line.toStdString();
        EXPECT_FLOAT_EQ(position, s.rows / 100.0f) << s.line.toStdString();
    }
}

TEST(PrintedCalendar, DayLinesInTheUsersLanguageFindTheirColumnToo)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    int16_t printColumn = 0, column = 0;
    float position = 0;
    // Sonntag, Montag, Mittwoch as the data window writes them: the first three letters.
    decodeDayPrintPos(100, 10000, QStringLiteral("1 Mar 2026 (Son)"), printColumn, column, position);
    EXPECT_EQ(column, 1);
    EXPECT_FLOAT_EQ(position, 77 / 100.0f);
    decodeDayPrintPos(100, 10000, QStringLiteral("2 Mar 2026 (Mon)"), printColumn, column, position);
    EXPECT_EQ(column, 2);
    EXPECT_FLOAT_EQ(position, 11 / 100.0f);
    decodeDayPrintPos(100, 10000, QStringLiteral("4 Mar 2026 (Mit)"), printColumn, column, position);
    EXPECT_EQ(column, 2);
    EXPECT_FLOAT_EQ(position, 33 / 100.0f);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

TEST(PrintedCalendar, DayOfAKnownWeekdayWhateverItsText)
{
    // Wednesday then Sunday then Monday: rows 33, 77, 11, the Monday in the next column;
    // a number outside 1..7 keeps what was there.
    int16_t printColumn = 0, column = 0;
    float position = 0;
    const std::vector<std::tuple<int, int, float>> steps = {{3, 1, 33}, {7, 1, 77}, {1, 2, 11}, {0, 2, 11}, {8, 2, 11}};
    for (const auto& [weekday, expectedColumn, rows] : steps) {
        dayPrintPos(100, 10000, weekday, printColumn, column, position);
        EXPECT_EQ(column, expectedColumn) << weekday;
        EXPECT_FLOAT_EQ(position, rows / 100.0f) << weekday;
    }
}

TEST(StandardPorts, RangesByExactName)
{
    struct Case {
        QString name;
        float spring, neap;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("DOVER"), 6.0f, 3.2f},
        {QStringLiteral("PLYMOUTH (DEVONPORT)"), 4.7f, 2.2f},
        {QStringLiteral("AVON"), 12.2f, 6.0f},
        {QStringLiteral("PLYMOUTH"), -1.0f, -1.0f}, // not in the table: left as given
        {QStringLiteral("dover"), -1.0f, -1.0f},    // exact case counts
    };
    for (const Case& c : cases) {
        float sp = -1.0f, np = -1.0f;
        StandardPortRanges(c.name, sp, np);
        EXPECT_EQ(sp, c.spring) << c.name.toStdString();
        EXPECT_EQ(np, c.neap) << c.name.toStdString();
    }
}

} // namespace
} // namespace corvane
