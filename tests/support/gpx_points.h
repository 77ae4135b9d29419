#pragma once
// A waypoint or route point for the tests' tables: position first, then the texts.

#include "waypoints/gpx_point.h"

#include <QString>

namespace corvane::test {

inline GpxPoint pt(float lat, float lon, const QString& name, const QString& desc = {}, const QString& sym = {})
{
    GpxPoint p;
    p.Lat = lat;
    p.Lon = lon;
    p.Name = name;
    p.Desc = desc;
    p.Sym = sym;
    return p;
}

} // namespace corvane::test
