/*
 * Sails one route at a series of departure times and compares the passages. The constructor fixes
 * the departures, the points and the route length; step() then sails a few departures per call, so
 * a caller can show percent() in between. Each departure chains its legs, the arrival time of one
 * being the start of the next, and adds one entry to the results. The quickest and slowest are
 * picked from whatever results exist so far, leaving out departures that missed a waypoint.
 */
#include "passage/departure_sweep.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"
#include "passage/route_calculation.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// Rounded, not cut off: 2.9999 hours is 179.994 minutes and gives 180.
int SweepDeparture::passageMinutes() const { return int(std::lround(double(passageHours) * 60.0)); }

namespace {

// Builds evenly spaced departures, at least one of them and at least a minute apart, whatever the
// input says.
std::vector<DepartureSweep::Departure> departuresOf(const DepartureSweepInput& in)
{
    std::vector<DepartureSweep::Departure> out;
    const int count = std::max(in.departures, 1);
    const int stepMinutes = std::max(in.stepMinutes, 1);
    const long startMinutes = std::lround(double(in.startHours) * 60.0);
    out.reserve(size_t(count));
    for (int k = 0; k < count; ++k) {
        // Each time is counted from the start in whole minutes, so no rounding error builds up
        // over a long series. A start at 22.5 with 60 minute steps gives 1350 + 120 = 1470 for k =
        // 2, which is 00:30 on the next day.
        long minutes = startMinutes + long(k) * stepMinutes;
        int day = in.startDay;
        int year = in.startYear;
        while (minutes >= 1440) {
            minutes -= 1440;
            ++day;
            // The length is looked up on each pass, as the year may have moved on in the pass
            // before.
            const int length = IsLeapYear(int16_t(year)) ? 366 : 365;
            if (day > length) {
                day -= length;
                ++year;
            }
        }
        out.push_back({DepartureHours(int(minutes / 60), int(minutes % 60)), int16_t(day), int16_t(year)});
    }
    return out;
}

} // namespace

std::vector<DepartureSweep::Departure> SlotDepartures(int firstHour, int lastHour, int16_t day, int16_t year)
{
    std::vector<DepartureSweep::Departure> out;
    // Both hours are included, so 6 to 13 gives eight departures; a first hour after the last
    // gives none.
    for (int w = firstHour; w <= lastHour; ++w)
        out.push_back({DepartureHours(w, 0), day, year});
    return out;
}

DepartureSweep::DepartureSweep(const std::vector<RouteLeg>& route, const DepartureSweepInput& input,
                               const PassageSettings& settings, PassageStreams& streams, PassageService& store)
    : DepartureSweep(route, departuresOf(input), settings, streams, store)
{
}

DepartureSweep::DepartureSweep(const std::vector<RouteLeg>& route, std::vector<Departure> departures,
                               const PassageSettings& settings, PassageStreams& streams, PassageService& store)
    : m_departures(std::move(departures)), m_settings(settings), m_streams(streams), m_store(store)
{
    // The points keep the route's own numbering, so a leg number in the results is also an index
    // into the route.
    m_points.resize(route.size());
    for (size_t i = 0; i < route.size(); ++i)
        m_points[i] = Point{route[i].Lat, route[i].Lon, route[i].BoatSpeed};
    m_routeDistance = RouteTotalDistance(route);
    m_results.reserve(m_departures.size());
    m_store.ClearComputedTrack();
    // The stream files as they stand, once for every departure of the sweep.
    m_streams.lookAtFiles();
}

int DepartureSweep::percent() const
{
    if (m_departures.empty())
        return 100;
    // Rounds down, so 5 of 7 shows 71 and 100 appears only when the last departure is done.
    return std::clamp(int(m_next * 100 / m_departures.size()), 0, 100);
}

