/*
 * Draws the route's circles, labels and wind arrows first and the connecting lines over them.
 * Label glyphs are kept between paints: a point number leads to a label, the label to a range of
 * runs, and each run to a font and a stretch of two parallel glyph arrays. These containers refer
 * to one another by index, so they must be cleared or rebuilt together. Within a paint, a changed
 * label is first looked up by text and laid out only if that fails. Glyphs no longer used are
 * dropped at the end of a paint that laid something out.
 */
#include "overlays/route_layer.h"

#include "foundation/config.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"
#include "overlays/wind_layer.h"
#include "platform/gui/drawing.h"
#include "routes/route_service.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace corvane {

// A name of blanks only counts as empty, so point 3 then reads "Waypoint 3".
QString routePointLabel(const QString& name, int k)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Waypoint ") + QString::number(k) : trimmed;
}

void RouteLayer::draw(QPainter& dc, const OverlayView& view)
{
    drawPoints(dc, view);
    drawConnections(dc, view);
}

namespace {

// A route point's circle, drawn once and then copied to each point: a long route has thousands
// of circles, and stroking each anew is most of its drawing. The copy is the same pixels
// (drawn without antialiasing, moved by whole pixels); on a painter that scales or turns, or
// one that is not drawing pixels, each circle is drawn as itself.
class CircleStamp {
public:
    // Returning early leaves m_picture null, which is how drawAt knows to stroke each circle
    // itself. The limit of 200 on the radius keeps the picture to at most 409 pixels square.
    CircleStamp(QPainter& dc, int radius, int32_t colour) : m_dc(dc), m_radius(radius), m_colour(colour)
    {
        const QPaintDevice* device = dc.device();
        const bool pixels = device
                            && (device->devType() == QInternal::Image || device->devType() == QInternal::Widget
                                || device->devType() == QInternal::Pixmap);
        if (!pixels || dc.transform().type() > QTransform::TxTranslate
            || dc.testRenderHint(QPainter::Antialiasing) || radius < 0 || radius > 200)
            return;
        const int margin = 4;   // room for the pen's width either side
        // Also the centre's place in the picture: radius 5 gives offset 9 and a 19 by 19 picture
        // with its centre at (9, 9), so drawAt subtracts 9 from each coordinate to put it on the
        // point.
        m_offset = radius + margin;
        m_picture = QImage(2 * m_offset + 1, 2 * m_offset + 1, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels; without this fill the area round the circle would be
        // copied onto the chart as well.
        m_picture.fill(Qt::transparent);
        QPainter p(&m_picture);
        p.setRenderHints(dc.renderHints());
        DrawCircleAt(p, QPoint(m_offset, m_offset), radius, 2, colour);
    }
    void drawAt(QPoint centre)
    {
        if (m_picture.isNull())
            DrawCircleAt(m_dc, centre, m_radius, 2, m_colour);
        else
            m_dc.drawImage(centre - QPoint(m_offset, m_offset), m_picture);
    }

private:
    QPainter& m_dc;
    int m_radius;
    int32_t m_colour;
    int m_offset = 0;
    QImage m_picture;
};

} // namespace

void RouteLayer::drawPoints(QPainter& dc, const OverlayView& view)
{
    const int n = m_route.pointCount();
    if (n < 1)
        return;
    const int s = view.circleSize();
    // With the wind over the route shown, each point on the chart gets its wind arrow as well.
    const bool wind = Config.ShowWindOverRoute == -1;
    SelectBoldFont(dc, QStringLiteral("Arial"), int16_t(Config.WaypointTextSize));
    // Points are numbered from 1. The first has its own colour and fixed text, so it is drawn
    // directly and uses neither the stamp nor the kept labels.
    const RouteLeg& first = m_route.point(1);
    if (view.onChart(first.Lat, first.Lon)) {
        const QPoint c = view.toClient(first.Lat, first.Lon);
        DrawCircleAt(dc, c, s, 2, OverlayRed);
        DrawLabel(dc, view, QStringLiteral("Start"), c.x(), c.y(), OverlayBlack);
        if (wind)
            DrawInWind(dc, view, first.Lat, first.Lon, first.WindDirection, Config.ClosestSailingAngle);
    }
    CircleStamp circle(dc, s, OverlayBlue);
    // The labels' glyphs are kept only for pixels drawn unturned; a print or a scaled painter
    // lays each label out as it draws it.
    const QPaintDevice* device = dc.device();
    const bool keep = device
                      && (device->devType() == QInternal::Image || device->devType() == QInternal::Widget
                          || device->devType() == QInternal::Pixmap)
                      && dc.transform().type() <= QTransform::TxTranslate;
    // Glyph indexes and positions hold only for one font and resolution. The font compared is the
    // one selected above, so a change of WaypointTextSize also ends up here.
    if (keep && (dc.font() != m_labelFont || device->logicalDpiY() != m_labelDpi)) {
        m_labels.clear();
        m_runs.clear();
        m_glyphIndexes.clear();
        m_glyphPositions.clear();
        m_fonts.clear();
        m_labelFont = dc.font();
        m_labelDpi = device->logicalDpiY();
    }
    // One element more than there are points, so that the point number is the index; 0 and 1 stay
    // unused. A shorter route cuts labels off here, but their glyphs stay in the arrays until
    // dropUnusedGlyphs.
    if (keep)
        m_labels.resize(size_t(n) + 1);
    m_byText.clear();
    m_byTextMade = false;
    m_laidOutThisPaint = false;
    // The run was emptied at the end of the last paint, so its font has to be set again even if
    // the first label uses the same one.
    m_drawnFont = -1;
    const int ascent = QFontMetrics(dc.font(), device).ascent();
    // drawLabel sets the pen for its glyphs and does not put it back, so the pen is kept once for
    // the whole loop.
    const QPen keptPen = dc.pen();
    for (int k = 2; k <= n; ++k) {
        const RouteLeg& p = m_route.point(k);
        if (!view.onChart(p.Lat, p.Lon))
            continue;
        const QPoint c = view.toClient(p.Lat, p.Lon);
        circle.drawAt(c);
        // The circle is drawn even when its centre is just outside the target, as part of it may
        // still show; the label needs the centre inside.
        if (view.insideTarget(c)) {
            if (keep)
                drawLabel(dc, view, k, routePointLabel(p.Name, k), c, ascent);
            else
                DrawLabel(dc, view, routePointLabel(p.Name, k), c.x(), c.y(), OverlayBlack);
        }
        if (wind)
            DrawInWind(dc, view, p.Lat, p.Lon, p.WindDirection, Config.ClosestSailingAngle);
    }
    dc.setPen(keptPen);
    m_byText.clear();
    // The run points straight into the glyph arrays, so it is let go before dropUnusedGlyphs
    // replaces them. The ranges in m_byText would be out of date after that too.
    m_drawn = QGlyphRun();
    if (m_laidOutThisPaint)
        dropUnusedGlyphs();
}

void RouteLayer::drawLabel(QPainter& dc, const OverlayView& view, int k, const QString& text, QPoint at, int ascent)
{
    // DrawLabel's reach: a corner this far out leaves nothing of the label in the target.
    constexpr int reach = 4096;
    if (at.x() < -reach || at.y() < -reach || at.x() > view.target.width() + reach
        || at.y() > view.target.height() + reach)
        return;
    KeptLabel& kept = m_labels[size_t(k)];
    if (kept.text != text && !m_byTextMade) {
        // Collected once, at the first changed text and before that label is overwritten. If
        // points 2 and 3 swap "Alpha" and "Bravo", point 3 still finds "Alpha" here although point
        // 2 has already given it up. A paint with no changed text skips this work.
        for (const KeptLabel& l : m_labels)
            if (l.glyphs.count >= 0)
                m_byText.insert(l.text, l.glyphs);
        m_byTextMade = true;
    }
    if (kept.text != text) {
        const auto known = m_byText.constFind(text);
        kept.text = text;
        kept.glyphs = known != m_byText.cend() ? *known : LabelGlyphs{};
    }
    // -1 means not laid out; 0 is a finished layout without glyphs and is not tried again.
    if (kept.glyphs.count < 0) {
        kept.glyphs = layOut(text, dc.device());
        m_laidOutThisPaint = true;
        if (m_byTextMade)
            m_byText.insert(text, kept.glyphs);
    }
    dc.setPen(colourFromRGB(OverlayBlack));
    // The kept positions are relative to the baseline while `at` is the label's top: y 100 with an
    // ascent of 12 puts the baseline at 112.
    const QPointF origin(at.x(), at.y() + ascent);
    for (int r = kept.glyphs.first; r < kept.glyphs.first + kept.glyphs.count; ++r) {
        const KeptRun& run = m_runs[size_t(r)];
        if (run.font != m_drawnFont) {
            m_drawn.setRawFont(m_fonts[size_t(run.font)]);
            m_drawnFont = run.font;
        }
        if (m_drawn.flags() != run.flags)
            m_drawn.setFlags(run.flags);
        // Pointers into the arrays are handed over, so nothing may be appended between here and
        // the drawing; layOut, which can move the arrays, has already run.
        m_drawn.setRawData(m_glyphIndexes.data() + run.first, m_glyphPositions.data() + run.first, run.count);
        dc.drawGlyphRun(origin, m_drawn);
    }
}

RouteLayer::LabelGlyphs RouteLayer::layOut(const QString& text, QPaintDevice* device)
{
    QTextLayout layout(text, m_labelFont, device);
    // Kept, the glyphs shaped for the line are the ones its runs are made of; otherwise the
    // layout lets them go at endLayout and shapes the whole text again for glyphRuns.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // The label's runs are appended one after another from here, so a start and a count are enough
    // to find them.
    LabelGlyphs made{int(m_runs.size()), 0};
    if (!line.isValid())
        return made;
    // Positions come measured from the top of the line; taking the ascent off makes them relative
    // to the baseline.
    const QPointF baseline(0, line.ascent());
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const qsizetype count = std::min(indexes.size(), positions.size());
        if (count == 0)
            continue;
        const QRawFont font = run.rawFont();
        auto known = std::find(m_fonts.begin(), m_fonts.end(), font);
        if (known == m_fonts.end())
            known = m_fonts.insert(m_fonts.end(), font);
        // The start is read before the glyphs are appended. Indexes and positions must grow by the
        // same count, as one offset serves both arrays.
        m_runs.push_back(KeptRun{int(known - m_fonts.begin()), int(m_glyphIndexes.size()), int(count), run.flags()});
        m_glyphIndexes.insert(m_glyphIndexes.end(), indexes.begin(), indexes.begin() + count);
        for (qsizetype i = 0; i < count; ++i)
            m_glyphPositions.push_back(positions[i] - baseline);
        ++made.count;
    }
    return made;
}

