/*
 * Collects a start, destination, boat speed, duration and bearing, and sails one run over the
 * ground on that bearing. Chosen waypoints and the GPS position go into route points 1 and 2
 * through setRoutePoint, while a destination picked before any start is held until a start exists.
 * Duration and bearing are proposed from the first leg, but the calculation reads the boxes again,
 * so typed values win. Calculating validates every entry first, then changes the route, drops the
 * old track, runs the engine, puts the tides back and stores the result lines.
 */
#include "passage/windows/frm_calc_cog.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "passage/course_over_ground.h"
#include "passage/leg_setup_text.h"
#include "passage/passage_service.h"
#include "passage/passage_streams.h"
#include "passage/windows/passage_main_window.h"
#include "passage/windows/passage_window_seams.h"
#include "platform/number_text.h"
#include "routes/route_service.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace corvane {

// Fills the boxes from the route as it stands: with one point only the start is shown, with two or
// more also the destination and a proposed duration and bearing. The wind window is optional, so
// each use of it is guarded.
FrmCalcCOG::FrmCalcCOG(const LegSetupContext& context, QWidget* parent)
    : LegSetupWindow(context, QStringLiteral("Leg Set-up"), false, parent)
{
    setObjectName(QStringLiteral("frmCalcCOG"));
    if (context.wind)
        context.wind->setCallerMode(WindCallerCourseOverGround);
    Label9 = new QLabel(QStringLiteral("Duration(H:mm)"), this);
    txtDuration = new QLineEdit(this);
    txtDuration->setObjectName(QStringLiteral("txtDuration"));
    // Five characters hold a duration such as 12:30; the bearing box below takes three, enough for
    // whole degrees up to 360.
    txtDuration->setMaxLength(5);
    Label8 = new QLabel(QStringLiteral("Bearing (\u00B0T)"), this);
    txtBearing = new QLineEdit(this);
    txtBearing->setObjectName(QStringLiteral("txtBearing"));
    txtBearing->setMaxLength(3);
    FitBoxToText(txtDuration, QStringLiteral("00000"));
    inputGrid()->addWidget(Label9, 2, 0);
    inputGrid()->addWidget(txtDuration, 2, 1);
    inputGrid()->addWidget(Label8, 3, 0);
    inputGrid()->addWidget(txtBearing, 3, 1);

    openCommon();
    const RouteService& r = m_ctx.routes;
    if (r.pointCount() >= 1) {
        showPosition(txtstartlat, txtstartlon, r.point(1).Lat, r.point(1).Lon);
    }
    if (r.pointCount() >= 2) {
        showPosition(txtdestlat, txtdestlon, r.point(2).Lat, r.point(2).Lon);
        // The route's own speed for the first leg proposes the duration.
        const float speed = r.point(1).BoatSpeed;
        float range = 0, bearing = 0;
        DistanceAndBearing(r.point(1).Lat, r.point(1).Lon, r.point(2).Lat, r.point(2).Lon, range, bearing);
        // Without a speed above 0 there is nothing to divide by, so the duration box is not filled
        // while the bearing still is.
        if (speed > 0)
            txtDuration->setText(HoursToClockText(range / speed));
        txtBearing->setText(numtext::formatLocale(bearing, QStringLiteral("000")));
    }
}

QString FrmCalcCOG::waypointLine(const GpxPoint& p) const
{
    return p.Name.trimmed() + QStringLiteral("\t: ") + p.Desc.trimmed() + QStringLiteral(" (") + FormatLatitude(p.Lat)
        + QLatin1Char(',') + FormatLongitude(p.Lon) + QLatin1Char(')');
}

