#include "app/program_loading.h"

#include "app/loading_chain.h"
#include "chart/chart_state.h"
#include "foundation/config.h"
#include "streams/diamonds.h"
#include "tides/reference_ports.h"

#include <utility>

namespace corvane {

bool ProgramAreaData::ReadChartSettings()
{
    return corvane::ReadChartSettings();
}

void ProgramAreaData::FindRefPorts()
{
    corvane::FindRefPorts();
}

bool ProgramAreaData::InitialiseTides()
{
    return corvane::InitialiseTides(0, 0);
}

void ProgramAreaData::FillPortTideSummariesAtWorkingTime()
{
    // Curves of another day (past midnight in real time, or left by a calculation that sailed
    // into another day) are made again for the working date, so the summaries never read them.
    corvane::TidesAtWorkingTime();
}

void ProgramAreaData::LoadDiamonds()
{
    // The area read afresh: its diamonds are the file's alone, as at a start.
    corvane::ForgetAddedDiamonds();
    corvane::LoadDiamonds();
}

void addSettingsStep(LoadingChain& chain, std::function<void()> sampleWaypointFile,
                     std::function<void(const ConfigLoadResult&)> loaded)
{
    chain.addAction(QStringLiteral("LoadConfiguration"),
                    [sampleWaypointFile = std::move(sampleWaypointFile), loaded = std::move(loaded)] {
                        const ConfigLoadResult result = LoadConfiguration(sampleWaypointFile);
                        if (loaded)
                            loaded(result);
                    });
}

void addAreaSteps(LoadingChain& chain, AreaData& data)
{
    AreaData* d = &data;
    chain.add(QStringLiteral("ReadChartSettings"), [d] { return d->ReadChartSettings(); });
    chain.addAction(QStringLiteral("FindRefPorts"), [d] { d->FindRefPorts(); });
    chain.add(QStringLiteral("InitialiseTides"), [d] { return d->InitialiseTides(); });
    // At the working time: a chart chosen (or the choice cancelled) after a time was set by hand
    // keeps the streams, tides and caption of that time.
    chain.addAction(QStringLiteral("FillPortTideSummaries"), [d] { d->FillPortTideSummariesAtWorkingTime(); });
    chain.addAction(QStringLiteral("LoadDiamonds"), [d] { d->LoadDiamonds(); });
}

bool loadAreaAgain(AreaData& data)
{
    LoadingChain chain;
    // Each step has said what went wrong in its own message.
    chain.setFailureReport([](const QString&, const QString&) {});
    addAreaSteps(chain, data);
    return chain.run().isEmpty();
}

} // namespace corvane
