/*
 * Draws lists of positions in two ways. An outline becomes line segments in picture pixels,
 * painted into the chart image once the picture and its calibration have been checked. The hazard
 * polygon is projected through the view and painted as an overlay on each pass, leaving the image
 * alone.
 */
#include "overlays/coast_outline.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"
#include "platform/gui/drawing.h"
#include "platform/number_text.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace corvane {

double outlineColumn(const ChartTransform& transform, float lon)
{
    // With the left edge at -5, a longitude of -4.5 and 200 pixels per degree, the column is 0.5 x
    // 200 = 100.
    return (double(lon) - double(transform.ChartLeftLon)) * transform.ChartPixelsPerDegLon;
}

std::vector<QLineF> outlineSegments(const ChartTransform& transform, const std::vector<OutlinePoint>& points)
{
    std::vector<QLineF> lines;
    bool penDown = false;
    QPointF previous;
    for (const OutlinePoint& p : points) {
        // After a break previous still holds the old point, but penDown keeps it from being used:
        // A, B, break, C, D gives A-B and C-D, and a position alone between breaks gives no line.
        if (p.Lat >= 90.0f) {
            penDown = false;
            continue;
        }
        const QPointF current(numtext::roundHalfEven(outlineColumn(transform, p.Lon)),
                              double(transform.latToPixelY(p.Lat)));
        if (penDown)
            lines.emplace_back(previous, current);
        previous = current;
        penDown = true;
    }
    return lines;
}

bool DrawOutline(QImage& picture, const ChartTransform& transform, const std::vector<OutlinePoint>& points)
{
    QString why;
    if (picture.isNull())
        why = QStringLiteral("There is no chart picture to draw the outline into.");
    else if (!transform.calibrated || !std::isfinite(transform.ChartPixelsPerDegLon)
             || transform.ChartPixelsPerDegLon == 0)
        why = QStringLiteral("The chart shown has no usable calibration for the outline.");
    if (!why.isEmpty()) {
        ShowMessage(why, QStringLiteral("Corvane"));
        return false;
    }
    const std::vector<QLineF> lines = outlineSegments(transform, points);
    // An outline without a single line is no error: the caller gets true and the picture stays as
    // it was.
    if (lines.empty())
        return true;
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLines(lines.data(), int(lines.size()));
    return true;
}

void HazardLayer::draw(QPainter& painter, const OverlayView& view)
{
    if (points.size() < 2)
        return;
    QPolygon polygon;
    polygon.reserve(int(points.size()));
    for (const OutlinePoint& p : points)
        polygon << view.toClient(p.Lat, p.Lon);
    painter.save();
    // A configured width below 1 is raised to 1.
    painter.setPen(QPen(colourFromRGB(m_config.BoatColour), std::max<int>(1, m_config.BoatLineWidth)));
    painter.setBrush(filled ? SetFillBrush(0, 0, fillColour) : QBrush(Qt::NoBrush));
    painter.drawPolygon(polygon);
    painter.restore();
}

} // namespace corvane
