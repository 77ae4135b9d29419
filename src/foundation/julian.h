#pragma once
// Julian dates (days since noon of 1 January 4713 BC) and day counts since 1 January 2000.

#include <cstdint>

namespace corvane {

// Julian date of a civil date and time. A year below 1000 is taken as 1900 + year.
// Valid from 1801 to 2099 (the formula has no century correction).
double JulianDate(int16_t day, int16_t month, int16_t year, int16_t hour, int16_t minute, int16_t second);

// The civil date and time of a Julian date (Gregorian from 15 October 1582), to the nearest
// second: a time given to the whole minute comes back as that minute.
struct CalendarParts {
    int16_t hour = 0, minute = 0, second = 0, day = 0, month = 0, year = 0;
};
CalendarParts CalendarFromJulian(double julian);
void CalendarFromJulian(double julian, int16_t& hour, int16_t& minute, int16_t& second, int16_t& day,
                        int16_t& month, int16_t& year);

// The date `days` days after 1 January 2000 (0 is 1 January 2000).
void DateFromDaysSince2000(int16_t days, int16_t& day, int16_t& month, int16_t& year);
// Whole days from 1 January 2000 to the date.
int32_t DaysSince2000(int16_t day, int16_t month, int16_t year);

} // namespace corvane
