/*
 * Drives the date entry window with clicks and key presses and checks its boxes, its weekday
 * label, the messages and beeps, and the program clock. The DateEntryWindow fixture collects
 * messages, beeps and follow-up calls, and starts the clock in 2024 while the windows open on
 * later fixed days, so a clock that moved is easily seen. List clicks and typing change the boxes;
 * OK has the entry judged, sets the clock and then calls the follow-up. A refusal or Cancel must
 * leave both clock and follow-up alone.
 */
#include "foundation/locale_date.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "foundation/windows/frm_timdat.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

const QDate kToday(2026, 12, 12); // a Saturday
// The 40 seconds are there to be dropped: the time box is expected to open as 14:07.
const QTime kNow(14, 7, 40);

// Pins a locale, catches messages and beeps, and starts the clock at a known moment.
class DateEntryWindow : public ::testing::Test {
protected:
    // Both handlers are program-wide and the new ones capture this fixture, so the earlier ones
    // are kept for TearDown() to put back. The clock is restarted because its globals outlive a
    // test.
    void SetUp() override
    {
        oldMessages = setMessageHandler([this](const QString& t, const QString&) { messages << t; });
        oldBeep = setBeepHandler([this] { ++beeps; });
        StartProgramClock(QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
    }
    void TearDown() override
    {
        setMessageHandler(oldMessages);
        setBeepHandler(oldBeep);
        // Some tests change the default locale. Resetting it here covers them even when an ASSERT
        // ends the test early.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    // Clicks the middle of a row. The list is scrolled first because visualItemRect() works in
    // viewport coordinates and a row out of view could not be hit. The click goes to the viewport,
    // since that is the widget which receives mouse events in an item view.
    static void clickItem(QListWidget* list, int row)
    {
        list->scrollToItem(list->item(row));
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Finds a row by its exact text, surrounding blanks included, and gives -1 when there is none.
    // clickItem() needs a row that exists.
    static int rowOf(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? -1 : list->row(found.first());
    }
    // 1 June 2024 is day 31 + 29 + 31 + 30 + 31 + 1 = 153. hookCalls at 0 shows that the follow-up
    // did not run either.
    void expectClockUntouched() const
    {
        EXPECT_EQ(ProgramYear, 2024);
        EXPECT_EQ(ProgramDayOfYear, 153);
        EXPECT_FLOAT_EQ(ProgramHours, 8.0f);
        EXPECT_EQ(UserTimeSet, 0);
        EXPECT_EQ(hookCalls, 0);
    }

    QStringList messages;
    int beeps = 0;
    int hookCalls = 0;
    // Starts at 0, so a later -1 shows that the hook ran with UserTimeSet already written.
    int hookSawUserTime = 0;
    // The program's side of a new working time: counts its calls and the clock it saw.
    struct RecordingFollowUp final : DateEntryFollowUp {
        explicit RecordingFollowUp(DateEntryWindow& t) : test(t) {}
        void AfterClockSet() override
        {
            ++test.hookCalls;
            test.hookSawUserTime = UserTimeSet;
        }
        // Refers back to the fixture that holds this object, so it stays valid for as long as the
        // object exists.
        DateEntryWindow& test;
    } followUp{*this};
    MessageHandler oldMessages;
    BeepHandler oldBeep;
};

} // namespace

TEST_F(DateEntryWindow, OpensOnTodayAndTheComputerClock)
{
    FrmTimDat w(followUp, nullptr, kToday, kNow, QStringLiteral("DD/MM/YYYY"));
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Date Entry"));
    EXPECT_EQ(w.SelectedDay->text(), QStringLiteral("12"));
    EXPECT_EQ(w.SelectedMonth->text(), QStringLiteral("December"));
    EXPECT_EQ(w.SelectedYear->text(), QStringLiteral("2026"));
    EXPECT_EQ(w.PredictedDay->text(), QStringLiteral("(Saturday)"));
    EXPECT_EQ(w.txtSelTime->text(), QStringLiteral("14:07"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("Day         Month               Year"));
    // The list runs from the opening year to fifty years on, 2026 to 2076, which makes 51 rows.
    ASSERT_EQ(w.YearList->count(), 51);
    EXPECT_EQ(w.YearList->item(0)->text(), QStringLiteral(" 2026  "));
    EXPECT_EQ(w.YearList->item(50)->text(), QStringLiteral(" 2076  "));
    ASSERT_EQ(w.DayList->count(), 31);
    // Rows count from 0, so row 4 is day 5. The blanks belong to the item's text, and a click
    // copies them into the box.
    EXPECT_EQ(w.DayList->item(4)->text(), QStringLiteral(" 5  "));
    ASSERT_EQ(w.MonthList->count(), 12);
    EXPECT_EQ(w.MonthList->item(2)->text(), QStringLiteral("March"));
    EXPECT_EQ(w.lstHours->count(), 24);
    EXPECT_EQ(w.lstMins->count(), 60);
    EXPECT_EQ(w.lstHours->currentRow(), 14);
    EXPECT_EQ(w.lstMins->currentRow(), 7);
    EXPECT_EQ(beeps, 0);
}

TEST_F(DateEntryWindow, ListsFillTheBoxesAndNameTheWeekday)
{
    FrmTimDat w(followUp, nullptr, kToday, kNow, QStringLiteral("DD/MM/YYYY"));
    w.show();
    clickItem(w.DayList, 4);
    clickItem(w.MonthList, 2);
    clickItem(w.YearList, 4);
    EXPECT_EQ(w.SelectedDay->text(), QStringLiteral(" 5  "));
    EXPECT_EQ(w.SelectedMonth->text(), QStringLiteral("March"));
    EXPECT_EQ(w.SelectedYear->text(), QStringLiteral(" 2030  "));
    EXPECT_EQ(w.PredictedDay->text(), QStringLiteral("(Tuesday)"));
    EXPECT_EQ(beeps, 0);
    // 31 April: no weekday and a beep
    clickItem(w.DayList, 30);
    // Day 31 still suited March; choosing April is what makes the date impossible.
    clickItem(w.MonthList, 3);
    EXPECT_EQ(w.PredictedDay->text(), QString());
    EXPECT_GE(beeps, 1);
    // the time lists rebuild the time box
    clickItem(w.lstHours, 9);
    clickItem(w.lstMins, 5);
    EXPECT_EQ(w.txtSelTime->text(), QStringLiteral("09:05"));
}

// One click on a date list is one judgement of the date (one beep for an impossible date), and
// clicking the chosen item again after editing its box takes the item back.
TEST_F(DateEntryWindow, EachListClickJudgesTheDateOnce)
{
    FrmTimDat w(followUp, nullptr, kToday, kNow, QStringLiteral("DD/MM/YYYY"));
    w.show();
    // Month and year are chosen while the day is still 12, so the date stays possible. The counter
    // is then cleared, and the beep that follows belongs to the click on day 31 alone.
    clickItem(w.MonthList, 3); // April
    clickItem(w.YearList, 0);
    beeps = 0;
    clickItem(w.DayList, 30); // 31 April
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(w.PredictedDay->text(), QString());

    clickItem(w.DayList, 4);
    EXPECT_EQ(w.PredictedDay->text(), QStringLiteral("(Sunday)")); // 5 April 2026
    w.SelectedDay->setText(QStringLiteral("31"));
    // Row 4 is already the current row, so a handler that listened for row changes alone would
    // miss this click. The beep count below also shows that neither setText() nor this click added
    // a beep.
    clickItem(w.DayList, 4);
    EXPECT_EQ(w.SelectedDay->text(), QStringLiteral(" 5  "));
    EXPECT_EQ(w.PredictedDay->text(), QStringLiteral("(Sunday)"));
    EXPECT_EQ(beeps, 1);
}

// The weekday follows each date box as it is typed, the year's included: 12 December is a
// Saturday in 2026, a Tuesday in 2028; 8 December 2026 a Tuesday; 12 March 2026 a Thursday.
TEST_F(DateEntryWindow, TheWeekdayFollowsEachTypedBox)
{
    const struct {
        const char* box;
        // A pointer to member lets one loop type into a different box of each new window.
        QLineEdit* FrmTimDat::*field;
        const char* typed;
        const char* weekday;
    } rows[] = {
        {"day", &FrmTimDat::SelectedDay, "8", "(Tuesday)"},
        {"month", &FrmTimDat::SelectedMonth, "March", "(Thursday)"},
        {"year", &FrmTimDat::SelectedYear, "2028", "(Tuesday)"},
    };
    for (const auto& r : rows) {
        // A new window per row puts the other two boxes back to 12 December 2026.
        FrmTimDat w(followUp, nullptr, kToday, kNow, QStringLiteral("DD/MM/YYYY"));
        w.show();
        QLineEdit* box = w.*r.field;
        // With the text selected, the first key replaces it; otherwise the typing would be added
        // to what is there.
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(r.typed));
        EXPECT_EQ(w.PredictedDay->text(), QString::fromLatin1(r.weekday)) << r.box;
    }
    // Typing passes through unfinished entries such as the month "M" or the year "202"; these must
    // stay silent.
    EXPECT_EQ(beeps, 0);
}

TEST_F(DateEntryWindow, TimeBoxTakesDigitsAndColonOnly)
{
    FrmTimDat w(followUp, nullptr, kToday, kNow, QStringLiteral("DD/MM/YYYY"));
    w.show();
    w.txtSelTime->clear();
    // The letters a and x and the blank are refused with a beep each, three in all, which leaves
    // 12:30.
    QTest::keyClicks(w.txtSelTime, QStringLiteral("1a2:3 0x"));
    EXPECT_EQ(w.txtSelTime->text(), QStringLiteral("12:30"));
    EXPECT_EQ(beeps, 3);
    // Backspace is an editing key and not a refused character, so it works without a beep.
    QTest::keyClick(w.txtSelTime, Qt::Key_Backspace);
    EXPECT_EQ(w.txtSelTime->text(), QStringLiteral("12:3"));
    EXPECT_EQ(beeps, 3);
}

TEST_F(DateEntryWindow, OkSetsTheClockInEachLocale)
{
    struct Case { const char* locale; const char* weekday; };
    for (const Case c : {Case{"en_GB", "(Tuesday)"}, {"en_US", "(Tuesday)"}, {"de_DE", "(Dienstag)"}}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        // The round before left UserTimeSet at -1 and the year at 2030, so the clock and the
        // counter start afresh.
        StartProgramClock(QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
        hookCalls = 0;
        const QString pattern = detectDateFormatPattern(QLocale(), kToday);
        FrmTimDat w(followUp, nullptr, kToday, kNow, pattern);
        w.show();
        clickItem(w.DayList, rowOf(w.DayList, QStringLiteral(" 5  ")));
        // The month is looked up as "March" under de_DE too, while the weekday is expected in
        // German.
        clickItem(w.MonthList, rowOf(w.MonthList, QStringLiteral("March")));
        clickItem(w.YearList, rowOf(w.YearList, QStringLiteral(" 2030  ")));
        w.txtSelTime->clear();
        QTest::keyClicks(w.txtSelTime, QStringLiteral("18:45"));
        QTest::mouseClick(w.date1ok, Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Accepted) << c.locale;
        EXPECT_EQ(w.PredictedDay->text(), QString::fromUtf8(c.weekday)) << c.locale;
        EXPECT_EQ(ProgramYear, 2030) << c.locale;
        EXPECT_EQ(ProgramMonth, 3) << c.locale;
        EXPECT_EQ(ProgramDay, 5) << c.locale;
        // 2030 is no leap year: 31 + 28 + 5 = 64.
        EXPECT_EQ(ProgramDayOfYear, 64) << c.locale;
        EXPECT_FLOAT_EQ(ProgramHours, 18.75f) << c.locale;
        EXPECT_EQ(UserTimeSet, -1) << c.locale;
        EXPECT_EQ(SelectedTimeText, QStringLiteral("18:45")) << c.locale;
        EXPECT_EQ(hookCalls, 1) << c.locale;
        EXPECT_EQ(hookSawUserTime, -1) << c.locale; // the hook runs after the clock is set
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DateEntryWindow, RefusedEntriesKeepTheWindowOpenAndTheClockAsItWas)
{
    struct Case { const char* time; const char* day; const char* message; int beeps; };
    const Case cases[] = {
        {"23:60", "5", "Please enter a valid time", 1},           // minute 60 is refused
        {"24:00", "5", "Please enter a valid time", 1},
        {"930", "5", "Please enter a valid time i.e. 12:35", 0},   // no colon, no beep
        {"1:5", "5", "Please enter a valid time i.e. 12:35", 0},
        {"10:00", "31", "Day \"31\": April 2027 has 30 days", 1}, // names the box and why
    };
    for (const Case& c : cases) {
        messages.clear();
        // Counting starts before the window opens, so filling the boxes with 31 April by setText()
        // must be silent and the one beep must come from OK.
        beeps = 0;
        FrmTimDat w(followUp, nullptr, kToday, kNow, QStringLiteral("DD/MM/YYYY"));
        w.show();
        w.SelectedDay->setText(QString::fromLatin1(c.day));
        w.SelectedMonth->setText(QStringLiteral("April"));
        w.SelectedYear->setText(QStringLiteral("2027"));
        w.txtSelTime->setText(QString::fromLatin1(c.time));
        QTest::mouseClick(w.date1ok, Qt::LeftButton);
        // A refused entry keeps the dialog open, so the user can correct the box that was named.
        EXPECT_TRUE(w.isVisible()) << c.time;
        EXPECT_NE(w.result(), QDialog::Accepted) << c.time;
        if (*c.message) {
            EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)}) << c.time;
        } else {
            EXPECT_TRUE(messages.isEmpty()) << c.time;
        }
        EXPECT_EQ(beeps, c.beeps) << c.time;
        if (!*c.message) {
            EXPECT_EQ(w.PredictedDay->text(), QString());
        }
        expectClockUntouched();
    }
}

TEST_F(DateEntryWindow, YearsTheTidesCannotBePredictedForAreRefusedWithAMessage)
{
    for (const char* year : {"0", "1899", "9999"}) {
        messages.clear();
        beeps = 0;
        FrmTimDat w(followUp, nullptr, kToday, kNow, QStringLiteral("DD/MM/YYYY"));
        w.show();
        w.SelectedDay->setText(QStringLiteral("5"));
        w.SelectedMonth->setText(QStringLiteral("April"));
        w.SelectedYear->clear();
        // The year is typed key by key, so the single beep expected below also shows that the
        // unfinished years made none.
        QTest::keyClicks(w.SelectedYear, QString::fromLatin1(year));
        QTest::mouseClick(w.date1ok, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible()) << year;
        EXPECT_EQ(messages, QStringList{QStringLiteral("Please enter a year from 1901 to 2099")}) << year;
        EXPECT_EQ(beeps, 1) << year;
        EXPECT_EQ(w.PredictedDay->text(), QString()) << year;
        expectClockUntouched();
    }
    // The year list stops at the last year the tides are predicted for.
    FrmTimDat late(followUp, nullptr, QDate(2080, 1, 1), kNow, QStringLiteral("DD/MM/YYYY"));
    // Fifty years on from 2080 would be 2130; the list is cut short at 2099 instead.
    EXPECT_EQ(late.YearList->item(late.YearList->count() - 1)->text().trimmed(), QStringLiteral("2099"));
}

TEST_F(DateEntryWindow, WithoutADetectedOrderTheLocaleOrderServes)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DateFormatPattern.clear();
    // No pattern is passed and DateFormatPattern is empty, so the order has to come from the
    // default locale, which puts the month first. Day 4 and month 7 must still not change places.
    FrmTimDat w(followUp, nullptr, kToday, kNow);
    w.show();
    w.SelectedDay->setText(QStringLiteral("4"));
    w.SelectedMonth->setText(QStringLiteral("July"));
    w.SelectedYear->setText(QStringLiteral("2027"));
    QTest::mouseClick(w.date1ok, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(ProgramMonth, 7);
    EXPECT_EQ(ProgramDay, 4);
}

TEST_F(DateEntryWindow, CancelChangesNothing)
{
    FrmTimDat w(followUp, nullptr, kToday, kNow, QStringLiteral("DD/MM/YYYY"));
    w.show();
    // These clicks change the boxes, which shows that editing alone does not move the clock.
    clickItem(w.DayList, 0);
    clickItem(w.lstHours, 3);
    QTest::mouseClick(w.datecancel, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    // Rejected is also a dialog's result before it has been closed, so the hidden window is the
    // proof that Cancel worked.
    EXPECT_FALSE(w.isVisible());
    expectClockUntouched();
}
