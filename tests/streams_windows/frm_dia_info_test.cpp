// The diamond data window over a small sea area: what it lists, its stream times, the graph
// it opens, the month's lists, printing, and editing the diamond's own record in the file.
#include "streams/windows/frm_dia_info.h"

#include "diamond_fixture.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "support/test_support.h"
#include "tides/high_low.h"
#include "window_test_support.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace corvane {
namespace {

// Record 1 is all zero, as "Save Tidal Diamonds" writes it: the area loader skips it, so the
// diamonds are elements 1 and 2 of Diamond but records 2 and 3 of the file.
std::vector<DiamondRecord> savedAreaRecords()
{
    // Positions in the returned vector count from zero while records count from one, so
    // savedAreaRecords()[1] is record 2 and element 1 of Diamond. The two diamonds share chart
    // 1234 and lie 0.2 degrees of latitude and 0.25 of longitude apart, so the mouse positions the
    // tests use are plainly nearer to one of them.
    return {DiamondRecord{}, test::sampleDiamond(1234, 12, 50.5f, -1.25f), test::sampleDiamond(1234, 13, 50.7f, -1.0f)};
}

// The window reaches the chart only through these overrides, which count or store what they are
// told so that a test can read it afterwards. The starting values differ from what the window
// sets: a mark with state 0 at latitude 1.0 can be told from the window's own state -1, and a
// tideTime of -1 shows that no time has been set yet.
struct Chart final : DiamondChart {
    MarkedPoint marked{0, 1.0f, 2.0f};
    int repaints = 0;
    int refPortSearches = 0;
    double tideTime = -1;
    DiamondWindowContext context(float lat, float lon, bool tools)
    {
        // Only the mouse position and the mode are filled in. The other fields keep their
        // defaults, and the chart's own state is not touched.
        DiamondWindowContext c;
        c.cursorLat = lat;
        c.cursorLon = lon;
        c.toolsMode = tools;
        return c;
    }
    MarkedPoint markedPoint() const override { return marked; }
    void setMarkedPoint(const MarkedPoint& m) override { marked = m; }
    void findRefPorts() override
    {
        // Besides being counted, the search really runs. The reference port tables are
        // program-wide, and the code that follows reads them.
        ++refPortSearches;
        FindRefPorts();
    }
    void repaintChart() override { ++repaints; }
    void setTideTime(double hours) override { tideTime = hours; }
};

// Googletest makes a new object for each test, so each one starts from a freshly written diamond
// file and freshly loaded tables. Members are destroyed in reverse order: the chart and the
// dialogs go first, and area then puts Config and the message handler back.
class DiamondDataWindow : public ::testing::Test {
protected:
    // The form variables outlive a window: the first opening takes its threshold from the
    // settings, a later one does not. Without this reset the expected "0.8" would depend on which
    // tests ran before.
    void SetUp() override { FrmDiaInfo::resetFormVariables(); }
    test::DiamondArea area{savedAreaRecords()};
    test::FakeDialogs dialogs;
    Chart chart;
};

TEST_F(DiamondDataWindow, ShowsTheDiamondNearestTheMouse)
{
    // The mouse is 0.01 degrees from the diamond at 50.7, -1.0 in both directions, but 0.19 and
    // 0.24 from the other. The nearest is therefore element 2, which is record 3 because the
    // loader skipped the all-zero record 1.
    FrmDiaInfo w(chart.context(50.69f, -1.01f, false), chart);
    EXPECT_EQ(w.currentIndex(), 2);
    EXPECT_EQ(w.currentRecord(), 3);
    // The lines are joined with a single line feed, one more is added at the end, and the whole is
    // turned into Latin-1. The stored text must keep exactly that form, or the comparison fails
    // even when the words agree.
    const QByteArray golden = test::readFile(test::testDataFolder() + QStringLiteral("/streams_windows/diamond_data_lines.txt"));
    EXPECT_EQ(w.dataLines().join(QLatin1Char('\n')).toLatin1() + '\n', golden);
    // The diamond is marked on the chart; the edit row is hidden outside tools mode.
    EXPECT_EQ(chart.marked.state, -1);
    EXPECT_FLOAT_EQ(chart.marked.lat, 50.7f);
    EXPECT_FALSE(w.editRowShown());
    // First opening of the run: the threshold from the settings, the up-down stepping from it
    // in tenths of a knot.
    EXPECT_EQ(w.rateBox()->text(), QStringLiteral("0.8"));
    // isHidden is asked rather than isVisible because this window is never shown, and a child of a
    // window that is not shown is not visible whatever its own setting. The button stays hidden
    // while the list still matches the threshold in the box.
    EXPECT_TRUE(w.recalculateButton()->isHidden());
    // The stepping counts whole tenths: 0.8 knots is 8, one step makes it 9, and the box shows
    // 0.9.
    w.rateUpDown()->stepUp();
    EXPECT_EQ(w.rateBox()->text(), QStringLiteral("0.9"));
    EXPECT_TRUE(w.rateText().contains(QRegularExpression(QStringLiteral("^Tidal Stream = [0-9.]+kn @[0-9]+\u00B0T$"))))
        << w.rateText().toStdString();
}

TEST_F(DiamondDataWindow, DayListHoldsTheStreamTimesAndTheReferencePortTide)
{
    FrmDiaInfo w(chart.context(50.5f, -1.25f, false), chart);
    const QStringList lines = w.tidesLines();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Tidal Streams"));
    EXPECT_EQ(lines[1], QStringLiteral(" "));
    EXPECT_EQ(lines[2], QStringLiteral("11 Dec 2026 (Friday)"));
    // The crossing lines are those of the day table the window filled for the working day.
    QStringList expected = thresholdLines(DayStreamTable, 0.8, QStringLiteral("0.8"));
    // The expected lines come from the same DayStreamTable the window filled, so this checks their
    // place and wording in the list, not the tidal arithmetic. An empty expectation would equal an
    // empty slice of the list and prove nothing, hence the stop here.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(lines.mid(3, expected.size()), expected);
    EXPECT_TRUE(lines.contains(QStringLiteral("Tidal Height Prediction")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Port Name DOVER")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Dep Slot HW ")));
    EXPECT_EQ(w.dataLines().first(), QStringLiteral("Reference Port DOVER"));