// Recomputes the proposal from points 1 and 2, overwriting what the duration and bearing boxes
// hold. Unlike the opening proposal it takes the speed from the box, not from point 1, so a speed
// just typed or estimated counts.
void FrmCalcCOG::proposeFromRoute()
{
    const RouteService& r = m_ctx.routes;
    if (r.pointCount() < 2)
        return;
    float range = 0, bearing = 0;
    DistanceAndBearing(r.point(1).Lat, r.point(1).Lon, r.point(2).Lat, r.point(2).Lon, range, bearing);
    const EntryCheck speed = CheckFieldEntry(config_fields::kBoatSpeed, Txtboatspeed->text());
    // A leg of 12 miles at 5 knots gives 2.4 hours, that is 2 hours 24 minutes. An empty, refused
    // or zero speed leaves the duration as it was.
    if (speed.ok && speed.value > 0)
        txtDuration->setText(HoursToClockText(range / speed.value));
    txtBearing->setText(numtext::formatLocale(bearing, QStringLiteral("000")));
}

// Moves point k when the route has it, otherwise adds a point. Callers pass at most one more than
// the present count: 1 on an empty route, or 2 once a start exists.
void FrmCalcCOG::setRoutePoint(int k, float lat, float lon, const QString& name)
{
    RouteService& r = m_ctx.routes;
    // The route's own operations: the main window follows the change once, at the batch's end.
    RouteService::ChangeBatch batch(r);
    if (k <= r.pointCount()) {
        r.SetRoutePoint(k, lat, lon, name);
    } else {
        const RouteWorkingTime now{ProgramDayOfYear, ProgramYear, ProgramHours};
        if (r.AddRoutePoint(lat, lon, SnappedWaypoint{lat, lon, name}, now).added && k > 1)
            r.SetPointName(k, r.point(k).Name);
    }
    // CurrentLeg keeps its own copy of the first leg's ends, so it is refreshed after each change
    // of a point; its far end is left alone while the route has no second point.
    r.CurrentLeg.Lat = r.point(1).Lat;
    r.CurrentLeg.Lon = r.point(1).Lon;
    if (r.pointCount() >= 2) {
        r.CurrentLeg.NextLat = r.point(2).Lat;
        r.CurrentLeg.NextLon = r.point(2).Lon;
    }
}

// Called after the start has been set, because the held destination can only become point 2 when
// exactly one point exists. The flag is cleared in either case, so a destination that did not fit
// is not added later.
void FrmCalcCOG::addPendingDestination()
{
    if (m_destPending && m_ctx.routes.pointCount() == 1)
        setRoutePoint(2, m_pendingDest.Lat, m_pendingDest.Lon, m_pendingDest.Name);
    m_destPending = false;
}

void FrmCalcCOG::useForStart(const GpxPoint& p)
{
    showPosition(txtstartlat, txtstartlon, p.Lat, p.Lon);
    {
        // The outer batch spans both the start and the held destination, so the two changes are
        // reported together; it closes before the proposal is worked out.
        RouteService::ChangeBatch batch(m_ctx.routes);
        setRoutePoint(1, p.Lat, p.Lon, p.Name.trimmed());
        addPendingDestination();
    }
    if (m_ctx.routes.pointCount() >= 2)
        proposeFromRoute();
}

// Makes the waypoint point 2, or holds it when the route is still empty. CurrentLeg gets the
// destination either way, but the proposal needs both points and is skipped while the destination
// waits.
void FrmCalcCOG::useForDest(const GpxPoint& p)
{
    showPosition(txtdestlat, txtdestlon, p.Lat, p.Lon);
    RouteService& r = m_ctx.routes;
    r.CurrentLeg.NextLat = p.Lat;
    r.CurrentLeg.NextLon = p.Lon;
    if (r.pointCount() < 1) {
        // No start yet: the destination joins the route once a start is chosen.
        m_pendingDest = p;
        m_destPending = true;
        return;
    }
    {
        RouteService::ChangeBatch batch(r);
        setRoutePoint(2, p.Lat, p.Lon, p.Name);
        // A speed the box cannot hold is not taken: point 1 keeps its own, and "Calculate"
        // refuses the box.
        if (const EntryCheck speed = CheckFieldEntry(config_fields::kBoatSpeed, Txtboatspeed->text()); speed.ok)
            r.SetPointBoatSpeed(1, speed.value);
    }
    proposeFromRoute();
}

