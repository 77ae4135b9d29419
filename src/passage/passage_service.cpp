#include "passage/passage_service.h"

#include "streams/diamonds.h"
#include "tides/reference_ports.h"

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

void PassageService::MarkCalculationRunning(const PassageSettings& settings)
{
    RouteCalcRunning = 1;
    ResultsSettings = settings;
    FollowAreaDiamondFile();
    ResultsTideInputs = refTideInputsKey();
    ResultsDiamondTable = diamondTableGeneration();
}

bool PassageService::ResultsOutdated(const PassageSettings& now)
{
    if (RouteCalcRunning != 1)
        return false;
    FollowAreaDiamondFile();
    return !(ResultsSettings == now) || ResultsTideInputs != refTideInputsKey() || ResultsDiamondTable != diamondTableGeneration();
}

void PassageService::ClearComputedTrack()
{
    CogPoints.assign(1, CogPoint{});
    CogStepStreams.assign(1, StepStreamInfo{});
}

} // namespace corvane
