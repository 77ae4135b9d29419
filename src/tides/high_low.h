#pragma once
// High and low waters of the tide port's day, the tide month table and small calendar and
// label helpers shared by the tide window and the diamond data window.

#include "tides/height_prediction.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

constexpr int kMaxTideEvents = 15; // high and low waters kept per day

struct HighLowEvent {
    float Time = 0;    // decimal hours of the day
    float Height = 0;  // metres
    bool High = false; // a high water; else a low water
};
extern std::array<HighLowEvent, kMaxTideEvents + 1> HighLowTable; // entries 1..15
extern int16_t HighLowCount;
extern float DayRange;

// MonthTable[d][1][k] time text of event k of day d, [d][2][k] its height text, [d][3][1] the
// day's number of events; index 0 of each dimension not used.
using MonthTableType = std::array<std::array<std::array<QString, kMaxTideEvents + 1>, 4>, 33>;
extern MonthTableType MonthTable;

// Engine: the turning points one day's own prediction run gives (turning_points.h: a point
// above or below both neighbours, or a run of equal points at its middle) whose point or middle
// lies at 2..145 (00:10 to 24:00 of the day), judged on points 1..148, at most 15 kept, and the
// range of points 1..145. Each day's run ends its day a centimetre or so away from where the
// next day's run begins it, so days taken one by one can drop or double a turning point at
// midnight: lists of high and low waters come from highsAndLowsOfDays.
struct DayHighsAndLows {
    std::vector<HighLowEvent> events;
    float range = 0;
};
DayHighsAndLows findHighsAndLows(const DayCurveTable& curve);

// High and low waters of `days` consecutive days of a port from `first`, each day as
// predictDayCurve predicts it (zone time, an hour on when summerTime): every turning point of
// the tide once, in the day it falls in, so the turning points of consecutive days alternate
// high and low across every midnight. Each day holds its own run's turning points (as
// findHighsAndLows finds them), and where the last of one day and the first of the next are of
// one kind, the two days' runs settle the midnight between them: when either run turns the
// other way between the two, the turning point neither day held is added where the two runs
// joined at midnight (each day's own points, 24:00 the earlier day's) reach their extreme;
// otherwise the two are one turning point, kept in the day whose run gives it the higher high
// water or the lower low water (the earlier day on equal heights). A turning point at 24:00 is
// the next day's, listed first there at 00:00 (Time 0); no day lists one at 24:00. A day's
// result depends on that day and its two neighbours only, so a day asked for alone equals the
// same day of a month.
std::vector<DayHighsAndLows> highsAndLowsOfDays(const HarmonicConstants& port, const QDate& first, int days,
                                                bool summerTime);
// The same, also giving (when `heights` is given) each day's heights at points 1..148 of its
// own run ((p - 1)/6 hours of the day on the clock asked for; index 0 not used), which are the
// heights predictPortDayHeights gives for that date: a caller that keeps both predicts each day
// once.
using DayRunHeights = std::array<float, 149>;
std::vector<DayHighsAndLows> highsAndLowsOfDays(const HarmonicConstants& port, const QDate& first, int days,
                                                bool summerTime, std::vector<DayRunHeights>* heights);

// Wrapper over DayCurve: points := 146, count := events found; sets HighLowTable (entries past
// the count cleared), HighLowCount and DayRange.
void FindHighsAndLows(int16_t& points, int16_t& count);

// Empties cells [1..32][1..3][1..15] of MonthTable; index-0 cells are left.
void ClearMonthTable();

bool isGregorianLeapYear(int year);
// Days of a month (Gregorian); 0 for a month outside 1..12.
int daysInMonth(int year, int month);
// Month details: days, day of the year of its first day and the full month name in the
// system's language. A month outside 1..12 leaves days and name as they were.
void GetMonthDetails(int year, int month, int& days, int& firstDay, QString& name);
// Days in the month of the tide window's date (month outside 1..12: days left as it was).
void GetDaysInTideMonth(int tideMonth, int tideYear, int& days);

// Hour label: 5 -> "05:00", 13 -> "13:00".
void FormatHourLabel(double value, QString& text);
void SwapStrings(QString& a, QString& b);

} // namespace corvane
