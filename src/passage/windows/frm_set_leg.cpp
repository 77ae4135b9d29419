/*
 * Fills the shared set-up window with one leg and turns its boxes into a course to steer. The
 * constructor, the waypoint buttons and the GPS copy write both the boxes and the route's
 * CurrentLeg, but the calculation reads the boxes afresh and overwrites the leg with what they
 * give. Its checks can stop it at several points, and the window then stays open with the leg's
 * positions untouched. Results pass through the passage service, which holds the drift points and
 * result lines.
 */
#include "passage/windows/frm_set_leg.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "passage/leg_setup_text.h"
#include "passage/leg_simulation.h"
#include "passage/passage_service.h"
#include "passage/passage_streams.h"
#include "passage/route_calculation.h"
#include "passage/windows/passage_main_window.h"
#include "passage/windows/passage_window_seams.h"
#include "platform/number_text.h"
#include "routes/route_service.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

FrmSetLeg::FrmSetLeg(const LegSetupContext& context, int16_t ctsVectorsOn, QWidget* parent)
    : LegSetupWindow(context, QStringLiteral("Single Leg Set-up"), true, parent), CTSVectorsOn(ctsVectorsOn)
{
    setObjectName(QStringLiteral("frmSetLeg"));
    if (context.wind)
        context.wind->setCallerMode(WindCallerSingleLeg);
    frameResults = new QGroupBox(QStringLiteral("Result Options"), this);
    chkWaterTrack = new QCheckBox(QStringLiteral("Display Course Over Ground"), frameResults);
    chkVectorsOn = new QCheckBox(QStringLiteral("Display Vector Plot"), frameResults);
    auto* l = new QVBoxLayout(frameResults);
    l->addWidget(chkWaterTrack);
    l->addWidget(chkVectorsOn);
    optionsColumn()->addWidget(frameResults);

    // This clears the four position boxes and puts the configured speed in its box, so it has to
    // run before the leg's own values are shown below, or it would wipe them.
    openCommon();
    frameResults->setVisible(Config.StreamDataAvailable == -1);
    chkWaterTrack->setChecked(m_ctx.passage.ShowComputedTrack == -1);
    chkVectorsOn->setChecked(ctsVectorsOn == -1);

    // The leg is the route's first leg as it stands.
    RouteService& r = m_ctx.routes;
    // Points count from 1 here. A route of one point fills only the start and leaves the
    // destination boxes empty; an empty route leaves all four empty.
    if (r.pointCount() >= 1) {
        r.CurrentLeg.Lat = r.point(1).Lat;
        r.CurrentLeg.Lon = r.point(1).Lon;
        showPosition(txtstartlat, txtstartlon, r.CurrentLeg.Lat, r.CurrentLeg.Lon);
    }
    if (r.pointCount() >= 2) {
        r.CurrentLeg.NextLat = r.point(2).Lat;
        r.CurrentLeg.NextLon = r.point(2).Lon;
        showPosition(txtdestlat, txtdestlon, r.CurrentLeg.NextLat, r.CurrentLeg.NextLon);
    }
    // A speed the current leg already holds wins over the configured one that openCommon() put in
    // the box; 0 or less leaves the configured speed standing.
    if (r.CurrentLeg.BoatSpeed > 0)
        Txtboatspeed->setText(numtext::singleLocaleText(r.CurrentLeg.BoatSpeed));
}

QString FrmSetLeg::waypointLine(const GpxPoint& p) const
{
    const QString name = p.Name.trimmed();
    // Names of up to eight characters get a second tab to bring the positions towards a common
    // column: "Needles" (7) gets two, "Lighthouse" (10) one. The line opens with the trimmed name,
    // so sorting the lines goes by name.
    return name + (name.size() <= 8 ? QStringLiteral("\t\t") : QStringLiteral("\t")) + QStringLiteral(" : ")
        + FormatLatitude(p.Lat) + QLatin1Char(',') + FormatLongitude(p.Lon);
}

// The point goes to the current leg and the boxes, never into the route's own points. The combo is
// refreshed last, when leg and boxes already agree.
void FrmSetLeg::useForStart(const GpxPoint& p)
{
    RouteService& r = m_ctx.routes;
    r.CurrentLeg.Lat = p.Lat;
    r.CurrentLeg.Lon = p.Lon;
    showPosition(txtstartlat, txtstartlon, p.Lat, p.Lon);
    m_ctx.mainWindow.UpdateRouteCombo();
}

