#pragma once
// A point the chart draws or picks, as the chart's seams hand it over (chart/windows/
// chart_seams.h). Every part the chart calls into is reached through a seam there; no hook
// is left.

#include <QString>
#include <vector>

namespace corvane {

struct ChartPoint {
    float lat = 0;
    float lon = 0;
    QString name;
};

} // namespace corvane
