#include "passage/windows/frm_calc_mob.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "foundation/windows/decimal_keys.h"
#include "foundation/windows/text_room.h"
#include "passage/leg_setup_text.h"
#include "passage/mob_drift.h"
#include "passage/windows/gps_fix_boxes.h"
#include "passage/passage_service.h"
#include "passage/windows/passage_key_filter.h"
#include "passage/windows/passage_window_seams.h"
#include "platform/number_text.h"
#include "routes/route_service.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <vector>

namespace corvane {

namespace {
// Keeps the window's wrapped texts whole at the width they are given: each wrapped label is at
// least as tall as its lines at its width, so the window grows to hold them. A window laid out
// from its controls' hints alone gives a wrapped text the height of the width it guessed; when
// another frame (the GPS frame, shown while a set is linked) sets the window's width, the text
// gets a height that cuts its first and last lines.
class WrappedTextsWhole : public QObject {
public:
    WrappedTextsWhole(QWidget* window, std::initializer_list<QLabel*> labels) : QObject(window), m_labels(labels)
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            for (QLabel* label : m_labels)
                if (label->isVisible() || event->type() == QEvent::Show) {
                    const int need = label->heightForWidth(label->width());
                    if (need > 0 && need != label->minimumHeight())
                        label->setMinimumHeight(need);
                }
        return false;
    }

private:
    std::vector<QLabel*> m_labels;
};
} // namespace

