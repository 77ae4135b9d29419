#include "passage/windows/frm_calc_route.h"

#include "foundation/windows/clipboard_copy.h"
#include "foundation/windows/decimal_keys.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "passage/passage_service.h"
#include "passage/route_calculation.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/list_choice.h"
#include "polars/polar_geometry.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/gps_fix_boxes.h"
#include "passage/windows/passage_main_window.h"
#include "passage/windows/passage_window_seams.h"
#include "platform/number_text.h"
#include "routes/route_leg_text.h"
#include "routes/route_service.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// The window is laid out in twips, 15 to a pixel.
int px(double twips) { return numtext::layoutPixels(twips); }

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}

// Controls in a row from its left end, `gapTwips` apart, each as wide as it asks; the room
// left over stays at the right end.
QHBoxLayout* lineUp(QWidget* row, int gapTwips, std::initializer_list<QWidget*> controls)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(px(gapTwips));
    for (QWidget* control : controls)
        layout->addWidget(control);
    layout->addStretch(1);
    return layout;
}

QString twoDigits(int n)
{
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

} // namespace

int FrmCalcRoute::collapsedHeight() { return px(4080 + 3 * 375); }
int FrmCalcRoute::expandedHeight() { return px(4800 + 1.5 * 2295); }

FrmCalcRoute::FrmCalcRoute(const CalcRouteContext& context, QWidget* parent)
    : QDialog(parent)
    , m_c(context)
{
    setObjectName(QStringLiteral("frmcalcroute"));
    if (m_c.wind)
        m_c.wind->setCallerMode(WindCallerRouteCalculation);
    setWindowTitle(QStringLiteral("Route Calculation"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildControls();
    float direction = 0;
    m_trueWindDirection = numberInText(WindSettings.TrueWindDirectionText, direction) ? direction : 0.0f;
    setUp();
}

FrmCalcRoute::~FrmCalcRoute() = default;

void FrmCalcRoute::buildControls()
{
    auto label = [this](const char* name, const QString& text, int l, int t, int w, int h) {
        auto* lbl = new QLabel(text, this);
        lbl->setObjectName(QString::fromLatin1(name));
        place(lbl, l, t, w, h);
        return lbl;
    };
    auto button = [this](QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        place(b, l, t, w, h);
        return b;
    };
    // The GPS readout: each control at least its design width, wider when its text needs it,
    // the row ending short of "Use GPS for Start".
    auto* gpsRow = new QWidget(this);
    gpsRow->setObjectName(QStringLiteral("GpsRow"));
    place(gpsRow, 360, 120, 9000 - 360, 255);
    auto rowLabel = [](QWidget* row, const char* name, const QString& text) {
        auto* lbl = new QLabel(text, row);
        lbl->setObjectName(QString::fromLatin1(name));
        return lbl;
    };
    lblCurrentPos = rowLabel(gpsRow, "lblCurrentPos", QStringLiteral("Current Position"));
    lblGPSPos = rowLabel(gpsRow, "lblGPSPos", QStringLiteral("lblGPSPosn"));
    lblSOG = rowLabel(gpsRow, "lblSOG", QStringLiteral("lblSOG"));
    chkUseSOG = new QCheckBox(QStringLiteral("Use Speed Over Ground"), gpsRow);
    chkUseSOG->setObjectName(QStringLiteral("chkUseSOG"));
    lblCurrentPos->setMinimumWidth(px(1575));
    lblGPSPos->setMinimumWidth(px(2175));
    lblSOG->setMinimumWidth(px(1575));
    chkUseSOG->setMinimumWidth(px(2535));
    QHBoxLayout* gps = lineUp(gpsRow, 105, {lblCurrentPos, lblGPSPos, lblSOG, chkUseSOG});
    gps->insertSpacing(3, px(225 - 105));
    cmdUseGPS = button(this, "cmdUseGPS", QStringLiteral("Use GPS for Start"), 9120, 120, 1815, 375);
    // The line under the GPS readout, from the instruction to the departure box, laid out by
    // the texts' widths: the instruction, the route's length (which grows with the route) and
    // the leg number never run into each other, and the departure time stands over the hour
    // and minute lists while they leave it the room, further right when they do not. The row
    // reaches the buttons' right edge, under "Use GPS for Start".
    auto* clickRow = new QWidget(this);
    clickRow->setObjectName(QStringLiteral("ClickRow"));
    place(clickRow, 360, 495, 10935 - 360, 285);
    auto* routeText = new QWidget(clickRow);
    routeText->setMinimumWidth(px(6720 - 360 - 90));
    lblClick = rowLabel(routeText, "lblClick", QStringLiteral("Click on an entry to modify details."));
    lblroutedist = rowLabel(routeText, "lblroutedist", QStringLiteral("Route = "));
    lbllegno = rowLabel(routeText, "lbllegno", QStringLiteral("Leg No. "));
    Label1 = rowLabel(clickRow, "Label1", QStringLiteral("Departure time"));
    rtedeptime = new QLineEdit(clickRow);
    rtedeptime->setObjectName(QStringLiteral("rtedeptime"));
    rtedeptime->setFrame(false);
    rtedeptime->setMaxLength(5);
    rtedeptime->setFixedWidth(px(735));
    lineUp(routeText, 90, {lblClick, lblroutedist, lbllegno});
    lineUp(clickRow, 90, {routeText, Label1, rtedeptime});
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    place(List1, 240, 840, 6255, 2565);
    lblhrs = label("lblhrs", QStringLiteral("Hours"), 6720, 840, 735, 255);
    lsthrs = new QListWidget(this);
    lsthrs->setObjectName(QStringLiteral("lsthrs"));
    place(lsthrs, 6720, 1200, 735, 2175);
    lblmins = label("lblmins", QStringLiteral("Minutes"), 7680, 840, 735, 255);
    lstmins = new QListWidget(this);
    lstmins->setObjectName(QStringLiteral("lstmins"));
    place(lstmins, 7680, 1200, 735, 2175);
    cmdTack = button(this, "cmdTack", QStringLiteral("Tack ?"), 9120, 1080, 1815, 375);
    cmdreverse = button(this, "cmdreverse", QStringLiteral("Reverse"), 9120, 1680, 1815, 375);
    cmdWind = button(this, "cmdWind", QStringLiteral("Wind"), 9120, 2280, 1815, 375);
    chkLeeway = new QCheckBox(QStringLiteral("Use Leeway Setting of"), this);
    chkLeeway->setObjectName(QStringLiteral("chkLeeway"));
    place(chkLeeway, 240, 3540, 2355, 315);
    txtLeeway = new QLineEdit(this);
    txtLeeway->setObjectName(QStringLiteral("txtLeeway"));
    txtLeeway->setMaxLength(2);
    place(txtLeeway, 2760, 3540, 495, 345);
    Label8 = label("Label8", QStringLiteral("Deg"), 3420, 3600, 435, 255);
    cmdCopy = button(this, "cmdCopy", QStringLiteral("Copy"), 240, 4080, 1815, 375);
    // The progress stands between "Copy" and "Cancel", level with the buttons: a check that
    // refuses leaves it shown with every button back, so it may cover none of them (fitTexts
    // places the bar after the label).
    lblProgress = label("lblProgress", QStringLiteral("Progress"), 2175, 4140, 855, 255);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    place(ProgressBar1, 3120, 4140, 6600 - 3120, 255);
    cmdrtecancel = button(this, "cmdrtecancel", QStringLiteral("Cancel"), 6720, 4080, 1815, 375);
    Cmdrteok = button(this, "Cmdrteok", QStringLiteral("Calculate"), 9120, 4080, 1815, 375);

    frmModifyRoute = new QGroupBox(QStringLiteral("Modify leg details"), this);
    frmModifyRoute->setObjectName(QStringLiteral("frmModifyRoute"));
    place(frmModifyRoute, 240, 4800, 10815, 2295);
    auto inFrame = [this](const char* name, const QString& text, int l, int t, int w, int h) {
        auto* lbl = new QLabel(text, frmModifyRoute);
        lbl->setObjectName(QString::fromLatin1(name));
        place(lbl, l, t, w, h);
    };
    auto box = [this](const char* name, const QString& text, int l, int t, int w, int maxLength) {
        auto* e = new QLineEdit(text, frmModifyRoute);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        place(e, l, t, w, 285);
        return e;
    };
    inFrame("Label2", QStringLiteral("Latitude"), 960, 360, 1215, 255);
    inFrame("Label3", QStringLiteral("Longitude"), 2760, 360, 1215, 255);
    inFrame("Label6", QStringLiteral("Point name"), 4560, 360, 2295, 255);
    inFrame("Label4", QStringLiteral("From"), 240, 600, 615, 255);
    inFrame("Label5", QStringLiteral("To"), 240, 960, 615, 255);
    txtroutestartlat = box("txtroutestartlat", QStringLiteral("latitude"), 960, 600, 1215, 0);
    txtroutestartlong = box("txtroutestartlong", QStringLiteral("Longitude"), 2760, 600, 1215, 0);
    txtroutestartname = box("txtroutestartname", QStringLiteral("name"), 4560, 600, 2295, 25);
    txtroutedestlat = box("txtroutedestlat", QStringLiteral("latitude"), 960, 960, 1215, 0);
    txtroutedestlong = box("txtroutedestlong", QStringLiteral("Longitude"), 2760, 960, 1215, 0);
    txtroutedestname = box("txtroutedestname", QStringLiteral("name"), 4560, 960, 2295, 25);
    lblroutespeed = new QLabel(QStringLiteral("Leg speed"), frmModifyRoute);
    lblroutespeed->setObjectName(QStringLiteral("lblroutespeed"));
    place(lblroutespeed, 240, 1560, 1335, 255);
    txtroutespeed = box("txtroutespeed", QStringLiteral("5"), 1680, 1560, 495, 0);
    cmdmodify = button(frmModifyRoute, "cmdmodify", QStringLiteral("Accept"), 8640, 960, 1815, 375);
    cmdRouteSpeed = button(frmModifyRoute, "cmdRouteSpeed", QStringLiteral("Apply to all Legs"), 2760, 1560, 1575, 375);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);

    for (QLineEdit* e : {rtedeptime, txtroutestartlat, txtroutedestlat, txtroutestartlong, txtroutedestlong})
        e->installEventFilter(this);
    DecimalBoxFilter::install(txtroutespeed, DecimalKeys().silent());

    onLineChosen(List1, this, [this](int row) { legLineClicked(row); });
    onLineChosen(lsthrs, this, [this](int row) { hourSelected(row); }, LineChosenByCode::Runs);
    onLineChosen(lstmins, this, [this](int row) { minuteSelected(row); }, LineChosenByCode::Runs);
    connect(cmdmodify, &QPushButton::clicked, this, &FrmCalcRoute::accept_);
    connect(cmdRouteSpeed, &QPushButton::clicked, this, &FrmCalcRoute::applyToAllLegs);
    connect(cmdreverse, &QPushButton::clicked, this, &FrmCalcRoute::reverse);
    connect(cmdUseGPS, &QPushButton::clicked, this, &FrmCalcRoute::useGpsForStart);
    connect(cmdTack, &QPushButton::clicked, this, &FrmCalcRoute::tack);
    connect(cmdWind, &QPushButton::clicked, this, &FrmCalcRoute::wind);
    connect(cmdCopy, &QPushButton::clicked, this, &FrmCalcRoute::copyPlan);
    connect(cmdrtecancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Cmdrteok, &QPushButton::clicked, this, &FrmCalcRoute::calculate);
    setWindowKeys(this, Cmdrteok, cmdrtecancel);
    // Return in the leg's boxes changes the leg.
    setAreaAction(frmModifyRoute, cmdmodify);
    connect(Timer1, &QTimer::timeout, this, &FrmCalcRoute::gpsTick);
    GpsFixBoxes::Boxes gpsBoxes;
    gpsBoxes.position = lblGPSPos;
    gpsBoxes.speed = lblSOG;
    gpsBoxes.speedBefore = QStringLiteral("SOG = ");
    gpsBoxes.speedAfter = QStringLiteral(" kt.");
    gpsBoxes.speedPattern = QStringLiteral("0.0");
    new GpsFixBoxes(m_c.gps, this, gpsBoxes);

    // No wind entry in the program: nothing to open.
    cmdWind->setEnabled(m_c.wind != nullptr);
    setFixedWidth(px(11100));
    fitTexts();
}

void FrmCalcRoute::fitTexts()
{
    // The list headings and "Apply to all Legs" keep their places and widen to their texts
    // where the font needs more than the design gives; each has free room to its right.
    const std::pair<QWidget*, int> designWidths[] = {{lblhrs, 735}, {lblmins, 735}, {cmdRouteSpeed, 1575}, {lblProgress, 855}};
    for (const auto& [control, twips] : designWidths)
        control->resize(std::max(px(twips), control->sizeHint().width()), control->height());
    // The bar fills the room from the label to "Cancel".
    const int barLeft = lblProgress->geometry().right() + 1 + px(90);
    const int barRight = cmdrtecancel->geometry().left() - px(120);
    ProgressBar1->setGeometry(barLeft, ProgressBar1->y(), std::max(0, barRight - barLeft), ProgressBar1->height());
}

void FrmCalcRoute::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange && lblhrs)
        fitTexts();
}

