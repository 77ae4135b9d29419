#pragma once
// High and low waters of the tide port's day, the tide month table and small calendar and
// label helpers shared by the tide window and the diamond data window.

#include "tides/height_prediction.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

constexpr int kMaxTideEvents = 15; // high and low waters kept per day

struct HighLowEvent {
    float Time = 0;   // decimal hours of the day
    float Height = 0; // metres
};
extern std::array<HighLowEvent, kMaxTideEvents + 1> HighLowTable; // entries 1..15
extern int16_t HighLowCount;
extern float DayRange;

// MonthTable[d][1][k] time text of event k of day d, [d][2][k] its height text, [d][3][1] the
// day's number of events; index 0 of each dimension not used.
using MonthTableType = std::array<std::array<std::array<QString, kMaxTideEvents + 1>, 4>, 33>;
extern MonthTableType MonthTable;

// Engine: turning points of points 2..145 of a day curve (strict comparisons; equal neighbours
// never make an event), at most 15 kept, and the range of points 1..145.
struct DayHighsAndLows {
    std::vector<HighLowEvent> events;
    float range = 0;
};
DayHighsAndLows findHighsAndLows(const DayCurveTable& curve);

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
