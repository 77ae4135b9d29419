/*
 * Holds the current route and carries out the edits, winds and resets on it. CurrentRoute keeps an
 * entry at index 0 that is no point, so points count from 1 and the vector is never left empty by
 * these methods. An edit opens a ChangeBatch, alters the legs, brings the links and totals up to
 * date and reports through changed(); the listener hears of it once the outermost batch ends. Each
 * point's wind stands both in its leg and in RoutePointWinds, and comes from the manual settings
 * or from the GRIB file at the time the boat reaches the point.
 */
#include "routes/route_service.h"

#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/record_file.h"
#include "platform/number_text.h"

#include <algorithm>

namespace corvane {

// The padding fills up to three digits but cuts nothing: 7 gives "WAYPT007", 1234 gives
// "WAYPT1234".
QString generatedPointName(int index)
{
    return QStringLiteral("WAYPT") + QString::number(index).rightJustified(3, QLatin1Char('0'));
}

QString RouteTooLongText(size_t pointCount)
{
    return QStringLiteral("The route holds %1 points; a route takes at most %2. The current route is kept.")
        .arg(qulonglong(pointCount))
        .arg(kMaxRoutePoints);
}

// Outside a batch the listener is told at once. Inside one the change waits in m_pending, so
// several edits end in a single call.
void RouteService::changed(RouteChange change)
{
    // Points outweigh names: a change of both is a change of points.
    if (!m_pending || change == RouteChange::Points)
        m_pending = change;
    if (m_batchDepth == 0)
        notifyPending();
}

// Batches nest: at depth 2 the inner end only counts down to 1, and the outer one notifies. An end
// without its beginning would take the depth below 0, and changed() would then stay silent.
void RouteService::endBatch()
{
    --m_batchDepth;
    if (m_batchDepth == 0)
        notifyPending();
}

void RouteService::notifyPending()
{
    if (!m_pending)
        return;
    // Copied and cleared before the listener runs, so a change the listener makes itself is kept
    // as a new one instead of being wiped afterwards.
    const RouteChange change = *m_pending;
    m_pending.reset();
    // Raised before the listener is called, so that FollowRouteWinds, if called from there,
    // already sees the moved points as new input. Name changes leave it alone, since names have no
    // bearing on the wind.
    if (change == RouteChange::Points)
        ++m_pointsGeneration;
    if (m_listener)
        m_listener(change);
}

RouteService::RouteService(ConfigRecord& config, WindConfigRecord& wind) : m_config(config), m_windSettings(wind)
{
    const RoutePointWind w = manualWind();
    LastGoodWindSpeed = w.speed;
    LastGoodWindDirection = w.direction;
}

float RouteService::TotalDistance() const { return RouteTotalDistance(CurrentRoute); }

// Takes over position and name only; the leg speeds and winds do not travel with this list.
PointList RouteService::routePoints() const
{
    PointList list;
    for (int k = 1; k <= pointCount(); ++k) {
        GpxPoint p;
        p.Lat = point(k).Lat;
        p.Lon = point(k).Lon;
        p.Name = point(k).Name;
        p.Kind = GpxPointKind::Rtept;
        list.push_back(p);
    }
    return list;
}

// Fills in missing names on the copy, by place in the route: an unnamed third point is saved as
// "WAYPT003" while the route itself keeps it unnamed.
PointList RouteService::routePointsForSaving() const
{
    PointList list = routePoints();
    for (size_t i = 0; i < list.size(); ++i)
        if (fieldText(list[i].Name).isEmpty())
            list[i].Name = generatedPointName(int(i) + 1);
    return list;
}

RoutePointWind RouteService::manualWind() const
{
    return {float(numtext::val(m_windSettings.TrueWindSpeedText.trimmed())),
            float(numtext::val(m_windSettings.TrueWindDirectionText.trimmed()))};
}

RouteLeg RouteService::newPoint(float lat, float lon, const QString& name) const
{
    RouteLeg leg;
    leg.Lat = lat;
    leg.Lon = lon;
    leg.Name = name;
    // Every new point starts with the settings' speed; a caller that knows a better one sets it
    // afterwards.
    leg.BoatSpeed = m_config.BoatSpeed;
    return leg;
}

// Writes the wind to the leg and to RoutePointWinds together, so that the two agree. A number that
// is no point of the route is ignored.
void RouteService::setPointWind(int k, const RoutePointWind& w)
{
    if (k < 1 || k > pointCount())
        return;
    // The table can be shorter than the route after points were added, and the write below would
    // then run past its end.
    if (RoutePointWinds.size() < CurrentRoute.size())
        RoutePointWinds.resize(CurrentRoute.size());
    RoutePointWinds[size_t(k)] = w;
    point(k).WindSpeed = w.speed;
    point(k).WindDirection = w.direction;
}

// Recomputes the end position, range and bearing of all legs from the points' own positions, so it
// must run after positions or order change. NextName is not touched.
void RouteService::RelinkRouteLegs()
{
    const int n = pointCount();
    for (int k = 0; k <= n; ++k) {
        RouteLeg& leg = CurrentRoute[size_t(k)];
        if (k < n) {
            const RouteLeg& next = CurrentRoute[size_t(k) + 1];
            leg.NextLat = next.Lat;
            leg.NextLon = next.Lon;
            // Entry 0 takes point 1's position as its end but gets no range or bearing, having no
            // position of its own.
            if (k >= 1) {
                float range = 0, bearing = 0;
                DistanceAndBearing(leg.Lat, leg.Lon, next.Lat, next.Lon, range, bearing);
                leg.Range = range;
                leg.Bearing = bearing;
            }
        } else {
            // No leg starts at the last point, so values left from when it had a successor are
            // cleared. On an empty route this clears entry 0.
            leg.NextLat = leg.NextLon = 0;
            leg.Range = leg.Bearing = 0;
        }
    }
}

// Brings everything derived from CurrentRoute into line after points were added, removed or
// reordered. The winds are copied from the legs into RoutePointWinds, so a new point's wind must
// be on its leg before this call; one written only to the table is lost.
void RouteService::afterRebuild()
{
    RelinkRouteLegs();
    RoutePointWinds.resize(CurrentRoute.size());
    for (int k = 1; k <= pointCount(); ++k)
        RoutePointWinds[size_t(k)] = {point(k).WindSpeed, point(k).WindDirection};
    RoutePointCount = int16_t(pointCount());
    RouteDistance = TotalDistance();
}

bool RouteService::SetCurrentRoute(const PointList& points, size_t first)
{
    // Counted before anything is altered, so a list that is too long leaves the old route whole.
    // Only real points from `first` on count: with `first` 1, a list of 5 entries holding one
    // placeholder after the first gives 3.
    size_t count = 0;
    for (size_t j = first; j < points.size(); ++j)
        if (points[j].isPoint())
            ++count;
    if (count > size_t(kMaxRoutePoints)) {
        ShowMessage(RouteTooLongText(count), ApplicationTitle());
        return false;
    }
    ChangeBatch batch(*this);
    const RoutePointWind wind = manualWind();
    // Entry 0 is laid down first, which is also why the reserve below asks for one more than the
    // points.
    CurrentRoute.assign(1, RouteLeg{});
    CurrentRoute.reserve(count + 1);
    for (size_t j = first; j < points.size(); ++j) {
        const GpxPoint& p = points[j];
        if (!p.isPoint())
            continue; // the placeholder of an empty list is no point at 0N 0E
        RouteLeg leg = newPoint(p.Lat, p.Lon, p.Name);
        leg.WindSpeed = wind.speed;
        leg.WindDirection = wind.direction;
        CurrentRoute.push_back(std::move(leg));
    }
    const int n = pointCount();
    for (int k = 1; k < n; ++k)
        point(k).NextName = point(k + 1).Name;
    afterRebuild();
    if (n == 2)
        CurrentLeg.StartSet = -1;
    // With no points back() is entry 0, so the last position becomes 0, 0.
    LastPointLat = CurrentRoute.back().Lat;
    LastPointLon = CurrentRoute.back().Lon;
    if (n >= 1) {
        // The leg last laid is the route's last leg (or its only point).
        const RouteLeg& last = CurrentRoute.back();
        // With three points CurrentLeg runs from point 2 to point 3. With one it starts at that
        // point and its end is 0, 0.
        const RouteLeg& before = n >= 2 ? point(n - 1) : last;
        CurrentLeg.Lat = before.Lat;
        CurrentLeg.Lon = before.Lon;
        CurrentLeg.NextLat = n >= 2 ? last.Lat : 0;
        CurrentLeg.NextLon = n >= 2 ? last.Lon : 0;
    }
    changed(RouteChange::Points);
    return true;
}

// Replaces the route like SetCurrentRoute, but takes names through fieldText and lets a point
// bring its own speed. A route that is too long is refused before the old one is touched.
void RouteService::MakeImportedRouteCurrent(const std::vector<ImportedRoutePoint>& points)
{
    if (points.size() > size_t(kMaxRoutePoints)) {
        ShowMessage(RouteTooLongText(points.size()), ApplicationTitle());
        return;
    }
    ChangeBatch batch(*this);
    CurrentRoute.assign(1, RouteLeg{});
    for (const ImportedRoutePoint& p : points) {
        RouteLeg leg = newPoint(p.Lat, p.Lon, fieldText(p.Name));
        // A speed of 0 or less counts as not given, and the settings' speed from newPoint stands.
        if (p.BoatSpeed > 0)
            leg.BoatSpeed = p.BoatSpeed;
        CurrentRoute.push_back(std::move(leg));
    }
    const int n = pointCount();
    for (int k = 1; k < n; ++k)
        point(k).NextName = point(k + 1).Name;
    afterRebuild();
    if (n == 2)
        CurrentLeg.StartSet = -1;
    LastPointLat = CurrentRoute.back().Lat;
    LastPointLon = CurrentRoute.back().Lon;
    changed(RouteChange::Points);
}

std::optional<RouteWorkingTime> RouteService::arrivalAt(int k, const RouteWorkingTime& time) const
{
    return ArrivalAtPoint(CurrentRoute, k, time);
}

// Appends one point, at the snapped waypoint's position and name if there is one, otherwise
// unnamed at the position given. The result's `added` stays as it was made when the route is full.
RouteService::AddResult RouteService::AddRoutePoint(float lat, float lon, const std::optional<SnappedWaypoint>& snapped,
                                                    const RouteWorkingTime& time)
{
    AddResult result;
    if (pointCount() >= kMaxRoutePoints) {
        ShowMessage(QStringLiteral("The route already has %1 points; no more can be added.").arg(kMaxRoutePoints),
                    QStringLiteral("Corvane"));
        return result;
    }
    ChangeBatch batch(*this);
    // The new point is complete before anyone can see it: nothing yields while it is made.
    RouteLeg leg = snapped ? newPoint(snapped->lat, snapped->lon, fieldText(snapped->name)) : newPoint(lat, lon, QString());
    CurrentRoute.push_back(std::move(leg));
    RoutePointWinds.resize(CurrentRoute.size());
    const int m = pointCount();
    RoutePointCount = int16_t(m);
    result.added = true;
    result.first = m == 1;
    // The leg to the new point is linked before the wind is looked up, because the arrival time
    // there is worked out from the route as it stands. Only this one leg changes, so the others
    // need no relinking.
    if (m > 1) {
        RouteLeg& before = point(m - 1);
        before.NextLat = point(m).Lat;
        before.NextLon = point(m).Lon;
        float range = 0, bearing = 0;
        DistanceAndBearing(before.Lat, before.Lon, point(m).Lat, point(m).Lon, range, bearing);
        before.Range = range;
        before.Bearing = bearing;
    } else {
        CurrentRoute[0].NextLat = point(1).Lat;
        CurrentRoute[0].NextLon = point(1).Lon;
    }

    if (!GribWindInUse(m_config)) {
        setPointWind(m, manualWind());
    } else {
        // The GRIB wind is wanted for the hour the boat gets to the point, not for the departure.
        // Without an arrival time, a wind source or coverage, the last good wind is used instead.
        const std::optional<RouteWorkingTime> at = arrivalAt(m, time);
        float speed = 0, direction = 0;
        if (at && m_wind
            && m_wind->LookupGribWind(point(m).Lat, point(m).Lon, at->dayOfYear, at->year, at->hours, speed, direction)) {
            setLastGoodWind(speed, direction);
            setPointWind(m, {speed, direction});
        } else {
            setPointWind(m, lastGoodWind());
            // Shown once per route: the flag goes to -1 here and only ClearRoute puts it back to
            // 0, so laying many points outside the file's coverage does not raise a message each
            // time.
            if (GribWarningShown == 0) {
                ShowMessage(QStringLiteral("GRIB Wind file data coverage incorrect - using last good wind values"),
                            QStringLiteral("Corvane"));
                GribWarningShown = -1;
                result.warnedGrib = true;
            }
        }
    }

    LastPointLat = point(m).Lat;
    LastPointLon = point(m).Lon;
    if (m == 1) {
        CurrentLeg.Lat = point(1).Lat;
        CurrentLeg.Lon = point(1).Lon;
        CurrentLeg.StartSet = -1;
    } else {
        RouteDistance = TotalDistance();
        CurrentLeg.Lat = point(m - 1).Lat;
        CurrentLeg.Lon = point(m - 1).Lon;
        CurrentLeg.NextLat = point(m).Lat;
        CurrentLeg.NextLon = point(m).Lon;
    }
    changed(RouteChange::Points);
    return result;
}

// Puts an unnamed point into the leg between the nearest and the second nearest point. The
// distances are measured to the points, not to the leg lines.
void RouteService::InsertMarkInRoute(float lat, float lon)
{
    ChangeBatch batch(*this);
    DropRouteComputedData();
    const int n = pointCount();
    RouteLeg mark = newPoint(lat, lon, QString());
    const RoutePointWind wind = manualWind();
    mark.WindSpeed = wind.speed;
    mark.WindDirection = wind.direction;
    if (n < 2) {
        // No leg to put it in: it becomes the next point.
        CurrentRoute.push_back(std::move(mark));
        afterRebuild();
        changed(RouteChange::Points);
        return;
    }
    for (int k = 1; k <= n; ++k)
        point(k).InsertDistance = 9999;
    // Gives the number of the nearest point other than `skip`, or 0 if none is closer than 9999
    // miles. Of two at equal distance the lower number wins. Points start at 1, so a `skip` of 0
    // leaves none out.
    auto nearest = [&](int skip) {
        float best = 9999;
        int index = 0;
        for (int k = 1; k <= n; ++k) {
            if (k == skip)
                continue;
            float d = 0, b = 0;
            DistanceAndBearing(lat, lon, point(k).Lat, point(k).Lon, d, b);
            if (d < best) {
                best = d;
                index = k;
            }
        }
        return index;
    };
    const int N = nearest(0);
    if (N == 0)
        return;
    point(N).InsertDistance = 1;
    int S = nearest(N);
    // The two nearest points must be neighbours to form a leg. If they are not, the mark goes
    // after the nearest: with 2 and 5 nearest, S becomes 3 and the mark the new point 3. After the
    // last point it is simply appended.
    if (S != N - 1 && S != N + 1) {
        S = N + 1;
        ShowMessage(QStringLiteral("Points are anomalous - best guess inserted"), ApplicationTitle());
    }
    // The lower number is the leg's start. For points 3 and 4, L is 3 and the mark goes in at
    // index 4, moving the old point 4 to 5.
    const int L = std::min(N, S);
    CurrentRoute.insert(CurrentRoute.begin() + L + 1, std::move(mark));
    afterRebuild();
    changed(RouteChange::Points);
}

// Removes the point closest to the position; at equal distances the earlier one goes. There is no
// limit on how near it must be, short of 9999 miles, so a caller wanting one has to check first.
void RouteService::DeleteNearestRoutePoint(float lat, float lon)
{
    ChangeBatch batch(*this);
    DropRouteComputedData();
    const int n = pointCount();
    float best = 9999;
    int K = 0;
    for (int k = 1; k <= n; ++k) {
        float d = 0, b = 0;
        DistanceAndBearing(lat, lon, point(k).Lat, point(k).Lon, d, b);
        if (d < best) {
            best = d;
            K = k;
        }
    }
    if (K == 0)
        return;
    // K is at least 1 here, so entry 0 stays and back() below is valid even when the only point
    // was removed.
    CurrentRoute.erase(CurrentRoute.begin() + K);
    RoutePointWinds.erase(RoutePointWinds.begin() + std::min<size_t>(size_t(K), RoutePointWinds.size() - 1));
    afterRebuild();
    LastPointLat = CurrentRoute.back().Lat;
    LastPointLon = CurrentRoute.back().Lon;
    changed(RouteChange::Points);
}

// Takes off the last point and sets CurrentLeg back to the leg before it. On an empty route no
// change is reported.
void RouteService::UndoLastRoutePoint()
{
    ChangeBatch batch(*this);
    DropRouteComputedData();
    if (pointCount() < 1)
        return;
    CurrentRoute.pop_back();
    afterRebuild();
    const int n = pointCount();
    LastPointLat = CurrentRoute.back().Lat;
    LastPointLon = CurrentRoute.back().Lon;
    if (n == 0) {
        CurrentLeg.StartSet = 0;
        CurrentLeg.Lat = CurrentLeg.Lon = CurrentLeg.NextLat = CurrentLeg.NextLon = 0;
    } else {
        // From three points to two, CurrentLeg runs from point 1 to point 2. From two to one it
        // starts at point 1 with its end at 0, 0.
        CurrentLeg.Lat = n >= 2 ? point(n - 1).Lat : point(n).Lat;
        CurrentLeg.Lon = n >= 2 ? point(n - 1).Lon : point(n).Lon;
        CurrentLeg.NextLat = n >= 2 ? point(n).Lat : 0;
        CurrentLeg.NextLon = n >= 2 ? point(n).Lon : 0;
    }
    changed(RouteChange::Points);
}

// The empty name is deliberate in effect: a dragged point no longer lies on the waypoint it was
// named after, so its name goes, also from the leg before.
bool RouteService::DragRoutePoint(int index, float lat, float lon)
{
    return SetRoutePoint(index, lat, lon, QString());
}

// Moves and renames a point in place. The name is also written into the leg that ends here, since
// relinking handles positions only. Computed data are dropped and a change of points reported even
// if the values are the same.
bool RouteService::SetRoutePoint(int index, float lat, float lon, const QString& name)
{
    if (index < 1 || index > pointCount())
        return false;
    ChangeBatch batch(*this);
    DropRouteComputedData();
    RouteLeg& p = point(index);
    p.Lat = lat;
    p.Lon = lon;
    p.Name = name;
    if (index > 1)
        point(index - 1).NextName = name;
    RelinkRouteLegs();
    RouteDistance = TotalDistance();
    if (index == pointCount()) {
        LastPointLat = lat;
        LastPointLon = lon;
    }
    changed(RouteChange::Points);
    return true;
}

// Reported as a change of names only, so drift data and winds stay valid. Nothing is reported when
// the name already stands in both the point and the leg before it.
bool RouteService::SetPointName(int index, const QString& name)
{
    if (index < 1 || index > pointCount())
        return false;
    ChangeBatch batch(*this);
    if (point(index).Name != name || (index > 1 && point(index - 1).NextName != name)) {
        point(index).Name = name;
        if (index > 1)
            point(index - 1).NextName = name;
        changed(RouteChange::Names);
    }
    return true;
}

bool RouteService::SetPointBoatSpeed(int index, float boatSpeed)
{
    if (index < 1 || index > pointCount())
        return false;
    ChangeBatch batch(*this);
    if (point(index).BoatSpeed != boatSpeed) {
        // Drift data were computed with the old speed, so they go. An equal speed keeps them and
        // reports nothing.
        DropRouteComputedData();
        point(index).BoatSpeed = boatSpeed;
        changed(RouteChange::Points);
    }
    return true;
}

// Edits both ends of leg k, so k must have a successor: in a route of 4 points, 1 to 3 are
// accepted. The neighbours share these ends, so their names and links follow.
bool RouteService::EditLeg(int k, const LegEdit& edit)
{
    if (k < 1 || k >= pointCount())
        return false;
    ChangeBatch batch(*this);
    // The whole route is compared after relinking, so confirming the edit without altering
    // anything keeps the computed data and stays silent.
    const std::vector<RouteLeg> before = CurrentRoute;
    RouteLeg& leg = point(k);
    leg.Name = edit.startName;
    leg.NextName = edit.endName;
    leg.Lat = edit.startLat;
    leg.Lon = edit.startLon;
    leg.NextLat = edit.endLat;
    leg.NextLon = edit.endLon;
    leg.BoatSpeed = edit.boatSpeed;
    RouteLeg& next = point(k + 1);
    next.Lat = edit.endLat;
    next.Lon = edit.endLon;
    next.Name = edit.endName;
    if (k > 1)
        point(k - 1).NextName = edit.startName;
    RelinkRouteLegs();
    RouteDistance = TotalDistance();
    if (CurrentRoute != before) {
        DropRouteComputedData();
        changed(RouteChange::Points);
    }
    return true;
}

// Turns the points round behind entry 0, which stays in place. Drift tracks belong to the old
// direction and are cleared; names, ranges and bearings are linked anew.
void RouteService::ReverseRoute(const RouteWorkingTime& time)
{
    ChangeBatch batch(*this);
    const int n = pointCount();
    std::reverse(CurrentRoute.begin() + 1, CurrentRoute.end());
    for (int k = 1; k <= n; ++k) {
        RouteLeg& p = point(k);
        p.DriftTrack.clear();
        p.DriftCount = 0;
        p.NextName = k < n ? point(k + 1).Name : QString();
    }
    afterRebuild();
    // The boat now reaches the points at other times, so winds from the file have to be looked up
    // again. This is done without a message.
    if (GribWindInUse(m_config))
        RefreshRouteWinds(time, false);
    changed(RouteChange::Points);
}

// True when no point had to do without a GRIB wind, which includes the case that GRIB winds are
// not in use and nothing is looked up.
bool RouteService::RefreshRouteWinds(const RouteWorkingTime& time, bool warnOnce)
{
    if (!GribWindInUse(m_config))
        return true;
    const RouteWindCount count = WorkOutRouteWinds(time);
    if (count.missing > 0 && warnOnce && GribWarningShown == 0) {
        ShowMessage(QStringLiteral("GRIB Wind file data coverage incorrect - using last good wind values"),
                    QStringLiteral("Corvane"));
        GribWarningShown = -1;
    }
    return count.missing == 0;
}

RouteWindCount RouteService::WorkOutRouteWinds(const RouteWorkingTime& time)
{
    RouteWindCount count;
    const RoutePointWind manual = manualWind();
    // The last good wind starts at the manual one, so points before the first GRIB hit have a
    // value to fall back on. Later gaps take the wind last found: if 1 and 2 are found and 3 is
    // not, leg 3 gets the wind of point 2.
    setLastGoodWind(manual.speed, manual.direction);
    // The wind file as it stands, once for every point of the route.
    if (m_wind)
        m_wind->lookAtFile();
    // Remembered after lookAtFile, so the data version noted is that of the file as just checked.
    m_windInputs = windInputs(time);
    const std::vector<std::optional<RouteWorkingTime>> arrivals = RouteArrivalTimes(CurrentRoute, time);
    for (int k = 1; k <= pointCount(); ++k) {
        // The arrivals are counted from 0 and the points from 1.
        const std::optional<RouteWorkingTime>& at = arrivals[size_t(k - 1)];
        RouteLeg& p = point(k);
        float speed = 0, direction = 0;
        if (at && m_wind && m_wind->LookupGribWind(p.Lat, p.Lon, at->dayOfYear, at->year, at->hours, speed, direction)) {
            ++count.found;
            setLastGoodWind(speed, direction);
            setPointWind(k, {speed, direction});
        } else {
            ++count.missing;
            setPointWind(k, {LastGoodWindSpeed, LastGoodWindDirection});
            RoutePointWinds[size_t(k)] = manual;
        }
    }
    return count;
}

// Everything the route's winds depend on, in one value to compare. The points are represented by
// their generation number, which spares comparing the route itself.
RouteService::WindInputs RouteService::windInputs(const RouteWorkingTime& time) const
{
    WindInputs in;
    in.dayOfYear = time.dayOfYear;
    in.year = time.year;
    in.hours = time.hours;
    in.points = m_pointsGeneration;
    in.source = m_wind;
    in.data = m_wind ? m_wind->dataVersion() : 0;
    in.manual = manualWind();
    return in;
}

// Works the winds out again only if the time, points, wind source, its data or the manual wind
// differ from the last run. True means they were worked out, not that each point was covered.
bool RouteService::FollowRouteWinds(const RouteWorkingTime& time, bool warnOnce)
{
    if (!GribWindInUse(m_config)) {
        // Forgotten so that the next call with GRIB winds in use works them out again.
        m_windInputs.reset();
        return false;
    }
    // The check begins a reader: a wind file another program changed is another input.
    if (m_wind)
        m_wind->lookAtFile();
    if (m_windInputs && *m_windInputs == windInputs(time))
        return false;
    RefreshRouteWinds(time, warnOnce);
    return true;
}

// Empties the route down to entry 0 and allows the coverage message to appear again. The last good
// wind returns to the manual one and follows it from here on.
void RouteService::ClearRoute()
{
    ChangeBatch batch(*this);
    CurrentRoute.assign(1, RouteLeg{});
    RoutePointWinds.assign(1, RoutePointWind{});
    RoutePointCount = 0;
    RouteDistance = 0;
    GribWarningShown = 0;
    CurrentLeg.Lat = CurrentLeg.Lon = 0;
    CurrentLeg.NextLat = CurrentLeg.NextLon = 0;
    CurrentLeg.StartSet = 0;
    const RoutePointWind w = manualWind();
    LastGoodWindSpeed = w.speed;
    LastGoodWindDirection = w.direction;
    m_lastGoodIsManual = true;
    changed(RouteChange::Points);
}

RoutePointWind RouteService::lastGoodWind()
{
    // Until a wind is set through setLastGoodWind, the settings are read at each call, so an
    // edited manual wind takes effect at once.
    if (m_lastGoodIsManual) {
        const RoutePointWind w = manualWind();
        LastGoodWindSpeed = w.speed;
        LastGoodWindDirection = w.direction;
    }
    return {LastGoodWindSpeed, LastGoodWindDirection};
}

void RouteService::setLastGoodWind(float speed, float direction)
{
    LastGoodWindSpeed = speed;
    LastGoodWindDirection = direction;
    m_lastGoodIsManual = false;
}

// Goes further than ClearRoute by resetting all of CurrentLeg and the last position; only the
// leg's boat speed is carried across.
void RouteService::ResetRouteAndPassageState()
{
    ChangeBatch batch(*this);
    ClearRoute();
    const float speed = CurrentLeg.BoatSpeed;
    CurrentLeg = RouteLeg{};
    CurrentLeg.BoatSpeed = speed;
    LastPointLat = LastPointLon = 0;
}

void RouteService::DropRouteComputedData()
{
    for (RouteLeg& leg : CurrentRoute) {
        leg.DriftCount = 0;
        leg.DriftTrack.clear();
    }
}

void RouteService::SetRouteBoatSpeed(float boatSpeed)
{
    ChangeBatch batch(*this);
    CurrentLeg.BoatSpeed = boatSpeed;
    // One pass however long the route: the computed data go once, not once a point.
    bool any = false;
    for (int k = 1; k <= pointCount(); ++k) {
        if (point(k).BoatSpeed != boatSpeed) {
            point(k).BoatSpeed = boatSpeed;
            any = true;
        }
    }
    if (any) {
        DropRouteComputedData();
        changed(RouteChange::Points);
    }
}

// Blank names are filled in the route itself, so an unnamed point 3 becomes "Waypt3". The batch
// joins the renames into one notification.
void RouteService::nameUnnamedPoints()
{
    ChangeBatch batch(*this);
    for (int k = 1; k <= pointCount(); ++k) {
        if (!TrimAtNul(point(k).Name).trimmed().isEmpty())
            continue;
        SetPointName(k, QStringLiteral("Waypt") + QString::number(k));
    }
}

} // namespace corvane
