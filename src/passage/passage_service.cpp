#include "passage/passage_service.h"

namespace corvane {

void PassageService::ResetAtStart()
{
    LegSteps.clear();
    LegStepStreams.clear();
    DriftPoints.clear();
    ClearComputedTrack();
    ResultLines.assign(1, QString());
    CalculationHistory.assign(1, QString());
    ResultsKind = ResultsNone;
    RouteCalcRunning = 0;
}

void PassageService::DropRouteResults()
{
    ClearComputedTrack();
    ResultLines.assign(1, QString());
    HighlightedTrackPoint = 0;
    HighlightedTrackLabel.clear();
    RouteCalcRunning = 0;
}

void PassageService::ClearComputedTrack()
{
    CogPoints.assign(1, CogPoint{});
    CogStepStreams.assign(1, StepStreamInfo{});
}

} // namespace corvane
