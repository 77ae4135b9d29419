#pragma once
// The program's parts as the main window and the chart pane reach them: one object per
// subsystem implementing the seams its consumers declare (app/windows/shell_seams.h,
// chart/windows/chart_seams.h). ProgramParts owns them; whoever wires the program owns the
// ProgramParts (ProgramShell, or a test) and hands it to WireMainWindow.
//
// A subsystem that keeps program-wide state gets its state object here as well, so that its
// owner is the program's wiring and not a global (docs/architecture.md).

#include "app/windows/shell_seams.h"
#include "chart/windows/chart_seams.h"
#include "streams/windows/diamond_window_state.h"
#include "tidewindow/tide_window_service.h"
#include "foundation/config.h"
#include "waypoints/waypoint_service.h"
#include "app/windows/program_routes.h"
#include "routes/route_service.h"
#include "instruments/instrument_service.h"
#include "ais/ais_service.h"
#include "app/windows/program_ais.h"
#include "instruments/serial_library.h"
#include "passage/passage_service.h"
#include "passage/program_passage_streams.h"
#include "app/windows/program_passage.h"
#include "app/windows/program_animation.h"
#include "app/windows/overlays_wiring.h"
#include "app/windows/program_wind.h"
#include "polars/polar_service.h"
#include "polars/wind_entry.h"
#include "weather/wind_lookup.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <cstdint>
#include <memory>

namespace corvane {

class FrmChart;
class FrmCorvaneTides;
struct CursorReadoutInputs;
struct ChartViewState;

// The tides: the reference ports of tides/reference_ports.h and the ports list.
class ProgramTides final : public ShellTides {
public:
    bool InitialiseTides() override;
    void FillPortTideSummariesAtWorkingTime() override;
    bool LoadPortsFile() override;
    void EmptyWorkingLists() override;
};

// The tidal streams for the main window: the area's diamonds and the harmonic streams.
class ProgramStreams final : public ShellStreams {
public:
    void FindRefPorts() override;
    void LoadDiamonds() override;
    void EmptyWorkingLists() override;
};

// The charts: the portfolio and calibration of chart/chart_state.h and the chart dialogs.
class ProgramCharts final : public ShellCharts {
public:
    bool ReadChartSettings() override;
    bool ReadChartPortfolio() override;
    std::vector<QString> portfolioChartNumbers() const override;
    std::vector<QString> portfolioChartNames() const override;
    float ChartIssueDate() const override;
    void EmptyWorkingLists() override;
    bool showChartChoice(QWidget* parent) override;
    bool showChartParameters(QWidget* parent) override;
};

// The tide window ("Corvane Tides") over the program's tide window state, modal over the
// window it was attached to: Tide Heights > "Calculate" opens it on the home port, a tide port
// picked on the chart opens it on that port.
class ProgramTideWindow final : public ChartTideWindow {
public:
    explicit ProgramTideWindow(TideWindowService& state) : m_state(state) {}
    // The main window the tide window opens over; it shows the tides again when the window's
    // display options change the clock they are given on.
    void attach(FrmChart* parent);
    // -1 (or 0) for the home port; returns when the window has closed.
    void showTideWindow(int16_t pickedPortIndex) override;
    // The month tides' "now": the open tide window's cursor moves to `hours`; with none open,
    // the state's TideTime takes it.
    void setTideTime(double hours);
    // The tide window while it is open, else null.
    FrmCorvaneTides* openWindow() const;

private:
    TideWindowService& m_state;
    QPointer<FrmChart> m_parent;
    QPointer<FrmCorvaneTides> m_open;
};

// The tidal streams for the chart pane: its diamond picks open the streams windows over the
// main window they were attached to.
// It is also what the diamond data window asks of the chart (DiamondChart): the chart's marked
// point, the main window's FindRefPorts and redraw, and the tide window's time, which the
// diamond window's month tides move.
class ProgramChartStreams final : public ChartStreams, public DiamondChart {
public:
    explicit ProgramChartStreams(ProgramTideWindow& tideWindow) : m_tideWindow(tideWindow) {}
    void attach(FrmChart* window) { m_window = window; }
    std::vector<ChartPoint> diamonds() const override;
    void showDiamondInfo() override;
    void chooseSecondDiamondFile() override;
    std::vector<SecondDiamondPoint> secondDiamonds() const override;
    void appendSecondDiamond(int index) override;

    // DiamondChart (while the diamond window is open over the attached main window)
    MarkedPoint markedPoint() const override;
    void setMarkedPoint(const MarkedPoint& point) override;
    void findRefPorts() override;
    void repaintChart() override;
    void setTideTime(double hours) override;

private:
    QPointer<FrmChart> m_window;
    ProgramTideWindow& m_tideWindow;
};

// The waypoints for the main window and the chart pane, over the program's WaypointService.
class ProgramWaypoints final : public ShellWaypoints, public ChartWaypoints {
public:
    explicit ProgramWaypoints(WaypointService& service) : m_service(service) {}
    // The window the chart's own windows (the mouse input) are shown over; its chart and status
    // bar follow every change of the current waypoint file's list (the service's listener).
    void attach(FrmChart* window);

