#include "polars/windows/frm_edit_plot.h"

#include "platform/file_follow.h"

#include "foundation/messages.h"
#include "foundation/windows/close_guard.h"
#include "foundation/windows/decimal_keys.h"
#include "platform/number_text.h"
#include "polars/polar_geometry.h"
#include "polars/polar_service.h"
#include "polars/polar_store.h"
#include "polars/windows/polar_drawing.h"
#include "polars/windows/polar_picture.h"
#include "polars/windows/polar_table_rows.h"
#include "polars/windows/polar_window_parts.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QButtonGroup>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace corvane {

namespace {

const char* const kInstruction =
    "Select a wind speed, enter a boat speed for the specific true wind angle to the boat, press 'Change Data' when "
    "complete";

// A boat speed as the person writes numbers, with one decimal ("6,3" in de_DE).
QString speedFigure(double knots)
{
    return numtext::formatLocale(knots, QStringLiteral("0.0"));
}

// A stored speed as the person writes numbers, with every decimal the stored single has and no
// more (6.5 as "6,5" in de_DE, 7.04 as "7,04", 6 as "6").
QString storedSpeedFigure(float knots)
{
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, knots, std::chars_format::fixed);
    const std::string_view text(digits, written.ec == std::errc() ? size_t(written.ptr - digits) : 0);
    const size_t point = text.find('.');
    const int decimals = point == std::string_view::npos ? 0 : int(text.size() - point - 1);
    const QString pattern = decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
    return numtext::formatLocale(numtext::singleAsDecimal(knots), pattern);
}

// The readout of the pointer over the speed-against-wind-speed graph (x knots of wind, y knots).
QString windGraphReadout(QPointF unit)
{
    return QStringLiteral("Wind Axis (X)=") + numtext::formatLocale(unit.x(), QStringLiteral("0"))
           + QStringLiteral("kn    Boat Axis (Y)=") + numtext::formatLocale(unit.y(), QStringLiteral("0.0")) + QStringLiteral("kn");
}

// Every caption a graph title takes: the one it opens with and each one a choice gives it.
QStringList windGraphTitles()
{
    QStringList titles{QStringLiteral("Boat Speed vs Wind Speed at Fixed Wind Angle")};
    for (int angle = 30; angle <= 180; angle += 5)
        titles << QStringLiteral("Boat Speed vs Wind Speed at Wind Angle of ") + QString::number(angle) + QStringLiteral("°");
    return titles;
}

QStringList angleGraphTitles()
{
    QStringList titles{QStringLiteral("BoatSpeed Vs Wind Angle for 10kn Wind")};
    for (int wind = 2; wind <= 30; wind += 2)
        titles << QStringLiteral("Boat Speed Vs Wind Angle for ") + QString::number(wind) + QStringLiteral("kn Wind");
    return titles;
}

} // namespace

