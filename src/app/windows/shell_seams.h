#pragma once
// What the main window needs of the subsystems beside it, one small interface each. The
// program's own implementations are in app/windows/program_parts.h; tests give fakes. The main
// window refuses to load while one of them is missing (FrmChart::missingSeams()).

#include "app/shell_text.h"
#include "routes/route_leg_text.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace corvane {

struct ConfigLoadResult;

// The tides: reference ports' curves and summaries for the working time, the area's port list.
class ShellTides {
public:
    virtual ~ShellTides() = default;
    // The reference ports' curves for the working date. False when they could not be made (the
    // routine has said why).
    virtual bool InitialiseTides() = 0;
    // Every reference port's summary at the working time (UserTimeSet, ProgramHours), the one
    // time the chart draws by: the loading chain, the chart chain (Change Chart and Edit Chart
    // Parameters, cancelled or not), the resets, the clock's refresh and the end of every
    // calculation. Curves of another day than the working date are made again for it first.
    virtual void FillPortTideSummariesAtWorkingTime() = 0;
    // The current area's tide ports. False (after its message) when the file could not be read.
    virtual bool LoadPortsFile() = 0;
    // The loading chain's first step and Reset: the port list back to its empty first entry.
    virtual void EmptyWorkingLists() = 0;
};

// The tidal streams: the area's diamonds and the reference ports they use.
class ShellStreams {
public:
    virtual ~ShellStreams() = default;
    virtual void FindRefPorts() = 0;
    // Shows its own message when the diamond file cannot be read.
    virtual void LoadDiamonds() = 0;
    // The harmonic streams are forgotten (read again when next needed).
    virtual void EmptyWorkingLists() = 0;
};

// The charts: the current area's portfolio and the current chart's calibration, and the two
// windows that choose a chart and edit its parameters.
class ShellCharts {
public:
    virtual ~ShellCharts() = default;
    // Each shows its own message and answers false when it failed.
    virtual bool ReadChartSettings() = 0;
    virtual bool ReadChartPortfolio() = 0;
    // The portfolio's chart numbers (file titles) and names as they are shown (up to their first
    // NUL, without the blanks around them), in portfolio order.
    virtual std::vector<QString> portfolioChartNumbers() const = 0;
    virtual std::vector<QString> portfolioChartNames() const = 0;
    // The issue date of the chart shown; not a number while its calibration could not be read.
    virtual float ChartIssueDate() const = 0;
    // The chart history is started again.
    virtual void EmptyWorkingLists() = 0;
    // The modal chart choice window (File > "Change Chart") and chart parameters window; true
    // when it was left by its OK (false: cancelled, the settings as they were).
    virtual bool showChartChoice(QWidget* parent) = 0;
    virtual bool showChartParameters(QWidget* parent) = 0;
};

// The waypoints: the current waypoint file and the waypoint windows of the menus. Each window
// is modal and shown over `parent`.
class ShellWaypoints {
public:
    virtual ~ShellWaypoints() = default;
    // Writes the sample waypoint file into the documents folder (the settings' start-up step,
    // run only when it is missing); says so when it cannot.
    virtual void CreateSampleWaypointFile() = 0;
    // Reads the current waypoint file. False (after its message) when it could not be read whole.
    virtual bool LoadCurrentWaypoints() = 0;
    // False once the person has deleted the current waypoint file: the program has none until
    // one is chosen, made, or written again.
    virtual bool HasCurrentWaypointFile() const { return true; }
    virtual void showWaypointManager(QWidget* parent) = 0;       // frmWayEdit
    virtual void showCopyBetweenFiles(QWidget* parent) = 0;      // frmWayPointCopy
    virtual void showLoadWaypointFile(QWidget* parent) = 0;      // frmLoadWay
    virtual void showNewWaypointFile(QWidget* parent) = 0;       // frmNewWay
    virtual void showSaveWaypointsAs(QWidget* parent) = 0;       // frmWaySave
    virtual void showDeleteWaypointFile(QWidget* parent) = 0;    // frmdeleteWay
    // The conversion of the old waypoint (routes false) or route (true) files to GPX.
    virtual void showConvertToGpx(QWidget* parent, bool routes) = 0;
    // The waypoint locator: true with the picked waypoint's position and name, false when none
    // was picked.
    virtual bool showWaypointLocator(QWidget* parent, float& lat, float& lon, QString& name) = 0;
};

