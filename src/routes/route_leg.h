#pragma once
// One point of a route together with the leg that starts at it, as the route, the passage
// calculation, the overlays and the exports share it.

#include <QString>

#include <cstdint>
#include <vector>

namespace corvane {

struct RouteTrackPoint {
    float lat = 0;
    float lon = 0;
    bool operator==(const RouteTrackPoint&) const = default;
};

struct RouteLeg {
    float ExportSpeed = 0;     // knots, the KML export's speed of point 1 (0: the settings' boat speed)
    float Lat = 0;             // the point, decimal degrees, north positive
    float Lon = 0;             // east positive
    QString Name;              // empty for a point laid on the chart without snapping
    int16_t StartSet = 0;      // -1 once a first point has been laid (CurrentLeg only)
    float NextLat = 0;         // the end of the leg: the next point (0 on the last point)
    float NextLon = 0;
    QString NextName;
    int16_t Tack = 0;          // 1 port, 2 starboard, 0 not set
    float Range = 0;           // nautical miles to the next point
    float Bearing = 0;         // degrees true to the next point
    float BoatSpeed = 0;       // knots through the water on the leg
    float CourseToSteer = 0;   // degrees magnetic, from the passage calculation
    // The leg's start moved by the stream alone, step by step, and the positions of a course-
    // over-ground run; written by the passage calculation, empty until then.
    std::vector<RouteTrackPoint> DriftTrack;
    std::vector<RouteTrackPoint> CogTrack;
    int16_t DriftCount = 0;    // index of the last valid DriftTrack entry; 0: no computed data
    float InsertDistance = 0;  // work value of InsertMarkInRoute
    float LegTime = 0;         // hours on the leg
    int16_t Achieved = 0;      // -1 when the leg's closest approach came within the error circle
    float WindDirection = 0;   // degrees true at the point
    float WindSpeed = 0;       // knots at the point

    bool operator==(const RouteLeg&) const = default;
};

// The wind at one route point.
struct RoutePointWind {
    float speed = 0;      // knots
    float direction = 0;  // degrees true
    bool operator==(const RoutePointWind&) const = default;
};

} // namespace corvane
