/*
 * Follows typed date and time texts on their way to the program clock. parseTimeEntry() judges a
 * time alone, evaluateDateEntry() judges it together with the three date boxes and reports an
 * outcome, and commitDateEntry() writes an accepted result into the shared clock and selection
 * globals. The order is evaluate, then commit; a refused result may be passed to commit, which
 * must then change nothing.
 */
#include "foundation/date_entry.h"
#include "foundation/julian.h"
#include "foundation/program_clock.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(DateEntry, TimeTexts)
{
    // h and m are compared on accepted rows, message and beep on refused ones; the other values
    // are fillers.
    struct Case { const char* text; bool ok; int h, m; const char* message; bool beep; };
    // The hours stand before the first colon and an empty part reads as 0. Two characters of
    // minutes are used, so ":305" is 00:30, and the seconds of "12:30:45" are dropped. A text
    // without a colon, or as short as "1:5", gets the example message silently. One with the right
    // shape but impossible numbers gets the invalid message and a beep.
    const Case cases[] = {
        {"12:35", true, 12, 35, "", false},   {"12:5", true, 12, 5, "", false},
        {"12:30:45", true, 12, 30, "", false}, {" 07:09 ", true, 7, 9, "", false},
        {":305", true, 0, 30, "", false},     {"23:59", true, 23, 59, "", false},
        {"1:5", false, 0, 0, TimeExampleMessage, false},   {"0930", false, 0, 0, TimeExampleMessage, false},
        {"", false, 0, 0, TimeExampleMessage, false},      {"24:00", false, 0, 0, TimeInvalidMessage, true},
        {"23:60", false, 0, 0, TimeInvalidMessage, true},  {"12:75", false, 0, 0, TimeInvalidMessage, true},
        {"-1:30", false, 0, 0, TimeInvalidMessage, true},
        {"ab:cd", false, 0, 0, TimeInvalidMessage, true},  // pasted text that is no time
        {"12: 5", false, 0, 0, TimeInvalidMessage, true},
        {"1 2:30", false, 0, 0, TimeInvalidMessage, true},
    };
    for (const Case& c : cases) {
        const TimeEntry t = parseTimeEntry(QString::fromLatin1(c.text));
        EXPECT_EQ(t.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(t.hours, c.h) << c.text;
            EXPECT_EQ(t.minutes, c.m) << c.text;
        } else {
            EXPECT_EQ(t.message, QString::fromLatin1(c.message)) << c.text;
            EXPECT_EQ(t.beep, c.beep) << c.text;
        }
    }
}

TEST(DateEntry, EvaluateInEachOrder)
{
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    for (const char* pattern : {"DD/MM/YYYY", "MM/DD/YYYY", "YYYY.DD.MM", "YYYY-MM-DD"}) {
        // The boxes are passed as day, month, year whatever the pattern. The pattern settles the
        // order in which they are read, so all four must arrive at one date. The blanks around 5
        // and 2026 are like those in the window's list items.
        const DateEntryResult r = evaluateDateEntry("10:15", " 5  ", "March", " 2026  ", QString::fromLatin1(pattern), gb);
        ASSERT_EQ(r.outcome, DateEntryResult::Accepted) << pattern;
        EXPECT_EQ(r.date, QDate(2026, 3, 5)) << pattern;
        EXPECT_EQ(r.predictedDay, QStringLiteral("(Thursday)"));
    }
    EXPECT_EQ(evaluateDateEntry("10:15", "31", "April", "2026", "DD/MM/YYYY", gb).outcome, DateEntryResult::DateRefused);
    // An empty pattern gives no order to read by, so even a possible date is refused here.
    EXPECT_EQ(evaluateDateEntry("10:15", "5", "March", "2026", "", gb).outcome, DateEntryResult::DateRefused);
    EXPECT_EQ(evaluateDateEntry("24:15", "5", "March", "2026", "DD/MM/YYYY", gb).outcome, DateEntryResult::TimeRefused);
    // The month name is read, and the weekday written, in the locale passed in.
    const QLocale de(QLocale::German, QLocale::Germany);
    const DateEntryResult r = evaluateDateEntry("10:15", "5", "März", "2026", "DD.MM.YYYY", de);
    ASSERT_EQ(r.outcome, DateEntryResult::Accepted);
    EXPECT_EQ(r.predictedDay, QStringLiteral("(Donnerstag)"));
}