    // Slack water times: the option reloads the window with its own heading.
    QTest::mouseClick(w.optSlack(), Qt::LeftButton);
    EXPECT_EQ(w.tidesLines().first(), QStringLiteral("Tidal Streams Slack Water Times"));
    // The expected lines are worked out after the click, when the table holds what the reloaded
    // window used. They begin at index 3, after the heading, the blank line and the day line.
    EXPECT_EQ(w.tidesLines().mid(3, slackWaterLines(DayStreamTable, false).size()), slackWaterLines(DayStreamTable, false));
    QTest::mouseClick(w.optFlood(), Qt::LeftButton);
    EXPECT_EQ(w.tidesLines().first(), QStringLiteral("Tidal Streams Max Flood Times"));
}

TEST_F(DiamondDataWindow, ThresholdBoxAndEmptyThresholdQuestion)
{
    FrmDiaInfo w(chart.context(50.5f, -1.25f, false), chart);
    EXPECT_TRUE(w.recalculateButton()->isHidden());
    w.rateBox()->clear();
    // The keys go through the box's own key handling, which drops the x and leaves 1.5. The
    // changed threshold no longer fits the list, so the recalculate button appears.
    QTest::keyClicks(w.rateBox(), QStringLiteral("1x.5"));
    EXPECT_EQ(w.rateBox()->text(), QStringLiteral("1.5"));
    EXPECT_FALSE(w.recalculateButton()->isHidden());
    w.rateUpDown()->setValue(13);
    EXPECT_EQ(w.rateBox()->text(), QStringLiteral("1.3"));
    // Loading brings the list back in step with the box and hides the button. A single Backspace
    // afterwards is enough to bring it out again.
    w.LoadView();
    EXPECT_TRUE(w.recalculateButton()->isHidden());
    QTest::keyClick(w.rateBox(), Qt::Key_Backspace);
    EXPECT_FALSE(w.recalculateButton()->isHidden());

    w.rateBox()->clear();
    // With an empty box the window has no threshold and asks before it loads. A refusal leaves the
    // day list empty; agreeing, as in the second round below, puts "0" in the box and loads with
    // that.
    dialogs.answers = {false};
    QTest::mouseClick(w.recalculateButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(w.tidesLines().isEmpty());

    dialogs.answers = {true};
    w.LoadView();
    EXPECT_EQ(w.rateBox()->text(), QStringLiteral("0"));
    for (const QString& l : w.tidesLines()) {
        // Only the crossing lines name the threshold. The headings and the port's tide lines are
        // in the same list and are passed over.
        if (l.startsWith(QStringLiteral("Above")) || l.startsWith(QStringLiteral("Below"))) {
            EXPECT_TRUE(l.contains(QStringLiteral(" 0kn at "))) << l.toStdString();
        }
    }
}

TEST_F(DiamondDataWindow, ThresholdNeverReached)
{
    FrmDiaInfo w(chart.context(50.5f, -1.25f, false), chart);
    // The sample diamond's strongest spring rate is 2.0 knots, at slots 3 and 10, where the
    // strength works out as 6 / 3. A threshold of 9.9 is therefore far out of reach on each day of
    // the month.
    w.rateBox()->setText(QStringLiteral("9.9"));
    QTest::mouseClick(w.recalculateButton(), Qt::LeftButton);
    EXPECT_EQ(w.tidesLines()[3], QStringLiteral("Rate is always outside threshold"));
    QTest::mouseClick(w.monthlyButton(), Qt::LeftButton);
    // The month's report words this differently from the day's list, and says it once for each of
    // the 31 days of December.
    EXPECT_EQ(w.tidesLines().count(QStringLiteral("Rate is always below threshold")), 31);
}

TEST_F(DiamondDataWindow, MonthlyReportCoversTheWholeMonth)
{
    struct Case {
        int16_t day, year;
        int days;
        QString month;
    };
    // Day 32 is 1 February, so 2028 and 2027 set a leap year against a common one. Day 100 of 2026
    // is 10 April (31 + 28 + 31 = 90 days come before April), and all 30 days are still expected,
    // so the report must begin at the 1st and not at the working day.
    const std::vector<Case> cases = {{32, 2028, 29, QStringLiteral("Feb")}, {32, 2027, 28, QStringLiteral("Feb")}, {100, 2026, 30, QStringLiteral("Apr")}};
    for (const Case& c : cases) {
        // The fixture loaded its tables for 11 December 2026. The window is made after the date
        // has been moved and has to work from the new one.
        SetProgramDate(c.day, c.year, 12.0f);
        FrmDiaInfo w(chart.context(50.5f, -1.25f, false), chart);
        QTest::mouseClick(w.optSlack(), Qt::LeftButton);
        QTest::mouseClick(w.monthlyButton(), Qt::LeftButton);
        // The pattern wants a day number at the start followed by the month's name, so the lines
        // of times between the day lines are not counted.
        const QStringList days = w.tidesLines().filter(QRegularExpression(QStringLiteral("^\\d+ ") + c.month + QLatin1Char(' ')));
        EXPECT_EQ(days.size(), c.days) << c.year;
        EXPECT_TRUE(days.last().startsWith(QString::number(c.days) + QLatin1Char(' '))) << c.year;
    }
}

TEST_F(DiamondDataWindow, NumbersAndWeekdaysFollowTheLocale)
{
    struct Case {
        QLocale locale;
        QString slotRow, dayLine;
    };
    const std::vector<Case> cases = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("\t-2\t007\t  1.2\t  0.0"), QStringLiteral("11 Dec 2026 (Friday)")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("\t-2\t007\t  1.2\t  0.0"), QStringLiteral("11 Dec 2026 (Friday)")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("\t-2\t007\t  1,2\t  0,0"), QStringLiteral("11 Dec 2026 (Freitag)")},
    };
    // A default-made QLocale is a copy of the default then in force. That default belongs to the
    // whole process, so it is put back after the loop to keep later tests from running in German.
    const QLocale old;
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        FrmDiaInfo w(chart.context(50.5f, -1.25f, false), chart);
        EXPECT_EQ(w.dataLines()[10], c.slotRow) << c.locale.name().toStdString();
        EXPECT_EQ(w.tidesLines()[2], c.dayLine) << c.locale.name().toStdString();
    }
    QLocale::setDefault(old);
}