FrmEditPlot::FrmEditPlot(PolarService& polars, QWidget* parent) : QDialog(parent), m_polars(polars)
{
    setWindowTitle(QStringLiteral("Polar Plot"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildControls();
    openingSteps();
    m_setUp = m_polars.SelectedSetUp();
    m_follower = new FileFollower(this, QStringLiteral("polar editor"), [this](const QStringList&) { DatabaseChanged(); });
    m_follower->follow({m_polars.store().path()});
    // Speeds typed or adjusted but not accepted are the user's work: every way out asks first.
    m_guard = new CloseGuard(this, CloseGuard::Work{
                                       [this] { return ColumnUnsaved(); },
                                       QStringLiteral("The speeds in the boxes have not been accepted into the polar. "
                                                      "Accept them before closing?"),
                                       CloseGuard::Kind::SaveOrDiscard,
                                       [this] { return AcceptChange(); },
                                   });
    // Return runs the command of the part of the window the person types in: the speed boxes
    // "Accept Change", the amount "Adjust +/-", each one-cell frame its own "Change Data".
    setWindowKeys(this, Command1);
    setAreaAction(txtAddSubtract, cmdAdjust);
    setAreaAction(Frame2, cmdChangeData2);
    setAreaAction(frameModify, cmdChange1);
}

QStringList FrmEditPlot::boxTexts() const
{
    QStringList texts;
    for (const QLineEdit* box : txtEditSpeed)
        texts << box->text();
    return texts;
}

bool FrmEditPlot::ColumnUnsaved() const
{
    return SelectedWindSpeed() != 0 && !m_columnAsStored.isEmpty() && boxTexts() != m_columnAsStored;
}

void FrmEditPlot::DatabaseChanged()
{
    const QStringList typed = boxTexts();
    const QStringList filledWith = m_columnAsStored;
    const bool keepTyped = ColumnUnsaved();
    QString gone = m_polars.ReadSelectedAgain();
    // The wind window over the same database may have read its set-ups again first.
    if (gone.isEmpty() && !m_setUp.isEmpty() && (m_polars.SelectedSetUp() != m_setUp || !m_polars.HasSetUp()))
        gone = QStringLiteral("The set-up %1 is no longer in the polar database").arg(m_setUp);
    if (!gone.isEmpty()) {
        // Nothing of the old table is shown as the polar; the boxes keep what was typed.
        Label1->setText(gone);
        drawDiagram();
        redrawGraphs();
        return;
    }
    Label1->setText(QString::fromLatin1(kInstruction));
    if (const int w = SelectedWindSpeed()) {
        showStoredColumn(w);
        // A box the person changed keeps the text typed; one left as it was filled shows the
        // cell as the file holds it now.
        if (keepTyped)
            for (int k = 0; k < typed.size() && k < int(txtEditSpeed.size()); ++k)
                if (k >= filledWith.size() || typed[k] != filledWith[k])
                    txtEditSpeed[size_t(k)]->setText(typed[k]);
    }
    drawDiagram();
    redrawGraphs();
}

void FrmEditPlot::reject()
{
    if (m_guard && !m_guard->mayClose())
        return;
    QDialog::reject();
}

void FrmEditPlot::buildControls()
{
    menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("File"));
    mnuFileExit = file->addAction(QStringLiteral("E&xit"));
    QMenu* modes = menuBar->addMenu(QStringLiteral("&Edit Modes"));
    mnuGraphBoatvsWindSpeed = modes->addAction(QStringLiteral("Graph of Wind Speed vs Boat Speed"));
    mnuGraphWindAnglevsBoatSpeed = modes->addAction(QStringLiteral("Graph of Wind Angle vs Boat Speed"));
    mnuGraphBoatvsWindSpeed->setCheckable(true);
    mnuGraphWindAnglevsBoatSpeed->setCheckable(true);
    connect(mnuFileExit, &QAction::triggered, this, &QDialog::reject);

    const int top = menuBar->sizeHint().height();
    QWidget* body = new QWidget(this);
    body->move(0, top);
    const QSize bodySize = PolarTwips(12210 - 120, 9810 - 600);
    body->resize(bodySize);
    setFixedSize(bodySize.width(), bodySize.height() + top);
    menuBar->resize(bodySize.width(), top);

    // The diagram: made square, then narrowed to 1/1.75 of its width with its units kept.
    Picture1 = new PolarPicture(body);
    const QRect design = PolarTwipsRect(240, 780, 4155, 6015);
    const int side = design.height();
    Picture1->setGeometry(design.left(), design.top(), int(std::lround(side / kPolarPictureNarrowing)), side);
    Picture1->setMapping([](const QRectF& r, QPointF p) { return PolarDiagramFromPixel(r, p); },
                         [](const QRectF& r, QPointF p) { return PolarDiagramToPixel(r, p); });
    Picture1->setCrossHairSpan(0, 100, -100, 100);

    frmPolarCursor = PolarFrame(body, QStringLiteral("Cursor Position"), PolarTwipsRect(240, 60, 3855, 675), false);
    frmPolarCursor->resize(Picture1->width(), frmPolarCursor->height());
    lblPolarCursor = new QLabel(frmPolarCursor);
    lblPolarCursor->setGeometry(PolarTwipsRect(180, 180, 2595, 435));

    const int frameLeft = int(std::lround(1.1 * Picture1->width() + Picture1->x()));
    Frame4 = PolarFrame(body, QStringLiteral("Est. Boat Speed for Wind"), PolarTwipsRect(4560, 60, 2895, 615), true);
    Frame4->move(frameLeft, Frame4->y());
    txtEstBoatSpeed = new QLineEdit(Frame4);
    txtEstBoatSpeed->setGeometry(PolarTwipsRect(240, 240, 735, 285));
    auto* kn = new QLabel(QStringLiteral("kn"), Frame4);
    kn->setGeometry(PolarTwipsRect(1080, 270, 315, 255));

    Frame1 = PolarFrame(body, QStringLiteral("Plot Boat Speed Vs Wind Angle"), PolarTwipsRect(4560, 720, 2895, 6075), false);
    Frame1->move(frameLeft, Frame1->y());
    windOptions = new QButtonGroup(this);
    windOptions->setExclusive(true);
    for (int i = 0; i <= 15; ++i) {
        optWindPlot[size_t(i)] = new QRadioButton(PolarWindOptionCaption(i), Frame1);
        optWindPlot[size_t(i)]->setGeometry(PolarTwipsRect(240, 300 + 360 * i, 2535, 315));
        windOptions->addButton(optWindPlot[size_t(i)], i);
    }
    connect(windOptions, &QButtonGroup::idClicked, this, &FrmEditPlot::ChooseWindOption);

    Frame3 = PolarFrame(body, QStringLiteral("Text Edit Polar Data (Select Wind Speed)"), PolarTwipsRect(240, 6900, 7275, 2775),
                        true);
    // The boxes of the angles 30 to 180 in rows of 13, 13 and 5, each under its angle, as wide
    // as a speed of four characters needs; the instruction and the buttons to the right of the
    // short last row, the buttons under the instruction's last line.
    int boxWidth = 0, boxHeight = 0;
    for (int k = 0; k <= 30; ++k) {
        txtEditSpeed[size_t(k)] = new QLineEdit(Frame3);
        txtEditSpeed[size_t(k)]->setGeometry(PolarTwipsRect(120, 480, 495, 315));
        PolarFitNumberBox(txtEditSpeed[size_t(k)]);
        DecimalBoxFilter::install(txtEditSpeed[size_t(k)], DecimalKeys().fullAt(4));
        boxWidth = txtEditSpeed[size_t(k)]->width();
        boxHeight = txtEditSpeed[size_t(k)]->height();
    }
    const int pitch = std::max(PolarTwips(540, 0).width(), boxWidth + 3);
    const int labelHeight = fontMetrics().height() + 2;
    const int rowPitch = std::max(PolarTwips(0, 600).height(), labelHeight + boxHeight + 4);
    const int firstBoxTop = std::max(PolarTwips(0, 480).height(), labelHeight + fontMetrics().height() + 2);
    const int edge = PolarTwips(120, 0).width();
    for (int k = 0; k <= 30; ++k) {
        const int row = k <= 12 ? 0 : (k <= 25 ? 1 : 2);
        const int col = k <= 12 ? k : (k <= 25 ? k - 13 : k - 26);
        const int left = edge + col * pitch, boxTop = firstBoxTop + row * rowPitch;
        Label3[size_t(k)] = new QLabel(QString::number(30 + 5 * k), Frame3);
        Label3[size_t(k)]->setAlignment(Qt::AlignCenter);
        Label3[size_t(k)]->setGeometry(left, boxTop - labelHeight, boxWidth, labelHeight);
        txtEditSpeed[size_t(k)]->move(left, boxTop);
    }
    Frame3->resize(std::max(Frame3->width(), 2 * edge + 12 * pitch + boxWidth), Frame3->height());
    const int lastRowTop = firstBoxTop + 2 * rowPitch - labelHeight;
    Label1 = new QLabel(QString::fromLatin1(kInstruction), Frame3);
    Label1->setWordWrap(true);
    {
        const int left = std::max(PolarTwips(2880, 0).width(), edge + 5 * pitch + 8);
        const int width = Frame3->width() - left - edge;
        Label1->setGeometry(left, lastRowTop, width, 10);
    }
    cmdAdjust = new QPushButton(QStringLiteral("Adjust +/-"), Frame3);
    txtAddSubtract = new QLineEdit(Frame3);
    PolarFitNumberBox(txtAddSubtract);
    Command1 = new QPushButton(QStringLiteral("Accept Change"), Frame3);
    for (QPushButton* b : {cmdAdjust, Command1})
        b->resize(b->sizeHint());
    connect(cmdAdjust, &QPushButton::clicked, this, &FrmEditPlot::AdjustSpeeds);
    connect(Command1, &QPushButton::clicked, this, &FrmEditPlot::AcceptChange);

    // The speed-against-angle graph and its group.
    frmSpeedvsAngleMouse = PolarFrame(body, QStringLiteral("Cursor Position"), PolarTwipsRect(7560, 180, 4035, 615), false);
    lblWindAngle = new QLabel(QStringLiteral("Click on a Boat Speed to activate this graph"), frmSpeedvsAngleMouse);
    lblWindAngle->setGeometry(PolarTwipsRect(120, 240, 3795, 285));
    pctSpeedVsAngle = new PolarPicture(body);
    pctSpeedVsAngle->setGeometry(PolarTwipsRect(7560, 780, 4035, 1995));
    pctSpeedVsAngle->setCursor(Qt::CrossCursor);
    pctWindAngleScale = new PolarPicture(body);
    pctWindAngleScale->setGeometry(PolarTwipsRect(7560, 2820, 4035, 315));
    lblBoatSpeedvsWindAngle = PolarBoldLabel(body, QStringLiteral("BoatSpeed Vs Wind Angle for 10kn Wind"),
                                             PolarTwipsRect(7560, 3180, 4095, 315));
    Frame2 = PolarFrame(body, QStringLiteral("Modify Data for Selected True Wind Speed Wind"),
                        PolarTwipsRect(7560, 3540, 4095, 1215), false);
    (new QLabel(QStringLiteral("Wind Angle"), Frame2))->setGeometry(PolarTwipsRect(120, 300, 1095, 255));
    txtAngle = new QLineEdit(Frame2);
    txtAngle->setGeometry(PolarTwipsRect(1260, 270, 735, 315));
    (new QLabel(QStringLiteral("Boat Speed"), Frame2))->setGeometry(PolarTwipsRect(120, 720, 1095, 255));
    txtBoatSpeed2 = new QLineEdit(Frame2);
    txtBoatSpeed2->setGeometry(PolarTwipsRect(1260, 690, 735, 315));
    cmdChangeData2 = new QPushButton(QStringLiteral("Change Data"), Frame2);
    cmdChangeData2->setGeometry(PolarTwipsRect(2400, 450, 1455, 435));
    connect(cmdChangeData2, &QPushButton::clicked, this, &FrmEditPlot::ChangeDataByAngle);

    // The speed-against-wind-speed graph and its group.
    frmGraph2Mouse = PolarFrame(body, QStringLiteral("Cursor Position"), PolarTwipsRect(7560, 4920, 4035, 615), false);
    lblWindMousePos1 = new QLabel(QStringLiteral("Click on the Polar Plot to activate this graph"), frmGraph2Mouse);
    lblWindMousePos1->setGeometry(PolarTwipsRect(120, 240, 3795, 285));
    pctGraph2 = new PolarPicture(body);
    pctGraph2->setGeometry(PolarTwipsRect(7560, 5520, 4035, 1995));
    pctGraph2->setCursor(Qt::CrossCursor);
    pctWindSpeedScale = new PolarPicture(body);
    pctWindSpeedScale->setGeometry(PolarTwipsRect(7560, 7560, 4035, 315));
    lblAngletoWind = PolarBoldLabel(body, QStringLiteral("Boat Speed vs Wind Speed at Fixed Wind Angle"),
                                    PolarTwipsRect(7560, 7920, 4575, 315));
    frameModify = PolarFrame(body, QStringLiteral("Modify Data for Selected Wind Angle to Boat"),
                             PolarTwipsRect(7560, 8280, 4095, 1155), false);
    (new QLabel(QStringLiteral("Wind Speed"), frameModify))->setGeometry(PolarTwipsRect(120, 300, 1095, 255));
    txtWindSpeed1 = new QLineEdit(frameModify);
    txtWindSpeed1->setGeometry(PolarTwipsRect(1260, 270, 735, 315));
    DecimalBoxFilter::install(txtWindSpeed1, DecimalKeys().also(QStringLiteral("+-")));
    (new QLabel(QStringLiteral("Boat Speed"), frameModify))->setGeometry(PolarTwipsRect(120, 720, 1095, 255));
    txtBoatSpeed1 = new QLineEdit(frameModify);
    txtBoatSpeed1->setGeometry(PolarTwipsRect(1260, 690, 735, 315));
    cmdChange1 = new QPushButton(QStringLiteral("Change Data"), frameModify);
    cmdChange1->setGeometry(PolarTwipsRect(2400, 450, 1455, 435));
    connect(cmdChange1, &QPushButton::clicked, this, &FrmEditPlot::ChangeDataByWindSpeed);

    layoutForText(body);

    // Until a graph is first drawn its picture keeps its design units: x 0 to 22.08333 across,
    // y 0 to 193.5 downwards.
    auto graphMapping = [](const bool* drawn, const double* top, double width) {
        return std::make_pair(
            PolarPicture::Mapping([drawn, top, width](const QRectF& r, QPointF p) {
                if (!*drawn)
                    return r.width() > 0 && r.height() > 0
                               ? QPointF((p.x() - r.left()) / r.width() * 22.08333, (p.y() - r.top()) / r.height() * 193.5)
                               : QPointF();
                return GraphFromPixel(r, width, *top, p);
            }),
            PolarPicture::Mapping([top, width](const QRectF& r, QPointF p) { return GraphToPixel(r, width, *top, p); }));
    };
    const auto windMap = graphMapping(&m_windGraphDrawn, &m_windGraphTop, 30);
    pctGraph2->setMapping(windMap.first, windMap.second);
    const auto angleMap = graphMapping(&m_angleGraphDrawn, &m_angleGraphTop, 180);
    pctSpeedVsAngle->setMapping(angleMap.first, angleMap.second);

    connect(Picture1, &PolarPicture::mousePressed, this, &FrmEditPlot::DiagramMouseDown);
    connect(Picture1, &PolarPicture::mouseMoved, this, [this](QPointF p, Qt::MouseButtons) { DiagramMouseMove(p); });
    connect(pctGraph2, &PolarPicture::mousePressed, this, [this](QPointF p, Qt::MouseButton) { WindGraphMouseDown(p); });
    connect(pctGraph2, &PolarPicture::mouseMoved, this, [this](QPointF p, Qt::MouseButtons) { WindGraphMouseMove(p); });
    connect(pctSpeedVsAngle, &PolarPicture::mousePressed, this, [this](QPointF p, Qt::MouseButton) { AngleGraphMouseDown(p); });
    connect(pctSpeedVsAngle, &PolarPicture::mouseMoved, this, [this](QPointF p, Qt::MouseButtons) { AngleGraphMouseMove(p); });
}

int FrmEditPlot::SelectedWindSpeed() const
{
    const int id = windOptions->checkedId();
    return id >= 1 && id <= 15 ? 2 * id : 0;
}

void FrmEditPlot::message(const QString& text)
{
    ShowMessage(text, QStringLiteral("Corvane"), MessageIcon::None, this);
}

void FrmEditPlot::drawDiagram()
{
    const std::vector<PolarPlotRow> rows = ReadPolarPlotRows(m_polars.store());
    std::vector<int> winds;
    for (int w = 2; w <= 30; w += 2)
        winds.push_back(w);
    const QColor text = Picture1->palette().color(QPalette::WindowText);
    Picture1->setContent([rows, winds, text](QPainter& painter, const QRectF& r) {
        DrawPolarDiagram(painter, r, rows, winds, true, text);
    });
}

void FrmEditPlot::layoutForText(QWidget* body)
{
    // The instruction as tall as its lines, the buttons under its last line, the frame round
    // them.
    Label1->resize(Label1->width(), Label1->heightForWidth(Label1->width()));
    const int buttonsTop = Label1->geometry().bottom() + 6;
    cmdAdjust->move(Label1->x(), buttonsTop);
    txtAddSubtract->move(cmdAdjust->geometry().right() + 6,
                         buttonsTop + (cmdAdjust->height() - txtAddSubtract->height()) / 2);
    Command1->move(std::max(txtAddSubtract->geometry().right() + 12, Frame3->width() - 8 - Command1->width()), buttonsTop);
    PolarGrowToHoldChildren(Frame3);

    // The wind options as wide as their captions; the readouts and the graph titles as wide as the
    // longest text each can be given, not only the one it opens with.
    for (QRadioButton* option : optWindPlot)
        PolarFitToText(option);
    PolarFitToTexts(lblPolarCursor, PolarCursorReadoutsAtLength());
    PolarFitToTexts(lblWindAngle, PolarAngleGraphReadoutsAtLength() << lblWindAngle->text());
    PolarFitToTexts(lblWindMousePos1, {lblWindMousePos1->text(), windGraphReadout({30, 30}), windGraphReadout({-0.4, -0.4})});
    PolarFitToTexts(lblBoatSpeedvsWindAngle, angleGraphTitles());
    PolarFitToTexts(lblAngletoWind, windGraphTitles());

    // The graphs and their scale strips wide enough for the scale's labels to stand apart.
    const int graphWidth = PolarScaleWidthForLabels(pctWindSpeedScale->width(), pctWindSpeedScale->height(),
                                                    QFontMetricsF(pctWindSpeedScale->font()));
    for (PolarPicture* picture : {pctSpeedVsAngle, pctWindAngleScale, pctGraph2, pctWindSpeedScale})
        picture->resize(std::max(picture->width(), graphWidth), picture->height());

    // Each frame's controls below its caption, the frame round them.
    for (QGroupBox* frame : {frmPolarCursor, Frame4, Frame1, frmSpeedvsAngleMouse, Frame2, frmGraph2Mouse, frameModify})
        PolarBelowCaption(frame);

    // Each frame wide enough for its caption.
    for (QGroupBox* frame : {Frame1, Frame2, frameModify, Frame3, Frame4}) {
        const int caption = frame->fontMetrics().horizontalAdvance(frame->title()) + 16;
        if (frame->width() < caption)
            frame->resize(caption, frame->height());
    }

    // The graphs' column clear of the frames on its left.
    int leftColumnRight = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame3, Frame4, frmPolarCursor})
        leftColumnRight = std::max(leftColumnRight, w->geometry().right());
    const int shift = leftColumnRight + 8 - frmSpeedvsAngleMouse->x();
    if (shift > 0)
        for (QWidget* w : std::initializer_list<QWidget*>{frmSpeedvsAngleMouse, pctSpeedVsAngle, pctWindAngleScale,
                                                          lblBoatSpeedvsWindAngle, Frame2, frmGraph2Mouse, pctGraph2,
                                                          pctWindSpeedScale, lblAngletoWind, frameModify})
            w->move(w->x() + shift, w->y());

    // A frame grown for its texts never lies over the control under it.
    PolarSettleOverlaps(body);
    PolarGrowToHoldChildren(body);
    menuBar->resize(body->width(), menuBar->height());
    setFixedSize(body->width(), body->y() + body->height());
}

