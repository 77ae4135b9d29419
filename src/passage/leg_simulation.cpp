#include "passage/leg_simulation.h"

#include "foundation/plane_sailing.h"
#include "passage/passage_vectors.h"

#include <cmath>
#include <vector>

namespace corvane {

namespace {

// The distance run over ground up to each step and the distance of each step's position from
// the destination. Kept between passes so a pass allocates nothing once they have grown.
struct PassTables {
    std::vector<float> run;
    std::vector<float> toDestination;
};

PassTables& passTables()
{
    thread_local PassTables tables;
    return tables;
}

float distanceBetween(float lat1, float lon1, float lat2, float lon2)
{
    float d = 0, b = 0;
    DistanceAndBearing(lat1, lon1, lat2, lon2, d, b);
    return d;
}

float bearingBetween(float lat1, float lon1, float lat2, float lon2)
{
    float d = 0, b = 0;
    DistanceAndBearing(lat1, lon1, lat2, lon2, d, b);
    return b;
}

// Time moved on by one step; past midnight the next day, past the year's last day the next year.
void advanceClock(float& t, int16_t& d, int16_t& y, float step)
{
    t = t + step;
    if (t >= 24) {
        t = t - 24;
        d = static_cast<int16_t>(d + 1);
        const int16_t length = IsLeapYear(y) ? 366 : 365;
        if (d > length) {
            d = static_cast<int16_t>(d - length);
            y = static_cast<int16_t>(y + 1);
        }
    }
}

} // namespace

LegPassResult SimulateLegPass(float startLat, float startLon, float destLat, float destLon, float startHours,
                              int16_t startDay, int16_t startYear, float boatSpeed, float step, float heading,
                              PassageStreams& streams, PassageService& store, const LegSimulationOptions& options)
{
    LegPassResult result;
    std::vector<CogPoint>& steps = store.LegSteps;
    std::vector<StepStreamInfo>& stepStreams = store.LegStepStreams;
    std::vector<DriftPoint>& drift = store.DriftPoints;
    PassTables& tables = passTables();

    float range = 0, legBearing = 0;
    DistanceAndBearing(startLat, startLon, destLat, destLon, range, legBearing);
    float boatEast = 0, boatNorth = 0;
    VectorToNorthEast(heading, boatSpeed * step, boatEast, boatNorth);

    const CogPoint start{startLat, startLon, startHours, startDay, startYear};
    steps.resize(2);
    steps[0] = start;
    steps[1] = start;
    stepStreams.resize(1);
    stepStreams[0] = StepStreamInfo{};
    if (drift.size() < 2)
        drift.resize(2);
    drift[0] = DriftPoint{startLat, startLon};
    if (tables.run.size() < 2) {
        tables.run.resize(2);
        tables.toDestination.resize(2);
    }
    tables.run[0] = 0;

    float lat = startLat, lon = startLon;
    float t = startHours;
    int16_t d = startDay, y = startYear;
    float distanceFromStart = 0;
    const float twiceRange = static_cast<float>(2.0 * double(range));
    QString label;
    QString* labelOut = options.keepLabels ? &label : nullptr;
    // A step without a stream lacks a diamond only where the streams are asked at all.
    const bool streamsInUse = streams.inUse();

    int i = 1;
    while (twiceRange > distanceFromStart) {
        if (i > kMaxLegPassSteps) {
            result.stepCapReached = true;
            break;
        }
        if (tables.run.size() <= size_t(i)) {
            tables.run.resize(size_t(i) * 2);
            tables.toDestination.resize(size_t(i) * 2);
        }
        if (drift.size() <= size_t(i))
            drift.resize(size_t(i) + 1);

        float rate = 0, direction = 0;
        const bool found = streams.streamAt(lat, lon, t, d, y, rate, direction, labelOut);
        if (!found) {
            rate = 0;
            direction = 0;
        }
        stepStreams.resize(size_t(i) + 1);
        StepStreamInfo& info = stepStreams[size_t(i)];
        info.Rate = rate;
        info.Direction = direction;
        info.Hours = t;
        info.NoDiamond = !found && streamsInUse;
        if (options.keepLabels)
            info.DiamondLabel = label;
        else if (!info.DiamondLabel.isNull())
            info.DiamondLabel = QString();

        float streamEast = 0, streamNorth = 0;
        VectorToNorthEast(direction, rate * step, streamEast, streamNorth);
        AdvancePosition(drift[size_t(i) - 1].Lat, drift[size_t(i) - 1].Lon, streamEast, streamNorth,
                        drift[size_t(i)].Lat, drift[size_t(i)].Lon);
        float nextLat = 0, nextLon = 0;
        AdvancePosition(lat, lon, boatEast + streamEast, boatNorth + streamNorth, nextLat, nextLon);
        steps[size_t(i)] = CogPoint{nextLat, nextLon, t, d, y};

        tables.toDestination[size_t(i) - 1] = distanceBetween(lat, lon, destLat, destLon);
        tables.run[size_t(i)] = tables.run[size_t(i) - 1] + distanceBetween(lat, lon, nextLat, nextLon);
        distanceFromStart = distanceBetween(startLat, startLon, nextLat, nextLon);

        lat = nextLat;
        lon = nextLon;
        advanceClock(t, d, y, step);
        ++i;
        steps.resize(size_t(i) + 1);
    }
    const int n = i - 1;
    result.stepsRun = static_cast<int16_t>(n);

    // The closest approach: the earliest of equal distances. The position after the last step
    // is no candidate.
    float best = 9999;
    int k = 0;
    for (int v = 0; v < n; ++v) {
        if (tables.toDestination[size_t(v)] < best) {
            best = tables.toDestination[size_t(v)];
            k = v;
        }
    }
    result.closestIndex = static_cast<int16_t>(k);
    result.closestDistance = best;
    result.groundDistance = tables.run[size_t(k)];
    result.nextHeading = bearingBetween(drift[size_t(k)].Lat, drift[size_t(k)].Lon, destLat, destLon);

    const float offTrack = distanceBetween(destLat, destLon, steps[size_t(k)].Lat, steps[size_t(k)].Lon);
    const float madeGood = bearingBetween(startLat, startLon, steps[size_t(k)].Lat, steps[size_t(k)].Lon);
    float theta = std::fabs(legBearing - madeGood);
    NormaliseBearing(theta);
    result.arrivalTime = static_cast<float>(
        double(k) * double(step)
        + std::fabs(double(offTrack) * std::sin(double(theta) * 2.0 * Pi / 360.0)) / double(boatSpeed));

    steps.resize(size_t(k) + 1);
    if (options.restoreTidesEachPass)
        streams.restoreTides(startHours, startDay, startYear);
    return result;
}

LegCourseResult CalculateLegCourseToSteer(float startLat, float startLon, float destLat, float destLon,
                                          float boatSpeed, float startHours, int16_t startDay,
                                          int16_t startYear, const PassageSettings& settings,
                                          PassageStreams& streams, PassageService& store, RouteLeg& currentLeg,
                                          const LegSimulationOptions& options)
{
    LegCourseResult r;
    float step = settings.CalcInterval / 60.0f;
    if (!(step > 0) || !std::isfinite(step))
        step = 5.0f / 60.0f;
    float range = 0, bearing = 0;
    DistanceAndBearing(startLat, startLon, destLat, destLon, range, bearing);

    if (range == 0) {
        r.zeroLength = true;
        r.effectiveSpeed = boatSpeed;
        r.achieved = true;
        r.step = step;
        currentLeg.Achieved = -1;
        return r;
    }

    currentLeg.Lat = startLat;
    currentLeg.Lon = startLon;
    currentLeg.NextLat = destLat;
    currentLeg.NextLon = destLon;
    currentLeg.BoatSpeed = boatSpeed;

    // Without speed through the water the leg cannot be sailed: nothing is run, the leg is not
    // achieved.
    if (!(boatSpeed > 0) || !std::isfinite(boatSpeed)) {
        r.step = step;
        r.closestDistance = range;
        currentLeg.Achieved = 0;
        return r;
    }

    if (range / boatSpeed < step)
        step = step / 10.0f;
    r.step = step;

    // Eight passes, each on the heading the one before proposed. A pass is a pure function of
    // its heading: once a pass proposes the very heading it sailed, every later pass would sail
    // the same steps and propose it again, so they are not run (same bits, same track).
    // The tides are put back once, after the passes: between passes nothing reads them.
    LegSimulationOptions passOptions = options;
    passOptions.restoreTidesEachPass = false;
    // Through the tidal streams, or in still water when they are not in use.
    CalculationStreams sailedThrough(streams, settings);
    float heading = bearing;
    LegPassResult pass;
    for (int p = 0; p < kLegPasses; ++p) {
        const float sailed = heading;
        pass = SimulateLegPass(startLat, startLon, destLat, destLon, startHours, startDay, startYear, boatSpeed,
                               step, heading, sailedThrough, store, passOptions);
        if (pass.stepCapReached)
            r.stepCapReached = true;
        heading = pass.nextHeading;
        if (heading == sailed)
            break;
    }
    if (options.restoreTidesEachPass)
        streams.restoreTides(startHours, startDay, startYear);
    const int k = pass.closestIndex;

    if (options.appendTrack) {
        const size_t u = store.CogPoints.empty() ? 0 : store.CogPoints.size() - 1;
        store.CogPoints.resize(u + size_t(k) + 1);
        for (int v = 0; v <= k; ++v)
            store.CogPoints[u + size_t(v)] = store.LegSteps[size_t(v)];
        const size_t w = store.CogStepStreams.empty() ? 0 : store.CogStepStreams.size() - 1;
        store.CogStepStreams.resize(w + size_t(k) + 1);
        for (int v = 1; v <= k; ++v)
            store.CogStepStreams[w + size_t(v)] = store.LegStepStreams[size_t(v)];
    }

    const float reached = distanceBetween(startLat, startLon, store.LegSteps[size_t(k)].Lat,
                                          store.LegSteps[size_t(k)].Lon);
    r.legTime = static_cast<float>((double(range) - double(reached)) / double(boatSpeed) + double(pass.arrivalTime));
    r.effectiveSpeed = r.legTime > 0 ? static_cast<float>(double(range) / double(r.legTime)) : 0.0f;
    r.courseToSteer = heading;
    r.groundDistance = pass.groundDistance;
    r.closestDistance = pass.closestDistance;
    r.closestIndex = pass.closestIndex;
    // The steps of the track kept (1 to the closest approach) that no diamond gave a stream.
    for (int v = 1; v <= k && size_t(v) < store.LegStepStreams.size(); ++v)
        r.stepsWithoutDiamond += store.LegStepStreams[size_t(v)].NoDiamond ? 1 : 0;
    // A last pass cut short by the step cap never got past the destination: not achieved.
    r.achieved = pass.closestDistance <= settings.ErrorCircle && !pass.stepCapReached;
    currentLeg.Achieved = r.achieved ? -1 : 0;
    return r;
}

} // namespace corvane
