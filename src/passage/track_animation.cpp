#include "passage/track_animation.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "platform/number_text.h"
#include "routes/route_service.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Larger than any distance on the chart: the search for the smallest starts here.
constexpr float kFarAway = 9999.0f;

struct PointDate {
    QString time;   // "HH:MM"
    int16_t day = 0;
    QString month;  // "Jan" .. "Dec"
};

// The working time taken to a track point (kept first unless a copy is held), and the point's
// time and date as the label words them.
PointDate takeWorkingTimeTo(const CogPoint& p)
{
    SaveProgramTime();
    PointDate d;
    int16_t month = 0;
    DayOfYearToDate(p.DayOfYear, p.Year, d.day, d.month, month);
    SetProgramDate(p.DayOfYear, p.Year, p.Hours);
    UserTimeSet = -1;
    d.time = HoursToHHMM(p.Hours);
    return d;
}

QString etaText(const PointDate& d)
{
    return QStringLiteral("ETA : ") + d.time + QStringLiteral("  ") + QString::number(d.day) + QLatin1Char(' ')
           + d.month;
}

} // namespace

void AnimationForward(PassageService& store)
{
    store.AnimationOn = -1;
    store.AnimationDirection = AnimationForwardDirection;
    if (store.AnimationIndex < 0 || store.AnimationIndex >= store.lastCogIndex())
        store.AnimationIndex = 0;
}

void AnimationReverse(PassageService& store)
{
    store.AnimationOn = -1;
    const int last = store.lastCogIndex();
    if (store.AnimationIndex == 0 || store.AnimationIndex > last)
        store.AnimationIndex = int16_t(last);
    store.AnimationDirection = AnimationBackwardDirection;
}

void StopAnimation(PassageService& store)
{
    store.AnimationOn = 0;
    store.AnimationIndex = 0;
    store.AnimationDirection = AnimationNoDirection;
}

void ExitAnimation(PassageService& store)
{
    StopAnimation(store);
    // Only a copy kept by stepping or animating is put back: a working time the user chose and
    // never stepped from is the time to stay at.
    if (SavedProgramTime.Saved == -1)
        RestoreProgramTime();
    store.HighlightedTrackPoint = 0;
}

std::optional<float> CrossTrackError(RouteService& routes, float lat, float lon)
{
    std::optional<float> smallest;
    float best = kFarAway;
    for (int i = 1; i < routes.pointCount(); ++i) {
        RouteLeg& from = routes.point(i);
        const RouteLeg& to = routes.point(i + 1);
        float legDistance = 0;
        DistanceAndBearing(from.Lat, from.Lon, to.Lat, to.Lon, legDistance, from.Bearing);
        float d = 0, b = 0;
        DistanceAndBearing(from.Lat, from.Lon, lat, lon, d, b);
        const float off = float(std::fabs(d * std::sin(std::fabs(from.Bearing - b) * DegToRad)));
        if (off < best) {
            best = off;
            smallest = off;
        }
    }
    return smallest;
}

QString CrossTrackErrorText(float nauticalMiles)
{
    return numtext::formatLocale(nauticalMiles, QStringLiteral("0.00")) + QStringLiteral(" nm");
}

AnimationFrame AnimationTick(PassageService& store, RouteService& routes)
{
    AnimationFrame f;
    if (store.AnimationOn != -1)
        return f;
    if (store.CogPoints.empty())
        return f;
    const int last = store.lastCogIndex();
    int index = store.AnimationIndex;
    if (store.AnimationDirection == AnimationForwardDirection) {
        if (index >= last) {
            store.AnimationIndex = int16_t(last);
            f.kind = AnimationFrame::Kind::AtEnd;
            f.index = store.AnimationIndex;
            return f;
        }
        index = std::clamp(index + kAnimationStride, 0, last);
    } else if (store.AnimationDirection == AnimationBackwardDirection) {
        // A track rebuilt shorter under a backward play goes on back from its own end.
        index = std::min(index, last);
        if (index <= 0) {
            store.AnimationIndex = 0;
            f.kind = AnimationFrame::Kind::AtEnd;
            return f;
        }
        index = std::clamp(index - kAnimationStride, 0, last);
    } else {
        return f;
    }
    store.AnimationIndex = int16_t(index);
    store.HighlightedTrackPoint = int16_t(index);

    const CogPoint p = store.CogPoints[size_t(index)];
    f.kind = AnimationFrame::Kind::Shown;
    f.index = int16_t(index);
    f.previousYear = ProgramYear;

    // A track of three points or fewer is too short to say how far it is off the route.
    QString crossTrack;
    if (routes.pointCount() >= 1 && last > 2)
        if (const std::optional<float> xte = CrossTrackError(routes, p.Lat, p.Lon))
            crossTrack = CrossTrackErrorText(*xte);

    const PointDate d = takeWorkingTimeTo(p);
    if (routes.pointCount() == 1) {
        f.label = etaText(d);
        f.statusText = QStringLiteral("ETA : ") + d.time;
    } else {
        f.label = etaText(d) + QStringLiteral(": Cross Track Error = ") + crossTrack;
        f.statusText = QStringLiteral("ETA : ") + d.time + QStringLiteral(" : Cross Track Error = ") + crossTrack;
    }
    store.HighlightedTrackLabel = f.label;
    return f;
}

TrackPointMark MarkNearestTrackPoint(PassageService& store, RouteService& routes, float lat, float lon)
{
    TrackPointMark m;
    const int last = store.lastCogIndex();
    if (last < 1)
        return m;
    m.marked = true;
    int nearest = 0;
    if (last > 1) {
        float best = kFarAway;
        for (int i = 0; i <= last; ++i) {
            float d = 0, b = 0;
            DistanceAndBearing(lat, lon, store.CogPoints[size_t(i)].Lat, store.CogPoints[size_t(i)].Lon, d, b);
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
    }
    store.HighlightedTrackPoint = int16_t(nearest);
    store.AnimationIndex = int16_t(nearest);
    m.index = int16_t(nearest);
    m.previousYear = ProgramYear;

    const CogPoint p = store.CogPoints[size_t(nearest)];
    const PointDate d = takeWorkingTimeTo(p);
    // How far the boat is off the route is said only where the route has two legs or more to
    // measure it against: a route of one leg shows no error.
    std::optional<float> xte;
    if (last > 1 && routes.pointCount() >= 3)
        xte = CrossTrackError(routes, p.Lat, p.Lon);
    if (xte && *xte > 0) {
        const QString text = CrossTrackErrorText(*xte);
        m.label = etaText(d) + QStringLiteral(" Cross Track Error : ") + text;
        m.statusText = QStringLiteral("ETA : ") + d.time + QStringLiteral(" Off Line : ") + text;
    } else {
        m.label = etaText(d);
    }
    store.HighlightedTrackLabel = m.label;
    return m;
}

} // namespace corvane