void FrmEditPlot::openingSteps()
{
    placeWindow(this);
    drawDiagram();
    Label1->setText(QString::fromLatin1(kInstruction));
}

void FrmEditPlot::setGraphGroupVisible(bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{pctSpeedVsAngle, pctWindAngleScale, lblWindAngle, frmSpeedvsAngleMouse,
                                                      lblBoatSpeedvsWindAngle})
        w->setVisible(visible);
}

void FrmEditPlot::drawSpeedVsAngleGraph(int windKn)
{
    SpeedVsAngleGraph graph;
    const float largest = m_polars.ReadPolarColumn(windKn);
    graph.points = PolarColumnPoints(m_polars.PolarRows, m_polars.store().recordCount());
    graph.colour = PolarColumnColour(windKn);
    graph.top = SpeedAxisTopForColumn(largest);
    m_angleGraphTop = graph.top;
    m_angleGraphDrawn = true;
    const QColor text = palette().color(QPalette::WindowText);
    pctSpeedVsAngle->setContent(
        [graph, text](QPainter& painter, const QRectF& r) { DrawSpeedVsAngleGraph(painter, r, QRectF(), graph, text); });
    pctWindAngleScale->setContent(
        [graph, text](QPainter& painter, const QRectF& r) { DrawSpeedVsAngleGraph(painter, QRectF(), r, graph, text); });
}