void FrmCalcRoute::setHeightAndCentre(int height)
{
    setFixedHeight(height);
    placeWindow(this);
}

void FrmCalcRoute::setLegFrameVisible(bool visible)
{
    frmModifyRoute->setVisible(visible);
    lbllegno->setVisible(visible);
}

void FrmCalcRoute::showGpsReadout()
{
    const bool on = m_c.gps && m_c.gps->gpsOn();
    // The position and speed follow the fix (m_gpsBoxes): "No fix" and not available once it
    // has aged or a warning came.
    if (on) {
        if (!Timer1->isActive())
            Timer1->start();
    } else {
        Timer1->stop();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblCurrentPos, lblGPSPos, lblSOG, chkUseSOG, cmdUseGPS})
        w->setVisible(on);
}

void FrmCalcRoute::setUp()
{
    showGpsReadout();
    QPalette pal = List1->palette();
    pal.setColor(QPalette::Base, QColor(250, 250, 250));
    List1->setPalette(pal);
    setWindowTitle(QStringLiteral("Calculate Route"));
    setHeightAndCentre(collapsedHeight());

    List1->clear();
    lsthrs->clear();
    lstmins->clear();
    lblProgress->hide();
    ProgressBar1->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Cmdrteok, rtedeptime, Label1, lsthrs, lstmins, lblhrs, lblmins})
        w->show();
    cmdrtecancel->setText(QStringLiteral("Cancel"));
    setLegFrameVisible(false);

    // The legs: ends, speed, range and bearing.
    RouteService& route = m_c.route;
    float length = 0;
    QStringList lines;
    for (int i = 1; i < route.pointCount(); ++i) {
        const RouteLegText leg = RouteLegTextOf(route.point(i), route.point(i + 1));
        length += leg.distance;
        QStringList four = RouteLegLines(leg);
        // The plain list closes each leg with a line of one blank (the tack list with an empty one).
        four[3] = QStringLiteral(" ");
        lines << four;
    }
    List1->addItems(lines);

    QStringList hours, minutes;
    for (int h = 0; h < 24; ++h)
        hours << QStringLiteral(" ") + twoDigits(h) + QStringLiteral("  ");
    for (int m = 0; m < 60; ++m)
        minutes << QStringLiteral(" ") + twoDigits(m) + QStringLiteral("  ");
    lsthrs->addItems(hours);
    lstmins->addItems(minutes);
    showStartingDeparture();

    lblroutedist->setText(QStringLiteral("Route = ") + numtext::formatLocale(length, QStringLiteral("0.0")) + QStringLiteral("Nm"));

    if (Config.LeewayOn == 1) {
        txtLeeway->setText(numtext::singleLocaleText(Config.LeewayAngle));
        chkLeeway->setChecked(true);
        tack();
    } else {
        txtLeeway->hide();
        chkLeeway->hide();
        Label8->hide();
    }
}