// Without a GPS position nothing changes. Otherwise the fix becomes point 1, replacing an existing
// start, and a held destination follows it in the same batch.
void FrmCalcCOG::CopyGpsToStartClick()
{
    float lat = 0, lon = 0;
    if (!gpsPosition(lat, lon))
        return;
    txtgpsn->setText(FormatLatitude(lat));
    txtgpsE->setText(FormatLongitude(lon));
    showPosition(txtstartlat, txtstartlon, lat, lon);
    RouteService::ChangeBatch batch(m_ctx.routes);
    setRoutePoint(1, lat, lon, QStringLiteral("GPS Position"));
    addPendingDestination();
}

void FrmCalcCOG::EnterWindClick()
{
    if (!m_ctx.wind)
        return;
    // The tack goes in as the last one used and is stored again afterwards, whether or not an
    // estimate came back.
    int16_t tack = m_ctx.passage.LastTackSide;
    float windSpeed = 0, windDirection = 0;
    const QString estimate =
        m_ctx.wind->showWindEntry(this, WindCallerCourseOverGround, tack, windSpeed, windDirection);
    // The wind entry's estimate stays in the speed box, and the proposal follows it.
    if (!estimate.isEmpty())
        Txtboatspeed->setText(estimate.left(Txtboatspeed->maxLength()));
    m_ctx.passage.LastTackSide = tack;
    proposeFromRoute();
}

