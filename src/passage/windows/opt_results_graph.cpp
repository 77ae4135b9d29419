#include "passage/windows/opt_results_graph.h"

#include "foundation/position_text.h"
#include "platform/gui/drawing.h"
#include "platform/number_text.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>

namespace corvane {

namespace {
// The graph 8415 twips wide and 2055 high, its hour strip 255 high, at 96 dots an inch.
constexpr int kWidth = 561;
constexpr int kBarsHeight = 137;
constexpr int kScaleHeight = 17;
// An hour at the top when no passage takes any time, so the scale never collapses.
constexpr float kSmallestScale = 1.0f;

const QColor kBarColour(0, 51, 153);
const QColor kNotAchievedColour(160, 160, 160);
const QColor kLabelColour(128, 128, 128);

QString hourText(double hour) { return numtext::formatLocale(hour, QStringLiteral("00")) + QStringLiteral(":00"); }
} // namespace

OptResultsGraph::OptResultsGraph(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus); // the arrow keys point at the bars too
}

QSize OptResultsGraph::sizeHint() const { return {kWidth, kBarsHeight + kScaleHeight}; }

void OptResultsGraph::setResults(const std::vector<float>& times, const std::vector<bool>& achieved, float startHour)
{
    m_times = times.empty() ? std::vector<float>{0.0f} : times;
    m_achieved.assign(m_times.size(), true);
    for (size_t k = 0; k < m_achieved.size() && k < achieved.size(); ++k)
        m_achieved[k] = achieved[k];
    m_startHour = startHour;
    m_slots = int(m_times.size()) - 1;
    m_cursorX.reset();

    // The longest and the shortest of the departures that arrive; the first of equal values.
    m_maxSlot.reset();
    m_minSlot.reset();
    float tallest = 0;
    for (int k = 0; k < m_slots; ++k) {
        const float t = m_times[size_t(k)];
        if (std::isfinite(t))
            tallest = std::max(tallest, t);
        if (!m_achieved[size_t(k)] || !std::isfinite(t))
            continue;
        if (!m_maxSlot || t > m_times[size_t(*m_maxSlot)])
            m_maxSlot = k;
        if (!m_minSlot || t < m_times[size_t(*m_minSlot)])
            m_minSlot = k;
    }
    m_scaleTop = tallest > 0 ? 1.25f * tallest : kSmallestScale;
    m_labelsPlacedFor = QSize();
    update();
}

double OptResultsGraph::barsHeight(const QSize& size) const
{
    return std::max(1, size.height() - kScaleHeight);
}

QPointF OptResultsGraph::toPixels(double x, double y, const QSize& size) const
{
    const double width = std::max(1, m_slots);
    return {x / width * size.width(), (m_scaleTop - y) / m_scaleTop * barsHeight(size)};
}

QPointF OptResultsGraph::labelAt(int slot, float time) const
{
    // Kept inside the graph: a label for a late departure moves left to three quarters of
    // the width, one for the first departure sits just right of the edge.
    const double width = std::max(1, m_slots);
    double x = slot;
    if (x > 0.75 * width)
        x = 0.75 * width;
    if (x == 0)
        x = 0.01;
    return {x, time + 0.1 * m_scaleTop};
}

QPointF OptResultsGraph::maxLabelAt() const { return m_maxSlot ? labelAt(*m_maxSlot, MaxPassageTime()) : QPointF(); }
QPointF OptResultsGraph::minLabelAt() const { return m_minSlot ? labelAt(*m_minSlot, MinPassageTime()) : QPointF(); }

QString OptResultsGraph::maxLabelText() const
{
    return m_maxSlot ? HoursToDurationText(MaxPassageTime()) + QStringLiteral(" (Max. time) ") : QString();
}

QString OptResultsGraph::minLabelText() const
{
    return m_minSlot ? HoursToDurationText(MinPassageTime()) + QStringLiteral(" (Min. time)") : QString();
}

QRectF OptResultsGraph::labelRect(QPointF labelAt, const QString& text, const QSize& size) const
{
    const QPointF topLeft = toPixels(labelAt.x(), labelAt.y(), size);
    QRectF box = QFontMetricsF(font()).boundingRect(QRectF(topLeft, QSizeF(size.width(), barsHeight(size))),
                                                    Qt::AlignLeft | Qt::AlignTop, text);
    // A long duration at three quarters of a narrow graph would run off its right edge.
    const double over = box.right() - size.width();
    if (over > 0)
        box.translate(-std::min(over, box.left()), 0);
    return box;
}

QRectF OptResultsGraph::barRect(int slot, const QSize& size) const
{
    const float t = std::isfinite(m_times[size_t(slot)]) ? std::max(0.0f, m_times[size_t(slot)]) : 0.0f;
    return QRectF(toPixels(slot, t, size), toPixels(slot + 1, 0, size));
}