void FrmCalcRoute::offerDeparture(float hours)
{
    m_offeredDeparture = hours;
    showStartingDeparture();
}

void FrmCalcRoute::showStartingDeparture()
{
    // The departure: the opener's offer, else the working time when the user chose or stepped
    // it, else the clock's. The lists mark the same hour and minute as the box.
    int hour = 0, minute = 0;
    if (m_offeredDeparture || UserTimeSet == -1) {
        const float departure = m_offeredDeparture.value_or(ProgramHours);
        rtedeptime->setText(HoursToClockText(departure));
        const double wholeHours = std::floor(double(departure));
        hour = int(wholeHours);
        minute = int(numtext::roundHalfEven((double(departure) - wholeHours) * 60.0));
        if (minute >= 60) {   // 59.5 minutes or more past the hour: the next whole hour
            minute = 0;
            hour += 1;
        }
    } else {
        const QTime now = ComputerClockNow().time();
        hour = now.hour();
        minute = now.minute();
        rtedeptime->setText(twoDigits(hour) + QLatin1Char(':') + twoDigits(minute));
    }
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    lsthrs->setCurrentRow(hour);
    lstmins->setCurrentRow(minute);
}

void FrmCalcRoute::hourSelected(int row)
{
    if (row < 0)
        return;
    const QString text = rtedeptime->text();
    const int colon = text.indexOf(QLatin1Char(':'));
    QString minutes = colon < 0 ? text.left(2) : text.mid(colon + 1, 2);
    if (colon >= 0 && minutes.isEmpty())
        minutes = QStringLiteral("00");
    rtedeptime->setText(twoDigits(row) + QLatin1Char(':') + minutes);
}

