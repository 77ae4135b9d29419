// The chart's key table and the commands of its keys.
#include "chart/windows/chart_pane.h"
#include "foundation/windows/clipboard_copy.h"
#include "chart/windows/chart_pane_helpers.h"

#include "chart/chart_state.h"
#include "chart/dialogs/chart_lists.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/route_length_text.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "platform/folders.h"
#include "platform/gui/viewer/chart_imaging.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "platform/number_text.h"
#include "tides/reference_ports.h"

#include <QDateTime>
#include <QLabel>

namespace corvane {

using namespace pane_detail;

namespace {

// The zoom keys keep the zoom as a 32-bit value and round it to a tenth in that precision.
float roundToTenth(float zoom)
{
    const float tenths = zoom * 10.0f;
    return float(numtext::roundHalfEven(tenths)) / 10.0f;
}
} // namespace

// ------------------------------------------------------------------ dispatch

void ChartPane::oGdViewer_KeyDown(int& keyCode, int& shift)
{
    ChartMouseDown = 0;
    if (keyCode == vk::Equals && shift == kShiftMask)
        keyCode = 'I';

    switch (keyCode) {
    case vk::Back:
        UndoLastRoutePoint();
        break;
    case vk::Return:
        RedrawViewer();
        break;
    case vk::Escape:
        if (m_passage && m_passage->RouteCalcRunning())
            ClearComputedResults();
        else
            FullReset();
        break;
    case vk::Prior:
    case vk::Up:
    case 'U':
        PanChartUp(shift);
        break;
    case vk::Next:
    case vk::Down:
    case 'D':
        PanChartDown(shift);
        break;
    case vk::Left:
    case 'L':
        PanChartLeft(shift);
        break;
    case vk::Right:
    case 'R':
        PanChartRight(shift);
        break;
    case vk::Home:
        CentrePicture();
        break;
    case vk::Insert:
        InsertRoutePoint();
        if (m_insertRefused)
            return;  // the refusal leaves even the caption alone
        break;
    case vk::Delete:
        DeleteRoutePointOrWaypoint();
        break;
    case '0':
        m_viewer->SetZoomPercent(100);
        state.ZoomFactor = float(m_viewer->Zoom());
        break;
    case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
        m_viewer->SetZoomPercent(float(10 * (keyCode - '0')));
        state.ZoomFactor = float(m_viewer->Zoom());
        break;
    case 'C':
        if (host().ToolsMenuVisible()) {
            host().ShowChartCalibration();
            DrawChart();
        }
        break;
    case 'G':
        host().RunMenuItem(QStringLiteral("mnuGPSCentre"));
        break;
    case 'I':
        ZoomInAtMouse();
        break;
    case 'M':
        PickPoint();
        break;
    case 'N':
        host().RunMenuItem(QStringLiteral("mnuDisplayWindOverRoute"));
        RedrawViewer();
        break;
    case 'O':
        ZoomOutAtMouse();
        break;
    case 'P':
        mnushowTideHeights_Click();
        RedrawViewer();
        break;
    case 'S':
        if (Config.StreamDataAvailable == -1)
            mnuShowTidalStreams_Click();
        break;
    case 'T':
        if (m_passage && m_passage->ComputedTrackShown())
            TrackPointTime();
        break;
    case 'W':
        mnuShowWaypoints_Click();
        break;
    case vk::F1 + 1:  // F2
        if (host().AisOn() || host().LogReplayRunning())
            TargetDetails();
        break;
    case vk::F1 + 2:  // F3 .. F6
    case vk::F1 + 3:
    case vk::F1 + 4:
    case vk::F1 + 5:
        if (host().AisOn() || host().LogReplayRunning())
            FlipTargetFlag(keyCode - (vk::F1 + 2));
        break;
    case vk::F1 + 7:  // F8
        if (host().ToolsMenuVisible())
            LoadSecondDiamondFile();
        break;
    case vk::F1 + 8:  // F9
        Darker();
        break;
    case vk::F1 + 9:  // F10
        Brighter();
        break;
    case vk::F1 + 10:  // F11
        if (host().ToolsMenuVisible() && !state.SecondDiamondFileName.isEmpty())
            NextSecondDiamond();
        break;
    case vk::F1 + 11:  // F12
        if (host().ToolsMenuVisible())
            CopySecondDiamond();
        break;
    case vk::Equals:
        LargerScaleChart();
        break;
    case vk::Minus:
        PreviousChart();
        break;
    case vk::Hash:
        mnuWindDisplay_Click();
        RedrawViewer();
        break;
    default:
        break;  // E and every key outside the table
    }
    host().UpdateCaption();
}

// ------------------------------------------------------------------ zoom keys

// The zoom keys at the mouse centre the view on the mouse's position at the new zoom, so the
// view it lands on is the one the centring rule gives for that zoom.
void ChartPane::ZoomInAtMouse()
{
    float zoom = float(m_viewer->Zoom());
    zoom = zoom <= 1.0f ? zoom + 0.25f : zoom + 0.5f;
    if (zoom > 2.5f)
        zoom = 2.5f;
    m_viewer->SetZoomPercent(roundToTenth(zoom) * 100.0f);
    LocatePoint(state.CursorLat, state.CursorLon);
    state.ZoomFactor = roundToTenth(zoom);
}

void ChartPane::ZoomOutAtMouse()
{
    float zoom = float(m_viewer->Zoom()) - 0.5f;
    if (zoom < 0.2f)
        zoom = 0.2f;
    m_viewer->SetZoomPercent(roundToTenth(zoom) * 100.0f);
    LocatePoint(state.CursorLat, state.CursorLon);
    state.ZoomFactor = roundToTenth(zoom);
}

// ------------------------------------------------------------------ chart stepping

namespace {
// Makes `chartPath` the current chart: its calibration read and the settings record rewritten
// so the record names the chart shown. False (and nothing changed) when its picture or its
// calibration cannot be read: checked first, as the chart choice window checks a chosen chart.
bool switchChart(const QString& chartPath)
{
    if (const QString fault = chartChoiceFault(chartPath); !fault.isEmpty()) {
        ShowMessage(chartChoiceRefusal(chartPath, fault), ApplicationTitle(), MessageIcon::Exclamation);
        return false;
    }
    const QString previous = Config.ChartPath;
    Config.ChartPath = chartPath;
    if (!ReadChartSettings()) {
        Config.ChartPath = previous;
        return false;
    }
    ChangeConfig([chartPath](ConfigRecord& c) { c.ChartPath = chartPath; });
    return true;
}
} // namespace

void ChartPane::LargerScaleChart()
{
    CoveringCharts.assign(1, PortfolioChart());
    if (ChartPortfolio.size() > 1) {
        for (const PortfolioChart& chart : ChartPortfolio)
            AddChartIfCovers(state.CursorLat, state.CursorLon, chart);
    }
    SortCoveringCharts();

    if (host().ToolsMenuVisible() && setClipboardText) {
        QString text;
        for (int i = int(CoveringCharts.size()) - 1; i >= 1; --i) {
            const PortfolioChart& c = CoveringCharts[i];
            text += c.number().leftJustified(16, QLatin1Char(' '), true) + QLatin1Char('\t')
                    + c.displayedName() + QLatin1Char('\t') + numtext::singleFileText(c.chartScale)
                    + QStringLiteral("\r\n");
        }
        // No larger chart covers the mouse: the person's clipboard is left alone, unremarked, as
        // this list only rides along with the key's own work.
        copyToClipboard(this, text, setClipboardText, WhenNothing::Quiet);
    }

    if (CoveringCharts.size() > 1 && CoveringCharts[1].chartScale <= ChartScale) {
        const QString path = chartPathFor(programFolder(), CoveringCharts[1].number());
        if (path.isEmpty()) {
            showMessage(QStringLiteral("The chart number \"%1\" is not a file name.").arg(CoveringCharts[1].number()),
                        QStringLiteral("Corvane"));
            return;
        }
        if (!switchChart(path))
            return;
        state.OverlayPaintEnabled = 0;
        DrawChart();
        state.OverlayPaintEnabled = -1;
        LocatePoint(state.CursorLat, state.CursorLon);
        host().UpdateStatusBar();
    }
}

void ChartPane::PreviousChart()
{
    m_chartStepRefused = false;
    if (ChartHistory.size() > 1) {
        const std::vector<QString> history = ChartHistory;
        if (ChartHistory.size() > 2)
            ChartHistory.pop_back();
        const QString path = ChartHistory.back().trimmed();
        if (!switchChart(path)) {
            ChartHistory = history; // the chart shown stays the last one gone to
            m_chartStepRefused = true;
            return;
        }
        if (ChartHistory.size() > 1)
            ChartHistory.pop_back();
        showAndCentre();
        return;
    }
    CoveringCharts.assign(1, PortfolioChart());
    if (ChartPortfolio.size() > 1) {
        for (const PortfolioChart& chart : ChartPortfolio)
            AddChartIfCovers(state.CursorLat, state.CursorLon, chart);
    }
    SortCoveringCharts();
    for (size_t i = 1; i < CoveringCharts.size(); ++i) {
        if (CoveringCharts[i].chartScale > ChartScale) {
            const QString path = chartPathFor(programFolder(), CoveringCharts[i].number());
            if (path.isEmpty() || !switchChart(path)) {
                m_chartStepRefused = true;
                return;
            }
            showAndCentre();
            return;
        }
    }
}

void ChartPane::showAndCentre()
{
    state.OverlayPaintEnabled = 0;
    DrawChart();
    // Shown at 100 %, centred there on the route's last point or the mouse's position.
    m_viewer->SetZoomPercent(100);
    const ChartPoint last = m_routes ? m_routes->lastPoint() : ChartPoint{};
    if (ChartLowerLat < last.lat && last.lat < ChartUpperLat && ChartLeftLon < last.lon && last.lon < ChartRightLon)
        LocatePoint(last.lat, last.lon);
    else
        LocatePoint(state.CursorLat, state.CursorLon);
    ChartMouseDown = 0;
    state.OverlayPaintEnabled = -1;
    state.ZoomFactor = float(m_viewer->Zoom());
    host().UpdateStatusBar();
}

// ------------------------------------------------------------------ editing keys

void ChartPane::UndoLastRoutePoint()
{
    if (m_routes)
        m_routes->UndoLastRoutePoint();
    host().AnimateMenusDisable();
    host().UpdateRouteCombo();
    RedrawViewer();
}

void ChartPane::ClearComputedResults()
{
    SetDividersOn(0);
    if (m_passage)
        m_passage->ClearComputedResults();
    RedrawViewer();
}

void ChartPane::FullReset()
{
    SetDividersOn(0);
    host().HideRouteList();
    if (m_passage)
        m_passage->ResetPassageState();
    if (m_routes)
        m_routes->ResetRouteAndPassageState();
    host().SetCaptionStatusText(QString());
    host().DisableRouteMenus();
    host().SetMenuEnabled(QStringLiteral("mnuCalcCOG"), true);

    SetDividersOn(0);
    state.DividersRefLat = state.DividersRefLon = 0;
    SetRouteDragMode(false);
    SetClickMode(ClickModeRoute);

    if (m_passage) {
        m_passage->ResetWorkingTime();
    } else {
        // The working time back to the computer's clock (its Julian dates too), the saved copy
        // refreshed and its UserTimeSet taken back; then the reference ports' tides and their
        // summaries at that working time.
        ResetAllProgramClock(ComputerClockNow(), true);
        InitialiseTides(0, 0);
        FillPortTideSummaries(UserTimeSet, ProgramHours);
    }

    state.MarkedPointState = 0;
    // The last good wind and the coverage warning are the routes' own: their reset above took
    // them back to the typed-in wind and let the warning show again.
    host().UpdateCaption();

    host().SetStatusPanelText(3, QString());
    host().SetStatusPanelText(4, QString());
    host().AnimateMenusDisable();
    host().UpdateStatusBar();
    RedrawViewer();
}

void ChartPane::InsertRoutePoint()
{
    m_insertRefused = false;
    if (askYesNo(QStringLiteral("Insert a route point?"), QStringLiteral("Insert Point"))) {
        if (currentRoutePoints().size() < 2) {
            showMessage(QStringLiteral("You need to have entered at least 2 points - nothing done"),
                        QStringLiteral("Corvane"));
            m_insertRefused = true;
            return;
        }
        if (m_routes)
            m_routes->InsertMarkInRoute(state.CursorLat, state.CursorLon);
        if (GribWindInUse(Config) && m_routes)
            m_routes->RefreshRouteWinds();
        host().UpdateRouteCombo();
    }
    state.MarkedPointKind = 0;
    const float distance = m_routes ? m_routes->RouteTotalDistance() : 0.0f;
    host().UpdateStatusBar();
    SetClickMode(ClickModeRoute);
    host().SetCaptionStatusText(RouteLengthCaptionText(distance));
    host().UpdateCaption();
    state.MarkedPointState = 0;
    state.MarkedPointLat = state.MarkedPointLon = 0;
    host().UpdateRouteCombo();
    RedrawViewer();
}

void ChartPane::DeleteRoutePointOrWaypoint()
{
    if (askYesNo(QStringLiteral("Delete a route point?"), QStringLiteral("Delete Route Point"), DefaultButton::No)) {
        if (m_routes)
            m_routes->DeleteNearestRoutePoint(state.CursorLat, state.CursorLon);
        host().UpdateRouteCombo();
        const float distance = m_routes ? m_routes->RouteTotalDistance() : 0.0f;
        host().UpdateStatusBar();
        host().SetCaptionStatusText(RouteLengthCaptionText(distance));
        host().UpdateCaption();
        SetClickMode(ClickModeRoute);
        state.MarkedPointState = 0;
        state.MarkedPointKind = 0;
    }
    if (GribWindInUse(Config) && m_routes)
        m_routes->RefreshRouteWinds();
    if (state.MarkedPointKind == 1) {
        // The waypoint deleted is the one M marked: the list stands as it was while the questions
        // are open, and the write finds that point in the file as it stands (gone, it is refused
        // and said), never the one that happens to lie nearest now.
        const float lat = state.MarkedPointState == -1 ? state.MarkedPointLat : state.CursorLat;
        const float lon = state.MarkedPointState == -1 ? state.MarkedPointLon : state.CursorLon;
        if (askYesNo(QStringLiteral("Delete the waypoint?"), QStringLiteral("Delete Waypoint"), DefaultButton::No)) {
            if (m_waypoints)
                m_waypoints->DeleteNearestWaypoint(lat, lon);
            SetClickMode(ClickModeRoute);
            state.MarkedPointState = 0;
            state.MarkedPointKind = 0;
            if (m_waypoints)
                m_waypoints->LoadCurrentWaypoints();
        }
    }
    RedrawViewer();
}

void ChartPane::PickPoint()
{
    const float radius = Config.SearchRadius;
    const std::vector<ChartPoint> wps = currentWaypoints();
    for (int i = 0; i < int(wps.size()); ++i) {
        if (distanceNm(state.CursorLat, state.CursorLon, wps[i].lat, wps[i].lon) < radius) {
            state.MarkedPointLat = wps[i].lat;
            state.MarkedPointLon = wps[i].lon;
            state.MarkedPointState = -1;
            state.MarkedPointKind = 1;
            state.MarkedWaypointIndex = int16_t(i);
        }
    }
    const std::vector<ChartPoint> pts = currentRoutePoints();
    if (!pts.empty()) {
        state.MarkedPointState = 0;
        SetClickMode(ClickModeRoute);
        for (int i = 0; i < int(pts.size()); ++i) {
            if (distanceNm(state.CursorLat, state.CursorLon, pts[i].lat, pts[i].lon) < radius) {
                state.MarkedPointLat = pts[i].lat;
                state.MarkedPointLon = pts[i].lon;
                state.MarkedPointState = -1;
                state.MarkedPointKind = 2;
                state.DragPointIndex = int16_t(i + 1);
                SetClickMode(ClickModeRoutePointMarked);
            }
        }
    }
    RedrawViewer();
}

std::optional<ChartPoint> ChartPane::MarkedWaypoint() const
{
    if (state.MarkedPointState != -1 || state.MarkedPointKind != 1)
        return std::nullopt;
    const std::vector<ChartPoint> wps = currentWaypoints();
    const int i = state.MarkedWaypointIndex;
    if (i >= 0 && i < int(wps.size()) && wps[size_t(i)].lat == state.MarkedPointLat && wps[size_t(i)].lon == state.MarkedPointLon)
        return wps[size_t(i)];
    return ChartPoint{state.MarkedPointLat, state.MarkedPointLon, {}};
}

void ChartPane::FollowMarkedWaypoint(const std::optional<ChartPoint>& marked, const QString& goneText)
{
    if (!marked || state.MarkedPointState != -1 || state.MarkedPointKind != 1)
        return;
    const std::vector<ChartPoint> wps = currentWaypoints();
    for (size_t i = 0; i < wps.size(); ++i)
        if (wps[i].lat == marked->lat && wps[i].lon == marked->lon && wps[i].name == marked->name) {
            state.MarkedWaypointIndex = int16_t(i);
            return;
        }
    state.MarkedPointState = 0;
    state.MarkedPointKind = 0;
    state.MarkedPointLat = state.MarkedPointLon = 0;
    host().SetStatusPanelText(1, goneText);
    RedrawViewer();
}

void ChartPane::TrackPointTime()
{
    if (m_animation)
        m_animation->MarkNearestTrackPoint(state.CursorLat, state.CursorLon);
    RedrawViewer();
}

void ChartPane::TargetDetails()
{
    const int index = nearestAisTarget();
    if (index < 1)
        return;  // an empty target table has nothing to show
    if (m_ais)
        m_ais->showAisDetails(index);
}

void ChartPane::FlipTargetFlag(int flag)
{
    const int index = nearestAisTarget();
    if (index < 1)
        return;
    if (m_ais)
        m_ais->flipAisFlag(index, flag);
    RedrawViewer();
}

void ChartPane::LoadSecondDiamondFile()
{
    // The streams restart the walk (SecondDiamondIndex 0) only when a file was actually loaded:
    // a cancelled choice keeps the file and the diamond F11 reached. The main window stops its
    // clock timer before the choice opens, so the working time does not move while the user
    // picks; the clock stays off until another command starts it again.
    if (m_streams)
        m_streams->chooseSecondDiamondFile();
}

void ChartPane::NextSecondDiamond()
{
    const std::vector<SecondDiamondPoint> ds = m_streams ? m_streams->secondDiamonds() : std::vector<SecondDiamondPoint>{};
    if (state.SecondDiamondIndex < 0)
        state.SecondDiamondIndex = 0;
    if (state.SecondDiamondIndex < int(ds.size())) {
        ++state.SecondDiamondIndex;
        // The panel names the record's own number in the file: the records its reader refused
        // (said when the file was loaded) are not stepped onto.
        const SecondDiamondPoint& d = ds[state.SecondDiamondIndex - 1];
        if (d.lat == 0 && d.lon == 0) {
            // An empty record (the all-zero first record a diamond save writes, say) has no
            // position: the chart stays where it is, no mark stands for it, and the panel says so
            // rather than give 0,0 as a diamond's place.
            host().SetStatusPanelText(1, QStringLiteral("No in File %1 : empty record, no position").arg(d.recordNo));
            state.MarkedPointState = 0;
            RedrawViewer();
            return;
        }
        LocatePoint(d.lat, d.lon);
        state.MarkedPointLat = d.lat;
        state.MarkedPointLon = d.lon;
        host().SetStatusPanelText(1, QStringLiteral("No in File %1 : %2, %3")
                                         .arg(d.recordNo)
                                         .arg(FormatLatitudePrecise(state.MarkedPointLat),
                                              FormatLongitudePrecise(state.MarkedPointLon)));
        state.MarkedPointState = -1;
        RedrawViewer();
    } else {
        showMessage(QStringLiteral("End of File"), QStringLiteral("Corvane"));
    }
}

void ChartPane::CopySecondDiamond()
{
    // Only a diamond that F11 has shown of the file now loaded can be copied; with a file loaded
    // and none shown yet, the key says so rather than do nothing.
    if (!m_streams)
        return;
    const int count = int(m_streams->secondDiamonds().size());
    if (state.SecondDiamondIndex < 1 || state.SecondDiamondIndex > count) {
        if (!state.SecondDiamondFileName.isEmpty())
            showMessage(QStringLiteral("There is no record to add: F11 shows the next diamond of %1, then F12 adds it.")
                            .arg(state.SecondDiamondFileName),
                        QStringLiteral("Corvane"));
        return;
    }
    m_streams->appendSecondDiamond(state.SecondDiamondIndex);
}

} // namespace corvane
