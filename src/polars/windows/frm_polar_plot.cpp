/*
 * Shows the selected set-up's polar for reading and hands a boat speed clicked on it back to the
 * caller. Choosing a wind option leads to two drawings: the diagram with the curves around that
 * wind, and a graph of boat speed against wind angle for that wind alone. A click on either
 * picture becomes a speed text that goes into the estimate box and to the caller's callback. The
 * constructor lays the controls out, draws the bare grid, preselects an option from the true wind
 * and then follows the database file. When that file changes, the same choice is drawn again from
 * the table read anew.
 */
#include "polars/windows/frm_polar_plot.h"

#include "platform/file_follow.h"

#include "platform/number_text.h"
#include "polars/polar_service.h"
#include "polars/windows/polar_drawing.h"
#include "polars/windows/polar_picture.h"
#include "polars/windows/polar_table_rows.h"
#include "polars/windows/polar_window_parts.h"
#include "platform/gui/window_place.h"

#include <QButtonGroup>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace corvane {

// Turns a true wind speed into an option index, where option k stands for 2k knots, and rounds
// down to the even speed below. The result 0 means that nothing is preselected, as for a negative
// speed or one above 30.
int PolarViewerPreselection(float w)
{
    if (w >= 0.0f && w <= 2.0f)
        return 1;
    if (w >= 2.01f && w <= 3.999f)
        return 1;
    // For 13.4 kn, k = 6 matches because 12 <= 13.4 <= 13.999, so the 12 kn option is taken.
    for (int k = 2; k <= 13; ++k)
        if (w >= float(2 * k) && w <= float(2 * k + 1.999))
            return k;
    // The last range is closed at 30, so 28, 29.5 and 30 all give option 14.
    if (w >= 28.0f && w <= 30.0f)
        return 14;
    return 0;
}

// Gives the wind speeds whose curves the diagram shows for an option: the chosen one and its
// neighbours 2 kn to each side. Option 6 gives 10, 12 and 14; option 0 or an index out of range
// gives an empty list, which leaves the bare grid.
std::vector<int> PolarViewerCurves(int index)
{
    if (index < 1 || index > 15)
        return {};
    // Capping the centre at 28 keeps three curves at the top end: options 14 and 15 both give 26,
    // 28 and 30. At the low end option 1 gives just 2 and 4, since 0 is dropped below.
    const int centre = std::min(2 * index, 28);
    std::vector<int> winds;
    for (int w = centre - 2; w <= centre + 2; w += 2)
        if (w >= 2 && w <= 30)
            winds.push_back(w);
    return winds;
}

