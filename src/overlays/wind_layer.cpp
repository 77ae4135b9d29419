/*
 * Turns wind speeds and directions into arrows, barbs and labels on the chart. WindLayer::draw
 * picks the typed-in wind or the wind file; both paths end in drawBarbAt, which places a barb with
 * its head on the chart position and its tail upwind, using marks from WindMarksForSpeed. The file
 * path reads just the records WindGrid holds in memory, so refresh has to run before drawing for a
 * new file to show. DrawInWind stands apart from the grid and shares only the geometry helpers.
 */
#include "overlays/wind_layer.h"

#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"
#include "platform/file_writes.h"
#include "platform/gui/drawing.h"
#include "weather/wind_lookup.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Colours are packed with red in the lowest byte, so 0xFF0000 is pure blue and 255 pure red.
constexpr int32_t ArrowBlue = 0xFF0000;
constexpr int32_t TriangleRed = 255;
// Head length of the route-point arrows: fixed, whatever the screen.
constexpr double InWindHeadLength = 768.0 / 150.0;

double toRadians(double degrees) { return degrees * Pi / 180.0; }

// Bearings run clockwise from the top of the screen, and y grows downwards, hence the minus before
// the cosine: distance 10 at bearing 90 moves 10 pixels right. A negative distance goes the
// opposite way.
QPointF towards(QPointF from, double distance, double bearing)
{
    const double r = toRadians(bearing);
    return {from.x() + distance * std::sin(r), from.y() - distance * std::cos(r)};
}

QPointF rounded(QPointF p) { return {std::nearbyint(p.x()), std::nearbyint(p.y())}; }

} // namespace

// Speeds are cut down to whole fives, so below 5 knots there are no marks. 65 knots is an odd
// number of fives (13), giving m5 = 1, and six tens, which become one fifty and one ten. Exactly
// 100 gives one fifty and five tens; 120 gives two fifties and nothing else.
WindMarks WindMarksForSpeed(float knots)
{
    WindMarks m;
    // Returning here also keeps NaN and infinity away from the integer conversions below, where
    // they would be undefined behaviour.
    if (!std::isfinite(knots) || knots <= 0 || knots >= WindNoValueSpeed)
        return m;
    m.m5 = (int64_t(std::floor(knots / 5.0)) % 2 == 1) ? 1 : 0;
    m.m10 = int(std::floor(knots / 10.0));
    if (m.m10 > 4) {
        m.m50 = 1;
        m.m10 -= 5;
    }
    if (knots > 100) {
        m.m50 = int(std::floor(knots / 50.0));
        if (m.m50 >= 2) {
            m.m5 = 0;
            m.m10 = 0;
        }
    }
    return m;
}

void DrawInWind(QPainter& dc, const OverlayView& view, float lat, float lon, float windDirection,
                float closestSailingAngle)
{
    const QPoint c = view.toClient(lat, lon);
    const QPointF p(c);
    const double length = view.screenHeightPixels / 16.0;
    const double w = windDirection;
    const QPointF upwind = rounded(towards(p, length, w));
    // The wind arrow is drawn as two pieces that meet at the position, so the feathers and the
    // head fall on its outer ends.
    DrawArrow(dc, view, upwind.x(), upwind.y(), p.x(), p.y(), InWindHeadLength, 0, 2, 5, ArrowBlue, 2);
    const QPointF downwind = rounded(towards(p, -length, w));
    DrawArrow(dc, view, p.x(), p.y(), downwind.x(), downwind.y(), InWindHeadLength, -1, 0, 0, ArrowBlue, 2);
    // The sailing lines point into the wind either side of it; computed from the downwind
    // bearing turned by the angle, brought into 0 to 360.
    const QPointF p1 =
        rounded(towards(p, -length, NormalisedBearing(float(w + 180.0 + closestSailingAngle))));
    // With wind from 0 and an angle of 45, p1 uses bearing 225 and p2 bearing 135; the negative
    // length reverses both, so the ends lie at 45 and 315, either side of the wind.
    const QPointF p2 =
        rounded(towards(p, -length, NormalisedBearing(float(w + 180.0 - closestSailingAngle))));
    DrawArrow(dc, view, p.x(), p.y(), p1.x(), p1.y(), InWindHeadLength, 0, 0, 0, TriangleRed, 2);
    DrawArrow(dc, view, p.x(), p.y(), p2.x(), p2.y(), InWindHeadLength, 0, 0, 0, TriangleRed, 2);
    QPen keptPen = SelectPen(dc, 1, TriangleRed);
    DrawSegment(dc, view, p1, p2);
    RestorePen(dc, keptPen);
}