TEST(DateEntry, YearsOutsideThePredictionRangeAreRefusedWithAMessage)
{
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    // readAs is the full year expected from an accepted text; it stays 0 on refused rows.
    struct Case { const char* day; const char* year; DateEntryResult::Outcome outcome; int readAs; };
    // Two-digit years are completed, 24 to 2024 and 30 to 1930, while one-digit years are refused.
    // A number outside 1901 to 2099 gives YearRefused, whose message states the limits; a year
    // that is no number gives DateRefused.
    const Case cases[] = {
        {"5", "1901", DateEntryResult::Accepted, 1901},   {"5", "2099", DateEntryResult::Accepted, 2099},
        {"5", "24", DateEntryResult::Accepted, 2024},     {"5", "30", DateEntryResult::Accepted, 1930},
        {"5", "0", DateEntryResult::YearRefused, 0},      // once read as 2000
        {"5", "7", DateEntryResult::YearRefused, 0},
        {"5", "1899", DateEntryResult::YearRefused, 0},   {"5", "1900", DateEntryResult::YearRefused, 0},
        {"5", "2100", DateEntryResult::YearRefused, 0},   {"5", "9999", DateEntryResult::YearRefused, 0},
        {"5", "0000002026", DateEntryResult::YearRefused, 0},
        {"5 1850", "", DateEntryResult::YearRefused, 0},  // the year typed into another box
        {"5", "twenty", DateEntryResult::DateRefused, 0},
    };
    for (const Case& c : cases) {
        const DateEntryResult r = evaluateDateEntry("10:15", c.day, "March", c.year, "DD/MM/YYYY", gb);
        EXPECT_EQ(r.outcome, c.outcome) << c.year;
        if (c.outcome == DateEntryResult::Accepted) {
            EXPECT_EQ(r.date, QDate(c.readAs, 3, 5)) << c.year;
        } else if (c.outcome == DateEntryResult::YearRefused) {
            EXPECT_EQ(r.message, QStringLiteral("Please enter a year from 1901 to 2099")) << c.year;
            EXPECT_TRUE(r.predictedDay.isEmpty()) << c.year;
        }
    }
}

TEST(DateEntry, CommitSetsTheClockAndRefusalsLeaveItAlone)
{
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    // The start moment differs from the dates committed below, so a refusal that was applied by
    // mistake would show.
    StartProgramClock(QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
    const double julianBefore = ProgramJulianDate;

    commitDateEntry(evaluateDateEntry("23:60", "5", "March", "2026", "DD/MM/YYYY", gb), "23:60", gb);
    commitDateEntry(evaluateDateEntry("10:15", "31", "April", "2026", "DD/MM/YYYY", gb), "10:15", gb);
    EXPECT_EQ(ProgramYear, 2024);
    EXPECT_EQ(UserTimeSet, 0);

    // 29 February is day 31 + 29 = 60, and 23:45 is 23 + 45/60 = 23.75 hours. The blank before the
    // time shows that SelectedTimeText keeps the text as typed.
    commitDateEntry(evaluateDateEntry("23:45", "29", "February", "2028", "DD/MM/YYYY", gb), " 23:45", gb);
    EXPECT_EQ(ProgramYear, 2028);
    EXPECT_EQ(ProgramMonth, 2);
    EXPECT_EQ(ProgramDay, 29);
    EXPECT_EQ(ProgramDayOfYear, 60);
    EXPECT_FLOAT_EQ(ProgramHours, 23.75f);
    EXPECT_EQ(UserTimeSet, -1);
    EXPECT_EQ(SelectedDayText.Day, QStringLiteral("29"));
    EXPECT_EQ(SelectedDayText.Month, QStringLiteral("Feb"));
    EXPECT_EQ(SelectedDayText.Year, QStringLiteral("2028"));
    EXPECT_EQ(SelectedTimeText, QStringLiteral(" 23:45"));
    EXPECT_DOUBLE_EQ(SelectedJulianDate, JulianDate(29, 2, 2028, 23, 45, 0));
    EXPECT_EQ(ProgramJulianDate, julianBefore); // set only from the computer clock
}