FrmPolarPlot::FrmPolarPlot(PolarService& polars, float trueWindSpeed, PolarBoatSpeedPicked picked, QWidget* parent)
    : QDialog(parent), m_polars(polars), m_picked(std::move(picked))
{
    setWindowTitle(QStringLiteral("Polar Plot"));
    setFixedSize(PolarTwips(10785 - 120, 9195 - 405));

    Picture1 = new PolarPicture(this);
    const QRect design = PolarTwipsRect(600, 720, 4455, 7275);
    const int side = design.height();
    // The width is derived from the height through the narrowing factor, not taken from the design
    // rectangle, so controls placed beside or above the picture must use its real width.
    Picture1->setGeometry(design.left(), design.top(), int(std::lround(side / kPolarPictureNarrowing)), side);
    Picture1->setMapping([](const QRectF& r, QPointF p) { return PolarDiagramFromPixel(r, p); },
                         [](const QRectF& r, QPointF p) { return PolarDiagramToPixel(r, p); });
    Picture1->setCrossHairSpan(0, 120, -100, 100);

    frmPolarCursor = PolarFrame(this, QStringLiteral("Cursor Position"), PolarTwipsRect(600, 60, 3855, 675), true);
    frmPolarCursor->resize(Picture1->width(), frmPolarCursor->height());
    lblPolarCursor = new QLabel(frmPolarCursor);
    lblPolarCursor->setGeometry(PolarTwipsRect(180, 180, 2595, 435));
    QFont plain = lblPolarCursor->font();
    plain.setBold(false);
    lblPolarCursor->setFont(plain);

    // The estimate's line: its caption as long as its text, the box and "kn" after it.
    Label1 = new QLabel(QStringLiteral("Estimated Boat Speed for Conditions"), this);
    Label1->setGeometry(PolarTwipsRect(600, 8100, 2715, 315));
    PolarFitToText(Label1);
    txtEstBoatSpeed = new QLineEdit(this);
    txtEstBoatSpeed->setGeometry(PolarTwipsRect(3420, 8100, 555, 315));
    PolarFitNumberBox(txtEstBoatSpeed);
    // The box is placed from the caption's fitted right edge, so the caption has to be fitted
    // first; the "kn" label then follows the box in the same way.
    txtEstBoatSpeed->move(Label1->geometry().right() + 8, txtEstBoatSpeed->y());
    Label2 = new QLabel(QStringLiteral("kn"), this);
    Label2->setGeometry(PolarTwipsRect(4080, 8100, 315, 315));
    PolarFitToText(Label2);
    Label2->move(txtEstBoatSpeed->geometry().right() + 6, Label2->y());

    // The options and the graph group right of the diagram, clear of the estimate's line.
    const int groupLeft = std::max(int(std::lround(Picture1->x() + 1.05 * Picture1->width())), Label2->geometry().right() + 8);
    Frame1 = PolarFrame(this, QStringLiteral("Select Wind Speed"), PolarTwipsRect(5580, 120, 2895, 5295), true);
    Frame1->move(groupLeft, Frame1->y());
    windOptions = new QButtonGroup(this);
    for (int k = 0; k <= 15; ++k) {
        auto* option = new QRadioButton(PolarWindOptionCaption(k), Frame1);
        option->setFont(plain);
        option->setGeometry(PolarTwipsRect(240, 240 + 308 * k, 2535, 255));
        optWindPlot[size_t(k)] = option;
        // The button's id is its option index, so idClicked can pass it straight to
        // ChooseWindOption.
        windOptions->addButton(option, k);
    }
    optWindPlot[0]->setChecked(true);
    connect(windOptions, &QButtonGroup::idClicked, this, &FrmPolarPlot::ChooseWindOption);

    frmSpeedvsAngleMouse = PolarFrame(this, QStringLiteral("Cursor Position"), PolarTwipsRect(5580, 5460, 4035, 735), true);
    frmSpeedvsAngleMouse->move(groupLeft, frmSpeedvsAngleMouse->y());
    lblWindAngle = new QLabel(frmSpeedvsAngleMouse);
    lblWindAngle->setGeometry(PolarTwipsRect(180, 300, 3735, 255));
    lblWindAngle->setFont(plain);
    pctSpeedVsAngle = new PolarPicture(this);
    pctSpeedVsAngle->setGeometry(PolarTwipsRect(5580, 6240, 4035, 1995));
    pctSpeedVsAngle->move(groupLeft, pctSpeedVsAngle->y());
    pctSpeedVsAngle->setCursor(Qt::CrossCursor);
    // The mapping reads m_graphTop at each call instead of keeping a copy, so cursor positions
    // follow the speed axis of the graph drawn last.
    pctSpeedVsAngle->setMapping([this](const QRectF& r, QPointF p) { return GraphFromPixel(r, 180, m_graphTop, p); },
                                [this](const QRectF& r, QPointF p) { return GraphToPixel(r, 180, m_graphTop, p); });
    pctWindAngleScale = new PolarPicture(this);
    pctWindAngleScale->setGeometry(PolarTwipsRect(5580, 8280, 4035, 315));
    pctWindAngleScale->move(groupLeft, pctWindAngleScale->y());
    lblBoatSpeedvsWindAngle = PolarBoldLabel(this, QString(), PolarTwipsRect(5580, 8640, 4695, 435));
    lblBoatSpeedvsWindAngle->move(groupLeft, lblBoatSpeedvsWindAngle->y());
    setGraphGroupVisible(false);

    fitToTexts();

    connect(Picture1, &PolarPicture::mouseMoved, this, [this](QPointF p, Qt::MouseButtons) { DiagramMouseMove(p); });
    connect(Picture1, &PolarPicture::mousePressed, this, [this](QPointF p, Qt::MouseButton) { DiagramMouseDown(p); });
    connect(pctSpeedVsAngle, &PolarPicture::mouseMoved, this, [this](QPointF p, Qt::MouseButtons) { GraphMouseMove(p); });
    connect(pctSpeedVsAngle, &PolarPicture::mousePressed, this, [this](QPointF p, Qt::MouseButton) { GraphMouseDown(p); });

    // Loading: centred, the bare grid, then the wind option of the true wind of this moment.
    placeWindow(this);
    drawDiagram();
    const int preselected = PolarViewerPreselection(trueWindSpeed);
    // Called directly because idClicked fires for clicks by the user, not for a button checked in
    // code.
    if (preselected != 0)
        ChooseWindOption(preselected);
    // Kept so that DatabaseChanged can tell when the shared service has moved on to another
    // set-up.
    m_setUp = m_polars.SelectedSetUp();
    auto* follower = new FileFollower(this, QStringLiteral("polar viewer"), [this](const QStringList&) { DatabaseChanged(); });
    follower->follow({m_polars.store().path()});
}

