#pragma once
// A route read from a text file in the older route layout, handed to whoever
// keeps the current route. The waypoint windows know only this interface, so
// the text import window does not depend on the routes subsystem.

#include <QString>

#include <vector>

struct ImportedRoutePoint { QString Name; float Lat = 0; float Lon = 0; float BoatSpeed = 0; };

class ImportedRouteTarget { public: virtual ~ImportedRouteTarget() = default;
    virtual void MakeImportedRouteCurrent(const std::vector<ImportedRoutePoint>& points) = 0; };