// Works in two halves: up to the step limit each failed check shows a message and returns with the
// route and store untouched; after it the route, the saved time and the computed track are
// changed, so new checks belong in the first half.
void FrmCalcCOG::CalculateClick()
{
    RouteService& route = m_ctx.routes;
    PassageService& store = m_ctx.passage;
    // Every check comes before anything changes.
    if (route.pointCount() < 1) {
        ShowMessage(QStringLiteral("Error in start and destination coordinates"));
        return;
    }
    // The boat speed field's one range; an empty box is no speed, as 0 is.
    const EntryCheck speedEntry = CheckFieldEntry(config_fields::kBoatSpeed, Txtboatspeed->text());
    if (!speedEntry.ok && !Txtboatspeed->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Enter boat speed\n") + EntryRefusal(QStringLiteral("Speed"), Txtboatspeed->text(), speedEntry));
        Txtboatspeed->setFocus();
        return;
    }
    const float speed = speedEntry.ok ? speedEntry.value : 0.0f;
    // Written as a negation so that a speed that is not a number is refused along with 0 and
    // negative ones.
    if (!(speed > 0)) {
        ShowMessage(QStringLiteral("Enter boat speed"));
        return;
    }
    float startLat = 0, startLon = 0, destLat = 0, destLon = 0;
    // The boxes are read in turn until one is refused, so the message names the first bad
    // coordinate only.
    QString refused = readPositionBox(QStringLiteral("Start Latitude"), txtstartlat, true, startLat);
    if (refused.isEmpty())
        refused = readPositionBox(QStringLiteral("Start Longitude"), txtstartlon, false, startLon);
    if (refused.isEmpty())
        refused = readPositionBox(QStringLiteral("Destination Latitude"), txtdestlat, true, destLat);
    if (refused.isEmpty())
        refused = readPositionBox(QStringLiteral("Destination Longitude"), txtdestlon, false, destLon);
    if (!refused.isEmpty()) {
        ShowMessage(QStringLiteral("Error in start and destination coordinates\n") + refused);
        return;
    }
    float duration = 0;
    if (const QString problem = ParseCourseOverGroundDuration(txtDuration->text(), duration); !problem.isEmpty()) {
        ShowMessage(problem);
        return;
    }
    // A bearing is 0 to 360 degrees true; 999 is no bearing.
    const EntryCheck bearing = CheckBearingEntry(txtBearing->text());
    if (!bearing.ok) {
        ShowMessage(txtBearing->text().trimmed().isEmpty()
                        ? QStringLiteral("Direction not set")
                        : QStringLiteral("Direction not set\n") + EntryRefusal(QStringLiteral("Bearing"), txtBearing->text(), bearing));
        return;
    }
    const double heading = bearing.value;
    const PassageSettings settings = PassageSettingsOf(Config);
    // The number of steps follows from the duration and the settings, so an overlong run can be
    // refused here without starting it.
    if (CourseOverGroundStepCount(duration, settings) > kMaxCourseOverGroundSteps) {
        ShowMessage(CourseOverGroundTooLongText(settings));
        return;
    }

    // Point 1 moves to the start typed, at the speed typed: a change of the route, so the main
    // window follows it and the old route's computed track goes before the new one is made.
    {
        RouteService::ChangeBatch batch(route);
        route.SetRoutePoint(1, startLat, startLon, route.point(1).Name);
        route.SetPointBoatSpeed(1, speed);
    }
    // The run works on a copy of point 1 whose destination comes from the boxes; point 2 of the
    // route is not moved to it.
    RouteLeg leg = route.point(1);
    leg.BoatSpeed = speed;
    leg.Lat = startLat;
    leg.Lon = startLon;
    leg.NextLat = destLat;
    leg.NextLon = destLon;
    float startRange = 0, startBearing = 0;
    DistanceAndBearing(startLat, startLon, destLat, destLon, startRange, startBearing);

    // The run takes the track: nothing of the calculation before it stays shown.
    m_ctx.mainWindow.DropCalculationResults();
    // The run departs at the working time: the time the person set, which every way out of its
    // animation returns to (not a time an earlier tide step or play kept).
    RefreshSavedProgramTime();
    store.ClearComputedTrack();
    // The stream files looked at before the result is stamped with the inputs they give.
    m_ctx.streams.lookAtFiles();
    store.MarkCalculationRunning(settings);
    // The course sailed is the typed bearing; from the line between start and destination only the
    // distance is handed over.
    const CourseOverGroundResult run =
        CalculateCourseOverGround(leg, ProgramHours, ProgramDayOfYear, ProgramYear, duration, float(heading),
                                  startRange, settings, m_ctx.streams, store);
    // Done before the outcome is looked at, so the tides return to the working time after a failed
    // run too.
    m_ctx.streams.restoreTides(ProgramHours, ProgramDayOfYear, ProgramYear);
    if (!run.ok) {
        ShowMessage(run.error);
        return;
    }
    // Reached only by a run that succeeded; after a failed one the window stays open for another
    // try.
    route.LastPointLat = destLat;
    route.LastPointLon = destLon;

    const RouteLeg& first = route.point(1);

    CourseOverGroundText text;
    text.day = ProgramDay;
    text.month = ProgramMonth;
    text.year = ProgramYear;
    text.dayOfYear = ProgramDayOfYear;
    text.startHours = ProgramHours;
    text.durationHours = duration;
    text.startLat = startLat;
    text.startLon = startLon;
    text.destLat = destLat;
    text.destLon = destLon;
    text.startName = first.Name;
    // A route with only a start has no destination name, so the text gets an empty one.
    text.destName = route.pointCount() >= 2 ? route.point(2).Name : QString();
    text.speedOverGround = run.speedOverGround;
    text.waterDistance = run.waterDistance;
    store.HoldResult({ResultsCourseOverGround, CourseOverGroundResultLines(text), store.LegSteps, store.CogStepStreams});

    const std::vector<QString>& lines = store.ResultLines;
    QStringList details;
    // Indexes 2 to 6 are read directly, so the result text must have at least seven lines. Tabs
    // are taken out of the first two for the route list, and a blank entry closes the block.
    details << QString(lines[2]).remove(QLatin1Char('\t')) << QString(lines[3]).remove(QLatin1Char('\t')) << lines[4]
            << lines[5] << lines[6] << QStringLiteral("  ");
    for (const QString& line : details)
        m_ctx.mainWindow.AddRouteListLine(line);
    accept();
}

} // namespace corvane