namespace {
// The clear space, in pixels, a mark's label keeps from a bar, a line and the other label.
constexpr double kLabelClearance = 2;

// The place for a box of `wanted`'s size inside `area` that meets none of `obstacles` (each
// with the clearance around it), nearest to `wanted` counting pixels across and up or down;
// `wanted` itself when it is clear, and when no place is.
QRectF nearestClearPlace(const QRectF& wanted, const QRectF& area, const std::vector<QRectF>& obstacles)
{
    const double w = wanted.width(), h = wanted.height();
    auto clear = [&](const QRectF& box) {
        if (box.top() < area.top() || box.bottom() > area.bottom())
            return false;
        for (const QRectF& o : obstacles)
            if (box.intersects(o.adjusted(-kLabelClearance, -kLabelClearance, kLabelClearance, kLabelClearance)))
                return false;
        return true;
    };
    if (clear(wanted))
        return wanted;
    QRectF best = wanted;
    double bestCost = std::numeric_limits<double>::infinity();
    // A pixel at a time across the area, from the wanted place; at each, the wanted height and
    // the heights just clear above and below each obstacle in the way.
    const int first = int(std::ceil(area.left() - wanted.left()));
    const int last = int(std::floor(area.right() - w - wanted.left()));
    for (int step = first; step <= last; ++step) {
        const double left = wanted.left() + step;
        if (std::abs(step) >= bestCost)
            continue;
        std::vector<double> tops{wanted.top()};
        for (const QRectF& o : obstacles)
            if (o.right() + kLabelClearance > left && o.left() - kLabelClearance < left + w) {
                tops.push_back(o.top() - kLabelClearance - h - 0.01);
                tops.push_back(o.bottom() + kLabelClearance + 0.01);
            }
        for (double top : tops) {
            const double cost = std::abs(step) + std::abs(top - wanted.top());
            if (cost < bestCost && clear(QRectF(left, top, w, h))) {
                best = QRectF(left, top, w, h);
                bestCost = cost;
            }
        }
    }
    return best;
}
} // namespace

void OptResultsGraph::placeLabels(const QSize& size) const
{
    if (m_labelsPlacedFor == size)
        return;
    m_labelsPlacedFor = size;
    const QRectF area(0, 0, size.width(), barsHeight(size));
    std::vector<QRectF> obstacles;
    for (int k = 0; k <= m_slots; ++k)
        obstacles.push_back(barRect(k, size));
    // The dashed lines, a pixel high across the graph.
    for (const std::optional<int>& slot : {m_maxSlot, m_minSlot})
        if (slot)
            obstacles.emplace_back(0, toPixels(0, m_times[size_t(*slot)], size).y() - 0.5, size.width(), 1);
    m_maxLabelBox = m_maxSlot ? nearestClearPlace(labelRect(maxLabelAt(), maxLabelText(), size), area, obstacles) : QRectF();
    // Side by side, the two labels keep two figures' width apart, so they read as two.
    if (m_maxSlot) {
        const double gap = QFontMetricsF(font()).horizontalAdvance(QStringLiteral("00"));
        obstacles.push_back(m_maxLabelBox.adjusted(-gap, 0, gap, 0));
    }
    m_minLabelBox = m_minSlot ? nearestClearPlace(labelRect(minLabelAt(), minLabelText(), size), area, obstacles) : QRectF();
}

QRectF OptResultsGraph::maxLabelRect(const QSize& size) const
{
    placeLabels(size);
    return m_maxLabelBox;
}

QRectF OptResultsGraph::minLabelRect(const QSize& size) const
{
    placeLabels(size);
    return m_minLabelBox;
}

std::vector<std::pair<double, QString>> OptResultsGraph::hourLabels() const
{
    std::vector<std::pair<double, QString>> out;
    if (m_slots > 8) {
        for (int x = 0; x <= m_slots - 1; x += 3)
            out.emplace_back(x, hourText(x + m_startHour));
    } else {
        for (int x = 0; x <= m_slots; ++x)
            out.emplace_back(x, hourText(x + m_startHour));
    }
    return out;
}

namespace {
// The clear space between two hour labels: two figures of their type, so the last departure's
// label and the empty slot's, pushed left against it at the graph's right edge, read as two
// labels and not as one run of figures.
double labelGap(const QFont& font) { return QFontMetricsF(font).horizontalAdvance(QStringLiteral("00")); }
// The smallest type the labels are made.
constexpr double kSmallestLabelPoints = 5;

std::vector<QRectF> labelRectsIn(const std::vector<std::pair<double, QString>>& labels, const QFont& font,
                                 const std::function<double(double)>& pixelX, const QSize& size, double top,
                                 double height)
{
    const QFontMetricsF metrics(font);
    std::vector<QRectF> out;
    for (const auto& [x, text] : labels) {
        // As wide as its letters reach, which in a small type can be a pixel past their advance.
        const double width = std::ceil(std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right()));
        // Each hour starts at its grid line; the last, at the graph's right edge, ends there.
        const double left = std::max(0.0, std::min(pixelX(x), size.width() - width));
        out.emplace_back(left, top, width, height);
    }
    return out;
}

bool crowded(const std::vector<QRectF>& rects, double gap)
{
    for (size_t i = 1; i < rects.size(); ++i)
        if (rects[i - 1].right() + gap > rects[i].left())
            return true;
    return false;
}
} // namespace

