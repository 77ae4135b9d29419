#include "tides/high_low.h"

#include <QDate>
#include <QLocale>

namespace corvane {

std::array<HighLowEvent, kMaxTideEvents + 1> HighLowTable{};
int16_t HighLowCount = 0;
float DayRange = 0;
MonthTableType MonthTable;

DayHighsAndLows findHighsAndLows(const DayCurveTable& curve)
{
    DayHighsAndLows out;
    const auto& t = curve[1];
    const auto& h = curve[2];
    auto add = [&](int p) {
        // A day never turns more than a few times; a curve that does keeps its first 15.
        if (int(out.events.size()) < kMaxTideEvents)
            out.events.push_back({float(t[p]), float(h[p])});
    };
    for (int i = 1; i <= 144; ++i) {
        if (h[i] > h[i + 1] && h[i + 1] < h[i + 2])
            add(i + 1);
        if (h[i] < h[i + 1] && h[i + 2] < h[i + 1])
            add(i + 1);
    }
    double hi = -9999, lo = 9999;
    for (int p = 1; p <= 145; ++p) {
        if (h[p] > hi)
            hi = h[p];
        if (h[p] < lo)
            lo = h[p];
    }
    out.range = float(hi - lo);
    return out;
}

void FindHighsAndLows(int16_t& points, int16_t& count)
{
    points = 146;
    const DayHighsAndLows r = findHighsAndLows(DayCurve);
    for (int k = 1; k <= kMaxTideEvents; ++k)
        HighLowTable[k] = k <= int(r.events.size()) ? r.events[k - 1] : HighLowEvent{};
    count = int16_t(r.events.size());
    HighLowCount = count;
    DayRange = r.range;
}

void ClearMonthTable()
{
    for (int d = 1; d <= 32; ++d)
        for (int f = 1; f <= 3; ++f)
            for (int k = 1; k <= kMaxTideEvents; ++k)
                MonthTable[d][f][k].clear();
}

bool isGregorianLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return isGregorianLeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

void GetMonthDetails(int year, int month, int& days, int& firstDay, QString& name)
{
    if (month >= 1 && month <= 12) {
        days = daysInMonth(year, month);
        name = QLocale().toString(QDate(2001, month, month), QStringLiteral("MMMM"));
    }
    firstDay = 1;
    for (int m = 1; m < month && m <= 12; ++m)
        firstDay += daysInMonth(year, m);
}

void GetDaysInTideMonth(int tideMonth, int tideYear, int& days)
{
    if (tideMonth >= 1 && tideMonth <= 12)
        days = daysInMonth(tideYear, tideMonth);
}

void FormatHourLabel(double value, QString& text)
{
    QString t = QString::number(value).trimmed();
    if (t.size() == 1)
        t.prepend(QLatin1Char('0'));
    text = t + QStringLiteral(":00");
}

void SwapStrings(QString& a, QString& b)
{
    a.swap(b);
}

} // namespace corvane
