/*
 * Links the passage calculation with the main window in both directions. The windows opened here
 * work on the shared passage and route services, and their requests for a redraw, a caption or a
 * route list line are passed on to the main window. Dropping results goes through
 * ClearComputedResults, which hands the work to the window while one is attached and otherwise
 * clears the services directly. Until attach has supplied a window, the forwarding calls do
 * nothing. ProgramPassageGps does the same job for the instruments: it turns their flag, fix and
 * texts into the form the passage windows ask for.
 */
#include "app/windows/program_passage.h"

#include "app/shell_text.h"
#include "app/windows/frm_chart.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "instruments/instrument_service.h"
#include "instruments/windows/frm_gps_upload.h"
#include "passage/passage_service.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_route_history.h"
#include "platform/gui/window_keys.h"
#include "routes/route_service.h"
#include "tides/reference_ports.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace corvane {

// The callback stored in the passage service refers to the route service itself and not to this
// object, so the route service must live as long as that callback can be called.
ProgramPassage::ProgramPassage(PassageService& passage, RouteService& route, PassageStreams& streams)
    : m_passage(passage), m_route(route), m_streams(streams)
{
    // A result worked out over the route is stamped with the route as it stood.
    m_passage.RouteInForce = [&route] { return route.pointsGeneration(); };
}

// The window is held in a QPointer, which turns null when the window is destroyed. The null checks
// below therefore cover the time after the window is gone as well as the time before this call.
void ProgramPassage::attach(FrmChart* window) { m_window = window; }

void ProgramPassage::showCalcRoute()
{
    FrmCalcRoute dialog(CalcRouteContext{m_route, m_passage, m_streams, *this, m_gps, m_wind}, m_window);
    // Read once, before exec blocks; it is 0 while no source has been set.
    dialog.setTrueWindDirection(trueWindDirection());
    dialog.exec();
}

// The outdated check must come first, so that the test after it sees the store as the drop has
// left it. A current result with 6 lines brings the message; with 7 the window opens.
void ProgramPassage::showLastResults()
{
    // A result made from inputs no longer in force is no result: it goes everywhere it shows.
    if (m_passage.ResultsOutdated())
        ClearComputedResults();
    // A calculation leaves seven head lines at least; fewer means there is none to show.
    if (!m_passage.HoldsCurrentResult() || m_passage.ResultLines.size() < 7) {
        ShowMessage(QStringLiteral("No Results to display"), QStringLiteral("Corvane"), MessageIcon::None, m_window);
        return;
    }
    FrmResults dialog(m_passage, m_route, *this, m_window);
    dialog.exec();
}

void ProgramPassage::showHistory()
{
    FrmRouteHistory dialog(m_passage.CalculationHistory, m_window);
    dialog.exec();
}

// ---- ShellPassage

void ProgramPassage::SetUseLeewayInCalc(int16_t useLeeway) { m_passage.CalcUseLeeway = useLeeway; }

void ProgramPassage::ClearComputedTrack() { m_passage.ClearComputedTrack(); }

// Clears both places that hold a calculation, the passage store and the route legs, without using
// m_window. That is why ClearComputedResults can fall back on it when no window is attached.
void ProgramPassage::DropRouteResults()
{
    m_passage.DropRouteResults();
    // No course-to-steer construction of the dropped results is drawn on the legs.
    m_route.DropRouteComputedData();
}

void ProgramPassage::SetResultsKind(int16_t kind) { m_passage.ResultsKind = kind; }

// ---- ChartPassage

bool ProgramPassage::RouteCalcRunning() const { return m_passage.RouteCalcRunning == 1; }

// DropCalculationResults of this class ends here too, so a passage window and the chart drop
// results by the same path.
void ProgramPassage::ClearComputedResults()
{
    if (m_window)
        m_window->DropCalculationResults();
    else
        DropRouteResults();
}

void ProgramPassage::ResetPassageState()
{
    ClearComputedResults();
    // Set after the clearing, so the kind ends as ResultsNone whatever the clearing did to it.
    m_passage.ResultsKind = ResultsNone;
}

// The order matters: ProgramHours is read for the port summaries only after the clock has been
// reset and the tides initialised.
void ProgramPassage::ResetWorkingTime()
{
    ResetAllProgramClock(ComputerClockNow(), true);
    InitialiseTides(0, 0);
    FillPortTideSummaries(UserTimeSet, ProgramHours);
}

// This flag counts as set at -1, while RouteCalcRunning is tested against 1; the two must not be
// compared alike.
bool ProgramPassage::ComputedTrackShown() const { return m_passage.ShowComputedTrack == -1; }

// ---- PassageMainWindow

void ProgramPassage::UpdateStatusBar()
{
    if (m_window)
        m_window->UpdateStatusBar();
}

void ProgramPassage::UpdateCaption()
{
    if (m_window)
        m_window->UpdateCaption();
}

void ProgramPassage::SetCaptionStatusText(const QString& text)
{
    if (m_window)
        m_window->SetCaptionStatusText(text);
}