void FrmEditPlot::showSelectedWindGraph()
{
    setGraphGroupVisible(true);
    const int w = SelectedWindSpeed();
    if (w != 0)
        drawSpeedVsAngleGraph(w);
}

void FrmEditPlot::drawSpeedVsWindGraph(float angle)
{
    const int whole = int(numtext::roundHalfEven(angle));
    const SpeedVsWindGraph graph = ReadSpeedVsWindRow(m_polars.store(), whole);
    m_windGraphTop = graph.top;
    m_windGraphDrawn = true;
    const QColor text = palette().color(QPalette::WindowText);
    pctGraph2->setContent(
        [graph, text](QPainter& painter, const QRectF& r) { DrawSpeedVsWindGraph(painter, r, QRectF(), graph, text); });
    pctWindSpeedScale->setContent(
        [graph, text](QPainter& painter, const QRectF& r) { DrawSpeedVsWindGraph(painter, QRectF(), r, graph, text); });
}

void FrmEditPlot::ChooseWindOption(int index)
{
    if (index < 0 || index > 15)
        return;
    if (!optWindPlot[size_t(index)]->isChecked())
        optWindPlot[size_t(index)]->setChecked(true);
    if (index == 0) {
        setGraphGroupVisible(false);
        for (QLineEdit* box : txtEditSpeed)
            box->setText(QStringLiteral("0"));
        m_columnAsStored.clear();
        m_columnFileTexts.clear();
        return;
    }
    showSelectedWindGraph();
    lblBoatSpeedvsWindAngle->setText(QStringLiteral("Boat Speed Vs Wind Angle for ") + QString::number(2 * index)
                                     + QStringLiteral("kn Wind"));
    showStoredColumn(2 * index);
}