// The instruments: the GPS and AIS links, log replay and the own boat, as far as the main window
// and its chart look at them.
class ShellInstruments {
public:
    virtual ~ShellInstruments() = default;
    virtual bool GpsOn() const = 0;            // GPS reception runs
    virtual bool AisOn() const = 0;            // AIS reception runs
    virtual bool LogReplayRunning() const = 0; // an NMEA log is replayed
    // The instrument timer (CommsTimer): the chart switches it off and on around its own work.
    virtual bool CommsTimerEnabled() const = 0;
    virtual void SetCommsTimerEnabled(bool on) = 0;
    // Man overboard: the own boat's live fix; false when there is no valid one.
    virtual bool OwnBoatFix(float& lat, float& lon) const = 0;
    // Man overboard with no current fix: the last position the GPS link now on has taken, and
    // how many milliseconds ago; false while the link is off or has taken none since it began.
    virtual bool LastLinkFix(float& lat, float& lon, qint64& ageMs) const = 0;
    // Loading: the AIS targets, the NMEA log buffer and the track back to their empty start.
    virtual void CutInstrumentLists() = 0;
    // Loading: the program's sample logs copied into the Tracks folder where missing; false
    // (after its message) when one could not be copied.
    virtual bool InstallSampleLogs() = 0;
    // Exit: closes the serial ports this program opened, and only those.
    virtual void CloseOwnSerialPorts() = 0;
    // The parts of the instruments not wired (the main window's side, the GPS monitor), empty
    // when all are; the main window refuses to load while one is missing.
    virtual QStringList missingWiring() const = 0;
};

// The AIS targets: what the main window does with the target table.
class ShellAis {
public:
    virtual ~ShellAis() = default;
    // Every target's details flag on or off ("Show/Hide AIS Details").
    virtual void SetAllAISDetails(bool on) = 0;
    // The modal "AIS Target Summary" over `parent`.
    virtual void showAISTargetList(QWidget* parent) = 0;
};

// The routes: the current route as the main window shows it, and the route windows of the
// menus (each modal over `parent`; true when it changed the current route).
class ShellRoutes {
public:
    virtual ~ShellRoutes() = default;
    virtual float RouteDistance() const = 0;
    virtual int RoutePointCount() const = 0;
    // The route list's lines: each leg's four lines as the main window's list writes them
    // (RouteLegLines, RouteLegStyle::MainWindowList), the legs in order.
    virtual QStringList routeListLines() = 0;
    // Formatted latitude and longitude of point 1.
    virtual std::pair<QString, QString> routeStart() const = 0;
    // Point 1's position; false when the route has no point.
    virtual bool routePoint1(float& lat, float& lon) const = 0;
    // Reset All: the route, its names, winds, the leg being laid and the counters emptied.
    virtual void ResetRouteAndPassageState() = 0;
    // The boat speed of the leg being laid and of every point (at load, after the settings).
    virtual void SetRouteBoatSpeed(float boatSpeed) = 0;
    // Loading: the sample route copied into the Routes folder where missing; false (after its
    // message) when it could not be copied.
    virtual bool InstallSampleRoute() = 0;
    // Route > "Re&verse Route" and the data part of Route > "Clear".
    virtual void ReverseRoute() = 0;
    virtual void ClearRoute() = 0;
    virtual bool showLoadRoute(QWidget* parent) = 0;            // frmRouteLoad
    virtual bool showSaveRoute(QWidget* parent) = 0;            // frmRouteSave
    virtual void showDeleteRoute(QWidget* parent) = 0;          // frmDeleteRoute
    virtual bool showRouteFromWaypoints(QWidget* parent) = 0;   // frmRouteWayPoints
    // The winds at the route points brought to the working time, the route, the wind source
    // and the wind file as they stand (RouteService::FollowRouteWinds), the coverage message
    // said once when the file has no wind for some point.
    virtual void FollowRouteWinds() {}
};