void ProgramPassage::UpdateRouteCombo()
{
    if (!m_window)
        return;
    m_window->routeCombo()->show();
    m_window->routeDetailsLabel()->show();
    // Emptied before the window's own update, so that no line of the old list stays behind.
    m_window->routeCombo()->clear();
    m_window->UpdateRouteCombo();
}

void ProgramPassage::ClearRouteList()
{
    if (m_window)
        m_window->routeCombo()->clear();
}

void ProgramPassage::AddRouteListLine(const QString& line)
{
    if (!m_window)
        return;
    // The list's text is its own: a line added to an empty list does not become it.
    QComboBox* list = m_window->routeCombo();
    // Qt makes the first item added to an empty combo box the current one and shows its text, so
    // the text is saved here and put back after the insertion.
    const QString text = list->currentText();
    list->addItem(line);
    list->setEditText(text);
}

void ProgramPassage::InsertRouteListLine(int position, const QString& line)
{
    if (!m_window)
        return;
    QComboBox* list = m_window->routeCombo();
    const QString text = list->currentText();
    // A position out of range is moved to the nearest end and not refused: in a list of 3 lines, 9
    // appends and -1 inserts at the top.
    list->insertItem(std::clamp(position, 0, list->count()), line);
    list->setEditText(text);
}

// Unlike the insertion, a position out of range is ignored here.
void ProgramPassage::RemoveRouteListLine(int position)
{
    if (m_window && position >= 0 && position < m_window->routeCombo()->count())
        m_window->routeCombo()->removeItem(position);
}

// Because -1 is ignored like other positions out of range, this cannot be used to leave the list
// without a current line.
void ProgramPassage::SelectRouteListLine(int position)
{
    if (m_window && position >= 0 && position < m_window->routeCombo()->count())
        m_window->routeCombo()->setCurrentIndex(position);
}

void ProgramPassage::SetRouteListText(const QString& text)
{
    if (m_window)
        m_window->routeCombo()->setEditText(text);
}

// Zero means either an empty list or no window.
int ProgramPassage::RouteListCount() const { return m_window ? m_window->routeCombo()->count() : 0; }

void ProgramPassage::SetResultsMenuEnabled(bool enabled)
{
    if (m_window)
        m_window->setItemEnabled(QStringLiteral("mnuRouteResults"), enabled);
}

void ProgramPassage::SetClockTimerEnabled(bool enabled)
{
    if (m_window)
        m_window->SetClockTimerEnabled(enabled);
}

void ProgramPassage::DividersOff()
{
    if (!m_window)
        return;
    m_window->chartPane()->SetDividersOn(0);
}

void ProgramPassage::AnimateMenusEnable()
{
    if (m_window)
        m_window->AnimateMenusEnable();
}

void ProgramPassage::RedrawChart()
{
    if (m_window)
        m_window->RedrawViewer();
}

void ProgramPassage::RefreshTides()
{
    if (m_window)
        m_window->Timer1Routine();
}

void ProgramPassage::RefreshCursorReadout()
{
    if (m_window)
        m_window->chartPane()->MouseReadout();
}

// ---- ProgramPassageGps

bool ProgramPassageGps::gpsOn() const { return m_service.GpsOn == -1; }

// When this returns false, none of the four references has been written, so the caller must test
// the return value before using them.
bool ProgramPassageGps::ownBoatFix(float& lat, float& lon, std::optional<float>& speed,
                                   std::optional<float>& course) const
{
    // Only the boat's position now: a valid fix, not aged, from the GPS or a replay that runs.
    if (!m_service.ownFixCurrent())
        return false;
    lat = m_service.OwnBoatLatitude;
    lon = m_service.OwnBoatLongitude;
    speed = m_service.OwnBoatSpeed;
    course = m_service.OwnBoatCourse;
    return true;
}

// The window is the connection's context object: Qt ends the connection when it is destroyed, so
// the callback may refer to it. Each call adds a connection, so calling twice for one window runs
// the callbacks twice per change.
void ProgramPassageGps::watchFix(QObject* window, std::function<void()> changed)
{
    QObject::connect(&m_service, &instruments::InstrumentService::fixChanged, window, std::move(changed));
}

QString ProgramPassageGps::gpsPositionText() const { return m_service.gpsTexts().position; }

QString ProgramPassageGps::gpsHeadingText() const { return m_service.gpsTexts().heading; }

void ProgramPassageGps::showSingleWaypointUpload(QWidget* parent, std::function<UploadDestination()> destination)
{
    // The lambda holds its own copy of the callback and asks it for the destination each time it
    // is run, so a destination that changes later is still picked up.
    auto* upload = new instruments::FrmSingwayup(m_serial, Config.GPSPortIndex, Config.ReceiverType,
                                                 [destination] {
                                                     const UploadDestination d = destination();
                                                     return instruments::FrmSingwayup::Destination{d.lat, d.lon, d.storedLat,
                                                                                                   d.storedLon};
                                                 },
                                                 parent);
    // The form deletes itself on closing, so its pointer must not be kept beyond this method.
    upload->setAttribute(Qt::WA_DeleteOnClose);
    showWithKeyboard(upload);
}

} // namespace corvane