void FrmEditPlot::showStoredSpeed(int k, int windKn)
{
    const int record = k + 1;
    const std::optional<double> speed = m_polars.store().speed(record, windKn);
    // A cell without a value shows as an empty box, never as a speed that could be written back.
    const QString shown = speed ? storedSpeedFigure(float(*speed)) : QString();
    txtEditSpeed[size_t(k)]->setText(shown);
    if (m_columnAsStored.size() != 31 || m_columnFileTexts.size() != 31) {
        m_columnAsStored = boxTexts();
        m_columnFileTexts = QStringList(31, QString());
    }
    m_columnAsStored[k] = shown;
    m_columnFileTexts[k] = speed ? m_polars.store().cellText(record, PolarWindField(windKn)).value_or(QString()) : QString();
}

void FrmEditPlot::showStoredColumn(int windKn)
{
    m_columnAsStored = QStringList(31, QString());
    m_columnFileTexts = m_columnAsStored;
    for (int k = 0; k <= 30; ++k)
        showStoredSpeed(k, windKn);
}

void FrmEditPlot::redrawGraphs()
{
    if (const int w = SelectedWindSpeed())
        drawSpeedVsAngleGraph(w);
    if (m_windGraphDrawn && m_selectedWindAngle >= kPolarFirstAngle)
        drawSpeedVsWindGraph(m_selectedWindAngle);
}

