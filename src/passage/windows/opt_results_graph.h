#pragma once
// The bar graph of an optimisation's results: one bar per departure hour, its height the time
// the passage takes, the longest and the shortest passage marked by dashed lines with their
// durations, the departure hours along the bottom, and a red cursor line with a readout of the
// bar under the mouse.
//
// The graph works in its own units: x runs from 0 (the first departure) to the number of
// departures (the right edge), y from 0 (the bottom) up to the top of the scale in hours.
// Departures that cannot reach one of their waypoints are drawn in grey and never marked as
// the shortest or the longest.

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace corvane {

class OptResultsGraph : public QWidget {
    Q_OBJECT
public:
    explicit OptResultsGraph(QWidget* parent = nullptr);

    // `times` has one element more than there were departures (the last is the empty slot);
    // `achieved` is parallel to it (missing entries count as achieved).
    void setResults(const std::vector<float>& times, const std::vector<bool>& achieved, float startHour);

    // ---- what the graph shows
    int departures() const { return m_slots; }          // N: bars 0 to N - 1 are departures
    float scaleTop() const { return m_scaleTop; }        // hours at the top of the bars area
    std::optional<int> maxSlot() const { return m_maxSlot; }
    std::optional<int> minSlot() const { return m_minSlot; }
    float MaxPassageTime() const { return m_maxSlot ? m_times[size_t(*m_maxSlot)] : 0.0f; }
    float MinPassageTime() const { return m_minSlot ? m_times[size_t(*m_minSlot)] : 0.0f; }
    // Where the labels of the longest and shortest passage stand (graph units: x, y of the
    // text's top-left corner), and their texts.
    QPointF maxLabelAt() const;
    QPointF minLabelAt() const;
    QString maxLabelText() const;
    QString minLabelText() const;
    // Where a mark's label would be written over a `size` area (pixels) from its place: there,
    // moved left as far as it must to end inside the graph.
    QRectF labelRect(QPointF labelAt, const QString& text, const QSize& size) const;
    // Where the labels of the longest and the shortest passage are written over a `size` area
    // (pixels): at their places where those are clear, else at the nearest place (fewest pixels
    // across and up or down) clear of every bar, of both dashed lines and, for the shortest, of
    // the longest's label. Empty without a mark.
    QRectF maxLabelRect(const QSize& size) const;
    QRectF minLabelRect(const QSize& size) const;
    // The hour labels under the graph: graph x of each label's left edge and its text.
    std::vector<std::pair<double, QString>> hourLabels() const;
    // Where each hour label is painted over a `size` area (pixels), in the order of hourLabels:
    // its left edge on its grid line, the last one ending at the graph's right edge instead
    // when it would run off. The type is made small enough that neighbouring labels (the last
    // departure's and the empty slot's among them) keep a clear space of two figures between them.
    std::vector<QRectF> hourLabelRects(const QSize& size) const;
    QFont hourFont(const QSize& size) const;

    // ---- the mouse
    // The slot under a widget x (pixels), kept within the graph's slots (0 to N).
    int slotAtPixel(double x) const;
    // The readout for a slot: "Time taken <duration> departing at HH:00".
    QString readoutText(int slot) const;
    // The departure (0 to N - 1) a slot stands for: the empty last slot means the last
    // departure. None when there were no departures.
    std::optional<int> departureOfSlot(int slot) const;
    // The red cursor line's graph x, none until the mouse has moved over the graph (or a key
    // has pointed at a bar: Left, Right, Home, End while the graph has the focus).
    std::optional<double> cursorX() const { return m_cursorX; }

    // The graph as it is kept (bars, marks and hour labels, no cursor), for the clipboard.
    QImage picture() const;
    // Draws the kept graph into `painter` over a `size` area.
    void render(QPainter& painter, const QSize& size) const;

    QSize sizeHint() const override;

signals:
    // The mouse moved over slot `slot` (with or without a button held).
    void slotPointed(int slot);
    void rightClicked(const QPoint& globalPos);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    double barsHeight(const QSize& size) const;
    QPointF toPixels(double x, double y, const QSize& size) const;
    QPointF labelAt(int slot, float time) const;
    QRectF barRect(int slot, const QSize& size) const;
    // Both marks' labels placed for a size, kept until the size or the results change.
    void placeLabels(const QSize& size) const;
    void pointAt(double px);

    std::vector<float> m_times{0.0f};
    std::vector<bool> m_achieved{true};
    float m_startHour = 0;
    int m_slots = 0;
    float m_scaleTop = 1;
    std::optional<int> m_maxSlot, m_minSlot;
    std::optional<double> m_cursorX;
    mutable QSize m_labelsPlacedFor;
    mutable QRectF m_maxLabelBox, m_minLabelBox;
};

} // namespace corvane