// The passage calculation: its results store as the main window's own commands touch it.
class ShellPassage {
public:
    virtual ~ShellPassage() = default;
    // The settings dialog's "Use Leeway": the calculation windows apply leeway (1) or not (0).
    virtual void SetUseLeewayInCalc(int16_t useLeeway) = 0;
    // The computed track gone: CogPoints and CogStepStreams one blank element long.
    virtual void ClearComputedTrack() = 0;
    // A calculation's results go (PassageService::DropRouteResults: the track, its marked point
    // and the result lines among them) and the legs' drift constructions with them; the main
    // window's FrmChart::DropCalculationResults runs it.
    virtual void DropRouteResults() = 0;
    // A route point laid on the chart: the first makes the stored results none (0), a later
    // one a route to calculate (1), so the tide steps know what to sail again.
    virtual void SetResultsKind(int16_t kind) = 0;
    // The held results were worked out from tides or diamonds no longer in force
    // (PassageService::ResultsOutdated).
    virtual bool ResultsOutdated() = 0;
};

// The track animation: what the main window's own commands do to it.
class ShellAnimation {
public:
    virtual ~ShellAnimation() = default;
    // Back to rest (the Animate menu taken away, the real-time command): not active, no
    // direction, index 0, its timer stopped, and a working time the animation took along the
    // track put back to the one the person set, as "Exit Animation" does.
    virtual void StopAnimation() = 0;
    // The animation's timer (TimerAnimate) on or off.
    virtual void SetAnimationTimerEnabled(bool on) = 0;
    // A computed track is there to be played: without one the Animate menu is not offered.
    virtual bool HasTrackToSail() const = 0;
    // The step of the track the animation stands on ("ETA : 10:20 : Cross Track Error = ..."),
    // from its first step until it is left, while the track it came from is the one held: the
    // status bar's third panel gives it, whatever else refreshes the bar meanwhile (a chart or
    // a waypoint file chosen while it is paused). None once the track is worked out anew.
    virtual std::optional<QString> StepShown() const = 0;
};

// The wind entry: the typed-in true wind the start-up load found.
class ShellWind {
public:
    virtual ~ShellWind() = default;
    // The loading step "LoadConfiguration": TrueWindSpeed, TrueWindDirection and the winds of
    // route points 1 to 25 from the wind settings just read.
    virtual void StartUpWind(const ConfigLoadResult& loaded) = 0;
};

// The seams the main window is given when the program is wired; none is owned.
struct ShellSeams {
    ShellTides* tides = nullptr;
    ShellStreams* streams = nullptr;
    ShellCharts* charts = nullptr;
    ShellWaypoints* waypoints = nullptr;
    ShellInstruments* instruments = nullptr;
    ShellAis* ais = nullptr;

    ShellRoutes* routes = nullptr;
    ShellPassage* passage = nullptr;
    ShellAnimation* animation = nullptr;
    ShellWind* wind = nullptr;

    // The names of the seams not given, empty when all are.
    QStringList missing() const
    {
        QStringList names;
        if (!tides)
            names << QStringLiteral("tides");
        if (!streams)
            names << QStringLiteral("tidal streams");
        if (!charts)
            names << QStringLiteral("charts");
        if (!waypoints)
            names << QStringLiteral("waypoints");
        if (!routes)
            names << QStringLiteral("routes");
        if (!instruments)
            names << QStringLiteral("instruments");
        if (!ais)
            names << QStringLiteral("AIS targets");
        if (!passage)
            names << QStringLiteral("passage calculation");
        if (!animation)
            names << QStringLiteral("track animation");
        if (!wind)
            names << QStringLiteral("wind entry");
        return names;
    }
};

} // namespace corvane