void FrmEditPlot::AdjustSpeeds()
{
    // Every box read whole as typed ("." or the person's decimal separator), an empty one as 0
    // (no amount, no speed yet): any other text that is no number is refused by its name with
    // the focus, never read by its leading figures, and no box is changed.
    const auto number = [](const QLineEdit* box) -> std::optional<double> {
        return box->text().trimmed().isEmpty() ? std::optional<double>(0.0) : PolarWholeNumber(box->text());
    };
    const std::optional<double> amount = number(txtAddSubtract);
    if (!amount) {
        message(QStringLiteral("Enter a number for Adjust +/-"));
        txtAddSubtract->setFocus();
        return;
    }
    for (size_t k = 0; k < txtEditSpeed.size(); ++k) {
        if (!number(txtEditSpeed[k])) {
            message(QStringLiteral("Enter a number for the boat speed at %1 degrees").arg(Label3[k]->text()));
            txtEditSpeed[k]->setFocus();
            return;
        }
    }
    for (QLineEdit* box : txtEditSpeed) {
        const double v = *number(box) + *amount;
        if (v < 0) {
            message(QStringLiteral("This produces a negative value - Please study your entries"));
            return;
        }
        box->setText(speedFigure(v));
    }
}

bool FrmEditPlot::AcceptChange()
{
    const int w = SelectedWindSpeed();
    if (w == 0)
        return false;
    const QStringList boxes = boxTexts();
    // The database holds each speed in its own form, "." as the decimal point. A box the user
    // left as it was filled gives back the stored cell exactly, not the figure it shows.
    QStringList stored;
    for (int k = 0; k < boxes.size(); ++k) {
        const bool unchanged = k < m_columnAsStored.size() && boxes[k] == m_columnAsStored[k]
                               && !m_columnFileTexts.value(k).isEmpty();
        stored << (unchanged ? m_columnFileTexts[k] : numtext::typedNumberFileText(boxes[k]));
    }
    // The boxes in order up to the first that cannot be stored, refused by its angle and why with
    // the focus in it, nothing written. A text that is no number as a whole ("0,5" where "," is no
    // decimal separator, "abc", "5 kn") is never read by its leading figures as a speed of 0 or
    // passed on; blanks, "." and a zero are a zero entry; a number the store does not take as a
    // boat speed ("-1", "999") is refused as the store refuses it, with the text as typed.
    static const QRegularExpression zero(QStringLiteral("^[0. ]*$"));
    for (int k = 0; k < boxes.size() && k < int(txtEditSpeed.size()); ++k) {
        const QString& text = boxes[k];
        PolarBoxFault fault = PolarBoxFault::None;
        if (text.isEmpty())
            fault = PolarBoxFault::Empty;
        else if (const std::optional<double> typed = PolarWholeNumber(text); !typed)
            fault = zero.match(text).hasMatch() ? PolarBoxFault::Zero : PolarBoxFault::NoSpeed;
        else if (*typed == 0.0)
            fault = PolarBoxFault::Zero;
        else
            fault = CheckPolarBox(stored.value(k));
        if (fault == PolarBoxFault::None)
            continue;
        txtEditSpeed[size_t(k)]->setFocus();
        message(PolarBoxRefusal(fault, k, text));
        return false;
    }
    const QString refused = m_polars.SavePolarColumn(w, stored);
    if (!refused.isEmpty()) {
        message(refused);
        return false;
    }
    // The boxes show what is now stored, in the person's number form; the diagram and both
    // graphs show it too.
    showStoredColumn(w);
    drawDiagram();
    redrawGraphs();
    return true;
}

