/*
 * Draws the current waypoints in one of two styles, chosen once per call by Config.WaypointAsIcon.
 * In icon style a point's symbol text goes through waypointMarkForSymbol, which reads it as a
 * colour code and returns a band count and colours; the band count then picks the drawing routine.
 * In circle style the symbol text is not looked at. Both styles share the position tests and the
 * trimmed label texts.
 */
#include "overlays/waypoint_layer.h"

#include "foundation/config.h"
#include "overlays/mark_symbols.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"
#include "platform/gui/drawing.h"
#include "platform/record_file.h"
#include "waypoints/waypoint_service.h"

#include <QHash>
#include <QPainter>

namespace corvane {

namespace {
// Packs red in the lowest byte and blue in the third, so orange (255, 144, 0) becomes 255 + 256 *
// 144 = 37119.
int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// waypointMarkForSymbol passes in just these six letters, the ones its listed codes use; a new
// code with another letter would come out black until it gets a case here.
int32_t letterColour(QChar c)
{
    switch (c.unicode()) {
    case 'B': return rgb(0, 0, 0);
    case 'W': return rgb(255, 255, 255);
    case 'R': return rgb(255, 0, 0);
    case 'G': return rgb(0, 255, 0);
    case 'Y': return rgb(255, 255, 0);
    case 'O': return rgb(255, 144, 0);
    default: return 0;
    }
}

// The keys are upper case because the caller folds the text first. "B" is black here as in
// letterColour, and no key stands for blue.
const QHash<QString, int32_t>& oneColourCodes()
{
    static const QHash<QString, int32_t> codes{
        {QStringLiteral("R"), rgb(255, 0, 0)},        {QStringLiteral("RED"), rgb(255, 0, 0)},
        {QStringLiteral("G"), rgb(0, 255, 0)},        {QStringLiteral("GREEN"), rgb(0, 255, 0)},
        {QStringLiteral("B"), rgb(0, 0, 0)},          {QStringLiteral("BLACK"), rgb(0, 0, 0)},
        {QStringLiteral("O"), rgb(255, 144, 0)},      {QStringLiteral("ORANGE"), rgb(255, 144, 0)},
        {QStringLiteral("Y"), rgb(255, 255, 0)},      {QStringLiteral("YELLOW"), rgb(255, 255, 0)},
        {QStringLiteral("W"), rgb(255, 255, 255)},    {QStringLiteral("WHITE"), rgb(255, 255, 255)},
        {QStringLiteral("GRAY"), rgb(192, 192, 192)}, {QStringLiteral("GREY"), rgb(192, 192, 192)},
    };
    return codes;
}

bool inList(const QString& code, std::initializer_list<const char*> list)
{
    for (const char* c : list)
        if (code == QLatin1String(c))
            return true;
    return false;
}

} // namespace

// Matches the whole text, never a part of it: " rw " becomes "RW" and gives 2 bands, c1 red (255)
// and c2 and c3 white (16777215). "RGB" is in no list, so it gets the fallback colour in one band,
// as does an empty text.
WaypointMark waypointMarkForSymbol(const QString& sym, int32_t fallback)
{
    const QString code = TrimAtNul(sym).trimmed().toUpper();
    WaypointMark m;
    if (const auto it = oneColourCodes().constFind(code); it != oneColourCodes().cend()) {
        m.c1 = m.c2 = m.c3 = *it;
        return m;
    }
    if (inList(code, {"WB", "BW", "RG", "GR", "RW", "WR", "WG", "GW", "YB", "BY"})) {
        m.bands = 2;
        m.c1 = letterColour(code[0]);
        m.c2 = m.c3 = letterColour(code[1]);
        return m;
    }
    if (inList(code, {"YBY", "BYB", "WRW", "OWO", "BRB"})) {
        m.bands = 3;
        m.c1 = letterColour(code[0]);
        m.c2 = letterColour(code[1]);
        m.c3 = letterColour(code[2]);
        return m;
    }
    m.c1 = m.c2 = m.c3 = fallback;
    return m;
}

void WaypointLayer::draw(QPainter& dc, const OverlayView& view)
{
    if (Config.ShowWaypoints != 1.0f)
        return;
    const PointList& list = m_waypoints.CurrentWaypoints;
    if (list.empty())
        return;
    const bool icons = Config.WaypointAsIcon == -1;
    const int r = view.circleSize();
    const int lineWidth = Config.WaypointLineWidth;
    const QPen keptPen = icons ? dc.pen() : SelectPen(dc, int16_t(lineWidth), Config.WaypointColour);
    const QPen plainPen = dc.pen();
    QFont labelFont = SelectBoldFont(dc, QStringLiteral("Arial"), int16_t(Config.WaypointTextSize));
    for (const GpxPoint& p : list) {
        if (!view.onChart(p.Lat, p.Lon))
            continue;
        const QPoint c = view.toClient(p.Lat, p.Lon);
        // The test is on the centre alone: a point centred outside the view, or on pixel row or
        // column 0, is dropped with its labels even where part of its mark would reach in.
        if (c.x() < 1 || c.x() >= view.target.width() || c.y() < 1 || c.y() >= view.target.height())
            continue;
        const QString name = TrimAtNul(p.Name).trimmed();
        const QString desc = TrimAtNul(p.Desc).trimmed();
        if (icons) {
            const WaypointMark m = waypointMarkForSymbol(p.Sym, Config.WaypointColour);
            const int s = Config.WaypointSize;
            if (m.bands == 1)
                DrawMarkSymbolOneColour(dc, c.x(), c.y(), m.c1, Config.SolidWaypoint, s, lineWidth);
            else if (m.bands == 2)
                DrawMarkSymbolTwoBands(dc, c.x(), c.y(), m.c1, m.c2, Config.SolidWaypoint, s, lineWidth);
            else
                DrawMarkSymbolThreeBands(dc, c.x(), c.y(), m.c1, m.c2, m.c3, Config.SolidWaypoint, s, lineWidth);
            dc.setFont(labelFont);
            DrawLabel(dc, view, name, c.x(), c.y() + 4, Config.WaypointTextColour);
            if (!desc.isEmpty())
                DrawLabel(dc, view, desc, c.x(), c.y() + 14, Config.WaypointTextColour);
        } else {
            dc.setPen(plainPen);
            dc.setBrush(Qt::NoBrush);
            // drawEllipse takes a bounding box, so its corner is moved back by the radius: r = 6
            // gives a 12-pixel box centred on c.
            dc.drawEllipse(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r));
            dc.drawEllipse(QRect(c.x() - 1, c.y() - 1, 2, 2));
            DrawLabel(dc, view, name, c.x(), c.y(), Config.WaypointTextColour);
            if (!desc.isEmpty())
                DrawLabel(dc, view, desc, c.x(), c.y() + 10, Config.WaypointTextColour);
        }
    }
    RestorePen(dc, keptPen);
}

} // namespace corvane
