#include "passage/passage_service.h"

#include "foundation/config.h"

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
    ResultsInputs.reset();
}

void PassageService::DropRouteResults()
{
    ClearComputedTrack();
    ResultLines.assign(1, QString());
    HighlightedTrackPoint = 0;
    HighlightedTrackLabel.clear();
    RouteCalcRunning = 0;
    ResultsInputs.reset();
}

void PassageService::MarkCalculationRunning(const PassageSettings& settings)
{
    RouteCalcRunning = 1;
    StampResult(settings);
}

void PassageService::StampResult(const PassageSettings& settings)
{
    ResultsSettings = settings;
    HeldPassageInputs inputs = InputsInForce();
    inputs.settings = settings;
    ResultsInputs = inputs;
}

HeldPassageInputs PassageService::InputsInForce()
{
    // The area's diamond file followed first: a file this program wrote is a new table.
    FollowAreaDiamondFile();
    return HeldPassageInputs{PassageSettingsOf(Config), refTideInputsKey(), diamondTableGeneration(),
                             RouteInForce ? RouteInForce() : 0};
}

bool PassageService::HoldsCurrentResult()
{
    // A reader of the held result begins here: a file changed on disk is a new input.
    LookAtStreamFiles();
    return ResultsInputs && *ResultsInputs == InputsInForce();
}

bool PassageService::ResultsOutdated()
{
    return ResultsInputs && !HoldsCurrentResult();
}

bool PassageService::ResultsOutdated(const PassageSettings& now)
{
    if (!ResultsInputs)
        return false;
    LookAtStreamFiles();
    HeldPassageInputs inputs = InputsInForce();
    inputs.settings = now;
    return !(*ResultsInputs == inputs);
}

void PassageService::HoldResult(CalculationResult result)
{
    ResultsKind = result.kind;
    ResultLines = std::move(result.lines);
    if (ResultLines.empty())
        ResultLines.assign(1, QString());
    CogPoints = std::move(result.track);
    CogStepStreams = std::move(result.trackStreams);
    ++TrackGeneration;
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
    ++TrackGeneration;
}

} // namespace corvane