void FrmEditPlot::ChangeDataByWindSpeed()
{
    // A typed boat speed: the whole box a number ("." or the user's decimal separator) above 0
    // and within the bound of a polar cell; "7,2" where the comma is no decimal separator, "fast"
    // or "1e308" are refused.
    const std::optional<double> typed = PolarWholeNumber(txtBoatSpeed1->text());
    const double boat = typed.value_or(0.0);
    if (!(boat > 0) || boat > kPolarSpeedMaxKnots) {
        message(QStringLiteral("Invalid entry for boat speed"));
        return;
    }
    if (m_selectedWindAngle < kPolarFirstAngle) {
        message(QStringLiteral("Click on the Polar Plot to choose a wind angle first"));
        return;
    }
    const QString speedText = numtext::singleFileText(float(boat));
    const double wind = PolarWholeNumber(txtWindSpeed1->text()).value_or(0.0);
    const int windKn = wind >= 2 && wind <= 30 && wind == std::floor(wind) ? int(wind) : 0;
    if (!IsWritableWindColumn(windKn)) {
        message(QStringLiteral("Wind speed must be a multiple of 2"));
        txtWindSpeed1->setFocus();
        return;
    }
    int record = 0;
    const QString refused =
        m_polars.ChangeCellByWindSpeed(int(numtext::roundHalfEven(m_selectedWindAngle)), windKn, speedText, &record);
    if (!refused.isEmpty()) {
        message(refused);
        return;
    }
    // The box shows the new speed only when the boxes show that column: what is stored, so
    // Accept Change writes it again, never the figure the box held before.
    if (SelectedWindSpeed() == windKn && record >= 1 && record <= 31)
        showStoredSpeed(record - 1, windKn);
    openingSteps();
    redrawGraphs();
}

