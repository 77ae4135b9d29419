#pragma once
// The passage calculation's results store: what the last calculation computed, its text and
// the history of earlier calculations, as every reader (results and history windows, tide
// steps, animation, exports, overlays, the chart's keys) sees it. One object, owned where the
// program is wired (ProgramParts::passage).

#include "passage/passage_types.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace corvane {

// What kind of results are stored (ResultsKind).
enum : int16_t {
    ResultsNone = 0,
    ResultsRouteCourse = 1,       // a route's course to steer
    ResultsCourseOverGround = 2,  // a course over ground, also the man-overboard drift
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

    // Start-up state: one blank element in CogPoints, CogStepStreams and ResultLines, an empty
    // first history line, no results.
    void ResetAtStart();
    // CogPoints and CogStepStreams one (blank) element long: the computed track is gone.
    void ClearComputedTrack();
    // The upper bound of CogPoints (its last index).
    int lastCogIndex() const { return int(CogPoints.size()) - 1; }
};

} // namespace corvane
