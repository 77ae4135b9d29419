#pragma once
// What the polar editor and the polar viewer share: their controls placed in twips,
// the wind options' captions, the readouts of the pointer over the diagram and over the
// speed-against-angle graph, the key filter of their number boxes and the whole-number reading of
// an entry.

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace corvane {

// Twips as pixels at 96 dots per inch (15 twips a pixel).
QSize PolarTwips(int width, int height);
QRect PolarTwipsRect(int left, int top, int width, int height);

// A frame with its caption, bold or plain, at a place given in twips.
QGroupBox* PolarFrame(QWidget* parent, const QString& caption, const QRect& place, bool bold);
// A bold label at a place given in twips.
QLabel* PolarBoldLabel(QWidget* parent, const QString& caption, const QRect& place);

// Where a control placed at its design size cannot hold its text in this font: a label or
// button made wide enough for its text (it keeps its left edge), a number box wide enough for
// "00.0", and a window of fixed size grown to hold every control it has, shown or not.
void PolarFitToText(QWidget* control);
void PolarFitNumberBox(QLineEdit* box);
void PolarGrowToHoldChildren(QWidget* window);

// A label made as wide and as tall as the widest and the tallest of the texts it can be given
// (a caption, a readout at its longest); it keeps its place. Never narrower than it was.
void PolarFitToTexts(QLabel* label, const QStringList& texts);
// The controls of a frame moved down below its caption where they would cross it, and the
// frame grown round them.
void PolarBelowCaption(QGroupBox* frame);
// Children of `parent` that overlap one placed above them (a frame grown for its texts over the
// control under it) are moved down below it, from the top down, so none lies over another.
void PolarSettleOverlaps(QWidget* parent);
// The readouts at their longest: the pointer over the diagram (two lines), over the
// speed-against-angle graph and over the speed-against-wind-speed graph.
QStringList PolarCursorReadoutsAtLength();
QStringList PolarAngleGraphReadoutsAtLength();

// The caption of wind option `index` (0 "No Plot", 1 "2Kn Wind (Red on Polar)" ... 15 "30kn (White)").
QString PolarWindOptionCaption(int index);

// The readout of the pointer at a diagram point (units, y downwards):
// "Boat Speed=6.3 kn" and "Wind Angle=45°" on two lines.
QString PolarCursorReadout(QPointF unit);
// The readout of the pointer over the speed-against-angle graph (x degrees, y knots):
// "Cursor Position - Angle Axis 47°  Boat Axis = 4.5".
QString PolarAngleGraphReadout(QPointF unit);

// An entry that must be a number as a whole ("47", " 7.2 "), with "." or the user's decimal
// separator (numtext::typedNumber); nothing for any other text.
std::optional<double> PolarWholeNumber(const QString& text);

} // namespace corvane
