#pragma once
// Astronomical arguments and nodal factors of the four constituent groups (M2, S2, K1, O1)
// at 00:00 of a day, each group carrying its satellites' effect into its main constituent.

#include <cstdint>

namespace corvane {

// Mean longitudes of the Moon (s), the Sun (h), the Moon's perigee (p), the Moon's ascending
// node (N) and the Sun's perigee (p1), degrees.
struct FundamentalLongitudes {
    float s = 0, h = 0, p = 0, N = 0, p1 = 0;
};

// Whole-degree arguments (0..360) and factors of the four groups.
struct AstroArguments {
    float A_M2 = 0, F_M2 = 0;
    float A_S2 = 0, F_S2 = 0;
    float A_K1 = 0, F_K1 = 0;
    float A_O1 = 0, F_O1 = 0;
};

// Longitudes at 00:00 of 1 January of a year (tabled 1991..2000, stepped a year at a time
// from 1992 otherwise).
FundamentalLongitudes yearStartLongitudes(int year);
// Longitudes at 00:00 of a day of the year (day 0 is the day before 1 January; days past the
// year's end continue at the daily rates).
FundamentalLongitudes dayLongitudes(int year, int day);
// Arguments and factors at 00:00 of that day.
AstroArguments AstronomicalArguments(int year, int day);

} // namespace corvane