void RouteLayer::dropUnusedGlyphs()
{
    size_t used = 0;
    std::vector<bool> counted(m_runs.size());
    // Runs shared by several labels are counted once. Labels with count -1 or 0 give an empty
    // range and add nothing.
    for (const KeptLabel& l : m_labels)
        for (int r = l.glyphs.first; r < l.glyphs.first + l.glyphs.count; ++r)
            if (!counted[size_t(r)]) {
                counted[size_t(r)] = true;
                used += size_t(m_runs[size_t(r)].count);
            }
    // With 1000 glyphs in use the arrays are rebuilt only above 6096, so small leftovers do not
    // cause a copy each time.
    if (m_glyphIndexes.size() <= 2 * used + 4096)
        return;
    std::vector<KeptRun> runs;
    std::vector<quint32> indexes;
    std::vector<QPointF> positions;
    indexes.reserve(used);
    positions.reserve(used);
    // Labels found again by text share their runs: copied once, shared again.
    QHash<int, int> moved;
    for (KeptLabel& l : m_labels) {
        if (l.glyphs.count <= 0)
            continue;
        // Labels share a whole range or nothing, so the old first run is enough to recognise a
        // range already copied.
        const auto again = moved.constFind(l.glyphs.first);
        if (again != moved.cend()) {
            l.glyphs.first = *again;
            continue;
        }
        const int first = int(runs.size());
        for (int r = l.glyphs.first; r < l.glyphs.first + l.glyphs.count; ++r) {
            KeptRun run = m_runs[size_t(r)];
            indexes.insert(indexes.end(), m_glyphIndexes.begin() + run.first,
                           m_glyphIndexes.begin() + run.first + run.count);
            positions.insert(positions.end(), m_glyphPositions.begin() + run.first,
                             m_glyphPositions.begin() + run.first + run.count);
            // The glyphs are already appended: 30 in the array after adding 5 means the run starts
            // at 25. Its font number stays valid because m_fonts is left as it is.
            run.first = int(indexes.size()) - run.count;
            runs.push_back(run);
        }
        moved.insert(l.glyphs.first, first);
        l.glyphs.first = first;
    }
    m_runs = std::move(runs);
    m_glyphIndexes = std::move(indexes);
    m_glyphPositions = std::move(positions);
}

void RouteLayer::drawConnections(QPainter& dc, const OverlayView& view)
{
    const int n = m_route.pointCount();
    if (n < 2)
        return;
    QPen keptPen = SelectPen(dc, 1, OverlayBlack);
    for (int k = 1; k <= n; ++k) {
        const RouteLeg& p = m_route.point(k);
        // A next latitude of 0 marks a point without a following one. It is skipped rather than
        // ending the loop, so later legs are still drawn.
        if (p.NextLat == 0)
            continue;
        // The ends are not tested against the chart, since a leg between two points outside it can
        // still cross the part shown.
        DrawSegment(dc, view, view.toClient(p.Lat, p.Lon), view.toClient(p.NextLat, p.NextLon));
    }
    RestorePen(dc, keptPen);
}

} // namespace corvane