QFont OptResultsGraph::hourFont(const QSize& size) const
{
    const auto pixelX = [&](double x) { return toPixels(x, 0, size).x(); };
    const std::vector<std::pair<double, QString>> labels = hourLabels();
    return fontSmallEnough(font(), kSmallestLabelPoints, [&](const QFont& f) {
        return !crowded(labelRectsIn(labels, f, pixelX, size, barsHeight(size), kScaleHeight), labelGap(f));
    });
}

std::vector<QRectF> OptResultsGraph::hourLabelRects(const QSize& size) const
{
    const auto pixelX = [&](double x) { return toPixels(x, 0, size).x(); };
    return labelRectsIn(hourLabels(), hourFont(size), pixelX, size, barsHeight(size), kScaleHeight);
}

int OptResultsGraph::slotAtPixel(double px) const
{
    const double width = std::max(1, m_slots);
    const double x = px / std::max(1, this->width()) * width;
    if (!std::isfinite(x) || x < 0)
        return 0;
    return std::min(m_slots, int(std::floor(x)));
}

QString OptResultsGraph::readoutText(int slot) const
{
    slot = std::clamp(slot, 0, m_slots);
    QString text = QStringLiteral("Time taken ") + HoursToDurationText(m_times[size_t(slot)])
                   + QStringLiteral(" departing at ") + hourText(slot + m_startHour);
    if (slot < m_slots && !m_achieved[size_t(slot)])
        text += QStringLiteral(" - waypoint not reached");
    return text;
}

std::optional<int> OptResultsGraph::departureOfSlot(int slot) const
{
    if (m_slots < 1)
        return std::nullopt;
    return std::clamp(slot, 0, m_slots - 1);
}

void OptResultsGraph::render(QPainter& p, const QSize& size) const
{
    const QRect bars(0, 0, size.width(), int(barsHeight(size)));
    p.save();
    p.setFont(font());
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    p.setClipRect(bars);
    for (int k = 0; k <= m_slots; ++k)
        p.fillRect(barRect(k, size), (k < m_slots && !m_achieved[size_t(k)]) ? kNotAchievedColour : kBarColour);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k <= m_slots; ++k)
        p.drawRect(barRect(k, size));
    auto mark = [&](float time, const QColor& lineColour, const QRectF& box, const QString& text) {
        p.setPen(QPen(lineColour, 1, Qt::DashLine));
        p.drawLine(toPixels(0, time, size), toPixels(std::max(1, m_slots), time, size));
        p.setPen(kLabelColour);
        // Grey letters on the white ground, clear of the bars and the lines.
        p.drawText(QRectF(box.topLeft(), QSizeF(size.width(), bars.height())), Qt::AlignLeft | Qt::AlignTop, text);
    };
    if (m_maxSlot)
        mark(MaxPassageTime(), Qt::black, maxLabelRect(size), maxLabelText());
    if (m_minSlot)
        mark(MinPassageTime(), Qt::white, minLabelRect(size), minLabelText());
    p.setClipping(false);
    p.setPen(Qt::black);
    p.setFont(hourFont(size));
    const std::vector<std::pair<double, QString>> labels = hourLabels();
    const std::vector<QRectF> rects = hourLabelRects(size);
    for (size_t i = 0; i < labels.size() && i < rects.size(); ++i)
        p.drawText(rects[i], Qt::AlignLeft | Qt::AlignVCenter, labels[i].second);
    p.restore();
}

QImage OptResultsGraph::picture() const
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter p(&image);
    render(p, image.size());
    return image;
}

void OptResultsGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    render(p, size());
    if (m_cursorX) {
        p.setPen(QPen(QColor(255, 0, 0), 1));
        const QPointF top = toPixels(*m_cursorX, m_scaleTop, size());
        p.drawLine(top, QPointF(top.x(), barsHeight(size())));
    }
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void OptResultsGraph::keyPressEvent(QKeyEvent* event)
{
    // The keyboard's cursor stands on a departure's bar: Left and Right move it a bar, Home and
    // End to the first and the last departure; Return runs what a double-click runs.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int last = std::max(0, m_slots - 1);
    const std::optional<int> now =
        m_cursorX ? std::optional<int>(std::min(last, int(std::floor(*m_cursorX)))) : std::nullopt;
    std::optional<int> to;
    switch (event->key()) {
    case Qt::Key_Left:
        to = now ? std::max(0, *now - 1) : last;
        break;
    case Qt::Key_Right:
        to = now ? std::min(last, *now + 1) : 0;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = last;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit doubleClicked();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (m_slots == 0)
        return;
    m_cursorX = *to + 0.5;
    update();
    emit slotPointed(*to);
}

void OptResultsGraph::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void OptResultsGraph::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void OptResultsGraph::pointAt(double px)
{
    const double width = std::max(1, m_slots);
    m_cursorX = std::clamp(px / std::max(1, this->width()) * width, 0.0, width);
    update();
    emit slotPointed(slotAtPixel(px));
}

void OptResultsGraph::mouseMoveEvent(QMouseEvent* event) { pointAt(event->position().x()); }

void OptResultsGraph::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit rightClicked(event->globalPosition().toPoint());
}

void OptResultsGraph::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace corvane