void FrmCalcRoute::minuteSelected(int row)
{
    if (row < 0)
        return;
    rtedeptime->setText(rtedeptime->text().left(2) + QLatin1Char(':') + twoDigits(row));
}

void FrmCalcRoute::legLineClicked(int row)
{
    if (row < 0 || row >= List1->count() || List1->item(row)->text().trimmed().isEmpty())
        return;
    const int leg = 1 + (row + 1) / 4;
    if (leg >= m_c.route.pointCount())
        return;
    setHeightAndCentre(expandedHeight());
    setLegFrameVisible(true);
    m_selectedLeg = leg;
    const RouteLeg& from = m_c.route.point(leg);
    const RouteLeg& to = m_c.route.point(leg + 1);
    txtroutestartname->setText(from.Name);
    txtroutedestname->setText(from.NextName);
    // The ends as laid, to the metre: a box left as shown gives its point back unmoved.
    m_legBoxes.fill(txtroutestartlat, FormatLatitude(from.Lat), from.Lat);
    m_legBoxes.fill(txtroutestartlong, FormatLongitude(from.Lon), from.Lon);
    m_legBoxes.fill(txtroutedestlat, FormatLatitude(to.Lat), to.Lat);
    m_legBoxes.fill(txtroutedestlong, FormatLongitude(to.Lon), to.Lon);
    lbllegno->setText(QStringLiteral("Leg No. ") + QString::number(leg));
    m_legBoxes.fill(txtroutespeed, numtext::singleLocaleText(from.BoatSpeed), from.BoatSpeed);
}

