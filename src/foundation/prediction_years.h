#pragma once
// The years the program predicts tides and streams for.
//
// The tide engine's astronomical arguments start from mean longitudes of the Moon, the Sun, the
// lunar perigee and the lunar node tabled for 1991..2000 and move them a year at a time at fixed
// daily rates. Against the full polynomial longitudes they stay within 0.05 degrees from 1800 to
// 2200, but drift by degrees over a few centuries more (the Moon 10 degrees, the perigee 67 by
// 9999). Julian dates (foundation/julian.h) use a formula without the century correction, right
// from March 1900 to February 2100 only. Together: whole years 1901 to 2099.

namespace corvane {

constexpr int FirstPredictionYear = 1901;
constexpr int LastPredictionYear = 2099;

constexpr bool isPredictionYear(int year)
{
    return year >= FirstPredictionYear && year <= LastPredictionYear;
}

} // namespace corvane