void DepartureSweep::sailOne(const Departure& d)
{
    // The numbers only: no labels, no track kept, the tides put back once at the end.
    LegSimulationOptions options;
    options.keepLabels = false;
    options.appendTrack = false;
    options.restoreTidesEachPass = false;

    SweepDeparture out;
    out.departureHours = d.hours;
    out.departureDay = d.day;
    out.departureYear = d.year;
    float t = d.hours;
    int16_t day = d.day, year = d.year;
    float total = 0, ground = 0, water = 0;
    // Kept signed so that an empty route gives -1 and the loop runs no leg. Four points give n = 3
    // and the legs 1 and 2.
    const int n = int(m_points.size()) - 1;
    for (int i = 1; i <= n - 1; ++i) {
        const Point& a = m_points[size_t(i)];
        const Point& b = m_points[size_t(i) + 1];
        const LegCourseResult r = CalculateLegCourseToSteer(a.lat, a.lon, b.lat, b.lon, a.speed, t, day, year,
                                                            m_settings, m_streams, m_store, m_leg, options);
        ground = ground + r.groundDistance;
        // Legs of no length, or without a usable speed, stay out of the step counts.
        if (!r.zeroLength && a.speed > 0 && std::isfinite(a.speed)) {
            out.steps += r.closestIndex;
            out.stepsWithoutDiamond += r.stepsWithoutDiamond;
        }
        // Only the first missed leg is named. The remaining legs are still sailed, so the
        // departure keeps a full line of figures although the best time ignores it.
        if (!r.achieved && out.achieved) {
            out.achieved = false;
            out.firstLegNotAchieved = i;
        }
        // Carries the clock past midnight and the year's end, so that the next leg looks up its
        // streams for the right day.
        const DayRollover arrival = FormatTimeWithDayRollover(day, year, t, r.legTime);
        total = total + r.legTime;
        water = water + static_cast<float>(double(r.legTime) * double(a.speed));
        t = arrival.hours;
        day = arrival.dayOfYear;
        year = arrival.year;
    }
    out.passageHours = total;
    out.groundDistance = ground;
    out.waterDistance = water;
    // Uses the route's own length, not the ground distance sailed: a 30 mile route done in 5 hours
    // gives 6 knots however far the tide pushed the boat. A total of 0 gives 0 and avoids the
    // division.
    out.effectiveSpeed = total > 0 ? static_cast<float>(double(m_routeDistance) / double(total)) : 0.0f;
    out.arrivalHours = t;
    out.arrivalDay = day;
    out.arrivalYear = year;
    m_results.push_back(out);
}

// Returns true while departures remain. With seven departures, calls of step(3) return true, true
// and false, the last one sailing just one.
bool DepartureSweep::step(int count)
{
    for (int c = 0; c < count && m_next < m_departures.size(); ++c)
        sailOne(m_departures[m_next++]);
    if (finished()) {
        // Further calls after the end come through here again; the flag lets the clearing and the
        // tide reset happen once. The tides go back to the first departure, since the legs sailed
        // leave them at some later time.
        if (!m_finishedTides && !m_departures.empty()) {
            m_finishedTides = true;
            m_store.ClearComputedTrack();
            const Departure& first = m_departures.front();
            m_streams.restoreTides(first.hours, first.day, first.year);
        }
        return false;
    }
    return true;
}

// The strict comparison keeps the earliest of equal times: 5.0, 4.5 and 4.5 hours give index 1.
// The result is empty while no departure has reached all its waypoints.
std::optional<int> DepartureSweep::quickestIndex() const
{
    std::optional<int> best;
    for (size_t k = 0; k < m_results.size(); ++k)
        if (m_results[k].achieved && (!best || m_results[k].passageHours < m_results[size_t(*best)].passageHours))
            best = int(k);
    return best;
}

// Mirrors quickestIndex, ties included; with a single achieved departure both return the same
// index.
std::optional<int> DepartureSweep::slowestIndex() const
{
    std::optional<int> worst;
    for (size_t k = 0; k < m_results.size(); ++k)
        if (m_results[k].achieved && (!worst || m_results[k].passageHours > m_results[size_t(*worst)].passageHours))
            worst = int(k);
    return worst;
}

QString DepartureResultLine(const SweepDeparture& d)
{
    // Fields follow the order of the titles in OptimiseHeaderLines. The speed and the ground
    // distance are each followed by two tabs, where the titles have one.
    QString line = HoursToHHMM(d.departureHours) + QLatin1Char('\t') + HoursToHHMM(d.arrivalHours) + QLatin1Char('\t')
        + HoursToDurationText(d.passageHours) + QLatin1Char('\t')
        + numtext::formatLocale(d.effectiveSpeed, QStringLiteral("0.00")) + QStringLiteral("kt.\t\t")
        + numtext::formatLocale(d.groundDistance, QStringLiteral("0.00")) + QStringLiteral("nm.\t\t")
        + numtext::formatLocale(d.waterDistance, QStringLiteral("0.0")) + QStringLiteral("nm.");
    if (!d.achieved)
        line += QStringLiteral("\t\t* leg ") + QString::number(d.firstLegNotAchieved) + QStringLiteral(" not achieved");
    return line;
}

} // namespace corvane