TEST_F(DiamondDataWindow, SecondOpeningStartsWithTheDesignThreshold)
{
    { FrmDiaInfo first(chart.context(50.5f, -1.25f, false), chart); }
    // The first window has already been closed at the end of its braces. Config still holds 0.8,
    // so the 0.6 here can only mean that the settings are read for the first opening alone.
    FrmDiaInfo second(chart.context(50.5f, -1.25f, false), chart);
    EXPECT_EQ(second.rateBox()->text(), QStringLiteral("0.6"));
}

TEST_F(DiamondDataWindow, DayLineOpensTheGraphOfThatDay)
{
    FrmDiaInfo w(chart.context(50.5f, -1.25f, false), chart);
    StreamRateGraphData shown;
    int opened = 0;
    // The graph hook is replaced so that no graph window opens. The data is copied out because the
    // reference is only sure to be good during the call.
    w.showGraph = [&](StreamRateGraphData& d) {
        ++opened;
        shown = d;
    };
    // Lines that are not day lines do nothing.
    for (int row = 0; row < w.tidesList()->count(); ++row)
        if (row != 2)
            w.TidesLineClicked(row);
    EXPECT_EQ(opened, 0);
    // Item rectangles of a Qt list are in viewport coordinates, and the viewport is what receives
    // the mouse, so the click goes there and not to the list itself.
    QTest::mouseClick(w.tidesList()->viewport(), Qt::LeftButton, {}, w.tidesList()->visualItemRect(w.tidesList()->item(2)).center());
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(shown.dayLine, QStringLiteral("11 Dec 2026 (Friday)"));
    EXPECT_EQ(DayStreamDayLine, shown.dayLine);
    EXPECT_EQ(shown.refPortName, QStringLiteral("DOVER"));
    // 50.5 degrees is written as degrees, minutes and seconds: 0.5 times 60 gives 30 minutes and
    // no seconds.
    EXPECT_EQ(shown.latText, QStringLiteral("50.30.00N"));
    EXPECT_TRUE(shown.showThreshold);
    EXPECT_EQ(shown.thresholdText, QStringLiteral("0.8"));
    // The table's rows count from 1 to 144, so element 0 is left out of the comparison.
    for (int i = 1; i <= 144; ++i)
        EXPECT_EQ(shown.rows[i].Rate, DayStreamTable[i].Rate);
    EXPECT_FLOAT_EQ(chart.marked.lat, 50.5f);
}

TEST_F(DiamondDataWindow, MonthlyReportListsEveryDayAndLeavesTheWindowUsable)
{
    FrmDiaInfo w(chart.context(50.5f, -1.25f, false), chart);
    QTest::mouseClick(w.monthlyButton(), Qt::LeftButton);
    const QStringList lines = w.tidesLines();
    EXPECT_EQ(lines[0], QStringLiteral("Tidal Stream Times"));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\d+ Dec 2026 \\(\\w+\\)$"))).size(), 31);
    EXPECT_EQ(lines[2], QStringLiteral("1 Dec 2026 (Tuesday)"));
    EXPECT_EQ(w.reportKind(), 2);
    EXPECT_TRUE(w.isEnabled());
    // The report shows a progress bar while it works. Afterwards the window must be enabled, the
    // bar hidden and the list back in place, or the user could not go on.
    EXPECT_TRUE(w.progressBar()->isHidden());
    EXPECT_FALSE(w.tidesList()->isHidden());
    // The last day filled is 31 December.
    StreamRateGraphData shown;
    w.showGraph = [&](StreamRateGraphData& d) { shown = d; };
    // The click cannot simply use the table as it stands, since that holds the last day of the
    // report. The window has to work out 5 December for the graph.
    w.TidesLineClicked(lines.indexOf(QStringLiteral("5 Dec 2026 (Saturday)")));
    EXPECT_EQ(shown.dayLine, QStringLiteral("5 Dec 2026 (Saturday)"));
}

