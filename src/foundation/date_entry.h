#pragma once
// What the date entry window's OK works out before it sets the program clock: the time typed
// ("hh:mm") and the date of the three date boxes read in the locale's order. Nothing is set
// until everything has been checked, so a refused entry leaves the clock as it was.

#include <QDate>
#include <QLocale>
#include <QString>

namespace corvane {

extern const char* const TimeExampleMessage; // "Please enter a valid time i.e. 12:35"
extern const char* const TimeInvalidMessage; // "Please enter a valid time"
// Shown for a year the tides cannot be predicted for (foundation/prediction_years.h).
QString yearRangeMessage(); // "Please enter a year from 1901 to 2099"

struct TimeEntry {
    bool ok = false;
    QString message;    // shown when refused
    bool beep = false;  // refused with a beep
    int hours = 0;
    int minutes = 0;
};
// "12:5" is 12:05, "12:30:45" is 12:30; a text without ":" or shorter than four characters,
// an hour above 23 or a minute above 59 is refused.
TimeEntry parseTimeEntry(const QString& text);

// "(Thursday)" for a valid date in the locale's language, empty for an invalid one.
QString predictedDayText(const QDate& date, const QLocale& locale = QLocale());

struct DateEntryResult {
    enum Outcome { Accepted, TimeRefused, DateRefused, YearRefused } outcome = DateRefused;
    TimeEntry time;
    QDate date;
    QString predictedDay; // "(Thursday)", empty when the date is refused
    QString message;      // YearRefused: the year range message
};
// The date of the three box texts (joined in the order of the pattern) and the time text.
// A year outside the prediction years is refused (YearRefused), and so is a year box of one
// digit ("0" is no year; two digits are 1930..2029 as everywhere else).
DateEntryResult evaluateDateEntry(const QString& timeText, const QString& dayText, const QString& monthText,
                                  const QString& yearText, const QString& pattern, const QLocale& locale = QLocale());

// Sets the program clock from an accepted entry: ProgramYear, ProgramDayOfYear, ProgramMonth,
// ProgramDay, ProgramHours, UserTimeSet := -1, SelectedDayText, SelectedJulianDate and
// SelectedTimeText (the time box text as typed). Does nothing for an entry that was refused.
void commitDateEntry(const DateEntryResult& entry, const QString& timeBoxText, const QLocale& locale = QLocale());

} // namespace corvane
