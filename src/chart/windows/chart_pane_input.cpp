// The chart's mouse handlers, the double-click and the pop-up menu's items.
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_pane_helpers.h"

#include "chart/chart_state.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "foundation/route_length_text.h"
#include "platform/folders.h"
#include "platform/gui/viewer/chart_imaging.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "platform/record_file.h"
#include "platform/number_text.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>

namespace corvane {

using namespace pane_detail;

void ChartPane::writeReadout(float lat, float lon)
{
    host().CursorReadout(lat, lon);
}

void ChartPane::Picture1_MouseMove() { MouseReadout(); }

void ChartPane::MouseReadout()
{
    if (!CurrentChartTransform.calibrated)
        host().CursorReadoutUncalibrated();
    else if (!state.CursorKnown)
        host().CursorReadoutNoPosition();
    else
        writeReadout(state.CursorLat, state.CursorLon);
}

namespace {
// A Shift+click, a dividers' click or the pop-up's "Add Route Point" on a chart whose calibration
// could not be read: the picture gives no position, so nothing is laid.
const QString kNoCalibrationMessage = QStringLiteral(
    "This chart has no usable calibration, so no position can be taken from it: nothing was laid.\n"
    "Choose another chart with Change Chart, or calibrate this one.");
} // namespace

// ------------------------------------------------------------------ mouse move

void ChartPane::oGdViewer_MouseMove(int button, int shift, int x, int y)
{
    state.CursorPixelX = float(x);
    state.CursorPixelY = float(y);
    // Without a picture there is nothing under the mouse; the failed load has said so already.
    if (m_viewer->PictureHeight() < 1)
        return;
    // A picture whose calibration could not be read has no positions: the readout says so and
    // nothing is snapped or dragged by a position worked out from it.
    if (!CurrentChartTransform.calibrated) {
        if (button == 0)
            host().CursorReadoutUncalibrated();
        return;
    }

    const int col = m_viewer->MouseImageX();
    const int row = m_viewer->MouseImageY();
    const float lat = PixelYToLat(row);
    const float lon = PixelXToLon(col);
    state.CursorReadoutLat = state.CursorLat = lat;
    state.CursorReadoutLon = state.CursorLon = lon;
    state.CursorKnown = true;

    if (button == 0 && shift != kCtrlMask && state.DividersOn == 0)
        writeReadout(lat, lon);

    if (state.SnapToWaypointOn == -1) {
        const std::vector<ChartPoint> wps = currentWaypoints();
        float best = 25000;
        int bestIndex = -1;
        for (int i = 0; i < int(wps.size()); ++i) {
            const float d = distanceNm(wps[i].lat, wps[i].lon, lat, lon);
            if (d < best) {
                best = d;
                bestIndex = i;
            }
        }
        if (bestIndex >= 0 && best < Config.SearchRadius) {
            state.SnappedWaypointLat = wps[bestIndex].lat;
            state.SnappedWaypointLon = wps[bestIndex].lon;
            state.SnappedWaypointName = wps[bestIndex].name.left(20);
            state.SnappedWaypointFound = -1;
            m_viewer->SetMousePointer(ChartViewer::PointerSizeAll);
        } else {
            m_viewer->SetMousePointer(ChartViewer::PointerCross);
            state.SnappedWaypointFound = 0;
        }
    }

    if (state.RouteDragMode == -1) {
        if (DraggingRoutePoint == 0) {
            const std::vector<ChartPoint> pts = currentRoutePoints();
            float best = 25000;
            int bestIndex = 0;
            for (int i = 0; i < int(pts.size()); ++i) {
                const float d = distanceNm(pts[i].lat, pts[i].lon, lat, lon);
                if (d < best) {
                    best = d;
                    bestIndex = i + 1;
                }
            }
            if (bestIndex > 0 && best < 1.0f) {
                m_viewer->SetMousePointer(ChartViewer::PointerSizeAll);
                state.DragPointIndex = int16_t(bestIndex);
                state.DragPointInReach = -1;
            } else {
                m_viewer->SetMousePointer(ChartViewer::PointerCross);
                state.DragPointInReach = 0;
            }
        }
        if (button == kRightButton && state.DragPointInReach == -1) {
            DraggingRoutePoint = -1;
            // The route's one change notification redraws the chart with the point moved: a
            // second redraw here would double the cost of every step of a long route's drag.
            if (m_routes)
                m_routes->DragRoutePoint(state.DragPointIndex, lat, lon);
            writeReadout(lat, lon);
            host().AnimateMenusDisable();
            const float distance = m_routes ? m_routes->RouteTotalDistance() : 0.0f;
            host().UpdateStatusBar();
            host().SetCaptionStatusText(RouteLengthCaptionText(distance));
            host().UpdateCaption();
        }
    }

    if (button == kRightButton && state.RouteDragMode == 0 && state.MarkedPointState == -1 && state.MarkedPointKind == 1
        && state.DividersOn == 0) {
        if (m_waypoints)
            m_waypoints->MoveWaypoint(state.MarkedWaypointIndex, lat, lon);
        writeReadout(lat, lon);
        state.MarkedPointLat = lat;
        state.MarkedPointLon = lon;
        RedrawViewer();
        host().UpdateStatusBar();
        const float distance = m_routes ? m_routes->RouteTotalDistance() : 0.0f;
        host().SetCaptionStatusText(RouteLengthCaptionText(distance));
    }

    if (state.DividersOn == -1 && state.RouteDragMode == 0) {
        float range = 0, bearing = 0;
        DistanceAndBearing(state.DividersRefLat, state.DividersRefLon, lat, lon, range, bearing);
        state.DividersRange = range;
        state.DividersBearing = bearing;
        writeReadout(lat, lon);
        int vx = 0, vy = 0;
        m_viewer->ImageToViewerPoint(LonToPixelX(lon), LatToPixelY(lat), vx, vy);
        const QPoint at = m_viewer->viewport()->mapTo(this, QPoint(vx + 20, vy + 20));
        if (state.DividersRefLat != 0)
            m_lblDividers->setText(QStringLiteral("Range ") + numtext::formatLocale(range, QStringLiteral("0.0"))
                                   + QStringLiteral("nm @") + numtext::formatLocale(bearing, QStringLiteral("000"))
                                   + QStringLiteral("°T"));
        else
            m_lblDividers->setText(QStringLiteral("Shift + Click - Ref. point"));
        m_lblDividers->adjustSize();
        m_lblDividers->move(at);
        m_lblDividers->show();
        m_lblDividers->raise();
    }

    if (button == kLeftButton)
        m_viewer->SetMousePointer(ChartViewer::PointerSizeAll);
}

// ------------------------------------------------------------------ mouse press

void ChartPane::oGdViewer_MouseDown(int button, int shift, int x, int y)
{
    if (button == kRightButton && (state.RouteDragMode == 0 || state.DividersOn == -1)) {
        ChartMouseDown = 0;
        showPopup(x, y);
        return;
    }

    ChartMouseDown = -1;

    if (state.ZoomRectangleMode == -1) {
        host().SetInstrumentTimerEnabled(false);
        if (host().LogReplayRunning())
            host().SetAnimationTimerEnabled(false);
        return;
    }

    // From here on the button does not matter: Shift+click and the dividers' clicks take any.
    if (m_viewer->PictureHeight() < 1)
        return;
    if (!CurrentChartTransform.calibrated) {
        // Without a calibration the picture has no positions: a click that would lay a point
        // says so and lays nothing (a position worked out from it would be nonsense).
        const bool laying = (state.DividersOn == -1 && (shift == 0 || shift == kShiftMask))
                            || (shift == kShiftMask
                                && (state.ClickMode == ClickModeWaypointEntry || state.ClickMode == ClickModeRoute));
        if (laying) {
            // The release goes to the message box, not to the chart: the press ends here.
            ChartMouseDown = 0;
            m_viewer->SetMousePointer(ChartViewer::PointerCross);
            showMessage(kNoCalibrationMessage, QStringLiteral("Corvane"));
        }
        return;
    }

    m_viewer->SetMousePointer(ChartViewer::PointerSizeAll);
    const int column = m_viewer->MouseImageX();
    state.ClickImageRow = numtext::toInt16(LatToPixelY(state.CursorLat));
    state.ClickImageColumn = numtext::toInt16(column);
    const float clickedLon = PixelXToLon(column);

    if (shift == kShiftMask && state.DividersOn == -1) {
        state.DividersRefLat = state.CursorLat;
        state.DividersRefLon = clickedLon;
        state.DividersLat = 0;
        RedrawViewer();
    } else if (shift == 0 && state.DividersOn == -1) {
        state.DividersLat = state.CursorLat;
        state.DividersLon = clickedLon;
        RedrawViewer();
    } else if (shift == kShiftMask) {
        m_viewer->SetMousePointer(ChartViewer::PointerCross);
        if (state.ClickMode == ClickModeWaypointEntry) {
            if (m_waypoints)
                m_waypoints->showMouseInput(state.CursorLat, state.CursorLon);
            RedrawViewer();
        } else if (state.ClickMode == ClickModeRoute) {
            if (m_routes)
                m_routes->AddRoutePoint(state.CursorLat, clickedLon);
        }
    }
}

// ------------------------------------------------------------------ the pop-up menu

void ChartPane::showPopup(int x, int y)
{
    // The menu's items work at the place it was opened for (the last point, the cursor position).
    if (m_routes)
        m_routes->setLastPoint(state.CursorLat, state.CursorLon);
    const int routeUpper = int(currentRoutePoints().size());
    popupItem(QStringLiteral("mnuPUInsert"))->setEnabled(routeUpper > 2);
    popupItem(QStringLiteral("mnuPUDeleteRoutePoint"))->setEnabled(routeUpper > 0);
    popupItem(QStringLiteral("mnuPUTidalStream"))->setEnabled(Config.tidalStreamsShown());
    popupItem(QStringLiteral("mnuPUAISDetails"))->setEnabled(host().AisOn() || host().LogReplayRunning());
    m_popup->popup(m_viewer->viewport()->mapToGlobal(QPoint(x, y)));
}

void ChartPane::oGdViewer_PopupMenuKey(int x, int y)
{
    // The keyboard's way to the menu: the place it opens at is taken as a mouse move there takes
    // it (the cursor position, the snapped waypoint), so its items work there as after a right
    // click.
    ChartMouseDown = 0;
    oGdViewer_MouseMove(0, 0, x, y);
    showPopup(x, y);
}

// ------------------------------------------------------------------ a press a window takes

bool ChartPane::event(QEvent* event)
{
    // Sent to the blocked window and passed down to its children, the pane among them.
    if (event->type() == QEvent::WindowBlocked)
        endPressTakenByWindow();
    return QWidget::event(event);
}

void ChartPane::endPressTakenByWindow()
{
    if (ChartMouseDown == 0)
        return;
    ChartMouseDown = 0;
    m_viewer->CancelMousePress();
    if (state.ZoomRectangleMode == -1) {
        // The rectangle was not drawn; the mode stays for the next press.
        if (host().GpsOn() || host().AisOn())
            host().SetInstrumentTimerEnabled(true);
        if (host().LogReplayRunning())
            host().SetAnimationTimerEnabled(true);
    }
    m_viewer->SetMousePointer(ChartViewer::PointerCross);
    m_viewer->viewport()->update();
}

// ------------------------------------------------------------------ mouse release

void ChartPane::oGdViewer_MouseUp(int button, int shift, int x, int y)
{
    (void)shift;
    (void)x;
    (void)y;
    ChartMouseDown = 0;

    if (state.ZoomRectangleMode == -1) {
        m_viewer->ZoomToAreaRectangle();
        m_viewer->ClearAreaRectangle();
        SetZoomRectangleMode(false);
        m_viewer->SetMousePointer(ChartViewer::PointerCross);
        RedrawViewer();
        if (host().GpsOn() || host().AisOn())
            host().SetInstrumentTimerEnabled(true);
        if (host().LogReplayRunning())
            host().SetAnimationTimerEnabled(true);
        return;
    }

    if (state.DragPointInReach == -1) {
        state.DragPointInReach = 0;
        state.MarkedPointKind = 0;
        if (m_routes)
            m_routes->RefreshRouteWindsAfterDrag();
        host().UpdateRouteCombo();
        DraggingRoutePoint = 0;
    }

    m_viewer->SetMousePointer(ChartViewer::PointerCross);
    if (m_routes)
        m_routes->RelinkRouteLegs();

    if (button == kRightButton && state.RouteDragMode == -1 && state.MarkedPointState == -1 && state.MarkedPointKind == 2
        && state.DividersOn == 0)
        host().UpdateRouteCombo();

    if (!host().ClockTimerEnabled())
        host().SetClockTimerEnabled(true);
    RedrawViewer();
}

// ------------------------------------------------------------------ double-click and picks

void ChartPane::pickTidePort(float radius)
{
    state.PickedPortIndex = -1;
    const QString path = resolveInside(joinPath(programFolder(), QStringLiteral("TS")),
                                       Config.PortsFileName.trimmed());
    if (path.isEmpty())
        return;
    RecordFile file(path, 197);
    if (!file.exists())
        return;  // read only: a missing ports file is not created
    bool ok = false;
    const std::vector<QByteArray> records = file.readAll(&ok);
    for (int i = 0; i < int(records.size()); ++i) {
        RecordReader r(records[i]);
        if (distanceNm(state.CursorLat, state.CursorLon, r.f32(40), r.f32(44)) < radius)
            state.PickedPortIndex = int16_t(i + 1);
    }
    if (state.PickedPortIndex > 0) {
        if (m_tideWindow)
            m_tideWindow->showTideWindow(state.PickedPortIndex);
        state.PickedPortIndex = -1;
    }
}

void ChartPane::pickDiamond()
{
    if (!m_streams)
        return;
    const std::vector<ChartPoint> ds = m_streams->diamonds();
    for (const ChartPoint& d : ds) {
        if (distanceNm(state.CursorLat, state.CursorLon, d.lat, d.lon) < Config.SearchRadius) {
            m_streams->showDiamondInfo();
            return;
        }
    }
}

int ChartPane::nearestAisTarget() const
{
    if (!m_ais)
        return 0;
    const std::vector<ChartPoint> targets = m_ais->aisTargets();
    float best = 10000;
    int bestIndex = 0;
    for (int i = 0; i < int(targets.size()); ++i) {
        const float d = distanceNm(state.CursorLat, state.CursorLon, targets[i].lat, targets[i].lon);
        if (d < best) {
            best = d;
            bestIndex = i + 1;
        }
    }
    return bestIndex;
}

void ChartPane::pickAisTarget()
{
    // With no target in the table there is nothing to show.
    const int index = nearestAisTarget();
    if (index < 1)
        return;
    if (m_ais)
        m_ais->showAisDetails(index);
    RedrawViewer();
}

void ChartPane::oGdViewer_DblClick()
{
    if (Config.ShowTidePorts == -1)
        pickTidePort(Config.SearchRadius);
    if (Config.tidalStreamsShown())
        pickDiamond();
    if (host().AisOn() || host().LogReplayRunning())
        pickAisTarget();
}

// ------------------------------------------------------------------ pop-up items

void ChartPane::mnuPUAISDetails_Click()
{
    if (host().AisOn() || host().LogReplayRunning())
        pickAisTarget();
}

void ChartPane::mnuPUDeleteRoutePoint_Click()
{
    ChartMouseDown = 0;
    int key = vk::Delete, shift = 0;
    oGdViewer_KeyDown(key, shift);
}

void ChartPane::mnuPUInsert_Click()
{
    ChartMouseDown = 0;
    int key = vk::Insert, shift = 0;
    oGdViewer_KeyDown(key, shift);
}

void ChartPane::mnuPUPrevChart_Click()
{
    int key = vk::Minus, shift = 0;
    oGdViewer_KeyDown(key, shift);
    // A refused step leaves the chart as it was, and its view with it.
    if (m_chartStepRefused)
        return;
    m_viewer->SetZoomMode(ChartViewer::ZoomFitWidth);
    state.ZoomFactor = float(m_viewer->Zoom());
}

void ChartPane::mnuPUTidalHeights_Click()
{
    if (Config.ShowTidePorts == -1)
        pickTidePort(2.0f);
}

void ChartPane::mnuPUTidalStream_Click()
{
    if (Config.tidalStreamsShown())
        pickDiamond();
}

void ChartPane::mnuPURouteAdd_Click()
{
    ChartMouseDown = 0;
    if (!CurrentChartTransform.calibrated) {
        showMessage(kNoCalibrationMessage, QStringLiteral("Corvane"));
        return;
    }
    if (m_routes)
        m_routes->AddRoutePoint(state.CursorLat, PixelXToLon(m_viewer->MouseImageX()));
    RedrawViewer();
}

void ChartPane::mnuPUZoomToChart_Click()
{
    int key = vk::Equals, shift = 0;
    oGdViewer_KeyDown(key, shift);
    oGdViewer_MouseUp(0, 0, int(state.CursorPixelX), int(state.CursorPixelY));
    host().UpdateStatusBar();
}

void ChartPane::mnuPUZoomRect_Click()
{
    SetZoomRectangleMode(state.ZoomRectangleMode != -1);
}

void ChartPane::mnuPUZoomtoWidth_Click()
{
    m_viewer->SetZoomMode(ChartViewer::ZoomFitWidth);
    state.ZoomFactor = float(m_viewer->Zoom());
}

void ChartPane::mnuPUZoomToHeight_Click()
{
    m_viewer->SetZoomMode(ChartViewer::ZoomFitHeight);
    state.ZoomFactor = float(m_viewer->Zoom());
}

void ChartPane::mnuZoom_Click(int n)
{
    if (n < 1 || n > 10)
        return;
    m_viewer->SetZoomPercent(float(10 * n));
    state.ZoomFactor = float(m_viewer->Zoom());
}

} // namespace corvane
