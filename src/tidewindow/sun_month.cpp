/*
 * Keeps a month of sun times as texts and values, and turns the texts into lines for a file or a
 * printed page. fillSunMonth makes one SunriseSunset call per day, and both line builders read
 * what it stored, so it has to run first. The port, latitude and longitude captions are not set
 * here; the title lines use what the table holds. The position checks and scroll bar conversions
 * do not use the table.
 */
#include "tidewindow/sun_month.h"

#include "foundation/position_text.h"
#include "tidewindow/sun_times.h"

#include <QDate>
#include <QLocale>
#include <cmath>

namespace corvane {

void SunMonthTable::clear()
{
    // The three captions are kept. With the date text of day 1 gone, present() is false until the
    // next fill.
    for (int col = 1; col <= 8; ++col)
        for (int day = 1; day <= 31; ++day) {
            SunMonthTexts[col][day].clear();
            SunMonthValues[col][day] = 0;
        }
}

QString sunTimeText(bool occurs, double hours)
{
    // The flag decides, not the hours, because 0 hours can also be a real time at midnight.
    if (!occurs)
        return QStringLiteral("None");
    return HoursToHHMM(static_cast<float>(hours));
}

void fillSunMonth(SunMonthTable& table, double lat, double lon, int month, int year, int days,
                  int zoneHours, bool summerTime)
{
    table.clear();
    const QLocale locale;
    for (int d = 1; d <= std::min(days, 31); ++d) {
        const SunDay sun = SunriseSunset(lat, lon, d, month, year, zoneHours, summerTime);
        const QString monthName = locale.toString(QDate(year, month, 1), QStringLiteral("MMM"));
        table.SunMonthTexts[SunColDate][d] = QStringLiteral(" %1 %2 %3").arg(d).arg(monthName).arg(year);
        table.SunMonthValues[SunColDate][d] = static_cast<float>(d);
        for (int col = SunColNautDawn; col <= SunColNautDusk; ++col) {
            // Columns and events run in the same order, one apart: SunColSunrise 4 gives 4 - 2 + 1
            // = 3, Sunrise. Reordering one enum alone would put times in the wrong columns.
            const int event = col - SunColNautDawn + NauticalDawn;
            table.SunMonthValues[col][d] = static_cast<float>(sun.hours[event]);
            table.SunMonthTexts[col][d] = sunTimeText(sun.occurs[event], sun.hours[event]);
        }
    }
}

namespace {
EntryCheck checkSunPositionText(const QString& raw, int maxLength, QChar plus, QChar minus, double limit,
                                bool latitude)
{
    const QString text = raw.trimmed();
    EntryCheck c = latitude ? CheckLatitudeEntry(text) : CheckLongitudeEntry(text);
    if (!c.ok)
        return c;
    // The shared check's approval is withdrawn until the stricter tests below pass too. They run
    // in order and the first to fail gives the reason. The length is that of the trimmed text, and
    // a value equal to the limit is refused.
    c.ok = false;
    const QChar last = text.back();
    const QChar first = text.front();
    if (text.size() > maxLength)
        c.why = QStringLiteral("it is longer than %1 characters").arg(maxLength);
    else if (last != plus && last != minus)
        c.why = QStringLiteral("it must end in %1 or %2").arg(plus).arg(minus);
    else if (first == plus || first == minus)
        c.why = QStringLiteral("it is not a position");
    else if (!(std::fabs(c.value) < limit))
        c.why = latitude ? QStringLiteral("the sun times need a latitude below 90 degrees")
                         : QStringLiteral("the sun times need a longitude below 180 degrees");
    else
        c.ok = true;
    return c;
}
} // namespace

EntryCheck checkSunLatitudeText(const QString& text)
{
    return checkSunPositionText(text, 9, QLatin1Char('N'), QLatin1Char('S'), 90, true);
}

EntryCheck checkSunLongitudeText(const QString& text)
{
    return checkSunPositionText(text, 10, QLatin1Char('E'), QLatin1Char('W'), 180, false);
}

QStringList sunMonthFileLines(const SunMonthTable& t, int days)
{
    const QString tab = QStringLiteral("\t");
    QStringList lines;
    lines << tab + t.SunPortCaption + tab + t.SunLatitudeText + tab + t.SunLongitudeText;
    lines << QStringLiteral("\tDate\t\tSunrise\tSunset\tCivil Twilights\tNautical Twilights");
    for (int d = 1; d <= std::min(days, 31); ++d) {
        const auto& x = t.SunMonthTexts;
        // The table runs from dawn to dusk; here the times are paired instead: sunrise with
        // sunset, then the civil pair, then the nautical pair.
        lines << tab + x[SunColDate][d] + tab + x[SunColSunrise][d] + tab + x[SunColSunset][d] + tab +
                     x[SunColCivilDawn][d] + tab + x[SunColCivilDusk][d] + tab + x[SunColNautDawn][d] +
                     tab + x[SunColNautDusk][d];
    }
    return lines;
}

QStringList sunMonthPrintLines(const SunMonthTable& t, int days, const QStringList& phaseEntries,
                               bool summerTime)
{
    const QString tab = QStringLiteral("\t");
    QStringList lines;
    lines << QString() << QString();
    lines << tab + t.SunPortCaption + tab + t.SunLatitudeText + tab + t.SunLongitudeText;
    lines << QString() << QString();
    // Each heading over its own column: the day lines' columns are date, sunrise, sunset, a
    // gap, civil dawn and dusk, a gap, nautical dawn and dusk.
    lines << QStringLiteral("\tDate\tSunrise\tSunset\t\tCivil Twilights\t\t\tNautical Twilights");
    lines << QString();
    for (int d = 1; d <= std::min(days, 31); ++d) {
        const auto& x = t.SunMonthTexts;
        // A day below 10 gets one more blank, which makes its date text as long as that of a later
        // day.
        lines << tab + (d < 10 ? QStringLiteral(" ") : QString()) + x[SunColDate][d] + tab +
                     x[SunColSunrise][d] + tab + x[SunColSunset][d] + tab + tab + x[SunColCivilDawn][d] +
                     tab + x[SunColCivilDusk][d] + tab + tab + x[SunColNautDawn][d] + tab +
                     x[SunColNautDusk][d];
    }
    lines << QString() << QString() << QString();
    // Entries are printed as they come, so an empty one would leave a line holding only a tab.
    for (const QString& e : phaseEntries)
        lines << tab + e;
    lines << QString() << QString();
    lines << QStringLiteral("\tAll data are derived and should therefore be considered as approximate");
    lines << (summerTime ? QStringLiteral("\tTimes shown are WITH SUMMER TIME CORRECTION")
                         : QStringLiteral("\tTimes from midnight local time - WITHOUT SUMMER TIME CORRECTION"));
    lines << QStringLiteral("\tSun and moon times are computed, not observed: check them against an official almanac.");
    return lines;
}

int sunDayOfScrollPosition(int position, int days)
{
    // With 30 days, position 7646 gives 7.0003, day 7, while 7645 gives 6.9994, day 6. Positions
    // below the first step give 0, raised to 1 on return.
    const int day = static_cast<int>(std::floor(static_cast<double>(position) * days / 32767.0));
    return day < 1 ? 1 : day;
}

int scrollPositionOfSunDay(int day, int days)
{
    if (days <= 0)
        return 0;
    // Rounded up because sunDayOfScrollPosition rounds down: day 7 of 30 lies at 7645.63, and 7645
    // would show day 6.
    return static_cast<int>(std::ceil(static_cast<double>(day) * 32767.0 / days));
}

} // namespace corvane
