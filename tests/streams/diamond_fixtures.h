#pragma once
// Small synthetic diamonds for the stream tests.

#include "streams/diamond_record.h"

#include <initializer_list>

namespace corvane::test {

// A diamond at lat/lon on reference port `port` with spring/neap ranges; every slot 1..13 has
// direction 10 x slot, spring rate slot / 5 and neap rate slot / 10 unless changed.
inline DiamondRecord makeDiamond(float chart, float no, float port, float sp, float np, float lat, float lon)
{
    DiamondRecord d;
    d.ChartNo = chart;
    d.DiamondNo = no;
    d.RefPortNo = port;
    d.Sprange = sp;
    d.Nprange = np;
    d.Lat = lat;
    d.Lon = lon;
    for (int s = 1; s <= 13; ++s) {
        d.Dir[s] = 10.0f * s;
        d.SpRate[s] = s / 5.0f;
        d.NpRate[s] = s / 10.0f;
    }
    return d;
}

inline void setSlot(DiamondRecord& d, int hoursFromHw, float dir, float spring, float neap)
{
    const int s = hoursFromHw + 7;
    d.Dir[s] = dir;
    d.SpRate[s] = spring;
    d.NpRate[s] = neap;
}

} // namespace corvane::test