void DrawWindBarb(QPainter& dc, const OverlayView& view, double x1, double y1, double x2, double y2,
                  double headLength, int headFlag, double spacing, int32_t colour, int width,
                  const WindMarks& marks)
{
    // A shaft of no length would make the divisions by len below divide by zero.
    if (x1 == x2 && y1 == y2)
        return;
    const int16_t pen = (width >= 2 && width <= 5) ? int16_t(width) : int16_t(1);
    QPen keptPen = SelectPen(dc, pen, colour);
    const QPointF start = rounded({x1, y1});
    const QPointF end = rounded({x2, y2});
    DrawSegment(dc, view, start, end);
    const double len = std::hypot(x2 - x1, y2 - y1);
    const double ux = (x2 - x1) / len;
    const double uy = (y2 - y1) / len;
    const int count = marks.count();
    // A single mark sits at the start of the shaft, so a step is needed only from two marks on.
    const double fx = count >= 2 ? spacing * ux : 0;
    const double fy = count >= 2 ? spacing * uy : 0;
    // (px, py) and (qx, qy) point back along the shaft, turned 45 degrees to either side. For a
    // shaft pointing straight down (ux = 0, uy = 1) and headLength 10 they are (-10, -10) and (10,
    // -10), so each stroke is about 14 pixels long. The speed marks reuse q, which puts them all
    // on one side.
    const double px = headLength * (-ux - uy), py = headLength * (ux - uy);
    const double qx = headLength * (uy - ux), qy = headLength * (-ux - uy);
    if (headFlag != 0) {
        DrawSegment(dc, view, end, rounded({end.x() + px, end.y() + py}));
        DrawSegment(dc, view, end, rounded({end.x() + qx, end.y() + qy}));
    }
    // Full strokes for the fifties and tens, then the half stroke of the five after them.
    const int full = marks.m50 + marks.m10;
    // For 65 knots full is 2: k = 0 and 1 draw full strokes and k = 2 the half one, each a step
    // further from the start.
    for (int k = 0; k < full + marks.m5; ++k) {
        const QPointF from = rounded({x1 + k * fx, y1 + k * fy});
        const double share = k < full ? 1.0 : 0.5;
        const QPointF to = rounded({start.x() + k * fx + qx * share, start.y() + k * fy + qy * share});
        DrawSegment(dc, view, from, to);
    }
    RestorePen(dc, keptPen);
}

QString WindBarbText(float speed, float direction)
{
    if (!WindAvailable(speed, direction))
        return QStringLiteral("not available");
    return QString::number(qint64(std::nearbyint(speed))) + QStringLiteral("kn @ ") +
           QString::number(qint64(std::nearbyint(direction))) + QStringLiteral("\u00B0T");
}

void WindGrid::refresh(const QString& path)
{
    const QFileInfo info(path);
    const bool exists = !path.isEmpty() && info.exists() && info.isFile();
    // A rewrite at the same size keeping the time of change is told by the changes heard.
    const uint64_t heard = fileChangesHeard(path);
    // Size and time are compared only while the file exists; m_exists in the test makes a file
    // that appears or vanishes count as a change.
    if (path == m_path && exists == m_exists && heard == m_heard
        && (!exists || (info.size() == m_size && info.lastModified() == m_modified)))
        return;
    // This count was taken before the file is read, so a change heard during the read makes the
    // next refresh read again.
    m_heard = heard;
    m_path = path;
    m_exists = exists;
    m_size = exists ? info.size() : -1;
    m_modified = exists ? info.lastModified() : QDateTime();
    m_records = exists ? ReadWindFile(path) : std::vector<WindFileRecord>{};
}

void WindGrid::clear()
{
    m_path.clear();
    m_size = -1;
    m_modified = QDateTime();
    m_exists = false;
    m_records.clear();
}

