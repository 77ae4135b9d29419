/*
 * Keeps the working date and time in global variables and fills them from the computer clock, from
 * a given day and hour, or from a kept copy. A computer time becomes a ClockReading first and is
 * then written to the globals in one place; a day of the year and year have their month and day
 * worked out again. Stepping relies on SavedProgramTime, whose flag decides whether a save takes a
 * new copy, so a save comes before its restore.
 */
#include "foundation/program_clock.h"

#include "foundation/julian.h"

#include <QDate>

namespace corvane {

int16_t ProgramYear = 0;
int16_t ProgramMonth = 0;
int16_t ProgramDay = 0;
int16_t ProgramDayOfYear = 0;
float ProgramHours = 0;
int16_t UserTimeSet = 0;
double ProgramJulianDate = 0;
double ProgramMidnightJulian = 0;
double SelectedJulianDate = 0;
int16_t ClockDayOfYear = 0;
int16_t ClockYear = 0;
SavedTime SavedProgramTime;
SelectedDay SelectedDayText;
QString SelectedTimeText;

namespace {
// A static inside the function is built on first use, so it is ready whenever the clock is first
// read or replaced.
std::function<QDateTime()>& computerClock()
{
    static std::function<QDateTime()> now;
    return now;
}
} // namespace

QDateTime ComputerClockNow()
{
    const auto& now = computerClock();
    return now ? now() : QDateTime::currentDateTime();
}

void SetComputerClock(std::function<QDateTime()> now)
{
    computerClock() = std::move(now);
}

ClockReading clockReadingOf(const QDateTime& localTime)
{
    const QDate d = localTime.date();
    const QTime t = localTime.time();
    ClockReading r;
    r.year = static_cast<int16_t>(d.year());
    r.month = static_cast<int16_t>(d.month());
    r.day = static_cast<int16_t>(d.day());
    r.dayOfYear = static_cast<int16_t>(d.dayOfYear());
    // Seconds are dropped here but kept in the Julian date: 14:30:45 gives 14.5 hours.
    r.hours = static_cast<float>(t.hour() + t.minute() / 60.0);
    r.julian = JulianDate(r.day, r.month, r.year, static_cast<int16_t>(t.hour()), static_cast<int16_t>(t.minute()),
                          static_cast<int16_t>(t.second()));
    r.midnightJulian = JulianDate(r.day, r.month, r.year, 0, 0, 0);
    return r;
}

namespace {
void applyReading(const ClockReading& r, bool withMidnight)
{
    ProgramYear = r.year;
    ProgramMonth = r.month;
    ProgramDay = r.day;
    ProgramDayOfYear = r.dayOfYear;
    ProgramHours = r.hours;
    ClockDayOfYear = r.dayOfYear;
    ClockYear = r.year;
    ProgramJulianDate = r.julian;
    if (withMidnight)
        ProgramMidnightJulian = r.midnightJulian;
}

// Leaves the copy's UserTimeSet and flag alone; ResetAllProgramClock reads that earlier
// UserTimeSet back afterwards.
void keepDateAndTime()
{
    SavedProgramTime.DayOfYear = ProgramDayOfYear;
    SavedProgramTime.Year = ProgramYear;
    SavedProgramTime.Month = ProgramMonth;
    SavedProgramTime.Day = ProgramDay;
    SavedProgramTime.Hours = ProgramHours;
}

void fillSaved()
{
    keepDateAndTime();
    SavedProgramTime.UserTimeSet = UserTimeSet;
}
} // namespace

void StartProgramClock(const QDateTime& now)
{
    applyReading(clockReadingOf(now), true);
    SelectedJulianDate = ProgramJulianDate;
    // Set before the refresh, so that the saved copy holds 0 too.
    UserTimeSet = 0;
    RefreshSavedProgramTime();
}

void RefreshSavedProgramTime()
{
    fillSaved();
    SavedProgramTime.Saved = 0;
}

void ResetAllProgramClock(const QDateTime& now, bool withJulian)
{
    // applyReading overwrites the Julian date in either case, so the old one is kept to be put
    // back.
    const double julian = ProgramJulianDate;
    applyReading(clockReadingOf(now), withJulian);
    if (!withJulian)
        ProgramJulianDate = julian;
    keepDateAndTime();
    SavedProgramTime.Saved = 0;
    UserTimeSet = SavedProgramTime.UserTimeSet;
}

void SetProgramClockFromPC(const QDateTime& now, bool withMidnight)
{
    applyReading(clockReadingOf(now), withMidnight);
}

void ResetProgramClockToRealTime(const QDateTime& now) { StartProgramClock(now); }

void SaveProgramTime()
{
    // Later steps keep the first copy, so a restore goes back to the time before the first step.
    if (SavedProgramTime.Saved == -1)
        return;
    fillSaved();
    SavedProgramTime.Saved = -1;
}

// Day 1 is 1 January, hence the minus 1: day 60 gives 29 February in 2024 and 1 March in 2023.
QDate WorkingDate() { return QDate(ProgramYear, 1, 1).addDays(ProgramDayOfYear - 1); }

void SetProgramDate(int16_t dayOfYear, int16_t year, float hours)
{
    const QDate d = QDate(year, 1, 1).addDays(dayOfYear - 1);
    ProgramDayOfYear = dayOfYear;
    ProgramYear = year;
    // QDate has no year 0; for such a year the month and day keep their earlier values.
    if (d.isValid()) {
        ProgramMonth = static_cast<int16_t>(d.month());
        ProgramDay = static_cast<int16_t>(d.day());
    }
    ProgramHours = hours;
}

void PutBackWorkingTime(const SavedTime& kept)
{
    SetProgramDate(kept.DayOfYear, kept.Year, kept.Hours);
    UserTimeSet = kept.UserTimeSet;
}

void RestoreProgramTime()
{
    PutBackWorkingTime(SavedProgramTime);
    SavedProgramTime.Saved = 0;
}

// Holds its own copy rather than using SavedProgramTime, so stepping saves and restores made
// meanwhile do not disturb it.
WorkingTimeHold::WorkingTimeHold() : m_dayText(SelectedDayText)
{
    m_kept.DayOfYear = ProgramDayOfYear;
    m_kept.Year = ProgramYear;
    m_kept.Month = ProgramMonth;
    m_kept.Day = ProgramDay;
    m_kept.Hours = ProgramHours;
    m_kept.UserTimeSet = UserTimeSet;
}

WorkingTimeHold::~WorkingTimeHold()
{
    PutBackWorkingTime(m_kept);
    SelectedDayText = m_dayText;
}

} // namespace corvane
