/*
 * Builds and sizes the controls that the polar windows share, and words their captions and
 * readouts. Controls are first placed at their design size; the fitting functions then enlarge or
 * shift them where the font needs more room. Since growing one control can push it over another or
 * past its parent's edge, text fitting comes first, then settling overlaps, then growing the
 * parent. The sample readouts go through the same formatting functions as the live ones, so sizes
 * measured from them follow the wording.
 */
#include "polars/windows/polar_window_parts.h"

#include "foundation/messages.h"
#include "platform/gui/typed_keys.h"
#include "platform/number_text.h"
#include "polars/polar_geometry.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {

QSize PolarTwips(int width, int height)
{
    return {numtext::layoutPixels(width), numtext::layoutPixels(height)};
}

QRect PolarTwipsRect(int left, int top, int width, int height)
{
    return {QPoint(numtext::layoutPixels(left), numtext::layoutPixels(top)), PolarTwips(width, height)};
}

QGroupBox* PolarFrame(QWidget* parent, const QString& caption, const QRect& place, bool bold)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setGeometry(place);
    if (bold) {
        QFont f = frame->font();
        f.setBold(true);
        frame->setFont(f);
    }
    return frame;
}

QLabel* PolarBoldLabel(QWidget* parent, const QString& caption, const QRect& place)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(place);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// Takes the larger of the present size and the size hint on each axis, so a control never shrinks
// here.
void PolarFitToText(QWidget* control)
{
    const QSize hint = control->sizeHint();
    control->resize(std::max(control->width(), hint.width()), std::max(control->height(), hint.height()));
}

void PolarFitNumberBox(QLineEdit* box)
{
    // The text, the frame and the box's own margins on both sides.
    const int need = box->fontMetrics().horizontalAdvance(QStringLiteral("00.0")) + 2 * 2 + 2 * 2 + 4;
    box->resize(std::max(box->width(), need), std::max(box->height(), box->fontMetrics().height() + 6));
}

// Unites the children's rectangles, hidden ones included, and leaves 8 pixels beyond them.
// QRect::right() is the last pixel inside, hence the + 1: a child at x 0 that is 100 wide has
// right() 99 and needs a window 108 wide. Child windows are skipped, as their geometry is not in
// this window's coordinates.
void PolarGrowToHoldChildren(QWidget* window)
{
    QRect used;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            used |= child->geometry();
    const int width = std::max(window->width(), used.right() + 1 + 8);
    const int height = std::max(window->height(), used.bottom() + 1 + 8);
    // Equal minimum and maximum sizes mean a fixed size, which a plain resize could not exceed.
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(width, height);
    else
        window->resize(width, height);
}

void PolarFitToTexts(QLabel* label, const QStringList& texts)
{
    const QFontMetrics metrics = label->fontMetrics();
    int width = 0, height = 0;
    for (const QString& text : texts) {
        // The huge rectangle keeps the text from being limited by the space offered, so only its
        // own line breaks count.
        const QRect r = metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
        width = std::max(width, r.width());
        // The advance of a line can exceed its bounding width, so both are measured and the larger
        // wins.
        for (const QString& line : text.split(QLatin1Char('\n')))
            width = std::max(width, metrics.horizontalAdvance(line));
        height = std::max(height, r.height());
    }
    const QMargins m = label->contentsMargins();
    const int margin = 2 * label->margin() + 2;
    label->resize(std::max(label->width(), width + m.left() + m.right() + margin),
                  std::max(label->height(), height + m.top() + m.bottom() + 2 * label->margin()));
}

// Moves all children by the same distance, which keeps their layout: with `top` at 20 and the
// highest child at 12, each goes down by 8. In a frame without children `highest` stays at the
// integer maximum and nothing moves.
void PolarBelowCaption(QGroupBox* frame)
{
    const int top = frame->contentsRect().top() + 1;
    int highest = std::numeric_limits<int>::max();
    const QList<QWidget*> children = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        highest = std::min(highest, child->y());
    if (highest < top)
        for (QWidget* child : children)
            child->move(child->x(), child->y() + top - highest);
    PolarGrowToHoldChildren(frame);
}

void PolarSettleOverlaps(QWidget* parent)
{
    QList<QWidget*> children;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            children << child;
    // Ordered by top edge, then left edge, so that each child is only ever moved clear of those
    // already settled; the stable sort keeps the child order for equal places.
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    for (int i = 0; i < children.size(); ++i) {
        QWidget* c = children[i];
        // A move may land the child on another one checked earlier in the pass, so the pass
        // repeats until nothing moves. It ends because every move goes downwards and the children
        // before `i` stay put.
        for (bool moved = true; moved;) {
            moved = false;
            for (int j = 0; j < i; ++j) {
                const QRect above = children[j]->geometry();
                if (above.intersects(c->geometry())) {
                    // bottom() is the last row inside, so + 1 + 3 leaves a gap of three pixels: a
                    // child above at y 10 and 20 high has bottom() 29, and this one goes to 33.
                    c->move(c->x(), above.bottom() + 1 + 3);
                    moved = true;
                }
            }
        }
    }
}

QStringList PolarCursorReadoutsAtLength()
{
    // The diagram reaches about 114 units right of the boat and 100 above and below it.
    return {PolarCursorReadout({114.3, 100}), PolarCursorReadout({114.3, -100}), PolarCursorReadout({0.1, 99.9}),
            PolarCursorReadout({88.8, 88.8})};
}

QStringList PolarAngleGraphReadoutsAtLength()
{
    // The sample below zero allows for a minus sign in the readout.
    return {PolarAngleGraphReadout({180, 30}), PolarAngleGraphReadout({188, 28.8}), PolarAngleGraphReadout({-0.4, -0.4})};
}

QString PolarWindOptionCaption(int index)
{
    static const char* const captions[] = {
        "No Plot",       "2Kn Wind (Red on Polar)", "4Kn Wind (Yellow)", "6kn (Blue)",    "8kn (Mauve)",   "10kn (White)",
        "12kn (Red)",    "14Kn (Yellow)",           "16kn (Blue)",       "18kn (Mauve)",  "20kn (White)",  "22kn (Red)",
        "24kn (Yellow)", "26kn (Blue)",             "28kn (Mauve)",      "30kn (White)",
    };
    // The bound 15 is the last index of `captions` and has to change with the array; any other
    // index gives an empty string.
    return index >= 0 && index <= 15 ? QString::fromLatin1(captions[index]) : QString();
}

QString PolarCursorReadout(QPointF unit)
{
    float d = 0, a = 0;
    // The picture's y grows downwards, so its sign is turned to make up positive. Ten units of
    // distance are one knot: a distance of 63 reads 6.3.
    XYToPolar(float(-unit.y()), float(unit.x()), d, a);
    return QStringLiteral("Boat Speed=") + numtext::formatLocale(d / 10.0, QStringLiteral("0.0")) + QStringLiteral(" kn\nWind Angle=")
           + numtext::formatLocale(a, QStringLiteral("00")) + QStringLiteral("°");
}

QString PolarAngleGraphReadout(QPointF unit)
{
    return QStringLiteral("Cursor Position - Angle Axis ") + numtext::formatLocale(unit.x(), QStringLiteral("0"))
           + QStringLiteral("°  Boat Axis = ") + numtext::formatLocale(unit.y(), QStringLiteral("0.0"));
}

std::optional<double> PolarWholeNumber(const QString& text)
{
    return numtext::typedNumber(text);
}

} // namespace corvane
