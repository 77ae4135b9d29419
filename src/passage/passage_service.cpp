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

void PassageService::HoldResult(CalculationResult result)
{
    ResultsKind = result.kind;
    ResultLines = std::move(result.lines);
    if (ResultLines.empty())
        ResultLines.assign(1, QString());
    CogPoints = std::move(result.track);
    CogStepStreams = std::move(result.trackStreams);
    // The two run in parallel and hold at least their blank first element.
    if (CogPoints.empty())
        CogPoints.assign(1, CogPoint{});
    if (CogStepStreams.empty())
        CogStepStreams.assign(1, StepStreamInfo{});
    // A point marked on the track before belongs to the track before.
    HighlightedTrackPoint = 0;
    HighlightedTrackLabel.clear();
}

void PassageService::ClearComputedTrack()
{
    CogPoints.assign(1, CogPoint{});
    CogStepStreams.assign(1, StepStreamInfo{});
}

} // namespace corvane
