#pragma once
// Wind on the chart: the arrow through a route point with the closest sailing angle either side
// of it, the barb (shaft, head and speed marks), and the grid of barbs - every half degree with
// the typed-in wind, or every point of the wind file in the working time's three-hour slot.
// The wind file is read into memory when its name, size or time changes, never while drawing.

#include "overlays/overlay_layer.h"
#include "weather/wind_file.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

namespace corvane {

struct ConfigRecord;
struct WindConfigRecord;
struct OverlayView;

// The speed marks of a barb: fifty, ten and five knots.
struct WindMarks {
    int m50 = 0;
    int m10 = 0;
    int m5 = 0;
    int count() const { return m50 + m10 + m5; }
    bool operator==(const WindMarks&) const = default;
};

// The marks for a speed in knots. Above 100 knots the fifties are counted (two or more fifties
// stand alone), for the typed-in wind and the wind file alike.
WindMarks WindMarksForSpeed(float knots);

// The blue arrow through the position along the wind (feathers at the upwind end, head
// downwind) and the red triangle of the closest sailing angle either side of the wind, opening
// into it. `windDirection` is degrees true the wind blows from.
void DrawInWind(QPainter& dc, const OverlayView& view, float lat, float lon, float windDirection,
                float closestSailingAngle);

// One barb from (x1, y1) to (x2, y2): the shaft, a head at the end when headFlag is non-zero,
// and the marks from the start, `spacing` apart, on one side. Pen widths 2 to 5 are used as
// given, any other as 1. Nothing is drawn when both ends are the same point.
void DrawWindBarb(QPainter& dc, const OverlayView& view, double x1, double y1, double x2, double y2,
                  double headLength, int headFlag, double spacing, int32_t colour, int width,
                  const WindMarks& marks);

// The text written beside a grid barb: "14kn @ 292°T"; "not available" for a speed or direction
// that is no wind (WindAvailable), which no grid draws.
QString WindBarbText(float speed, float direction);

// The wind file as last read: its records (the header first) read again only when the file
// named is another one, or its size or time changed. A missing file leaves no records and is
// not created.
class WindGrid {
public:
    void refresh(const QString& path);
    const std::vector<WindFileRecord>& records() const { return m_records; }
    void clear();

private:
    QString m_path;
    qint64 m_size = -1;
    uint64_t m_heard = 0; // the file's changes heard (platform/file_writes.h) when read
    QDateTime m_modified;
    bool m_exists = false;
    std::vector<WindFileRecord> m_records;
};

// The wind grid, while ShowWindGrid is set: the typed-in wind when UseManualWind is set,
// otherwise the wind file's records of the working time's slot. A point without a wind (the
// file's 999, or a speed or direction out of range: WindAvailable) gets no barb and no text.
class WindLayer final : public OverlayLayer {
public:
    WindLayer(const WindGrid& grid, const ConfigRecord& config, const WindConfigRecord& manual)
        : m_grid(grid), m_config(config), m_manual(manual)
    {
    }
    void draw(QPainter& painter, const OverlayView& view) override;

private:
    void drawBarbAt(QPainter& dc, const OverlayView& view, QPoint p, float speed, float direction,
                    const WindMarks& marks);
    void drawManual(QPainter& dc, const OverlayView& view);
    void drawFromFile(QPainter& dc, const OverlayView& view);
    const WindGrid& m_grid;
    const ConfigRecord& m_config;
    const WindConfigRecord& m_manual;
};

} // namespace corvane
