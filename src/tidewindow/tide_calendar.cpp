/*
 * Builds the tide window's date texts and the flat list of lines for a month of high and low
 * waters. stepDateText splits a date into parts and leaves their order to composeDateText, and
 * dateLine puts the label and weekday round the finished text. monthPredictionLines works apart
 * from these, and its result is later read by position, so its layout matters to the exports.
 */
#include "tidewindow/tide_calendar.h"

#include "foundation/position_text.h"
#include "platform/number_text.h"

#include <QLocale>

namespace corvane {

QString composeDateText(DateOrder order, const QString& day, const QString& month, const QString& year)
{
    const QChar b = QLatin1Char(' ');
    switch (order) {
    case DateOrder::None:
    case DateOrder::DayMonthYear: return day + b + month + b + year;
    case DateOrder::MonthDayYear: return month + b + day + b + year;
    case DateOrder::YearMonthDay: return year + b + month + b + day;
    case DateOrder::YearDayMonth: return year + b + day + b + month;
    }
    return {};
}

QString stepDateText(DateOrder order, const QDate& date)
{
    const QString day = QString::number(date.day());
    const QString month = MonthAbbreviation(date.month());
    const QString year = QString::number(date.year());
    // The second blank travels with the year: day first gives "1 Jul  2024", month first "Jul 1
    // 2024".
    if (order == DateOrder::DayMonthYear || order == DateOrder::None)
        return composeDateText(order, day, month, QLatin1Char(' ') + year);
    return composeDateText(order, day, month, year);
}

QString dateLine(const QString& dateText, const QDate& date)
{
    return QStringLiteral("Date   : ") + dateText + QStringLiteral(" (") +
           QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(")");
}

QStringList monthPredictionLines(const QString& portName, int month, int year, const std::vector<MonthDay>& days)
{
    const QLocale locale;
    QStringList lines;
    // Four heading entries and the first day's blank entry put the first day heading at index 5,
    // where copyMonthTidesText starts; monthTableFileLines starts at index 2, the port name.
    lines << QStringLiteral(" Months") << QStringLiteral("Prediction ") << portName.left(10);
    lines << QStringLiteral(" %1/ %2").arg(month).arg(year);
    const QString monthName = locale.monthName(month, QLocale::LongFormat).left(3);
    for (size_t i = 0; i < days.size(); ++i) {
        const int d = int(i) + 1;
        const QDate date(year, month, d);
        lines << QStringLiteral("  ");
        lines << QStringLiteral("%1 %2 (%3)").arg(d).arg(monthName, locale.dayName(date.dayOfWeek(), QLocale::LongFormat).left(3));
        // A predicted day without events keeps its heading alone.
        if (!days[i].predicted) {
            lines << QStringLiteral("No prediction");
            continue;
        }
        for (const HighLowEvent& e : days[i].events)
            lines << HoursToHHMM(e.Time) + QStringLiteral("   ") + numtext::formatLocale(e.Height, QStringLiteral("#,#0.00"));
    }
    return lines;
}

} // namespace corvane
