#include "foundation/date_entry.h"

#include "foundation/julian.h"
#include "foundation/locale_date.h"
#include "foundation/prediction_years.h"
#include "foundation/program_clock.h"
#include "platform/number_text.h"

namespace corvane {

const char* const TimeExampleMessage = "Please enter a valid time i.e. 12:35";
const char* const TimeInvalidMessage = "Please enter a valid time";

QString yearRangeMessage()
{
    return QStringLiteral("Please enter a year from %1 to %2").arg(FirstPredictionYear).arg(LastPredictionYear);
}

namespace {
// A year box that holds digits only and cannot be a prediction year: one digit, or a number
// outside the range (two digits read as 1930..2029). Anything else is left to the date parser.
bool yearBoxOutOfRange(const QString& yearText)
{
    const QString t = yearText.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    if (t.size() == 1)
        return true;
    if (t.size() == 2)
        return false;
    if (t.size() > 4)
        return true;
    return !isPredictionYear(t.toInt());
}
} // namespace

TimeEntry parseTimeEntry(const QString& text)
{
    TimeEntry r;
    const QString t = text.trimmed();
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    if (colon < 0 || t.size() < 4) {
        r.message = QString::fromLatin1(TimeExampleMessage);
        return r;
    }
    // Pasted text may hold anything: the hour must be digits (or nothing, read as 0) and the
    // minutes must start with a digit, or the entry is no time at all.
    const QString hourText = t.left(colon);
    const QString minuteText = t.mid(colon + 1, 2);
    bool digitsOnly = true;
    for (QChar c : hourText)
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digitsOnly || minuteText.isEmpty() || minuteText[0] < QLatin1Char('0') || minuteText[0] > QLatin1Char('9')) {
        r.message = QString::fromLatin1(TimeInvalidMessage);
        r.beep = true;
        return r;
    }
    const double h = numtext::roundHalfEven(numtext::val(hourText));
    const double m = numtext::roundHalfEven(numtext::val(minuteText));
    // Minutes run 0..59: a 60 would make 24:00 of the same day while the Julian date is
    // already the next day.
    if (h < 0 || h > 23 || m < 0 || m > 59) {
        r.message = QString::fromLatin1(TimeInvalidMessage);
        r.beep = true;
        return r;
    }
    r.ok = true;
    r.hours = static_cast<int>(h);
    r.minutes = static_cast<int>(m);
    return r;
}

QString predictedDayText(const QDate& date, const QLocale& locale)
{
    if (!date.isValid())
        return QString();
    return QLatin1Char('(') + locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + QLatin1Char(')');
}

DateEntryResult evaluateDateEntry(const QString& timeText, const QString& dayText, const QString& monthText,
                                  const QString& yearText, const QString& pattern, const QLocale& locale)
{
    DateEntryResult r;
    r.time = parseTimeEntry(timeText);
    if (!r.time.ok) {
        r.outcome = DateEntryResult::TimeRefused;
        return r;
    }
    if (yearBoxOutOfRange(yearText)) {
        r.outcome = DateEntryResult::YearRefused;
        r.message = yearRangeMessage();
        return r;
    }
    r.date = parseDateText(dateTextInOrder(dayText, monthText, yearText, pattern), dateOrderOfPattern(pattern), locale);
    if (!r.date.isValid()) {
        r.outcome = DateEntryResult::DateRefused;
        return r;
    }
    if (!isPredictionYear(r.date.year())) {   // a year given within another box's text
        r.date = QDate();
        r.outcome = DateEntryResult::YearRefused;
        r.message = yearRangeMessage();
        return r;
    }
    r.predictedDay = predictedDayText(r.date, locale);
    r.outcome = DateEntryResult::Accepted;
    return r;
}

void commitDateEntry(const DateEntryResult& e, const QString& timeBoxText, const QLocale& locale)
{
    if (e.outcome != DateEntryResult::Accepted)
        return;
    ProgramYear = static_cast<int16_t>(e.date.year());
    ProgramDayOfYear = static_cast<int16_t>(e.date.dayOfYear());
    ProgramMonth = static_cast<int16_t>(e.date.month());
    UserTimeSet = -1;
    ProgramHours = static_cast<float>(e.time.minutes / 60.0 + e.time.hours);
    SelectedDayText.Day = QString::number(e.date.day());
    SelectedDayText.Month = locale.monthName(e.date.month(), QLocale::ShortFormat);
    SelectedDayText.Year = QString::number(e.date.year());
    ProgramDay = static_cast<int16_t>(e.date.day());
    SelectedJulianDate = JulianDate(ProgramDay, ProgramMonth, ProgramYear, static_cast<int16_t>(e.time.hours),
                                    static_cast<int16_t>(e.time.minutes), 0);
    SelectedTimeText = timeBoxText;
}

} // namespace corvane