void FrmSetLeg::useForDest(const GpxPoint& p)
{
    RouteService& r = m_ctx.routes;
    r.CurrentLeg.NextLat = p.Lat;
    r.CurrentLeg.NextLon = p.Lon;
    showPosition(txtdestlat, txtdestlon, p.Lat, p.Lon);
    m_ctx.mainWindow.UpdateRouteCombo();
}

void FrmSetLeg::CopyGpsToStartClick()
{
    float lat = 0, lon = 0;
    // The user has already been told that there is no fix, so this returns without a second
    // message and leaves the leg and the boxes as they were.
    if (!gpsPosition(lat, lon))
        return;
    showPosition(txtstartlat, txtstartlon, lat, lon);
    m_ctx.routes.CurrentLeg.Lat = lat;
    m_ctx.routes.CurrentLeg.Lon = lon;
    m_ctx.mainWindow.UpdateRouteCombo();
}

void FrmSetLeg::EnterWindClick()
{
    if (!m_ctx.wind)
        return;
    int16_t tack = m_ctx.passage.LastTackSide;
    float windSpeed = 0, windDirection = 0;
    const QString estimate = m_ctx.wind->showWindEntry(this, WindCallerSingleLeg, tack, windSpeed, windDirection);
    // The speed box holds four characters, so an estimate of "12.34" goes in as "12.3". An empty
    // estimate keeps the old speed, yet the tack below is stored all the same.
    if (!estimate.isEmpty())
        Txtboatspeed->setText(estimate.left(Txtboatspeed->maxLength()));
    m_ctx.passage.LastTackSide = tack;
    if (tack == 1)
        optPort->setChecked(true);
    else if (tack == 2)
        optStarboard->setChecked(true);
}

