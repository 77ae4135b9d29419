#include "foundation/julian.h"
#include "foundation/program_clock.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(ProgramClock, StartUpReadsTheComputerClock)
{
    UserTimeSet = -1;
    SavedProgramTime.Saved = -1;
    StartProgramClock(QDateTime(QDate(2024, 3, 1), QTime(14, 45, 30)));
    EXPECT_EQ(ProgramYear, 2024);
    EXPECT_EQ(ProgramMonth, 3);
    EXPECT_EQ(ProgramDay, 1);
    EXPECT_EQ(ProgramDayOfYear, 61);
    EXPECT_FLOAT_EQ(ProgramHours, 14.75f); // seconds are not part of the hours
    EXPECT_EQ(ClockDayOfYear, 61);
    EXPECT_EQ(ClockYear, 2024);
    EXPECT_DOUBLE_EQ(ProgramJulianDate, JulianDate(1, 3, 2024, 14, 45, 30));
    EXPECT_DOUBLE_EQ(ProgramMidnightJulian, JulianDate(1, 3, 2024, 0, 0, 0));
    EXPECT_DOUBLE_EQ(SelectedJulianDate, ProgramJulianDate);
    EXPECT_EQ(UserTimeSet, 0);
    EXPECT_EQ(SavedProgramTime.Saved, 0);
    EXPECT_EQ(SavedProgramTime.DayOfYear, 61);
    EXPECT_FLOAT_EQ(SavedProgramTime.Hours, 14.75f);
}

TEST(ProgramClock, SaveKeepsTheFirstCopyAndRestorePutsItBack)
{
    StartProgramClock(QDateTime(QDate(2023, 12, 31), QTime(23, 30)));
    SaveProgramTime();
    EXPECT_EQ(SavedProgramTime.Saved, -1);
    // a stepping command moves the clock across the year end
    SetProgramDate(1, 2024, 0.5f);
    UserTimeSet = -1;
    EXPECT_EQ(ProgramMonth, 1);
    EXPECT_EQ(ProgramDay, 1);
    SaveProgramTime(); // a second step keeps the first copy
    EXPECT_EQ(SavedProgramTime.Year, 2023);
    RestoreProgramTime();
    EXPECT_EQ(ProgramYear, 2023);
    EXPECT_EQ(ProgramDayOfYear, 365);
    EXPECT_EQ(ProgramMonth, 12); // worked out again from the day of the year
    EXPECT_EQ(ProgramDay, 31);
    EXPECT_FLOAT_EQ(ProgramHours, 23.5f);
    EXPECT_EQ(UserTimeSet, 0);
    EXPECT_EQ(SavedProgramTime.Saved, 0);
}

TEST(ProgramClock, TimerReadingLeavesTheUserChoiceAlone)
{
    StartProgramClock(QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
    UserTimeSet = -1;
    const double midnight = ProgramMidnightJulian;
    SetProgramClockFromPC(QDateTime(QDate(2024, 6, 2), QTime(0, 6)));
    EXPECT_EQ(UserTimeSet, -1);
    EXPECT_EQ(ProgramDay, 2);
    EXPECT_NEAR(ProgramHours, 0.1f, 1e-6);
    EXPECT_EQ(ProgramMidnightJulian, midnight);
    SetProgramClockFromPC(QDateTime(QDate(2024, 6, 2), QTime(0, 6)), true);
    EXPECT_DOUBLE_EQ(ProgramMidnightJulian, JulianDate(2, 6, 2024, 0, 0, 0));
}

// The full reset takes the date and time from the computer clock but goes back to the mode
// kept in SavedProgramTime (real time or the user's choice); only the Esc reset also reads the
// clock's Julian dates.
TEST(ProgramClock, FullResetReturnsToTheKeptMode)
{
    struct Case { int16_t keptMode; bool withJulian; };
    for (const Case c : {Case{0, false}, Case{-1, false}, Case{0, true}}) {
        StartProgramClock(QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
        UserTimeSet = c.keptMode;
        RefreshSavedProgramTime();
        // a stepping command moved the clock and kept a copy
        SaveProgramTime();
        SetProgramDate(160, 2024, 17.5f);
        UserTimeSet = -1;
        const double julian = ProgramJulianDate, midnight = ProgramMidnightJulian;

        ResetAllProgramClock(QDateTime(QDate(2024, 6, 3), QTime(9, 30, 15)), c.withJulian);
        EXPECT_EQ(ProgramDay, 3) << c.withJulian;
        EXPECT_FLOAT_EQ(ProgramHours, 9.5f);
        EXPECT_EQ(UserTimeSet, c.keptMode);
        EXPECT_EQ(SavedProgramTime.Saved, 0);
        EXPECT_EQ(SavedProgramTime.Day, 3);
        EXPECT_FLOAT_EQ(SavedProgramTime.Hours, 9.5f);
        EXPECT_EQ(SavedProgramTime.UserTimeSet, c.keptMode);
        if (c.withJulian) {
            EXPECT_DOUBLE_EQ(ProgramJulianDate, JulianDate(3, 6, 2024, 9, 30, 15));
            EXPECT_DOUBLE_EQ(ProgramMidnightJulian, JulianDate(3, 6, 2024, 0, 0, 0));
        } else {
            EXPECT_EQ(ProgramJulianDate, julian);
            EXPECT_EQ(ProgramMidnightJulian, midnight);
        }
    }
}