void FrmEditPlot::ChangeDataByAngle()
{
    const int windKn = SelectedWindSpeed();
    if (windKn == 0) {
        message(QStringLiteral("No wind speed selected"));
        return;
    }
    const QString angleText = txtAngle->text().trimmed();
    if (angleText.isEmpty()) {
        message(QStringLiteral("Check Wind Angle"));
        return;
    }
    const std::optional<double> angle = PolarWholeNumber(angleText);
    if (!angle) {
        message(QStringLiteral("Check Wind Angle Entry"));
        return;
    }
    const float a = float(*angle);
    if (std::fmod(double(a), 5.0) != 0.0) {
        message(QStringLiteral("Wind angle must be an exact multiple of 5 - Entry not accepted"));
        return;
    }
    if (a < 0 || a > 180) {
        message(QStringLiteral("Check Wind Angle Entry"));
        return;
    }
    const QString boatText = txtBoatSpeed2->text().trimmed();
    if (boatText.isEmpty()) {
        message(QStringLiteral("Check Boat Speed Entry)"));
        return;
    }
    const std::optional<double> boat = PolarWholeNumber(boatText);
    if (!boat) {
        message(QStringLiteral("Check Boat Speed Entry)"));
        return;
    }
    if (!(float(*boat) > 0)) {
        message(QStringLiteral("Boat Speed of 0kn Detected ! - Entry must be greater than 0kn"));
        return;
    }
    if (*boat > kPolarSpeedMaxKnots) {
        message(QStringLiteral("Check Boat Speed Entry)"));
        return;
    }
    // An angle without a row (below 30 degrees in a full table) is refused by the service.
    int record = 0;
    const QString refused = m_polars.ChangeCellByAngle(a, windKn, float(*boat), &record);
    if (!refused.isEmpty()) {
        message(refused);
        return;
    }
    // The box of that angle shows what is stored, so Accept Change writes it again.
    if (record >= 1 && record <= 31)
        showStoredSpeed(record - 1, windKn);
    openingSteps();
    redrawGraphs();
}

void FrmEditPlot::DiagramMouseDown(QPointF unit, Qt::MouseButton button)
{
    float d = 0, a = 0;
    XYToPolar(float(-unit.y()), float(unit.x()), d, a);
    RoundToPolarAngle(a, m_selectedWindAngle);
    m_polars.PolarRowIndex() = numtext::toInt16(m_selectedWindAngle);
    drawSpeedVsWindGraph(m_selectedWindAngle);
    lblAngletoWind->setText(QStringLiteral("Boat Speed vs Wind Speed at Wind Angle of ") + numtext::singleLocaleText(m_selectedWindAngle)
                            + QStringLiteral("°"));
    const QString speed = speedFigure(d / 10.0);
    txtEstBoatSpeed->setText(speed);
    if (button != Qt::RightButton)
        return;
    const int w = SelectedWindSpeed();
    if (w != 0)
        txtWindSpeed1->setText(numtext::formatLocale(w, QStringLiteral("0")));
    txtBoatSpeed1->setText(speed);
    ChangeDataByWindSpeed();
}

void FrmEditPlot::DiagramMouseMove(QPointF unit)
{
    Picture1->showCrossHair(unit);
    lblPolarCursor->setText(PolarCursorReadout(unit));
}

void FrmEditPlot::WindGraphMouseDown(QPointF unit)
{
    const QString speed = speedFigure(unit.y());
    txtBoatSpeed1->setText(speed);
    txtWindSpeed1->setText(numtext::formatLocale(2 * std::floor((unit.x() + 0.5) / 2), QStringLiteral("0")));
    txtEstBoatSpeed->setText(speed);
}

void FrmEditPlot::WindGraphMouseMove(QPointF unit)
{
    lblWindMousePos1->setText(windGraphReadout(unit));
}

void FrmEditPlot::AngleGraphMouseDown(QPointF unit)
{
    float angle = 0;
    RoundToPolarAngle(float(unit.x()), angle);
    txtAngle->setText(numtext::singleLocaleText(angle));
    const QString speed = speedFigure(unit.y());
    txtBoatSpeed2->setText(speed);
    txtEstBoatSpeed->setText(speed);
}

void FrmEditPlot::AngleGraphMouseMove(QPointF unit)
{
    lblWindAngle->setText(PolarAngleGraphReadout(unit));
}

void ShowPolarEditor(QWidget* parent, PolarService& polars)
{
    FrmEditPlot window(polars, parent);
    window.exec();
}

} // namespace corvane
