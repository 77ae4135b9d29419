#pragma once
// The two small steps every simulated time step rests on: a direction and a magnitude split
// into east and north components, and a position moved by an east and a north distance.
// They are the project's plane-sailing arithmetic under the names the passage calculation
// uses; there is one navigation maths, in foundation/plane_sailing.

#include "foundation/plane_sailing.h"

namespace corvane {

// east = magnitude x sin(direction), north = magnitude x cos(direction); direction in degrees
// true (any value: no normalising, no quadrant cases), the angle in radians rounded to single
// precision first with pi taken as 3.14159265358598. A negative magnitude reverses the vector.
inline void VectorToNorthEast(float direction, float magnitude, float& east, float& north)
{
    ComponentsFromBearing(direction, magnitude, east, north);
}

// lat2 = lat + north / 60; lon2 = lon + east / cos(lat) / 60, the cosine of the starting
// latitude; distances in nautical miles. The longitude is brought into -180..180, so a track
// crosses the 180th meridian; no limit at the poles (where the longitude is left as it was).
inline void AdvancePosition(float lat, float lon, float east, float north, float& lat2, float& lon2)
{
    OffsetPosition(lat, lon, east, north, lat2, lon2);
}

} // namespace corvane