// The checks run in the order start, destination, speed, leeway, and the first refusal ends the
// run. The inputs are stored before the calculation, which is handed the store and the leg, and
// accept() comes last so that the opener finds the results and the caption complete.
void FrmSetLeg::CalculateClick()
{
    RouteService& route = m_ctx.routes;
    PassageService& store = m_ctx.passage;
    RouteLeg& leg = route.CurrentLeg;
    float startLat = 0, startLon = 0, destLat = 0, destLon = 0;
    // The window's own message, with the box and why under it (an emptied box is no position).
    QString refused = readPositionBox(QStringLiteral("Start Latitude"), txtstartlat, true, startLat);
    if (refused.isEmpty())
        refused = readPositionBox(QStringLiteral("Start Longitude"), txtstartlon, false, startLon);
    if (!refused.isEmpty()) {
        ShowMessage(QStringLiteral("No start position.\n") + refused);
        return;
    }
    refused = readPositionBox(QStringLiteral("Destination Latitude"), txtdestlat, true, destLat);
    if (refused.isEmpty())
        refused = readPositionBox(QStringLiteral("Destination Longitude"), txtdestlon, false, destLon);
    if (!refused.isEmpty()) {
        ShowMessage(QStringLiteral("No destination.\n") + refused);
        return;
    }
    // The boat speed field's one range; an empty box is no speed, as 0 is.
    const EntryCheck speedEntry = CheckFieldEntry(config_fields::kBoatSpeed, Txtboatspeed->text());
    if (!speedEntry.ok && !Txtboatspeed->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Enter boat speed\n") + EntryRefusal(QStringLiteral("Speed"), Txtboatspeed->text(), speedEntry));
        return;
    }
    // An empty box that fails the check passes the test above and arrives here as 0, which gets
    // the plain prompt below instead of a reason for refusal.
    const float speed = speedEntry.ok ? speedEntry.value : 0.0f;
    if (speed == 0.0f) {
        // Only the leg falls back to 5; the box keeps its text. A window opened on this leg
        // afterwards would show 5.
        leg.BoatSpeed = 5;
        ShowMessage(QStringLiteral("Enter boat speed"));
        return;
    }
    // The negated comparison also stops a NaN. Exactly 0.5 is refused, while 0.8 goes on to the
    // question below and 1.0 passes unasked.
    if (!(speed > 0.5f)) {
        ShowMessage(QStringLiteral("Boat below 0.5kn, Cannot continue - please correct."));
        return;
    }
    if (speed < 1.0f
        && !AskYesNo(QStringLiteral("Boat speed very low\r\nDo you wish to continue?\r\n(To continue may cause problems)"),
                     QStringLiteral("Corvane"), this))
        return;
    int16_t tack = 0;
    float leeway = 0;
    // The switch is read from the passage service, where the leeway tick box writes it on every
    // click.
    if (store.CalcUseLeeway == 1) {
        if (optStarboard->isChecked())
            tack = 2;
        else if (optPort->isChecked())
            tack = 1;
        else {
            ShowMessage(QStringLiteral("Select windside for Leeway"));
            return;
        }
        if (txtLeeWay->text().trimmed().isEmpty()) {
            // A blank leeway is reported but does not end the run: the calculation goes on with
            // the chosen tack and a leeway of 0.
            ShowMessage(QStringLiteral("You have selected to use Leeway but have not entered a value"));
        } else {
            // The leeway field's one range, as the route calculation's box has it.
            const EntryCheck entry = CheckFieldEntry(config_fields::kLeewayAngle, txtLeeWay->text());
            if (!entry.ok) {
                ShowMessage(EntryRefusal(QStringLiteral("Leeway"), txtLeeWay->text(), entry));
                return;
            }
            leeway = entry.value;
        }
    }
    // With leeway off both values are still 0 here, so a tack kept earlier by the wind entry is
    // dropped.
    store.LastTackSide = tack;
    store.CalcLeeway = leeway;

    leg.BoatSpeed = speed;
    leg.Lat = startLat;
    leg.Lon = startLon;
    leg.NextLat = destLat;
    leg.NextLon = destLon;
    float range = 0, bearing = 0;
    DistanceAndBearing(startLat, startLon, destLat, destLon, range, bearing);
    // Rounding serves the result text only; the calculation takes the positions themselves. A
    // range of 12.34 becomes 123.4, then 123, then 12.3, and a bearing of 359.6 would read 360,
    // not 0.
    range = float(numtext::roundHalfEven(double(range) * 10.0) / 10.0);
    bearing = float(numtext::roundHalfEven(bearing));

    // The single leg is calculated whatever the last results were.
    store.ShowComputedTrack = chkWaterTrack->isChecked() ? -1 : 0;
    CTSVectorsOn = chkVectorsOn->isChecked() ? -1 : 0;
    // The leg departs at the working time: the time the person set, which leaving an animation
    // returns to.
    RefreshSavedProgramTime();
    store.ResultsKind = ResultsRouteCourse;

    // Taken once, so the calculation, the running mark and the magnetic course all work from the
    // same settings.
    const PassageSettings settings = PassageSettingsOf(Config);
    store.ClearComputedTrack();
    m_ctx.streams.lookAtFiles();
    const LegCourseResult result = CalculateLegCourseToSteer(startLat, startLon, destLat, destLon, speed, ProgramHours,
                                                             ProgramDayOfYear, ProgramYear, settings,
                                                             m_ctx.streams, store, leg);
    leg.CourseToSteer = result.courseToSteer;
    store.MarkCalculationRunning(settings);
    if (route.pointCount() >= 1 && !result.zeroLength) {
        // The drift of the leg's start, as far as the table holds it.
        const int last = std::min({int(result.closestIndex), kMaxDriftTrackIndex, int(store.DriftPoints.size()) - 1});
        RouteLeg& first = route.point(1);
        first.DriftTrack.assign(size_t(std::max(last, -1) + 1), RouteTrackPoint{});
        for (int j = 0; j <= last; ++j)
            first.DriftTrack[size_t(j)] = {store.DriftPoints[size_t(j)].Lat, store.DriftPoints[size_t(j)].Lon};
        // This holds the last index, not the number of entries: ten entries give 9, and a single
        // entry gives 0, just as none does.
        first.DriftCount = int16_t(std::max(last, 0));
    }

    SingleLegText text;
    text.courseToSteer = result.courseToSteer;
    text.dateText = SingleLegDateText(ProgramDayOfYear, ProgramYear);
    text.startHours = ProgramHours;
    text.startLat = startLat;
    text.startLon = startLon;
    text.destLat = destLat;
    text.destLon = destLon;
    text.range = range;
    text.bearing = bearing;
    text.boatSpeed = speed;
    text.legTime = result.legTime;
    text.groundDistance = result.groundDistance;
    // The two lists are moved, not copied, so code added after this must not count on the store's
    // own lists still holding them.
    store.HoldResult({ResultsRouteCourse, SingleLegResultLines(text), std::move(store.CogPoints), std::move(store.CogStepStreams)});

    // Only the caption uses this course; the result lines above were given the calculated one as
    // it came.
    const float magnetic =
        MagneticCourse(result.courseToSteer, settings.MagneticVariation, store.CalcUseLeeway == 1, leeway, tack);
    m_ctx.mainWindow.DividersOff();
    store.RouteCaptionText = QStringLiteral(" CTS = ") + numtext::formatLocale(magnetic, QStringLiteral("000")) + QStringLiteral("\u00B0M");
    accept();
}

} // namespace corvane
