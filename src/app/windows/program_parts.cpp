#include "app/windows/program_parts.h"

#include "app/windows/frm_chart.h"
#include "app/program_loading.h"
#include "chart/chart_state.h"
#include "chart/dialogs/frm_edit_chart.h"
#include "chart/dialogs/frm_load_chart.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "foundation/cursor_readout.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "platform/folders.h"
#include "streams/diamonds.h"
#include "streams/harmonic_streams.h"
#include "streams/windows/streams_windows.h"
#include "tides/ports_list.h"
#include "tides/reference_ports.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "waypoints/windows/frm_convert_to_gpx.h"
#include "waypoints/windows/frm_delete_way.h"
#include "waypoints/windows/frm_mouse_input.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_file_locate.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "waypoints/windows/frm_waypoint_files.h"

#include <QFileInfo>
#include <limits>

namespace corvane {

// ---------------------------------------------------------------- tides

// The area steps are the program's data loading's own (app/program_loading.h), which the
// benchmark runs too.

bool ProgramTides::InitialiseTides()
{
    return ProgramAreaData().InitialiseTides();
}

void ProgramTides::FillPortTideSummariesAtWorkingTime()
{
    ProgramAreaData().FillPortTideSummariesAtWorkingTime();
}

bool ProgramTides::LoadPortsFile()
{
    return corvane::LoadPortsFile();
}

void ProgramTides::EmptyWorkingLists()
{
    PortList.assign(1, PortListEntry{});
}

// ---------------------------------------------------------------- streams

void ProgramStreams::FindRefPorts()
{
    ProgramAreaData().FindRefPorts();
}

void ProgramStreams::LoadDiamonds()
{
    ProgramAreaData().LoadDiamonds();
}

void ProgramStreams::EmptyWorkingLists()
{
    HarmonicStreamsLoaded = 0;
}

// ---------------------------------------------------------------- charts

bool ProgramCharts::ReadChartSettings()
{
    return ProgramAreaData().ReadChartSettings();
}

bool ProgramCharts::ReadChartPortfolio()
{
    return corvane::ReadChartPortfolio();
}

std::vector<QString> ProgramCharts::portfolioChartNumbers() const
{
    std::vector<QString> numbers;
    for (const auto& c : ChartPortfolio)
        numbers.push_back(c.number());
    return numbers;
}

std::vector<QString> ProgramCharts::portfolioChartNames() const
{
    std::vector<QString> names;
    for (const auto& c : ChartPortfolio)
        names.push_back(c.displayedName());
    return names;
}

float ProgramCharts::ChartIssueDate() const
{
    // A chart whose calibration could not be read has no issue date: the one held is another
    // chart's, or none at all.
    if (!CurrentChartTransform.calibrated || ChartCalibrationUnreadable(Config.ChartPath))
        return std::numeric_limits<float>::quiet_NaN();
    return corvane::ChartIssueDate;
}

void ProgramCharts::EmptyWorkingLists()
{
    ResetChartHistory();
}

bool ProgramCharts::showChartChoice(QWidget* parent)
{
    FrmLoadChart dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ProgramCharts::showChartParameters(QWidget* parent)
{
    FrmEditChart dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------- streams on the chart

namespace {
std::vector<ChartPoint> positionsOf(const std::vector<DiamondRecord>& diamonds)
{
    // Entry 0 is the list's empty first entry.
    std::vector<ChartPoint> points;
    for (size_t i = 1; i < diamonds.size(); ++i)
        points.push_back({diamonds[i].Lat, diamonds[i].Lon, QString()});
    return points;
}
} // namespace

std::vector<ChartPoint> ProgramChartStreams::diamonds() const
{
    return positionsOf(Diamond);
}

void ProgramChartStreams::showDiamondInfo()
{
    if (!m_window)
        return;
    const ChartViewState& view = m_window->chartPane()->state;
    DiamondWindowContext ctx;
    ctx.cursorLat = view.CursorLat;
    ctx.cursorLon = view.CursorLon;
    ctx.toolsMode = m_window->ToolsMenuVisible();
    ShowDiamondInfo(m_window, ctx, *this);
}

MarkedPoint ProgramChartStreams::markedPoint() const
{
    if (!m_window)
        return {};
    const ChartViewState& view = m_window->chartPane()->state;
    return MarkedPoint{view.MarkedPointState, view.MarkedPointLat, view.MarkedPointLon};
}

void ProgramChartStreams::setMarkedPoint(const MarkedPoint& point)
{
    if (!m_window)
        return;
    ChartViewState& view = m_window->chartPane()->state;
    view.MarkedPointState = point.state;
    view.MarkedPointLat = point.lat;
    view.MarkedPointLon = point.lon;
}

void ProgramChartStreams::findRefPorts() { FindRefPorts(); }

void ProgramChartStreams::repaintChart()
{
    if (m_window)
        m_window->RedrawViewer();
}

void ProgramChartStreams::setTideTime(double hours) { m_tideWindow.setTideTime(hours); }

void ProgramChartStreams::chooseSecondDiamondFile()
{
    if (!m_window)
        return;
    // The working time must not move while the second file is picked from; the clock runs on
    // as before once the window has closed, whichever way it was left.
    const bool clockRan = m_window->ClockTimerEnabled();
    m_window->SetClockTimerEnabled(false);
    ChartViewState& view = m_window->chartPane()->state;
    ChooseSecondDiamondFile(m_window, view.SecondDiamondFileName, view.SecondDiamondIndex);
    if (m_window && clockRan)
        m_window->SetClockTimerEnabled(true);
}

std::vector<SecondDiamondPoint> ProgramChartStreams::secondDiamonds() const
{
    std::vector<SecondDiamondPoint> points;
    for (size_t i = 1; i < SecondDiamonds.size(); ++i)
        points.push_back({SecondDiamonds[i].Lat, SecondDiamonds[i].Lon, SecondDiamonds[i].RecordNo});
    return points;
}

void ProgramChartStreams::appendSecondDiamond(int index)
{
    AppendSecondDiamond(static_cast<int16_t>(index));
}

// ---------------------------------------------------------------- the tide window

void ProgramTideWindow::attach(FrmChart* parent)
{
    m_parent = parent;
}

void ProgramTideWindow::showTideWindow(int16_t pickedPortIndex)
{
    // The working day, however it was set: chosen, stepped, or the clock's while a link ran.
    FrmCorvaneTides window(&m_state, WorkingDate(), pickedPortIndex, m_parent);
    if (m_parent)
        QObject::connect(&window, &FrmCorvaneTides::tideSettingsChanged, m_parent.data(), &FrmChart::TideSettingsChanged);
    m_open = &window;
    window.exec();
}

void ProgramTideWindow::setTideTime(double hours)
{
    if (m_open)
        m_open->setTideTime(hours);
    else
        m_state.TideTime = hours;
}

FrmCorvaneTides* ProgramTideWindow::openWindow() const
{
    return m_open;
}

// ---------------------------------------------------------------- waypoints

void ProgramWaypoints::attach(FrmChart* window)
{
    m_window = window;
    m_service.setChangeListener([this] {
        if (!m_window)
            return;
        m_window->UpdateStatusBar();
        m_window->RedrawViewer();
    });
}

void ProgramWaypoints::CreateSampleWaypointFile()
{
    WaypointService::CreateSampleWaypointFile(documentsFolder());
}

bool ProgramWaypoints::LoadCurrentWaypoints()
{
    return m_service.LoadCurrentWaypoints();
}

bool ProgramWaypoints::HasCurrentWaypointFile() const { return m_service.hasCurrentFile(); }

void ProgramWaypoints::showWaypointManager(QWidget* parent)
{
    FrmWayEdit dialog(m_service, parent);
    dialog.exec();
}

void ProgramWaypoints::showCopyBetweenFiles(QWidget* parent)
{
    FrmWayPointCopy dialog(m_service, parent);
    dialog.exec();
    // Its Save may have written its list over the current file.
    m_service.FollowCurrentFile();
}

void ProgramWaypoints::showLoadWaypointFile(QWidget* parent)
{
    FrmLoadWay dialog(m_service, parent);
    dialog.exec();
}

void ProgramWaypoints::showNewWaypointFile(QWidget* parent)
{
    FrmNewWay dialog(m_service, parent);
    dialog.exec();
}

void ProgramWaypoints::showSaveWaypointsAs(QWidget* parent)
{
    FrmWaySave dialog(m_service, parent);
    dialog.exec();
    // Another name's file is written; the current one only through the service, which keeps
    // the list. Followed all the same, as every window that writes the waypoint folder is.
    m_service.FollowCurrentFile();
}

void ProgramWaypoints::showDeleteWaypointFile(QWidget* parent)
{
    FrmDeleteWay dialog(parent);
    dialog.exec();
    // The file deleted may be the current one.
    m_service.FollowCurrentFile();
}

void ProgramWaypoints::showConvertToGpx(QWidget* parent, bool routes)
{
    FrmConvertToGpx dialog(routes ? FrmConvertToGpx::Routes : FrmConvertToGpx::Waypoints, m_service, parent);
    dialog.exec();
    // The converted file may have been saved over the current one.
    m_service.FollowCurrentFile();
}

bool ProgramWaypoints::showWaypointLocator(QWidget* parent, float& lat, float& lon, QString& name)
{
    FrmWayFileLocate dialog(m_service, parent);
    dialog.exec();
    if (!(dialog.LocateLat < 90))
        return false;
    lat = dialog.LocateLat;
    lon = dialog.LocateLon;
    name = dialog.LocateName;
    return true;
}

std::vector<ChartPoint> ProgramWaypoints::waypoints() const
{
    // Element i is point i of the list, so the chart's index is the list's.
    std::vector<ChartPoint> points;
    for (const GpxPoint& p : m_service.CurrentWaypoints)
        points.push_back({p.Lat, p.Lon, p.Name});
    return points;
}

void ProgramWaypoints::MoveWaypoint(int index, float lat, float lon)
{
    m_service.MoveWaypoint(index, lat, lon);
}

void ProgramWaypoints::showMouseInput(float lat, float lon)
{
    FrmMouseInput dialog(m_service, lat, lon, m_window);
    dialog.exec();
}

void ProgramWaypoints::DeleteNearestWaypoint(float lat, float lon)
{
    QString error;
    if (m_service.DeleteNearestWaypoint(lat, lon, &error))
        return;
    // A file never there has nothing to delete (and no reason given); a file gone or unreadable
    // since it was read, or a write that failed, is said, the file kept.
    if (!error.isEmpty())
        ShowMessage(QStringLiteral("Unable to delete the waypoint") + QLatin1Char('\n') + error);
}

// ---------------------------------------------------------------- instruments

void ProgramInstruments::SetCommsTimerEnabled(bool on)
{
    // The timer runs only while a link is open; the chart's "on again" starts nothing else.
    if (!on)
        m_service.CommsTimer.stop();
    else if (m_service.GpsLinkOpen == -1 || m_service.AisLinkOpen == -1 || m_service.GpsOn == -1 ||
             m_service.AisOn == -1)
        m_service.CommsTimer.start();
}

bool ProgramInstruments::OwnBoatFix(float& lat, float& lon) const
{
    // Where the boat is now: a fix that has aged is not, even in the moment before the ageing
    // timer marks it gone.
    if (!m_service.ownFixCurrent() || (m_service.OwnBoatLatitude == 0 && m_service.OwnBoatLongitude == 0))
        return false;
    lat = m_service.OwnBoatLatitude;
    lon = m_service.OwnBoatLongitude;
    return true;
}

bool ProgramInstruments::LastLinkFix(float& lat, float& lon, qint64& ageMs) const
{
    const std::optional<instruments::InstrumentService::LinkFix> fix = m_service.lastLinkFix();
    if (!fix)
        return false;
    lat = fix->lat;
    lon = fix->lon;
    ageMs = fix->ageMs;
    return true;
}

bool ProgramInstruments::InstallSampleLogs()
{
    if (m_service.InstallSampleLogs(appFolder()))
        return true;
    ShowMessage(QStringLiteral("The sample NMEA logs could not be copied into ") + m_service.tracksFolder(),
                QStringLiteral("Corvane"));
    return false;
}

// ---------------------------------------------------------------- cursor readout

CursorReadoutInputs cursorReadoutInputs(const ChartViewState& view, const QDateTime& pcNow)
{
    CursorReadoutInputs in;
    in.DividersOn = view.DividersOn;
    in.DividersRefLat = view.DividersRefLat;
    in.DividersRefLon = view.DividersRefLon;
    in.CursorLat = view.CursorLat;
    in.CursorLon = view.CursorLon;
    in.MoveCursorLat = view.CursorReadoutLat;
    in.MoveCursorLon = view.CursorReadoutLon;
    in.RouteDragMode = view.RouteDragMode;
    in.MarkedPointState = view.MarkedPointState;
    in.MarkedPointLat = view.MarkedPointLat;
    in.MarkedPointLon = view.MarkedPointLon;
    in.CombinedGPSAISPort = Config.CombinedGPSAISPort;
    in.CentreOnBoat = Config.CentreOnBoat;
    // One reading of the computer clock gives the day and the time of day together, so the
    // arrival time never mixes the computer's day with the working time.
    const ClockReading pc = clockReadingOf(pcNow);
    in.ClockDayOfYear = pc.dayOfYear;
    in.ClockYear = pc.year;
    in.ClockHours = pc.hours;
    return in;
}

void FillRouteReadout(CursorReadoutInputs& in, const RouteService& route)
{
    in.CurrentLegStartSet = route.CurrentLeg.StartSet;
    in.LastPointLat = route.LastPointLat;
    in.LastPointLon = route.LastPointLon;
}

} // namespace corvane