TEST_F(DiamondDataWindow, MonthsTidesKeepTheSettingsAndFillTheMonthTable)
{
    SetProgramDate(305, 2026, 10.5f); // 1 November 2026, a Sunday; a 30-day month
    FrmDiaInfo w(chart.context(50.5f, -1.25f, false), chart);
    // A reference, not a copy, so that it shows the value the click further down puts into the
    // chart. It still reads -1 at this point, which is why a value of at least 0 proves that the
    // time was set.
    const double& tideTime = chart.tideTime;
    const int16_t homePort = Config.HomePortIndex;
    const QString portsFile = Config.PortsFileName;
    QTest::mouseClick(w.monthsTidesButton(), Qt::LeftButton);
    // The tide window's time is set to the clock's time of day, to the minute.
    EXPECT_GE(tideTime, 0.0);
    EXPECT_LT(tideTime, 24.0);
    // The time is in hours, so a time cut to the minute gives a whole number when multiplied by
    // 60, apart from rounding in the last digits.
    EXPECT_NEAR(tideTime * 60.0, std::round(tideTime * 60.0), 1e-9);
    EXPECT_EQ(Config.HomePortIndex, homePort);
    EXPECT_EQ(Config.PortsFileName, portsFile);
    const QStringList lines = w.tidesLines();
    EXPECT_EQ(lines[0], QStringLiteral("Monthly Tidal Height Times"));
    EXPECT_EQ(lines[1], QStringLiteral("  "));
    EXPECT_EQ(lines[2], QStringLiteral("1 Nov 2026 (Sun)"));
    EXPECT_TRUE(lines[3].contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d   \\d+\\.\\d\\d$")))) << lines[3].toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Days Range = ")).size(), 30);
    EXPECT_FALSE(MonthTable[30][1][1].isEmpty());
    // The first index is the day. The table is program-wide, so in a 30-day month day 31 has to be
    // empty and must not keep the texts of a longer month.
    EXPECT_TRUE(MonthTable[31][1][1].isEmpty());
    EXPECT_EQ(w.reportTitle(), QStringLiteral("Monthly Tidal Heights"));

    dialogs.pdfPath = area.folders.root() + QStringLiteral("/month.pdf");
    ASSERT_TRUE(w.PrintReport());
    const QString pdf = test::pdfText(dialogs.pdfPath);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Monthly Tidal Heights")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("1 Nov 2026 (Sun)")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("30 Nov 2026 (Mon)")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Times from midnight local time - WITHOUT SUMMER TIME CORRECTION")));
}