void WindLayer::draw(QPainter& dc, const OverlayView& view)
{
    if (m_config.ShowWindGrid != -1)
        return;
    if (!GribWindInUse(m_config))
        drawManual(dc, view);
    else
        drawFromFile(dc, view);
}

void WindLayer::drawBarbAt(QPainter& dc, const OverlayView& view, QPoint p, float speed, float direction,
                           const WindMarks& marks)
{
    const double length = m_config.WindArrowLength;
    // The direction is where the wind comes from, so the tail lies upwind: length 30 and direction
    // 90 put it 30 pixels right of p, with a headLength of 10.
    const QPointF tail = towards(QPointF(p), length, direction);
    DrawWindBarb(dc, view, tail.x(), tail.y(), p.x(), p.y(), length / 3.0, -1, m_config.BarbSpacing,
                 m_config.WindBarbColour, m_config.BarbLineWidth, marks);
    if (m_config.WindAsText != -1)
        return;
    const int x = p.x() + 5;
    // Directions strictly between 90 and 360 put the text below the point; 360 is grouped with 0
    // to 90 and puts it above.
    const int y = (direction > 90 && direction < 360) ? p.y() + 5 : p.y() - 10;
    SelectBoldFont(dc, QStringLiteral("Arial"), int16_t(m_config.WindTextSize));
    DrawLabel(dc, view, WindBarbText(speed, direction), x, y, m_config.WindTextColour);
}

void WindLayer::drawManual(QPainter& dc, const OverlayView& view)
{
    bool speedOk = false, directionOk = false;
    const float speed = m_manual.TrueWindSpeedText.trimmed().toFloat(&speedOk);
    const float direction = m_manual.TrueWindDirectionText.trimmed().toFloat(&directionOk);
    // An empty or unreadable text fails the conversion, so a half-filled wind draws nothing.
    if (!speedOk || !directionOk || !WindAvailable(speed, direction))
        return;
    const WindMarks marks = WindMarksForSpeed(speed);
    const ChartTransform& t = view.transform;
    // Every half degree strictly inside the chart box; rows that cannot show in the displayed
    // area are passed over (a whole-world chart would otherwise mean a quarter of a million).
    const double south = std::max<double>(t.ChartLowerLat, view.visibleSouthLat());
    const double north = std::min<double>(t.ChartUpperLat, view.visibleNorthLat());
    const double west = std::max<double>(t.ChartLeftLon, view.visibleWestLon());
    const double east = std::min<double>(t.ChartRightLon, view.visibleEastLon());
    // The chart box and the displayed area may not overlap; written with negations, the test also
    // stops on NaN.
    if (!(south < north) || !(west < east))
        return;
    // Starting from a whole degree keeps the barbs on whole and half degrees however the view is
    // moved. South 50.2 starts the rows at 49 and north 51.7 ends them at 52; onChart then drops
    // those outside the chart box.
    const double lat0 = std::floor(south - 0.5), lat1 = std::floor(north + 0.5);
    const double lon0 = std::floor(west - 0.5), lon1 = std::floor(east + 0.5);
    for (int i = 0; lat0 + i * 0.5 <= lat1; ++i) {
        const float lat = float(lat0 + i * 0.5);
        for (int j = 0; lon0 + j * 0.5 <= lon1; ++j) {
            const float lon = float(lon0 + j * 0.5);
            if (view.onChart(lat, lon))
                drawBarbAt(dc, view, view.toClient(lat, lon), speed, direction, marks);
        }
    }
}

void WindLayer::drawFromFile(QPainter& dc, const OverlayView& view)
{
    const auto& records = m_grid.records();
    // Record 0 is the header, so at least two records are needed for one point, and the loop
    // starts at 1.
    if (records.size() < 2)
        return;
    const std::optional<GribSlotSpan> slot = GribSlotOfTime(ProgramDayOfYear, ProgramYear, ProgramHours);
    if (!slot)
        return;
    for (size_t i = 1; i < records.size(); ++i) {
        const WindFileRecord& r = records[i];
        if (!slot->holds(r.Time))
            continue;
        if (!WindAvailable(r))
            continue;
        if (!view.onChart(r.Lat, r.Lon))
            continue;
        drawBarbAt(dc, view, view.toClient(r.Lat, r.Lon), r.Speed, r.Direction, WindMarksForSpeed(r.Speed));
    }
}

} // namespace corvane
