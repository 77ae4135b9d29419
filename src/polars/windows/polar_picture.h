#pragma once
// A picture of the polar windows: a kept image (the diagram or a graph, drawn again only when
// its content changes) and a cross-hair drawn over it as the pointer moves, which never touches
// the kept image. The picture has units of its own (the diagram's or a graph's); mouse events
// come out in those units.

#include <QImage>
#include <QLineF>
#include <QWidget>

#include <functional>
#include <optional>

namespace corvane {

class PolarPicture : public QWidget {
    Q_OBJECT
public:
    // Draws the kept image over the picture's rectangle (pixels).
    using Content = std::function<void(QPainter&, const QRectF&)>;
    // A point between pixels and the picture's units, for the picture's rectangle.
    using Mapping = std::function<QPointF(const QRectF&, QPointF)>;

    explicit PolarPicture(QWidget* parent = nullptr);

    void setMapping(Mapping toUnits, Mapping toPixels);
    // The kept image: `content` draws it from now on; an empty content clears the picture.
    void setContent(Content content);
    void clearContent() { setContent({}); }
    bool hasContent() const { return bool(m_content); }
    // The cross-hair through a point in units: a horizontal line from `xFrom` to `xTo` and a
    // vertical line from `yFrom` to `yTo`, in the foreground colour.
    void setCrossHairSpan(double xFrom, double xTo, double yFrom, double yTo);
    void showCrossHair(QPointF unit);
    void clearOverlay();
    std::optional<QPointF> crossHair() const { return m_cross; }

    // The kept image as it shows now (without the cross-hair).
    QImage keptImage() const;
    // How many times the kept image has been drawn since the picture was made.
    int contentDraws() const { return m_draws; }

    QPointF toUnits(QPointF pixel) const;
    QPointF toPixels(QPointF unit) const;

signals:
    void mouseMoved(QPointF unit, Qt::MouseButtons buttons);
    void mousePressed(QPointF unit, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void renderKept() const;

    Content m_content;
    Mapping m_toUnits, m_toPixels;
    double m_xFrom = 0, m_xTo = 0, m_yFrom = 0, m_yTo = 0;
    std::optional<QPointF> m_cross;
    mutable QImage m_kept;
    mutable bool m_keptValid = false;
    mutable int m_draws = 0;
};

} // namespace corvane