FrmCalcMOB::FrmCalcMOB(RouteService& routes, PassageService& passage, PassageStreams& streams, PassageGps* gps,
                       const MobMark& mark, QWidget* parent, PassageWind* wind)
    : QDialog(parent), m_routes(routes), m_passage(passage), m_streams(streams), m_gps(gps)
{
    holdOpeningSizeAsMinimum(this);
    setObjectName(QStringLiteral("frmCalcMOB"));
    // The wind entry answers the single-leg window's way after this one has opened.
    if (wind)
        wind->setCallerMode(WindCallerSingleLeg);
    setWindowTitle(QStringLiteral("Calculate Course Over Ground"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);

    frmStartConditions = new QGroupBox(QStringLiteral("Start Conditions"), this);
    lblInstructions = new QLabel(frmStartConditions);
    lblInstructions->setWordWrap(true);
    txtstartlat = new QLineEdit(frmStartConditions);
    txtstartlon = new QLineEdit(frmStartConditions);
    txtDuration = new QLineEdit(frmStartConditions);
    txtDuration->setMaxLength(3);
    lblNote = new QLabel(frmStartConditions);
    lblNote->setWordWrap(true);
    Txtboatspeed = new QLineEdit(frmStartConditions);
    Txtboatspeed->setMaxLength(4);
    txtBearing = new QLineEdit(frmStartConditions);
    txtBearing->setMaxLength(3);
    auto* start = new QGridLayout(frmStartConditions);
    start->addWidget(lblInstructions, 0, 0, 1, 3);
    start->addWidget(new QLabel(QStringLiteral("Start"), frmStartConditions), 1, 0);
    start->addWidget(txtstartlat, 1, 1);
    start->addWidget(txtstartlon, 1, 2);
    start->addWidget(new QLabel(QStringLiteral("Duration(Hours)"), frmStartConditions), 2, 0);
    start->addWidget(txtDuration, 2, 1);
    start->addWidget(lblNote, 3, 0, 1, 3);
    start->addWidget(new QLabel(QStringLiteral("Target Speed"), frmStartConditions), 4, 0);
    start->addWidget(Txtboatspeed, 4, 1);
    start->addWidget(new QLabel(QStringLiteral("Target Heading (\u00B0T)"), frmStartConditions), 5, 0);
    start->addWidget(txtBearing, 5, 1);

    frmGPS = new QGroupBox(QStringLiteral("GPS"), this);
    txtgpsE = new QLineEdit(frmGPS);
    txtgpsn = new QLineEdit(frmGPS);
    lblSOG = new QLabel(frmGPS);
    lblSOG->setFrameShape(QFrame::Box);
    txtHeading = new QLineEdit(frmGPS);
    Cmdgpstostart = new QPushButton(QStringLiteral("Copy GPS to Start"), frmGPS);
    cmdUseSOG = new QPushButton(QStringLiteral("Use GPS Speed"), frmGPS);
    auto* g = new QGridLayout(frmGPS);
    g->addWidget(new QLabel(QStringLiteral("Position"), frmGPS), 0, 0);
    g->addWidget(txtgpsE, 0, 1);
    g->addWidget(txtgpsn, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Speed"), frmGPS), 1, 0);
    g->addWidget(lblSOG, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Heading"), frmGPS), 2, 0);
    g->addWidget(txtHeading, 2, 1);
    g->addWidget(Cmdgpstostart, 3, 1);
    g->addWidget(cmdUseSOG, 3, 2);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK = new QPushButton(QStringLiteral("Calculate"), this);
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    auto* top = new QVBoxLayout(this);
    top->addWidget(frmStartConditions);
    top->addLayout(buttons);
    top->addWidget(frmGPS);

    new PassageKeyFilter(txtstartlat, PassageKeyFilter::Latitude);
    new PassageKeyFilter(txtgpsn, PassageKeyFilter::Latitude);
    new PassageKeyFilter(txtstartlon, PassageKeyFilter::Longitude);
    new PassageKeyFilter(txtgpsE, PassageKeyFilter::Longitude);
    DecimalBoxFilter::install(txtDuration, DecimalKeys().silent());
    DecimalBoxFilter::install(Txtboatspeed);

    connect(Cmdgpstostart, &QPushButton::clicked, this, &FrmCalcMOB::CopyGpsToStart);
    connect(cmdUseSOG, &QPushButton::clicked, this, &FrmCalcMOB::UseGpsSpeed);
    connect(cmdOK, &QPushButton::clicked, this, &FrmCalcMOB::Calculate);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Opening.
    lblInstructions->setText(
        QStringLiteral("If the chart has been marked with a Mouse Point & Shift+Click, the coordinates are filled in "
                       "automatically. If a GPS is connected then the GPS data will be made available and the user "
                       "has the option of using the data for this calculation. Users entering data manually must "
                       "adopt the programs convrntion of DD.MM.DDN (eg.50.09.10N)"));
    lblNote->setText(
        QStringLiteral("Speed and heading are not required for plotting the predicted track of an object or body only "
                       "under tidal influences.\r\nSpeed and heading are required if the object has a speed relative "
                       "to the water eg. A powered object or something drifting under the influence of wind.\r\n\r\n"
                       "CAUTION THIS FUNCTION IS OF RESTRICTED ACCURACY AND THE RESULTS ARE A BACKUP TO MANUAL "
                       "CALCULATIONS, THIS IS ESPECIALLY SO IN LIFE THREATENING SITUATIONS."));
    frmGPS->setVisible(m_gps && m_gps->gpsOn());
    new WrappedTextsWhole(this, {lblInstructions, lblNote});
    Txtboatspeed->setText(QStringLiteral("0.0"));
    txtBearing->setText(QStringLiteral("000"));
    txtDuration->setText(QStringLiteral("6"));
    if (m_routes.pointCount() >= 1) {
        m_positions.show(txtstartlat, txtstartlon, m_routes.point(1).Lat, m_routes.point(1).Lon);
    }
    m_gpsBoxes = new GpsFixBoxes(m_gps, this, {txtgpsn, txtgpsE, lblSOG, txtHeading, nullptr, {}, {}, {}});
    if (mark.active) {
        m_positions.show(txtstartlat, txtstartlon, mark.lat, mark.lon);
    }
}

void FrmCalcMOB::CopyGpsToStart()
{
    // The fix the frame shows goes into the start; the route is left as it is.
    float lat = 0, lon = 0;
    if (!m_gpsBoxes->position(lat, lon))
        return;
    m_positions.show(txtstartlat, txtstartlon, lat, lon);
}

void FrmCalcMOB::UseGpsSpeed()
{
    // The speed the frame shows; without one the box keeps what it holds.
    if (const std::optional<QString> speed = m_gpsBoxes->speedText())
        Txtboatspeed->setText(speed->left(Txtboatspeed->maxLength()));
}

void FrmCalcMOB::Calculate()
{
    MobDriftInput in;
    QString refused = m_positions.readBox(QStringLiteral("Start Latitude"), txtstartlat, true, in.startLat);
    if (refused.isEmpty())
        refused = m_positions.readBox(QStringLiteral("Start Longitude"), txtstartlon, false, in.startLon);
    if (txtstartlat->text().size() < 5 || !refused.isEmpty()) {
        ShowMessage(QStringLiteral("Error in start and destination coordinates")
                        + (refused.isEmpty() ? QString() : QLatin1Char('\n') + refused),
                    ApplicationTitle());
        return;
    }
    if (txtDuration->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Duration not set"), ApplicationTitle());
        return;
    }
    // The same checks as every duration and bearing typed: a drift of no time is no drift.
    const EntryCheck duration = CheckDurationEntry(txtDuration->text(), false, kMaxTypedDurationHours);
    if (!duration.ok) {
        ShowMessage(QStringLiteral("Duration not set\n") + EntryRefusal(QStringLiteral("Duration(Hours)"), txtDuration->text(), duration),
                    ApplicationTitle());
        return;
    }
    // Heading (like speed) is not needed for a drift on the stream alone: an empty box is 0.
    const bool noHeading = txtBearing->text().trimmed().isEmpty();
    const EntryCheck heading = noHeading ? EntryCheck{true, 0, {}} : CheckBearingEntry(txtBearing->text());
    if (!heading.ok) {
        ShowMessage(EntryRefusal(QStringLiteral("Target Heading"), txtBearing->text(), heading), ApplicationTitle());
        return;
    }
    // The target's speed through the water, a route point's speed field: an empty box is 0.
    const bool noSpeed = Txtboatspeed->text().trimmed().isEmpty();
    const EntryCheck speed = noSpeed ? EntryCheck{true, 0, {}} : CheckFieldEntry(config_fields::kBoatSpeed, Txtboatspeed->text());
    if (!speed.ok) {
        ShowMessage(EntryRefusal(QStringLiteral("Target Speed"), Txtboatspeed->text(), speed), ApplicationTitle());
        Txtboatspeed->setFocus();
        return;
    }
    in.durationHours = duration.value;
    in.heading = heading.value;
    in.speed = speed.value;
    in.startHours = ProgramHours;
    in.startDay = ProgramDayOfYear;
    in.startYear = ProgramYear;
    const PassageSettings settings = PassageSettingsOf(Config);
    const MobDriftOutcome outcome = RunMobDrift(in, settings, m_streams, m_passage);
    if (!outcome.ok) {
        ShowMessage(outcome.error, ApplicationTitle());
        return;
    }
    // The drift departed at the working time: the time the person set, which every way out of
    // its animation returns to (not a time an earlier tide step or play kept).
    RefreshSavedProgramTime();
    // The drift has no destination: the cursor readout keeps no reference point.
    m_routes.LastPointLat = 0;
    m_routes.LastPointLon = 0;
    accept();
}

} // namespace corvane