// Reads the selected set-up again and repeats the current choice. If the set-up is gone, the title
// says so and the curves and graph are emptied, but the option stays checked, so a later change
// that finds the set-up again draws it once more.
void FrmPolarPlot::DatabaseChanged()
{
    int chosen = 0;
    for (int i = 0; i < int(optWindPlot.size()); ++i)
        if (optWindPlot[size_t(i)]->isChecked())
            chosen = i;
    QString gone = m_polars.ReadSelectedAgain();
    // The wind window over the same database may have read its set-ups again first.
    if (gone.isEmpty() && !m_setUp.isEmpty() && (m_polars.SelectedSetUp() != m_setUp || !m_polars.HasSetUp()))
        gone = QStringLiteral("The set-up %1 is no longer in the polar database").arg(m_setUp);
    setWindowTitle(gone.isEmpty() ? QStringLiteral("Polar Plot") : QStringLiteral("Polar Plot: ") + gone);
    if (!gone.isEmpty()) {
        // With no curves in m_curves, drawDiagram reads no rows and paints the bare grid.
        m_curves.clear();
        drawDiagram();
        pctSpeedVsAngle->clearContent();
        pctWindAngleScale->clearContent();
        return;
    }
    if (chosen != 0)
        ChooseWindOption(chosen);
    else
        drawDiagram();
}

// The readouts and the graph's caption as wide as the longest text each can be given, the graph
// wide enough for its scale's labels to stand apart, each frame's controls below its caption, no
// control over another, and every control inside the window.
void FrmPolarPlot::fitToTexts()
{
    PolarFitToTexts(lblPolarCursor, PolarCursorReadoutsAtLength());
    PolarFitToTexts(lblWindAngle, PolarAngleGraphReadoutsAtLength());
    QStringList captions;
    // Starts at 0 because ChooseWindOption also writes the caption for "No Plot", though the label
    // is hidden then.
    for (int wind = 0; wind <= 30; wind += 2)
        captions << QStringLiteral("Boat Speed Vs Wind Angle for ") + QString::number(wind) + QStringLiteral("kn Wind");
    PolarFitToTexts(lblBoatSpeedvsWindAngle, captions);
    const int graphWidth = PolarScaleWidthForLabels(pctWindAngleScale->width(), pctWindAngleScale->height(),
                                                    QFontMetricsF(pctWindAngleScale->font()));
    for (PolarPicture* picture : {pctSpeedVsAngle, pctWindAngleScale})
        picture->resize(std::max(picture->width(), graphWidth), picture->height());
    for (QGroupBox* frame : {frmPolarCursor, Frame1, frmSpeedvsAngleMouse})
        PolarBelowCaption(frame);
    // Settling overlaps can move controls, so the window is grown to hold them afterwards.
    PolarSettleOverlaps(this);
    PolarGrowToHoldChildren(this);
}

void FrmPolarPlot::setGraphGroupVisible(bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{pctSpeedVsAngle, pctWindAngleScale, lblWindAngle, frmSpeedvsAngleMouse,
                                                      lblBoatSpeedvsWindAngle})
        w->setVisible(visible);
}

// Reads the rows once per call and gives the picture its own copies. Repaints therefore need
// neither the service nor the database, and a changed table shows only after this is called again.
void FrmPolarPlot::drawDiagram()
{
    const std::vector<PolarPlotRow> rows = m_curves.empty() ? std::vector<PolarPlotRow>{} : ReadPolarPlotRows(m_polars.store());
    const std::vector<int> winds = m_curves;
    const QColor text = Picture1->palette().color(QPalette::WindowText);
    Picture1->setContent([rows, winds, text](QPainter& painter, const QRectF& r) {
        DrawPolarDiagram(painter, r, rows, winds, false, text);
    });
}

