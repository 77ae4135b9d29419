#pragma once
// The quickest departure: the whole route sailed leg by leg through the tidal stream for every
// departure time of a span, each leg by the leg simulation's own arithmetic, so a departure's
// figures are bit for bit those of one route calculation started then (where a leg is not
// achieved the route calculation moves the next leg's start to its closest approach; the sweep
// sails the route as laid). A departure with a leg
// that cannot be made is flagged and left out of the quickest.
//
// The run is sliced: step(k) sails k more departures and returns, so a window can move its
// progress bar and offer Cancel between slices without a nested event loop.

#include "passage/leg_simulation.h"
#include "passage/passage_service.h"
#include "passage/passage_streams.h"
#include "routes/route_leg.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

struct SweepDeparture {
    float departureHours = 0;     // time of day of the departure
    int16_t departureDay = 0;
    int16_t departureYear = 0;
    float passageHours = 0;       // sum of the leg times
    float groundDistance = 0;     // sum of the legs' ground distances to the closest approach
    float waterDistance = 0;      // sum over the legs of the leg time x that leg's own speed
    float effectiveSpeed = 0;     // route distance / passage time (0 for no passage time)
    float arrivalHours = 0;       // arrival at the last point
    int16_t arrivalDay = 0;
    int16_t arrivalYear = 0;
    bool achieved = true;         // every leg reached its end within the error circle
    int firstLegNotAchieved = 0;  // from 1; 0 when all were achieved
    // The steps of the passage (every leg's 1 to its closest approach, as a route calculation
    // keeps them) and those of them no diamond within reach gave a stream (sailed as in still
    // water: the stream there is not available).
    int steps = 0;
    int stepsWithoutDiamond = 0;
    // Passage time in whole minutes (rounded to the nearest).
    int passageMinutes() const;
};

struct DepartureSweepInput {
    float startHours = 0;         // first departure, time of day (taken to the nearest minute)
    int16_t startDay = 1;
    int16_t startYear = 2026;
    int stepMinutes = 60;         // between departures, 1 or more
    int departures = 1;           // how many, 1 or more
};

class DepartureSweep {
public:
    // `route`: points 1 to n (element 0 unused) as RouteService::CurrentRoute holds them; the
    // sweep keeps its own copy of positions and speeds, so edits elsewhere cannot reach a run.
    // `store` lends its working tables (LegSteps, LegStepStreams, DriftPoints); CogPoints and
    // CogStepStreams are left one element long at the end; nothing else in it changes.
    DepartureSweep(const std::vector<RouteLeg>& route, const DepartureSweepInput& input,
                   const PassageSettings& settings, PassageStreams& streams, PassageService& store);
    // As above with an explicit list of departures (time of day, day, year).
    struct Departure {
        float hours = 0;
        int16_t day = 1;
        int16_t year = 2026;
    };
    DepartureSweep(const std::vector<RouteLeg>& route, std::vector<Departure> departures,
                   const PassageSettings& settings, PassageStreams& streams, PassageService& store);

    // Sails up to `count` more departures. True while departures remain. When the last one is
    // done the reference ports' tides are put back for the first departure
    // (PassageStreams::restoreTides).
    bool step(int count);
    // Runs every remaining departure.
    void runAll() { while (step(64)) { } }
    bool finished() const { return m_next >= m_departures.size(); }
    int done() const { return int(m_next); }
    int total() const { return int(m_departures.size()); }
    // 0 to 100.
    int percent() const;

    const std::vector<SweepDeparture>& results() const { return m_results; }
    // The quickest achieved departure (the earliest of equal times); none when no departure
    // was achieved or none has run.
    std::optional<int> quickestIndex() const;
    std::optional<int> slowestIndex() const;
    // The route's length over its points, nm.
    float routeDistance() const { return m_routeDistance; }

private:
    struct Point {
        float lat = 0, lon = 0, speed = 0;
    };
    void sailOne(const Departure& d);
    std::vector<Point> m_points;
    std::vector<Departure> m_departures;
    std::vector<SweepDeparture> m_results;
    size_t m_next = 0;
    bool m_finishedTides = false;
    float m_routeDistance = 0;
    PassageSettings m_settings;
    PassageStreams& m_streams;
    PassageService& m_store;
    RouteLeg m_leg; // the working leg record the simulation writes
};

// The departures of a slot of whole hours, firstHour to lastHour (both included) of one day,
// every one starting on that day.
std::vector<DepartureSweep::Departure> SlotDepartures(int firstHour, int lastHour, int16_t day, int16_t year);

// The departure line of the results text: departure, arrival, time taken, effective speed,
// ground and water distance, tab separated ("06:00\t10:12\t04Hrs 12Min \t5.21kt.\t\t21.90nm.\t\t21.0nm.");
// a departure with a leg not achieved ends "\t\t* leg N not achieved".
QString DepartureResultLine(const SweepDeparture& d);

} // namespace corvane