    // ShellWaypoints (LoadCurrentWaypoints serves the chart as well)
    void CreateSampleWaypointFile() override;
    bool LoadCurrentWaypoints() override;
    bool HasCurrentWaypointFile() const override;
    void showWaypointManager(QWidget* parent) override;
    void showCopyBetweenFiles(QWidget* parent) override;
    void showLoadWaypointFile(QWidget* parent) override;
    void showNewWaypointFile(QWidget* parent) override;
    void showSaveWaypointsAs(QWidget* parent) override;
    void showDeleteWaypointFile(QWidget* parent) override;
    void showConvertToGpx(QWidget* parent, bool routes) override;
    bool showWaypointLocator(QWidget* parent, float& lat, float& lon, QString& name) override;

    // ChartWaypoints
    std::vector<ChartPoint> waypoints() const override;
    void MoveWaypoint(int index, float lat, float lon) override;
    void showMouseInput(float lat, float lon) override;
    void DeleteNearestWaypoint(float lat, float lon) override;

private:
    WaypointService& m_service;
    QPointer<FrmChart> m_window;
};

// The instruments for the main window and its chart, over the program's InstrumentService.
class ProgramInstruments final : public ShellInstruments {
public:
    explicit ProgramInstruments(instruments::InstrumentService& service) : m_service(service) {}
    bool GpsOn() const override { return m_service.GpsOn == -1; }
    bool AisOn() const override { return m_service.AisOn == -1; }
    bool LogReplayRunning() const override { return m_service.LogReplayRunning == -1; }
    bool CommsTimerEnabled() const override { return m_service.CommsTimer.isActive(); }
    void SetCommsTimerEnabled(bool on) override;
    bool OwnBoatFix(float& lat, float& lon) const override;
    bool LastLinkFix(float& lat, float& lon, qint64& ageMs) const override;
    void CutInstrumentLists() override { m_service.CutInstrumentLists(); }
    bool InstallSampleLogs() override;
    void CloseOwnSerialPorts() override { m_service.CloseOwnPorts(); }
    QStringList missingWiring() const override { return m_service.missingWiring(); }

private:
    instruments::InstrumentService& m_service;
};

class ProgramParts {
public:
    // The waypoints' state: the current waypoint file and its points.
    WaypointService waypoints{Config};
    ProgramWaypoints programWaypoints{waypoints};
    // The routes' state: the current route, the leg being laid, the route winds and counts.
    RouteService routes{Config, WindSettings};
    ProgramRoutes programRoutes{routes};

    ProgramTides tides;
    ProgramStreams streams;
    ProgramCharts charts;
    // The tide window's state (its port, day, curve and readouts) and the window over it.
    TideWindowService tideWindow;
    ProgramTideWindow tideWindowSeam{tideWindow};
    ProgramChartStreams chartStreams{tideWindowSeam};

    // The instruments' state: the serial ports, the own boat, its track, the NMEA log and replay.
    // The main window's side of it (clock, chart, settings) is given by WireMainWindow.
    instruments::SerialLibrary serial;
    // The AIS targets' state: the target table the sentence road fills, the marked point, the
    // target chosen on the chart, the own boat's positions ahead.
    ais::AisService ais{Config};
    instruments::InstrumentService instruments{Config, serial, ais};
    // The AIS targets for the main window and the chart (its seams), over `ais`.
    ProgramAis programAis{ais, instruments};
    ProgramInstruments programInstruments{instruments};
    // The passage calculation's results store: the computed track, its streams, the result
    // lines, the history, the kind of results and the flags.
    PassageService passage;
    // The stream look-up the passage calculation sails through, the GPS it reads, and the
    // passage's seams for the main window, its chart and its windows.
    ProgramPassageStreams passageStreams;
    ProgramPassageGps passageGps{instruments, serial};
    ProgramPassage programPassage{passage, routes, passageStreams};
    // The track animation and its timer, the tide steps' partner on the Animate menu and the T key.
    ProgramAnimation programAnimation{passage, routes, tideWindow};
    // The chart overlays: the pass and its layers over the state above.
    ProgramOverlays overlays;
    // The boat's polars (the database, the selected set-up, the lookup) and the wind entry's
    // state (the typed-in true wind, the last tack, the last caller), and the wind entry window
    // over them for the main window and the passage windows.
    PolarService polars;
    WindEntryState windEntry;
    ProgramWind programWind{windEntry, routes, polars};
    // The imported wind: the wind file the routes, the passage and the wind entry look up,
    // named when the program is wired (the folders are settled by then).
    std::unique_ptr<GribWindFile> gribWind;

    ShellSeams shellSeams() { return {&tides, &streams, &charts, &programWaypoints}; }
};

// What the cursor readout reads: the chart view's state, the settings, and the computer
// clock's day and time of day at `pcNow` (the arrival time at the marked point is counted from
// the computer clock, not from the working time).
CursorReadoutInputs cursorReadoutInputs(const ChartViewState& view, const QDateTime& pcNow);
// What the readout reads of the route being laid: whether a first point is laid, and the last
// point laid (the range line runs from it to the mouse).
void FillRouteReadout(CursorReadoutInputs& in, const RouteService& route);

} // namespace corvane
