#pragma once
// Room for what a window's controls show, whatever the font: a text box made wide enough for
// the widest value it is given, lists whose lines pad a field with blanks to line up what
// follows shown in a fixed-pitch font, where every character takes the same room, and
// toolbars that keep room for all their buttons.

#include <QString>
#include <QToolBar>

class QLineEdit;
class QListWidget;
class QWidget;

namespace corvane {

// The width a text box needs to show `sample` whole: the text, its margins, the frame and the
// cursor.
int boxWidthFor(const QLineEdit* box, const QString& sample);
// The box is never laid out narrower than that. Call it once the box has its font.
void fitBoxTo(QLineEdit* box, const QString& sample);

// A position box takes the widest position of its form ("51.06.90N", "001.20.70E").
void fitPositionBox(QLineEdit* box, bool latitude);
// A list box takes `sample`, the longest line it shows, without scrolling sideways.
void fitListTo(QListWidget* list, const QString& sample);

// The widest text of a number kept as a single-precision value and shown to seven figures
// (0.1234567, 1.109877, 359.9999).
QString widestSingleText();

// The window is never dragged smaller than it first shows: its controls were laid out whole at
// that size (a text wrapped to its lines, a list to its longest line), and a smaller window
// would cut them.
void holdOpeningSizeAsMinimum(QWidget* window);

// A toolbar never laid out narrower than all its buttons side by side: its window is not
// dragged so small that buttons go behind the toolbar's extension arrow.
class WholeToolBar : public QToolBar {
public:
    WholeToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {}
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// The control takes the fixed-pitch font (every character the same width): lines padded into
// columns line up.
void useFixedPitch(QWidget* control);

} // namespace corvane