TEST_F(DiamondDataWindow, ClickedDayLinesAndPrintedCalendarFollowTheDaysNotTheirText)
{
    // Day lines in German ("1 Dez 2026 (Dienstag)"): the click still finds its day and the print
    // its weekday row.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    FrmDiaInfo w(chart.context(50.5f, -1.25f, false), chart);
    QTest::mouseClick(w.monthlyButton(), Qt::LeftButton);
    const QStringList lines = w.tidesLines();
    // The month is matched as any run of characters because its German short form comes from Qt's
    // locale data. The weekday is enough to show that the lines are German.
    const int row = lines.indexOf(QRegularExpression(QStringLiteral("^5 \\S+ 2026 \\(Samstag\\)$")));
    ASSERT_GT(row, 0) << lines.mid(0, 4).join(QLatin1Char('|')).toStdString();
    StreamRateGraphData shown;
    w.showGraph = [&](StreamRateGraphData& d) { shown = d; };
    w.TidesLineClicked(row);
    // lines was copied before the click, so the graph's day line is compared with the text the
    // user saw in the list.
    EXPECT_EQ(shown.dayLine, lines[row]);
    DayStreamRows fifth{};
    // 334 days come before 1 December in a common year, so 5 December is day 339. The rates go
    // into a separate table, which makes them independent of the DayStreamTable the window works
    // with.
    FillDayStreamTable(SelectedDiamond, 339, 2026, fifth); // 5 December
    for (int i = 1; i <= 144; ++i)
        EXPECT_EQ(shown.rows[i].Rate, fifth[i].Rate);
    dialogs.pdfPath = area.folders.root() + QStringLiteral("/month.pdf");
    EXPECT_TRUE(w.PrintReport());
    // The last line stays selected, as after reading the list through.
    EXPECT_EQ(w.tidesList()->currentRow(), w.tidesList()->count() - 1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The text was taken from the list while the locale was German, so changing the locale just
    // before does not alter it. The PDF must contain the German line.
    EXPECT_TRUE(test::pdfText(dialogs.pdfPath).contains(lines[row]));
}

TEST_F(DiamondDataWindow, PrintedDayReportNamesTheDiamond)
{
    FrmDiaInfo w(chart.context(50.5f, -1.25f, false), chart);
    dialogs.pdfPath = area.folders.root() + QStringLiteral("/day.pdf");
    QTest::mouseClick(w.printButton(), Qt::LeftButton);
    const QString pdf = test::pdfText(dialogs.pdfPath);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Daily Tides")));
    // Longitude -1.25 becomes 001.15.00W: the minus sign gives W, the quarter degree gives 15
    // minutes, and the degrees are padded to three digits. The reference is the chart number and
    // the diamond number, 1234 and 12.
    EXPECT_TRUE(pdf.contains(QStringLiteral("Position 50.30.00N, 001.15.00W, Diamond Reference: 1234:12")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("DOVER, Spring Range 6.0M, Neap Range 3.2M.")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("11 Dec 2026 (Friday)")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // A printer that cannot start: the exclamation box, and the window carries on.
    dialogs.pdfPath = area.folders.root() + QStringLiteral("/no such folder/day.pdf");
    // The folder in the path does not exist, so the PDF cannot be created. The failure has to come
    // back as false together with exactly one warning.
    EXPECT_FALSE(w.PrintReport());
    EXPECT_EQ(dialogs.warnings, QStringList{QStringLiteral("Corvane|printer error")});
}

TEST_F(DiamondDataWindow, CopyPutsEveryLineOnTheClipboard)
{
    FrmDiaInfo w(chart.context(50.5f, -1.25f, false), chart);
    QTest::mouseClick(w.copyButton(), Qt::LeftButton);
    // The last line also ends with a carriage return and line feed, so the copied text is not just
    // the lines joined together.
    EXPECT_EQ(dialogs.clipboard, w.tidesLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST_F(DiamondDataWindow, ClosingPutsTheWorkingStateBack)
{
    {
        FrmDiaInfo w(chart.context(50.5f, -1.25f, false), chart);
        QTest::mouseClick(w.monthlyButton(), Qt::LeftButton);
        // This load finds the window's own mark already on the chart. The state to restore must be
        // the one from before the first load, or closing would put the window's mark back instead
        // of the chart's.
        QTest::mouseClick(w.optSlack(), Qt::LeftButton); // a second load
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
    }
    EXPECT_EQ(chart.marked.state, 0);
    EXPECT_FLOAT_EQ(chart.marked.lat, 1.0f);
    // Two reports, the OK button and the end of the window's life all come before this, yet the
    // chart is asked for one search and one repaint only. The closing work must not run twice.
    EXPECT_EQ(chart.refPortSearches, 1);
    EXPECT_EQ(chart.repaints, 1);
    // Day 345 is 11 December (334 + 11), the fixture's date. The month's report worked through
    // other days, so this shows that the day was put back.
    EXPECT_EQ(RefTidesDayOfYear, 345);
    EXPECT_EQ(Config.HomePortIndex, 76);
}

// ---- Editing in tools mode ---------------------------------------------------------------

TEST_F(DiamondDataWindow, ChangeWritesTheDiamondsOwnRecord)
{
    FrmDiaInfo w(chart.context(50.7f, -1.0f, true), chart);
    ASSERT_TRUE(w.editRowShown());
    ASSERT_EQ(w.currentRecord(), 3);
    QListWidget* list = w.dataList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(12)).center());
    EXPECT_EQ(w.editLabel(0)->text(), QStringLiteral("HW  Dir"));
    EXPECT_EQ(w.text(0)->text(), QStringLiteral("45"));
    w.text(0)->setText(QStringLiteral("180"));
    w.text(1)->setText(QStringLiteral("1.5"));
    w.text(2)->setText(QStringLiteral("0.8"));
    QTest::mouseClick(w.changeButton(), Qt::LeftButton);

    // The file is read afresh, so the checks see what was really written and not the window's
    // copy. Record 3 is file[2] here, while the slots inside it still count from 1.
    const std::vector<DiamondRecord> file = readDiamondRecords(area.diamondPath);
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[2].Dir[7], 180.0f);
    EXPECT_EQ(file[2].SpRate[7], 1.5f);
    EXPECT_EQ(file[2].NpRate[7], 0.8f);
    EXPECT_TRUE(file[1].sameData(savedAreaRecords()[1])); // the other diamond is untouched
    EXPECT_TRUE(file[0].sameData(DiamondRecord{}));
    EXPECT_EQ(Diamond[2].Dir[7], 180.0f); // reloaded
}

TEST_F(DiamondDataWindow, ChangeWithTheBlankLinesFocusedWritesNothing)
{
    FrmDiaInfo w(chart.context(50.7f, -1.0f, true), chart);
    const QByteArray before = test::readFile(area.diamondPath);
    w.dataList()->setCurrentRow(4);
    w.text(0)->setText(QStringLiteral("99"));
    w.ChangeThisData();
    EXPECT_EQ(test::readFile(area.diamondPath), before);
}

TEST_F(DiamondDataWindow, ChangeRefusesAnOutOfRangePosition)
{
    FrmDiaInfo w(chart.context(50.7f, -1.0f, true), chart);
    ASSERT_EQ(w.currentRecord(), 3);
    const QByteArray before = test::readFile(area.diamondPath);
    struct Case {
        QString lat, lon, refusal;
    };
    // Each case breaks one limit. 50.60.00N could be read as 51 degrees, but it is refused and not
    // carried over. The last case has a good latitude, so the refusal has to name the longitude.
    const std::vector<Case> cases = {
        {QStringLiteral("50.60.00N"), QStringLiteral("001.00.00W"),
         QStringLiteral("Latitude \"50.60.00N\": the minutes must be below 60")},
        {QStringLiteral("91.00.00N"), QStringLiteral("001.00.00W"),
         QStringLiteral("Latitude \"91.00.00N\": the degrees must be from 0 to 90")},
        {QStringLiteral("50.42.00N"), QStringLiteral("181.00.00E"),
         QStringLiteral("Longitude \"181.00.00E\": the degrees must be from 0 to 180")},
    };
    QListWidget* list = w.dataList();
    for (const Case& c : cases) {
        dialogs.messages.clear();
        // Clicking the line again for each case loads the diamond's own position into the boxes,
        // so nothing typed for the case before is left over.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
        ASSERT_EQ(w.editLabel(0)->text(), QStringLiteral("Latitude"));
        w.text(0)->clear();
        QTest::keyClicks(w.text(0), c.lat);
        w.text(1)->clear();
        QTest::keyClicks(w.text(1), c.lon);
        QTest::mouseClick(w.changeButton(), Qt::LeftButton);
        EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Corvane|Error in operation\r\n") + c.refusal})
            << c.lat.toStdString() << ' ' << c.lon.toStdString();
        EXPECT_EQ(test::readFile(area.diamondPath), before) << c.lat.toStdString() << ' ' << c.lon.toStdString();
    }
    // The loaded table is checked as well as the file: a refused change must reach neither of
    // them.
    EXPECT_EQ(Diamond[2].Lat, 50.7f);
}

TEST_F(DiamondDataWindow, DeleteRemovesTheDiamondsOwnRecord)
{
    // The chart's arrow of the first diamond last read 7.7 knots: the window works its own
    // figure out at the working time, whatever the arrows' table holds.
    StreamResults[1].Rate = 7.7f;
    FrmDiaInfo w(chart.context(50.5f, -1.25f, true), chart);
    ASSERT_EQ(w.currentRecord(), 2);
    EXPECT_TRUE(w.rateText().startsWith(QStringLiteral("Tidal Stream = "))) << w.rateText().toStdString();
    EXPECT_FALSE(w.rateText().startsWith(QStringLiteral("Tidal Stream = 7.7kn @"))) << w.rateText().toStdString();
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    const std::vector<DiamondRecord> file = readDiamondRecords(area.diamondPath);
    ASSERT_EQ(file.size(), 2u);
    EXPECT_TRUE(file[0].sameData(DiamondRecord{}));
    EXPECT_TRUE(file[1].sameData(savedAreaRecords()[2]));
    // Deleting must leave no temporary file beside the diamond file.
    EXPECT_FALSE(QFile::exists(area.folders.app() + QStringLiteral("/TS/~Temp.l25")));
    // Element 0 of Diamond holds no diamond, so a size of 2 means that one is left.
    ASSERT_EQ(Diamond.size(), 2u);
    // The reloaded window shows the diamond that remains, now record 2 and element 1, with its
    // own stream, not the chart's older entry 1 of the deleted diamond.
    EXPECT_EQ(w.currentRecord(), 2);
    EXPECT_EQ(w.currentIndex(), 1);
    EXPECT_FALSE(w.rateText().startsWith(QStringLiteral("Tidal Stream = 7.7kn"))) << w.rateText().toStdString();
}

TEST_F(DiamondDataWindow, SteppingReachesEveryRecordOfTheFile)
{
    StreamResults[1].Rate = 7.7f; // what the chart's arrow of the diamond shown first last held
    FrmDiaInfo w(chart.context(50.5f, -1.25f, true), chart);
    ASSERT_EQ(w.currentRecord(), 2);
    const QString firstRate = w.rateText();
    EXPECT_TRUE(firstRate.startsWith(QStringLiteral("Tidal Stream = "))) << firstRate.toStdString();
    EXPECT_FALSE(firstRate.startsWith(QStringLiteral("Tidal Stream = 7.7kn @"))) << firstRate.toStdString();
    QTest::mouseClick(w.downButton(), Qt::LeftButton);
    // In tools mode the buttons step through the records of the file, not the elements of Diamond,
    // so the all-zero record can be reached too. At either end a further click stays where it is.
    EXPECT_EQ(w.currentRecord(), 1);
    QTest::mouseClick(w.downButton(), Qt::LeftButton);
    EXPECT_EQ(w.currentRecord(), 1);
    // The numbers are padded to ten characters: "0-0" and seven blanks here, "999-190" and three
    // for a new entry.
    EXPECT_EQ(w.dataLines()[2], QStringLiteral("ID : 0-0       "));
    // The all-zero record is no diamond of the area: no stream (said so, not shown as 0 kn),
    // and not the last diamond's.
    EXPECT_EQ(w.rateText(), QStringLiteral("Tidal Stream not available: no tides for the reference port"));
    QTest::mouseClick(w.upButton(), Qt::LeftButton);
    EXPECT_EQ(w.rateText(), firstRate);
    QTest::mouseClick(w.upButton(), Qt::LeftButton);
    QTest::mouseClick(w.upButton(), Qt::LeftButton);
    EXPECT_EQ(w.currentRecord(), 3);
    const QByteArray golden = test::readFile(test::testDataFolder() + QStringLiteral("/streams_windows/diamond_details_lines.txt"));
    EXPECT_EQ(w.dataLines().join(QLatin1Char('\n')).toLatin1() + '\n', golden);
    // After stepping, the right-hand list begins with the reference port's own lines and not with
    // the heading of the stream times.
    EXPECT_EQ(w.tidesLines().first(), QStringLiteral("Port Name DOVER"));
}

TEST_F(DiamondDataWindow, AddEntryAppendsThePlaceholderRecord)
{
    FrmDiaInfo w(chart.context(50.5f, -1.25f, true), chart);
    const QString firstRate = w.rateText();
    ASSERT_TRUE(firstRate.startsWith(QStringLiteral("Tidal Stream = "))) << firstRate.toStdString();
    w.addEntryAction()->trigger();
    const std::vector<DiamondRecord> file = readDiamondRecords(area.diamondPath);
    ASSERT_EQ(file.size(), 4u);
    // The new record carries fixed values for the user to overwrite. Its latitude of 50.5 is both
    // the mouse's and that of the diamond shown.
    EXPECT_EQ(file[3].ChartNo, 999.0f);
    EXPECT_EQ(file[3].DiamondNo, 190.0f);
    EXPECT_EQ(file[3].RefPortNo, 9.0f);
    EXPECT_EQ(file[3].Sprange, 3.9f);
    EXPECT_EQ(file[3].Nprange, 1.9f);
    EXPECT_EQ(file[3].Lat, 50.5f);
    EXPECT_EQ(w.currentRecord(), 4);
    // The fixture's ports file holds port 1 only, so port 9 has no name and just its number is
    // shown.
    EXPECT_EQ(w.dataLines()[0], QStringLiteral("Ref Port \t (9)"));
    // The window does not load the table again itself; the table follows its file at the next
    // stream it gives, so the record added is a diamond as a fresh start reads it.
    EXPECT_EQ(Diamond.size(), 4u);
    // The rate is the stream of the record the list shows, not the first diamond's: the same as
    // stepping away and back to it shows.
    const QString added = w.rateText();
    EXPECT_NE(added, firstRate);
    QTest::mouseClick(w.downButton(), Qt::LeftButton);
    QTest::mouseClick(w.upButton(), Qt::LeftButton);
    ASSERT_EQ(w.currentRecord(), 4);
    EXPECT_EQ(w.rateText(), added);
}

TEST_F(DiamondDataWindow, EditBoxesTakeOnlyTheirKeys)
{
    FrmDiaInfo w(chart.context(50.5f, -1.25f, true), chart);
    struct Case {
        int box;
        QString typed, shown;
        int beeps; // one for each key refused
    };
    // Accepted letters appear as capitals, and each box has its own set: n is taken in box 0, w in
    // box 1 and e in box 2, where s is refused. "5?0!" loses two keys and so gives two beeps.
    const std::vector<Case> cases = {
        {0, QStringLiteral("50x.3n"), QStringLiteral("50.3N"), 1},
        {1, QStringLiteral("001.1w-"), QStringLiteral("001.1W"), 1},
        {2, QStringLiteral("e1s"), QStringLiteral("E1"), 1},
        {0, QStringLiteral("5?0!"), QStringLiteral("50"), 2},
    };
    int beeps = 0;
    const BeepHandler oldBeep = setBeepHandler([&beeps] { ++beeps; });
    for (const Case& c : cases) {
        beeps = 0;
        w.text(c.box)->clear();
        QTest::keyClicks(w.text(c.box), c.typed);
        EXPECT_EQ(w.text(c.box)->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(beeps, c.beeps) << c.typed.toStdString();
    }
    // The handler writes to a local variable, so it must be replaced before the test returns. A
    // later beep would otherwise write to a variable that no longer exists.
    setBeepHandler(oldBeep);
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// The sample sea area the default settings open, loaded as the main window's chain loads it.
TEST(DiamondDataWindowOnSampleArea, OpensOnTheSampleDiamondsWithTheirReferencePort)
{
    test::TempFolders folders(true);
    test::FakeDialogs dialogs;
    QStringList shown;
    const MessageHandler old = setMessageHandler([&](const QString& text, const QString&) { shown << text; });
    const ConfigRecord savedConfig = Config;
    // This test loads its tables itself instead of using DiamondArea, because it needs the default
    // settings and the data they point to. The calls below follow the same order as the fixture's
    // constructor.
    Config = defaultConfig(folders.app(), folders.documents());
    SetProgramDate(345, 2026, 10.5f);
    ResetStreamService();
    FindRefPorts();
    InitialiseTides(0, 0);
    FillPortTideSummaries(-1, ProgramHours);
    LoadDiamonds();
    ASSERT_GT(Diamond.size(), 1u);
    FrmDiaInfo::resetFormVariables();
    {
        Chart chart;
        DiamondWindowContext ctx;
        // The mouse is put exactly on the first loaded diamond, so none can be nearer. The record
        // number is then compared with the one the loader noted, as skipped records can make it
        // differ from the element.
        ctx.cursorLat = Diamond[1].Lat;
        ctx.cursorLon = Diamond[1].Lon;
        FrmDiaInfo w(ctx, chart);
        EXPECT_EQ(w.currentRecord(), Diamond[1].RecordNo);
        EXPECT_EQ(w.dataLines()[2], QStringLiteral("\tID : ") + diamondTableLabel(Diamond[1]));
        EXPECT_TRUE(w.dataLines()[0].startsWith(QStringLiteral("Reference Port "))) << w.dataLines()[0].toStdString();
        EXPECT_TRUE(w.tidesLines().contains(QStringLiteral("Tidal Height Prediction")));
        // A real day has both a flood and an ebb: the rate is not flat.
        float lo = 99, hi = -99;
        // The starting values lie far beyond real stream rates, so the first row replaces both.
        // The spread must be more than 0.1 knots.
        for (int i = 1; i <= 144; ++i) {
            lo = std::min(lo, DayStreamTable[i].Rate);
            hi = std::max(hi, DayStreamTable[i].Rate);
        }
        EXPECT_GT(hi - lo, 0.1f);
        QTest::mouseClick(w.monthlyButton(), Qt::LeftButton);
        EXPECT_EQ(w.tidesLines().filter(QRegularExpression(QStringLiteral("^\\d+ Dec 2026 \\("))).size(), 31);
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
    }
    // The handler has collected each message since before the tables were loaded, so this covers
    // the loading, the window and the month's report together.
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    Config = savedConfig;
    Diamond.assign(1, DiamondRecord{});
    RefPortNumbers.assign(1, 0);
    ResetStreamService();
    // The handler refers to the local list shown, so the old one goes back before that list is
    // destroyed.
    setMessageHandler(old);
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

TEST(DiamondDataWindowOnEmptyArea, OpensWithoutADiamondAndAddEntryStartsTheFile)
{
    test::DiamondArea area{{}};
    test::FakeDialogs dialogs;
    FrmDiaInfo::resetFormVariables();
    Chart chart;
    DiamondWindowContext ctx;
    ctx.toolsMode = true;
    FrmDiaInfo w(ctx, chart);
    // Index 0 stands for no diamond, since loaded diamonds begin at element 1.
    EXPECT_EQ(w.currentIndex(), 0);
    EXPECT_TRUE(w.dataLines().isEmpty());
    EXPECT_EQ(w.rateText(), QStringLiteral("Tidal Stream not available: no tidal diamonds in this area"));
    // Nothing to step to, change or delete.
    w.StepUp();
    // These are called directly, not through the buttons, so the methods themselves must cope with
    // having no current record and leave the file empty.
    w.ChangeThisData();
    w.DeleteEntry();
    EXPECT_EQ(readDiamondRecords(area.diamondPath).size(), 0u);
    w.AddEntry();
    const std::vector<DiamondRecord> file = readDiamondRecords(area.diamondPath);
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].ChartNo, 999.0f);
    EXPECT_EQ(w.currentRecord(), 1);
    EXPECT_EQ(w.dataLines()[2], QStringLiteral("ID : 999-190   "));
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// A diamond whose reference port is not in the reference ports file: no stream and no port
// tides can be worked out, and the window says so instead of showing slack water.
TEST(DiamondDataWindowWithoutTides, SaysTheStreamAndTidesAreNotAvailable)
{
    DiamondRecord orphan = test::sampleDiamond(1234, 12, 50.5f, -1.25f);
    // The record is not all zero, so the loader keeps it as element 1. Only port 1 is in the
    // fixture's ports file, so there are no tides to work from.
    orphan.RefPortNo = 9;
    test::DiamondArea area{{orphan}};
    test::FakeDialogs dialogs;
    FrmDiaInfo::resetFormVariables();
    Chart chart;
    DiamondWindowContext ctx;
    ctx.cursorLat = 50.5f;
    ctx.cursorLon = -1.25f;
    FrmDiaInfo w(ctx, chart);
    ASSERT_EQ(w.currentIndex(), 1);
    EXPECT_EQ(w.rateText(), QStringLiteral("Tidal Stream not available: no tides for the reference port"));
    // Both texts whole at the window's size: the day list needs no scrolling sideways, and the
    // heading's words all lie inside its label.
    w.show();
    // The final sizes are settled when a window is shown, so the measurements below wait until it
    // is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.tidesList()->horizontalScrollBar()->maximum(), 0);
    for (int i = 0; i < w.tidesList()->count(); ++i)
        EXPECT_LE(w.tidesList()->fontMetrics().horizontalAdvance(w.tidesList()->item(i)->text()),
                  w.tidesList()->viewport()->width()) << w.tidesList()->item(i)->text().toStdString();
    // The label is found by its text. If none carries the rate text the pointer stays null, and
    // the test stops before using it.
    QLabel* rate = nullptr;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text() == w.rateText())
            rate = l;
    ASSERT_NE(rate, nullptr);
    // The text is measured with word wrap inside the label's own area. Text that needs more lines
    // than fit gives a taller rectangle, which the height check catches.
    const QRect needed = rate->fontMetrics().boundingRect(rate->contentsRect(), Qt::TextWordWrap, rate->text());
    EXPECT_LE(needed.width(), rate->contentsRect().width());
    EXPECT_LE(needed.height(), rate->contentsRect().height());
    for (QRadioButton* option : {w.optAbove(), w.optSlack(), w.optFlood()}) {
        QTest::mouseClick(option, Qt::LeftButton);
        const QStringList lines = w.tidesLines();
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[2], QStringLiteral("11 Dec 2026 (Friday)"));
        EXPECT_EQ(lines.mid(3, 2), streamNotAvailableLines()) << option->text().toStdString();
        // No line may mention knots, for that would be a rate shown where none could be worked
        // out.
        EXPECT_TRUE(lines.filter(QStringLiteral("kn")).isEmpty()) << lines.join(QLatin1Char('|')).toStdString();
    }
    // A click on the day line opens no empty graph: it says the day has no stream.
    int graphs = 0;
    w.showGraph = [&](StreamRateGraphData&) { ++graphs; };
    dialogs.messages.clear();
    QTest::mouseClick(w.tidesList()->viewport(), Qt::LeftButton, {},
                      w.tidesList()->visualItemRect(w.tidesList()->item(2)).center());
    EXPECT_EQ(graphs, 0);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Corvane|") + streamNotAvailableText()
                                            + QStringLiteral("\r\n11 Dec 2026 (Friday)")});

    QTest::mouseClick(w.monthlyButton(), Qt::LeftButton);
    EXPECT_EQ(w.tidesLines().filter(streamNotAvailableLines().first()).size(), 31);
    EXPECT_EQ(w.tidesLines().filter(streamNotAvailableLines().last()).size(), 31);

    QTest::mouseClick(w.monthsTidesButton(), Qt::LeftButton);
    // No prediction: said under the heading, and no day is shown.
    const QStringList month = w.tidesLines();
    // Just the heading, the blank line and the reason remain. A fourth line would mean that a day
    // had been listed without a prediction.
    ASSERT_EQ(month.size(), 3) << month.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(month[0], QStringLiteral("Monthly Tidal Height Times"));
    EXPECT_TRUE(month[2].startsWith(QStringLiteral("Tides not available: Port 9 is not in "))) << month[2].toStdString();
    EXPECT_TRUE(MonthTable[1][1][1].isEmpty());
}

// The diamond's lines are columns at tab stops: at the window's own size, which fits a
// 1024 x 700 screen, every line (the "Np Rate" column last) fits the list without cutting.
TEST_F(DiamondDataWindow, EveryDiamondLineFitsTheListWhole)
{
    FrmDiaInfo w(chart.context(50.69f, -1.01f, false), chart);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_LE(w.width(), 1024);
    // The height is taken with the window's frame, as the title bar also has to fit on the screen.
    EXPECT_LE(w.frameGeometry().height(), 700);
    QListWidget* list = w.dataList();
    ASSERT_GT(list->count(), 6);
    ASSERT_TRUE(list->item(5)->text().endsWith(QStringLiteral("Np Rate")));
    const int room = list->viewport()->width();
    for (int row = 0; row < list->count(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        // The delegate's size hint is the width the line needs, and the viewport is the width it
        // has, without the list's frame or a vertical scroll bar. The next check adds the line's
        // left edge, so a line that is pushed sideways fails too.
        EXPECT_LE(list->sizeHintForIndex(index).width(), room) << list->item(row)->text().toStdString();
        EXPECT_LE(list->visualRect(index).left() + list->sizeHintForIndex(index).width(), room) << row;
    }
}

} // namespace
} // namespace corvane