void FrmCalcRoute::accept_()
{
    // Nothing changes until every box is taken: a refusal leaves the legs listed as they were.
    struct Box {
        QLineEdit* box;
        bool latitude;
        const char* name;
        float value = 0;
    } boxes[] = {{txtroutestartlat, true, "Start Latitude"},
                 {txtroutestartlong, false, "Start Longitude"},
                 {txtroutedestlat, true, "Destination Latitude"},
                 {txtroutedestlong, false, "Destination Longitude"}};
    // A position is a number, degrees within the globe, minutes below 60 (0 is a position like
    // any other: the equator, the prime meridian); a box not changed is its point as laid.
    for (Box& b : boxes) {
        const EntryCheck c = b.latitude ? m_legBoxes.latitude(b.box) : m_legBoxes.longitude(b.box);
        if (!c.ok) {
            ShowMessage((b.latitude ? QStringLiteral("Error - Latitude entry\n") : QStringLiteral("Error - Longitude entry\n"))
                            + EntryRefusal(QString::fromLatin1(b.name), b.box->text(), c),
                        QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
            return;
        }
        b.value = c.value;
    }
    RouteService::LegEdit edit;
    edit.startName = txtroutestartname->text();
    edit.endName = txtroutedestname->text();
    edit.startLat = boxes[0].value;
    edit.startLon = boxes[1].value;
    edit.endLat = boxes[2].value;
    edit.endLon = boxes[3].value;
    const EntryCheck speed = m_legBoxes.field(txtroutespeed, config_fields::kBoatSpeed);
    if (!speed.ok) {
        ShowMessage(EntryRefusal(QStringLiteral("Leg speed"), txtroutespeed->text(), speed), QStringLiteral("Corvane"),
                    MessageIcon::Exclamation, this);
        txtroutespeed->setFocus();
        return;
    }
    edit.boatSpeed = speed.value;
    // A leg that changes is a change of the route: the main window follows it.
    m_c.route.EditLeg(m_selectedLeg, edit);
    setUp();
}

void FrmCalcRoute::applyToAllLegs()
{
    const EntryCheck check = CheckFieldEntry(config_fields::kBoatSpeed, txtroutespeed->text());
    if (!check.ok && !txtroutespeed->text().trimmed().isEmpty() && txtroutespeed->text().trimmed() != QStringLiteral(".")) {
        ShowMessage(EntryRefusal(QStringLiteral("Leg speed"), txtroutespeed->text(), check), QStringLiteral("Corvane"),
                    MessageIcon::Exclamation, this);
        txtroutespeed->setFocus();
        return;
    }
    const float speed = check.ok ? check.value : 0.0f;
    if (!(speed > 0)) {
        ShowMessage(QStringLiteral("Must enter a valid speed"), ApplicationTitle(), MessageIcon::None, this);
        return;
    }
    RouteService& route = m_c.route;
    {
        RouteService::ChangeBatch batch(route);
        for (int i = 1; i < route.pointCount(); ++i)
            route.SetPointBoatSpeed(i, speed);
    }
    setUp();
}

void FrmCalcRoute::reverse()
{
    m_c.route.ReverseRoute(RouteWorkingTime{ProgramDayOfYear, ProgramYear, ProgramHours});
    setUp();
}

void FrmCalcRoute::useGpsForStart()
{
    RouteService& route = m_c.route;
    if (route.pointCount() >= 1) {
        float lat = 0, lon = 0;
        std::optional<float> speed, course;
        if (!m_c.gps || !m_c.gps->ownBoatFix(lat, lon, speed, course)) {
            ShowMessage(QStringLiteral("No valid GPS position - the route start is unchanged."), QStringLiteral("Corvane"),
                        MessageIcon::Exclamation, this);
            return;
        }
        {
            RouteService::ChangeBatch batch(route);
            route.SetRoutePoint(1, lat, lon, route.point(1).Name);
            if (chkUseSOG->isChecked() && speed)
                for (int i = 1; i <= route.pointCount(); ++i)
                    route.SetPointBoatSpeed(i, *speed);
        }
        // A fix without its speed moves the start only: no speed of 0 is laid on the legs.
        if (chkUseSOG->isChecked() && !speed)
            ShowMessage(QStringLiteral("The GPS sends no speed over ground - the route's speeds are unchanged."),
                        QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
    }
    setUp();
}

void FrmCalcRoute::tack()
{
    List1->clear();
    RouteService& route = m_c.route;
    QStringList lines;
    for (int i = 1; i < route.pointCount(); ++i) {
        RouteLeg& from = route.point(i);
        const RouteLeg& to = route.point(i + 1);
        const RouteLegText legText = RouteLegTextOf(from, to);
        float angle = 0;
        bool starboard = false;
        WindAngleOffBow(m_trueWindDirection, legText.bearing, angle, starboard);
        from.Tack = starboard ? 2 : 1;
        QStringList leg = RouteLegLines(legText, RouteLegStyle::TackList);
        leg[2] += starboard ? QStringLiteral("  Starboard Tack") : QStringLiteral("  Port Tack");
        lines << leg;
    }
    List1->addItems(lines);
}

void FrmCalcRoute::wind()
{
    if (!m_c.wind)
        return;
    int16_t tackSide = 0;
    float speed = 0, direction = m_trueWindDirection;
    m_c.wind->showWindEntry(this, WindCallerRouteCalculation, tackSide, speed, direction);
    m_trueWindDirection = direction;
    tack();
}

QString FrmCalcRoute::departureLine() const
{
    int16_t day = 0, month = 0;
    QString monthName;
    DayOfYearToDate(ProgramDayOfYear, ProgramYear, day, monthName, month);
    return QStringLiteral("Departure Time ") + rtedeptime->text().trimmed() + QStringLiteral(" on ")
        + QString::number(day) + QStringLiteral("  ") + monthName + QLatin1Char(' ') + QString::number(ProgramYear);
}

void FrmCalcRoute::copyPlan()
{
    const QString end = QStringLiteral("\r\n");
    QString text = QStringLiteral("Route Plan ") + end + end + departureLine() + end + end;
    for (int i = 0; i < List1->count(); ++i)
        text += List1->item(i)->text() + end;
    // A plan of no leg is a heading alone: nothing to copy.
    if (!copyToClipboard(this, List1->count() > 0, [&] { waypointsDialogs().clipboard(text); }))
        return;
    if (List1->count() > 0)
        List1->setCurrentRow(List1->count() - 1);
    setHeightAndCentre(collapsedHeight());
}

void FrmCalcRoute::gpsTick()
{
    showGpsReadout();
    m_c.main.RefreshCursorReadout();
}

void FrmCalcRoute::calculate()
{
    if (m_running)
        return;
    lblProgress->show();
    ProgressBar1->show();

    const DepartureTimeParse departure = ParseDepartureTime(rtedeptime->text());
    if (!departure.ok) {
        if (departure.beep)
            Beep();
        ShowMessage(departure.message, QStringLiteral("Corvane"), MessageIcon::None, this);
        return;
    }
    RouteService& route = m_c.route;
    for (const LegSpeedFinding& finding : CheckLegSpeeds(route.CurrentRoute)) {
        if (finding.refused) {
            ShowMessage(finding.message, QStringLiteral("Corvane"), MessageIcon::None, this);
            return;
        }
        if (!AskYesNo(finding.message, QStringLiteral("Corvane"), this))
            return;
    }
    if (route.legCount() < 1) {
        ShowMessage(QStringLiteral("The route needs two points or more for a passage calculation."),
                    QStringLiteral("Corvane"), MessageIcon::None, this);
        return;
    }
    // A leeway that is no number within its range is refused before anything changes.
    if (const QString refused = LeewayRefusal(chkLeeway->isChecked(), txtLeeway->text()); !refused.isEmpty()) {
        ShowMessage(refused, ApplicationTitle(), MessageIcon::Exclamation, this);
        txtLeeway->setFocus();
        return;
    }

    // From here the calculation runs to its end: the departure is the working time, a time the
    // user chose, which the clock leaves alone until the user goes back to real time. It is the
    // time every way out of this passage's animation returns to, whatever time a tide step or
    // an earlier play kept before.
    ProgramHours = departure.hours;
    UserTimeSet = -1;
    RefreshSavedProgramTime();
    cmdCopy->hide();
    cmdrtecancel->hide();
    Cmdrteok->hide();
    m_c.main.SetResultsMenuEnabled(true);
    m_running = true;
    Timer1->stop();
    // Nothing that could change the route is open to a click while the legs are sailed.
    for (QWidget* w : std::initializer_list<QWidget*>{List1, lsthrs, lstmins, rtedeptime, cmdTack, cmdreverse, cmdWind,
                                                      cmdUseGPS, chkLeeway, txtLeeway, frmModifyRoute})
        w->setEnabled(false);
    ProgressBar1->setValue(5);

    int16_t day = 0, month = 0;
    QString monthName;
    DayOfYearToDate(ProgramDayOfYear, ProgramYear, day, monthName, month);
    const QString heading = QStringLiteral("Route calculation for ") + QString::number(day) + QLatin1Char(' ') + monthName
        + QLatin1Char(' ') + QString::number(ProgramYear);
    m_c.main.ClearRouteList();
    m_c.main.SetClockTimerEnabled(false);

    const PassageSettings settings = PassageSettingsOf(Config);
    RouteCalculationInput input;
    input.departureHours = ProgramHours;
    input.dayOfYear = ProgramDayOfYear;
    input.year = ProgramYear;
    input.useLeeway = chkLeeway->isChecked();
    input.leewayText = txtLeeway->text();
    input.progress = [this](int percent) { ProgressBar1->setValue(std::clamp(percent, 0, 100)); };
    const RouteCalculationOutcome outcome = CalculateRoute(route, m_c.passage, m_c.streams, settings, input);

    if (outcome.leewayMissing)
        ShowMessage(LeewayMissingText(), ApplicationTitle(), MessageIcon::None, this);
    for (const QString& message : outcome.notAchievedMessages)
        ShowMessage(message, ApplicationTitle(), MessageIcon::Exclamation, this);

    for (const QString& line : outcome.routeListLines)
        m_c.main.AddRouteListLine(line);
    m_c.main.SetRouteListText(heading);
    m_c.main.UpdateStatusBar();
    m_c.main.SetCaptionStatusText(m_c.passage.RouteCaptionText);
    m_c.main.UpdateCaption();
    m_calculated = true;
    m_running = false;

    // The calculation window goes; the results take its place. The clock waits for them.
    hide();
    {
        FrmResults results(m_c.passage, m_c.route, m_c.main, parentWidget());
        results.exec();
    }
    m_c.main.SetClockTimerEnabled(true);
    m_c.main.DividersOff();
    m_c.main.RedrawChart();
    done(QDialog::Accepted);
}

bool FrmCalcRoute::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // Only typed characters are judged: Tab, Return, Esc, Backspace, Delete, the moves and the
    // editing shortcuts keep their meaning.
    const std::optional<QChar> typed = typedCharacter(event);
    if (!typed)
        return false;
    const QChar c = *typed;
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    auto retype = [box](QChar upper) {
        box->insert(QString(upper));
        return true;
    };
    if (box == rtedeptime) {
        if (c.isDigit() || c == QLatin1Char(':'))
            return false;
        Beep();
        return true;
    }
    if (box == txtroutestartlat || box == txtroutedestlat) {
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('N') || c == QLatin1Char('S'))
            return false;
        if (c == QLatin1Char('n') || c == QLatin1Char('s'))
            return retype(c.toUpper());
        return true;   // dropped without a sound
    }
    if (box == txtroutestartlong || box == txtroutedestlong) {
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('E') || c == QLatin1Char('W'))
            return false;
        if (c == QLatin1Char('e') || c == QLatin1Char('w'))
            return retype(c.toUpper());
        Beep();
        return true;
    }
    return false;
}

void FrmCalcRoute::done(int result)
{
    Timer1->stop();
    QDialog::done(result);
}

} // namespace corvane
