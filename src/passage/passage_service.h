#pragma once
// The passage calculation's results store: what the last calculation computed, its text and
// the history of earlier calculations, as every reader (results and history windows, tide
// steps, animation, exports, overlays, the chart's keys) sees it. One object, owned where the
// program is wired (ProgramParts::passage).

#include "passage/passage_streams.h"
#include "passage/passage_types.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace corvane {

// What kind of results are stored (ResultsKind).
enum : int16_t {
    ResultsNone = 0,
    ResultsRouteCourse = 1,       // a route's course to steer
    ResultsCourseOverGround = 2,  // a course over ground, also the man-overboard drift
};

// The whole result of one calculation run, as "Show Last Results", its Copy and its Print give
// it: the summary (text lines) and the rows (the track over ground with the stream of each
// step), both from that run, and the kind the tide steps sail again.
struct CalculationResult {
    int16_t kind = ResultsNone;
    std::vector<QString> lines;
    // Element 0 the start (or blank); a run that leaves no track (the departure optimisation)
    // leaves them one blank element long.
    std::vector<CogPoint> track = std::vector<CogPoint>(1);
    std::vector<StepStreamInfo> trackStreams = std::vector<StepStreamInfo>(1);
};

// What a held result was worked out from: the calculation settings, the inputs of the reference
// ports' tides (summer time, ports, constants), the diamond table and the route, as they stood.
struct HeldPassageInputs {
    PassageSettings settings;
    uint64_t tides = 0;
    uint64_t diamonds = 0;
    uint64_t route = 0;

    bool operator==(const HeldPassageInputs&) const = default;
};

class PassageService {
public:
    PassageService() { ResetAtStart(); }

    // The working steps of the latest leg pass or course-over-ground run.
    std::vector<CogPoint> LegSteps;
    std::vector<StepStreamInfo> LegStepStreams;
    // The leg's start moved by the stream alone in the latest pass (entry 0 the start).
    std::vector<DriftPoint> DriftPoints;
    // The computed track over ground of the last calculation and the stream of each step
    // (element 0 of the streams blank). Both hold at least one element.
    std::vector<CogPoint> CogPoints;
    std::vector<StepStreamInfo> CogStepStreams;
    // The result text of the last calculation, one line an element.
    std::vector<QString> ResultLines;
    // Summaries of earlier calculations; element 0 is an empty string made at start-up.
    std::vector<QString> CalculationHistory;
    int16_t ResultsKind = ResultsNone;
    int16_t RouteCalcRunning = 0;     // 1 once a calculation has run and its drift display is live
    int16_t ShowComputedTrack = 0;    // -1 while the computed track is drawn
    QString RouteCaptionText;         // the route part of the main window's caption
    int16_t CalcUseLeeway = 0;        // 1 when the calculation windows apply leeway
    float CalcLeeway = 0;             // leeway in degrees entered for the calculation
    int16_t LastTackSide = 0;         // tack of the last leeway set-up: 1 port, 2 starboard, 0 none
    // The last departure-time optimisation: its first departure hour; element k of the times
    // is the passage in hours leaving at OptimiseStartHour + k, with one element more than
    // there were departures (the last 0); element k of the flags is false when that departure
    // cannot reach one of its waypoints (such a departure is never the best time).
    float OptimiseStartHour = 0;
    std::vector<float> OptimisePassageTimes = std::vector<float>(1, 0.0f);
    std::vector<bool> OptimiseDepartureAchieved = std::vector<bool>(1, true);
    // The point of the computed track marked on the chart (an index into CogPoints; 0 marks
    // nothing) and the text drawn beside it: set by the animation, the T key and the tide steps.
    int16_t HighlightedTrackPoint = 0;
    QString HighlightedTrackLabel;
    // The track animation: -1 while it is active (0 at rest), its direction (1 forward,
    // 2 backward, 0 none) and the index in CogPoints of the point shown last (0 at rest).
    int16_t AnimationOn = 0;
    int16_t AnimationDirection = 0;
    int16_t AnimationIndex = 0;
    // The computed track's generation: every track held (HoldResult) or cleared
    // (ClearComputedTrack) is a new one, so a figure taken from a track (the animation's step in
    // the status bar) knows when the track it came from is no longer the one held.
    uint64_t TrackGeneration = 0;
    // What the held result was worked out from (StampResult); empty while none is held.
    std::optional<HeldPassageInputs> ResultsInputs;
    // The settings the held results were worked out with (the tidal streams in use or not among
    // them): what the results window says of them.
    PassageSettings ResultsSettings;
    // The route's generation as it stands (RouteService::pointsGeneration), set where the program
    // is wired; unset, the route counts as unchanged.
    std::function<uint64_t()> RouteInForce;

    // Start-up state: one blank element in CogPoints, CogStepStreams and ResultLines, an empty
    // first history line, no results.
    void ResetAtStart();
    // CogPoints and CogStepStreams one (blank) element long: the computed track is gone.
    void ClearComputedTrack();
    // The route the last calculation sailed has changed: what was worked out over it goes with
    // it. The computed track, the point marked on it, the result lines ("Show Last Results" has
    // none to show) and the live drift display; the calculation history and what the tide
    // steps would sail again (ResultsKind) stay.
    void DropRouteResults();
    // A calculation has run and its drift display is live (RouteCalcRunning 1); its result is
    // stamped with what it was worked out from (StampResult).
    void MarkCalculationRunning(const PassageSettings& settings);
    // The result just held was worked out with `settings` and the tides, diamonds and route as
    // they stand (the reference ports' tides once the area's diamond file has been followed).
    // Every calculation that holds a result stamps it: those with a drift display through
    // MarkCalculationRunning, the departure optimisation through this alone.
    void StampResult(const PassageSettings& settings);
    // The inputs in force now: the settings record's calculation settings, the tides, the
    // diamonds and the route. Asks the disk nothing: the files are as the calculation's start
    // (PassageStreams::lookAtFiles) or the reader's question below last looked at them.
    HeldPassageInputs InputsInForce();
    // The one question every reader of the held result asks (the caption, Show Last Results and
    // its Copy and Print, the route list's heading, Animate, the construction vectors): is a
    // result held that was worked out from the inputs in force now? A result made under another
    // setting (summer time switched in either window, "Use Tidal Streams in Calculations",
    // the interval, the error circle, the variation), other port constants or diamonds, or
    // another route is no result, whichever window changed the input and whatever the clock does.
    // The question begins a reader: the stream files are looked at as they stand first
    // (LookAtStreamFiles), so a file another program changed is another input.
    bool HoldsCurrentResult();
    // A result is held whose inputs are no longer all in force: the reader that finds it drops
    // it everywhere it shows (FrmChart::DropCalculationResults).
    bool ResultsOutdated();
    // The same with the calculation settings given as `now` (the rest as they stand).
    bool ResultsOutdated(const PassageSettings& now);
    // Every calculation (the route, a course over ground, the man-overboard drift, the departure
    // optimisation, a tide step's rerun) writes its result through this one function, once its
    // run is done: its summary and rows replace all that an earlier calculation left, so no
    // reader shows one run's summary over another's rows. The calculation history is the
    // calculations' own to add to; the inputs are stamped by MarkCalculationRunning.
    void HoldResult(CalculationResult result);
    // The upper bound of CogPoints (its last index).
    int lastCogIndex() const { return int(CogPoints.size()) - 1; }
};

} // namespace corvane
