#pragma once
// A label for a figure a window shows in a place of its own: a position, a course, a speed, a
// figure a set sends, or "Not available" in its stead. Its room is set by a sample of the
// figures it is made for, never by the text it holds, so the window around it keeps its size
// whatever comes. A text wider than the room it is given is drawn smaller, down to a least size
// still read at a glance, and only then cut at its end with "..."; text() is always the whole
// text, and the tooltip holds it whenever it is not drawn whole at the label's own size.

#include <QLabel>
#include <QString>

namespace corvane {

class FigureLabel : public QLabel {
    Q_OBJECT

public:
    // The least point size a figure is drawn at before it is cut.
    static constexpr qreal kLeastPointSize = 8.0;

    // `roomSample`: the widest text of the figures the label is made for ("888°88.88N").
    FigureLabel(const QString& roomSample, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What a person sees: the text as drawn (cut where even the least size does not fit it), and
    // the point size it is drawn at.
    QString shownText() const;
    qreal shownPointSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The font and text the label draws in its room now.
    void fitted(QFont& font, QString& text) const;

    QString m_roomSample;
};

} // namespace corvane
