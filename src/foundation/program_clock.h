#pragma once
// The program clock: the working date and time every calculation uses. It starts at the
// computer clock; the date entry window, the stepping commands and the animation move it.
// None of it is saved to the settings file.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace corvane {

extern int16_t ProgramYear;        // four-digit year of the working date
extern int16_t ProgramMonth;       // 1..12
extern int16_t ProgramDay;         // day of the month
extern int16_t ProgramDayOfYear;   // 1..366
extern float ProgramHours;         // working time of day, decimal hours (hours + minutes / 60)
extern int16_t UserTimeSet;        // -1 chosen or stepped time, 0 real time
extern double ProgramJulianDate;   // Julian date of the last reading of the computer clock
extern double ProgramMidnightJulian; // Julian date of 00:00 of the working day
extern double SelectedJulianDate;  // date and time last chosen (the tide window opens on the working day)
extern int16_t ClockDayOfYear;     // the computer clock's day of the year when last read
extern int16_t ClockYear;          // ... and its year

// The working time kept while a stepping command runs.
struct SavedTime {
    int16_t DayOfYear = 0;
    int16_t Year = 0;
    int16_t Month = 0;
    int16_t Day = 0;
    float Hours = 0;
    int16_t UserTimeSet = 0;
    int16_t Saved = 0; // -1 while a copy is held
};
extern SavedTime SavedProgramTime;

// The date accepted by the last OK of the date entry window: day of month without a leading
// zero, month abbreviation, four-digit year.
struct SelectedDay {
    QString Day;
    QString Month;
    QString Year;
};
extern SelectedDay SelectedDayText;
// The time box text accepted by the last OK of the date entry window.
extern QString SelectedTimeText;

// ---- Plain computations ----

// A reading of the computer clock as the clock variables hold it.
struct ClockReading {
    int16_t year = 0, month = 0, day = 0, dayOfYear = 0;
    float hours = 0;            // hours + minutes / 60 (seconds not counted)
    double julian = 0;          // seconds included
    double midnightJulian = 0;  // 00:00 of that day
};
ClockReading clockReadingOf(const QDateTime& localTime);

// The computer clock as the program reads it: the system's clock, or the one set here (a
// fixed moment, so that the working time taken from it is the same in two runs). Empty: the
// system's clock again.
QDateTime ComputerClockNow();
void SetComputerClock(std::function<QDateTime()> now);

// ---- Operations on the program clock ----

// Start-up: every date and time variable from the computer clock, the clock's own day and year,
// ProgramJulianDate and ProgramMidnightJulian; SelectedJulianDate := ProgramJulianDate;
// SavedProgramTime filled from the working time with its flag 0; UserTimeSet := 0.
void StartProgramClock(const QDateTime& now = ComputerClockNow());
// The clock timer and the instrument timer: date and time variables, ClockDayOfYear,
// ClockYear and ProgramJulianDate from the computer clock (ProgramMidnightJulian too when
// `withMidnight`). UserTimeSet is left alone.
void SetProgramClockFromPC(const QDateTime& now = ComputerClockNow(), bool withMidnight = false);
// The real-time commands: as at start-up (UserTimeSet := 0, SavedProgramTime refreshed, flag 0).
void ResetProgramClockToRealTime(const QDateTime& now = ComputerClockNow());
// The full reset (the toolbar's "RESETALL", Esc on the chart): the date and time variables
// from the computer clock (ProgramJulianDate and ProgramMidnightJulian too when `withJulian`);
// the date and time of SavedProgramTime refreshed and its flag cleared; UserTimeSet := the copy
// of UserTimeSet held in SavedProgramTime.
void ResetAllProgramClock(const QDateTime& now = ComputerClockNow(), bool withJulian = false);
// Keeps the working time (date, time and UserTimeSet) in SavedProgramTime with its flag 0, as
// start-up and the real-time commands do.
void RefreshSavedProgramTime();
// A stepping command's first step: keeps a copy of the working time unless one is held.
void SaveProgramTime();
// Puts every field back from SavedProgramTime (month and day worked out again from its day of
// the year and year), UserTimeSet included, and clears the saved flag.
void RestoreProgramTime();
// The working time put back from a kept copy: the date (month and day worked out again from its
// day of the year and year), the time of day and UserTimeSet, so a clock on real time runs on.
// The saved flag is left alone.
void PutBackWorkingTime(const SavedTime& kept);

// The working time as the person set it, kept by a command that takes the program clock through
// other times (an export stepping through the hours and days), and put back, with the date
// entry's day text, when the hold goes out of scope, whichever way the command ends: done,
// failed part-way or refused. The caller shows the tides at the working time afterwards.
class WorkingTimeHold {
public:
    WorkingTimeHold();
    ~WorkingTimeHold();
    WorkingTimeHold(const WorkingTimeHold&) = delete;
    WorkingTimeHold& operator=(const WorkingTimeHold&) = delete;

private:
    SavedTime m_kept;
    SelectedDay m_dayText;
};
// The working day as a calendar date: day ProgramDayOfYear of ProgramYear, however it was set
// (the date entry, a stepping command, the clock followed while a link ran). Every window that
// opens on "today" opens on this day.
QDate WorkingDate();
// Sets the working date from a day of the year and year (month and day worked out from them)
// and the time of day; UserTimeSet is left alone.
void SetProgramDate(int16_t dayOfYear, int16_t year, float hours);

} // namespace corvane
