#pragma once
// The tide window's dates: the date text in the user's short-date order, reading a date the
// user composed from day, month and year boxes, and the month list of high and low waters.

#include "foundation/locale_date.h"
#include "tides/high_low.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace corvane {

// The three parts joined with one blank between them, in the pattern's order (day first when
// the order is unknown), each as given; read back with parseDateText.
QString composeDateText(DateOrder order, const QString& day, const QString& month, const QString& year);

// The date line's text of a day step: day, English month abbreviation and year in the
// pattern's order (day first: two blanks before the year).
QString stepDateText(DateOrder order, const QDate& date);
// "Date   : " + text + " (" + weekday in the user's language + ")".
QString dateLine(const QString& dateText, const QDate& date);

// One day of the month list: the events found, or nothing when the day could not be predicted.
struct MonthDay {
    bool predicted = true;
    std::vector<HighLowEvent> events;
};
// The month list: " Months", "Prediction ", the port's first ten characters, " 7/ 2024",
// then per day "  ", "1 Jul (Mon)" and "hh:mm   h.hh" lines. A day that could not be predicted
// gets the line "No prediction" instead of events. Names in the user's language; the weekday
// is that of the date itself.
QStringList monthPredictionLines(const QString& portName, int month, int year, const std::vector<MonthDay>& days);

} // namespace corvane
