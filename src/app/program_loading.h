#pragma once
// The data the program loads as it starts, in its start-up order: the settings, then the sea
// area's chart settings, the reference ports its diamonds name, their tides for the working day
// (with the summaries at the working time) and the area's diamonds. The main window's loading
// chain and its change of chart run these steps, and so does the benchmark: whatever the
// program's own start switches on (the area's file followed by every stream look-up, the tides'
// inputs) is switched on wherever the program's speed is measured.

#include <functional>

namespace corvane {

class LoadingChain;
struct ConfigLoadResult;

// What the area steps ask of the charts, the streams and the tides. The main window hands over
// its seams (faked in tests); ProgramAreaData calls the engines.
class AreaData {
public:
    virtual ~AreaData() = default;
    // The current chart's calibration; false (after its message) when it cannot be read.
    virtual bool ReadChartSettings() = 0;
    // The reference ports the area's diamond file names.
    virtual void FindRefPorts() = 0;
    // Those ports' curves for the working date; false (after its message) when they cannot be made.
    virtual bool InitialiseTides() = 0;
    // Every reference port's summary at the working time.
    virtual void FillPortTideSummariesAtWorkingTime() = 0;
    // The area's diamonds (shows its own message when the file cannot be used).
    virtual void LoadDiamonds() = 0;
};

// The engines themselves, as the program runs them.
class ProgramAreaData final : public AreaData {
public:
    bool ReadChartSettings() override;
    void FindRefPorts() override;
    bool InitialiseTides() override;
    void FillPortTideSummariesAtWorkingTime() override;
    void LoadDiamonds() override;
};

// The step "LoadConfiguration": Config and WindSettings from their files (a missing one made).
// `sampleWaypointFile` writes the sample waypoint file when it is missing (may be empty where no
// waypoint file is read); `loaded` gets what the load found (the program hands the typed-in wind on).
void addSettingsStep(LoadingChain& chain, std::function<void()> sampleWaypointFile,
                     std::function<void(const ConfigLoadResult&)> loaded);

// The area steps "ReadChartSettings", "FindRefPorts", "InitialiseTides", "FillPortTideSummaries"
// and "LoadDiamonds", in that order, at the working date and time as it stands. `data` must
// outlive the chain's run.
void addAreaSteps(LoadingChain& chain, AreaData& data);

// The area steps run at once (a chart or area chosen again). Each step shows its own message;
// nothing else is reported. True when the chart settings were read and the tides made.
bool loadAreaAgain(AreaData& data);

} // namespace corvane