void FrmPolarPlot::drawSpeedVsAngleGraph(int windKn)
{
    SpeedVsAngleGraph graph;
    // The column is read before the points are built, because they are taken from the service's
    // shared PolarRows and record count, which another read may replace.
    const float largest = m_polars.ReadPolarColumn(windKn);
    graph.points = PolarColumnPoints(m_polars.PolarRows, m_polars.store().recordCount());
    graph.colour = PolarColumnColour(windKn);
    graph.top = SpeedAxisTopForColumn(largest);
    // Kept in step with the axis being drawn; otherwise the mapping would turn a click into a
    // speed on the previous scale.
    m_graphTop = graph.top;
    const QColor text = palette().color(QPalette::WindowText);
    // One graph serves two pictures: this one gets the plot area and the next the angle scale,
    // each passing an empty rectangle for the part it leaves out.
    pctSpeedVsAngle->setContent(
        [graph, text](QPainter& painter, const QRectF& r) { DrawSpeedVsAngleGraph(painter, r, QRectF(), graph, text); });
    pctWindAngleScale->setContent(
        [graph, text](QPainter& painter, const QRectF& r) { DrawSpeedVsAngleGraph(painter, QRectF(), r, graph, text); });
}

// Brings option button, diagram and graph to one choice, for clicks, the preselection and a
// changed database alike. Index 6 draws the curves for 10, 12 and 14 kn and the graph for 12;
// index 0 leaves the bare grid and hides the graph group. An index outside 0 to 15 changes
// nothing.
void FrmPolarPlot::ChooseWindOption(int index)
{
    if (index < 0 || index > 15)
        return;
    if (!optWindPlot[size_t(index)]->isChecked())
        optWindPlot[size_t(index)]->setChecked(true);
    pctSpeedVsAngle->clearContent();
    m_curves = PolarViewerCurves(index);
    drawDiagram();
    if (index == 0)
        setGraphGroupVisible(false);

    fitToTexts();
    const int w = 2 * index;
    if (w != 0) {
        setGraphGroupVisible(true);
        drawSpeedVsAngleGraph(w);
    }
    lblBoatSpeedvsWindAngle->setText(QStringLiteral("Boat Speed Vs Wind Angle for ") + QString::number(w)
                                     + QStringLiteral("kn Wind"));
}

// Both kinds of click end here, so the box and the caller get the same text. Without a callback
// just the box is filled.
void FrmPolarPlot::hand(const QString& speedText)
{
    txtEstBoatSpeed->setText(speedText);
    if (m_picked)
        m_picked(speedText);
}

void FrmPolarPlot::DiagramMouseMove(QPointF unit)
{
    Picture1->showCrossHair(unit);
    lblPolarCursor->setText(PolarCursorReadout(unit));
}

void FrmPolarPlot::DiagramMouseDown(QPointF unit)
{
    Picture1->clearOverlay();
    float d = 0, a = 0;
    // The picture's y runs downwards, so it is negated, and it goes in first so that the angle
    // counts from straight up. Only the distance is used here.
    XYToPolar(float(-unit.y()), float(unit.x()), d, a);
    // The diagram has ten units to the knot: a click at (60, -25) lies 65 units from the centre
    // and gives 6.5.
    hand(numtext::formatLocale(d / 10.0, QStringLiteral("0.0")));
}

void FrmPolarPlot::GraphMouseMove(QPointF unit)
{
    lblWindAngle->setText(PolarAngleGraphReadout(unit));
}

void FrmPolarPlot::GraphMouseDown(QPointF unit)
{
    // The graph's y is already in knots, so it needs no division; a click at 7.26 gives 7.3
    // whatever the angle.
    hand(numtext::formatLocale(unit.y(), QStringLiteral("0.0")));
}

// Runs the window modally and returns once it is closed. The callback runs while the window is
// still open, once for each click on a picture, so the caller may get several speeds or none.
void ShowPolarViewer(QWidget* parent, PolarService& polars, float trueWindSpeed, const PolarBoatSpeedPicked& picked)
{
    FrmPolarPlot window(polars, trueWindSpeed, picked, parent);
    window.exec();
}

} // namespace corvane
