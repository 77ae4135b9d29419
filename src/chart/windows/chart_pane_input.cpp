// The chart's mouse handlers, the double-click and the pop-up menu's items.
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_pane_helpers.h"

#include "chart/chart_state.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "platform/folders.h"
#include "platform/gui/viewer/chart_imaging.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "platform/record_file.h"
#include "platform/vbcompat.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace corvane {

using namespace pane_detail;

void ChartPane::writeReadout(float lat, float lon)
{
    host().CursorReadout(lat, lon);
}

void ChartPane::Picture1_MouseMove()
{
    writeReadout(CursorLat, CursorLon);
}

// ------------------------------------------------------------------ mouse move

void ChartPane::oGdViewer_MouseMove(int button, int shift, int x, int y)
{
    CursorPixelX = float(x);
    CursorPixelY = float(y);
    // Without a picture there is nothing under the mouse; the failed load has said so already.
    if (m_viewer->PictureHeight() < 1)
        return;

    const int col = m_viewer->MouseImageX();
    const int row = m_viewer->MouseImageY();
    const float lat = PixelYToLat(row);
    const float lon = PixelXToLon(col);
    CursorReadoutLat = CursorLat = lat;
    CursorReadoutLon = CursorLon = lon;

    if (button == 0 && shift != kCtrlMask && DividersOn == 0)
        writeReadout(lat, lon);

    if (SnapToWaypointOn == -1) {
        const std::vector<ChartPoint> wps = call(hooks.waypoints);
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
            SnappedWaypointLat = wps[bestIndex].lat;
            SnappedWaypointLon = wps[bestIndex].lon;
            SnappedWaypointName = wps[bestIndex].name.left(20);
            SnappedWaypointFound = -1;
            m_viewer->SetMousePointer(ChartViewer::PointerSizeAll);
        } else {
            m_viewer->SetMousePointer(ChartViewer::PointerCross);
            SnappedWaypointFound = 0;
        }
    }

    if (RouteDragMode == -1) {
        if (DraggingRoutePoint == 0) {
            const std::vector<ChartPoint> pts = call(hooks.routePoints);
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
                DragPointIndex = int16_t(bestIndex);
                DragPointInReach = -1;
            } else {
                m_viewer->SetMousePointer(ChartViewer::PointerCross);
                DragPointInReach = 0;
            }
        }
        if (button == kRightButton && DragPointInReach == -1) {
            DraggingRoutePoint = -1;
            if (hooks.dragRoutePoint)
                hooks.dragRoutePoint(DragPointIndex, lat, lon);
            writeReadout(lat, lon);
            host().AnimateMenusDisable();
            RedrawViewer();
            const float distance = hooks.routeTotalDistance ? hooks.routeTotalDistance() : 0.0f;
            host().UpdateStatusBar();
            host().SetCaptionStatusText(routeCaption(distance));
            host().UpdateCaption();
        }
    }

    if (button == kRightButton && RouteDragMode == 0 && MarkedPointState == -1 && MarkedPointKind == 1
        && DividersOn == 0) {
        if (hooks.moveWaypoint)
            hooks.moveWaypoint(MarkedWaypointIndex, lat, lon);
        writeReadout(lat, lon);
        MarkedPointLat = lat;
        MarkedPointLon = lon;
        RedrawViewer();
        host().UpdateStatusBar();
        const float distance = hooks.routeTotalDistance ? hooks.routeTotalDistance() : 0.0f;
        host().SetCaptionStatusText(routeCaption(distance));
    }

    if (DividersOn == -1 && RouteDragMode == 0) {
        float range = 0, bearing = 0;
        DistanceAndBearing(DividersRefLat, DividersRefLon, lat, lon, range, bearing);
        DividersRange = range;
        DividersBearing = bearing;
        writeReadout(lat, lon);
        int vx = 0, vy = 0;
        m_viewer->ImageToViewerPoint(LonToPixelX(lon), LatToPixelY(lat), vx, vy);
        const QPoint at = m_viewer->viewport()->mapTo(this, QPoint(vx + 20, vy + 20));
        if (DividersRefLat != 0)
            m_lblDividers->setText(QStringLiteral("Range ") + vb::format(range, QStringLiteral("0.0"))
                                   + QStringLiteral("nm @") + vb::format(bearing, QStringLiteral("000"))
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
    if (button == kRightButton && (RouteDragMode == 0 || DividersOn == -1)) {
        if (hooks.setLastPoint)
            hooks.setLastPoint(CursorLat, CursorLon);
        const int routeUpper = int(call(hooks.routePoints).size());
        popupItem(QStringLiteral("mnuPUInsert"))->setEnabled(routeUpper > 2);
        popupItem(QStringLiteral("mnuPUDeleteRoutePoint"))->setEnabled(routeUpper > 0);
        popupItem(QStringLiteral("mnuPUTidalStream"))->setEnabled(Config.ShowTidalStreams == 1.0f);
        popupItem(QStringLiteral("mnuPUAISDetails"))->setEnabled(host().AisOn() || host().LogReplayRunning());
        ChartMouseDown = 0;
        m_popup->popup(m_viewer->viewport()->mapToGlobal(QPoint(x, y)));
        return;
    }

    ChartMouseDown = -1;

    if (ZoomRectangleMode == -1) {
        host().SetInstrumentTimerEnabled(false);
        if (host().LogReplayRunning())
            host().SetAnimationTimerEnabled(false);
        return;
    }

    m_viewer->SetMousePointer(ChartViewer::PointerSizeAll);
    const int column = m_viewer->MouseImageX();
    ClickImageRow = vb::toInt16(LatToPixelY(CursorLat));
    ClickImageColumn = vb::toInt16(column);
    const float clickedLon = PixelXToLon(column);
    // Shift+click and the dividers' clicks are the left button's.
    if (button != kLeftButton || m_viewer->PictureHeight() < 1)
        return;

    if (shift == kShiftMask && DividersOn == -1) {
        DividersRefLat = CursorLat;
        DividersRefLon = clickedLon;
        DividersLat = 0;
        RedrawViewer();
    } else if (shift == 0 && DividersOn == -1) {
        DividersLat = CursorLat;
        DividersLon = clickedLon;
        RedrawViewer();
    } else if (shift == kShiftMask) {
        m_viewer->SetMousePointer(ChartViewer::PointerCross);
        if (ClickMode == ClickModeWaypointEntry) {
            if (hooks.showMouseInput)
                hooks.showMouseInput();
            RedrawViewer();
        } else if (ClickMode == ClickModeRoute) {
            if (hooks.addRoutePoint)
                hooks.addRoutePoint(CursorLat, clickedLon);
        }
    }
}

// ------------------------------------------------------------------ mouse release

void ChartPane::oGdViewer_MouseUp(int button, int shift, int x, int y)
{
    (void)shift;
    (void)x;
    (void)y;
    ChartMouseDown = 0;

    if (ZoomRectangleMode == -1) {
        ZoomRectangleMode = 0;
        m_viewer->ZoomToAreaRectangle();
        m_viewer->ClearAreaRectangle();
        host().SetToolbarButtonPressed(true, QStringLiteral("ZOOMRECT"), false);
        popupItem(QStringLiteral("mnuPUZoomRect"))->setChecked(false);
        m_viewer->SetMouseMode(ChartViewer::MouseNormal);
        m_viewer->SetMousePointer(ChartViewer::PointerCross);
        RedrawViewer();
        if (host().GpsOn() || host().AisOn())
            host().SetInstrumentTimerEnabled(true);
        if (host().LogReplayRunning())
            host().SetAnimationTimerEnabled(true);
        return;
    }

    if (DragPointInReach == -1) {
        DragPointInReach = 0;
        MarkedPointKind = 0;
        if (hooks.refreshRouteWindsAfterDrag)
            hooks.refreshRouteWindsAfterDrag();
        host().UpdateRouteCombo();
        DraggingRoutePoint = 0;
    }

    m_viewer->SetMousePointer(ChartViewer::PointerCross);
    if (hooks.relinkRouteLegs)
        hooks.relinkRouteLegs();

    if (button == kRightButton && RouteDragMode == -1 && MarkedPointState == -1 && MarkedPointKind == 2
        && DividersOn == 0)
        host().UpdateRouteCombo();

    if (!host().ClockTimerEnabled())
        host().SetClockTimerEnabled(true);
    RedrawViewer();
}

// ------------------------------------------------------------------ double-click and picks

void ChartPane::pickTidePort(float radius)
{
    PickedPortIndex = -1;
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
        if (distanceNm(CursorLat, CursorLon, r.f32(40), r.f32(44)) < radius)
            PickedPortIndex = int16_t(i + 1);
    }
    if (PickedPortIndex > 0) {
        if (hooks.showTideWindow)
            hooks.showTideWindow();
        PickedPortIndex = -1;
    }
}

void ChartPane::pickDiamond()
{
    const std::vector<ChartPoint> ds = call(hooks.diamonds);
    for (const ChartPoint& d : ds) {
        if (distanceNm(CursorLat, CursorLon, d.lat, d.lon) < Config.SearchRadius) {
            if (hooks.showDiamondInfo)
                hooks.showDiamondInfo();
            return;
        }
    }
}

int ChartPane::nearestAisTarget() const
{
    const std::vector<ChartPoint> targets = call(hooks.aisTargets);
    float best = 10000;
    int bestIndex = 0;
    for (int i = 0; i < int(targets.size()); ++i) {
        const float d = distanceNm(CursorLat, CursorLon, targets[i].lat, targets[i].lon);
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
    if (hooks.showAisDetails)
        hooks.showAisDetails(index);
    RedrawViewer();
}

void ChartPane::oGdViewer_DblClick()
{
    if (Config.ShowTidePorts == -1)
        pickTidePort(Config.SearchRadius);
    if (Config.ShowTidalStreams == 1.0f)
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
    m_viewer->SetZoomMode(ChartViewer::ZoomFitWidth);
    ZoomFactor = float(m_viewer->Zoom());
}

void ChartPane::mnuPUTidalHeights_Click()
{
    if (Config.ShowTidePorts == -1)
        pickTidePort(2.0f);
}

void ChartPane::mnuPUTidalStream_Click()
{
    if (Config.ShowTidalStreams == 1.0f)
        pickDiamond();
}

void ChartPane::mnuPURouteAdd_Click()
{
    ChartMouseDown = 0;
    if (hooks.addRoutePoint)
        hooks.addRoutePoint(CursorLat, PixelXToLon(m_viewer->MouseImageX()));
    RedrawViewer();
}

void ChartPane::mnuPUZoomToChart_Click()
{
    int key = vk::Equals, shift = 0;
    oGdViewer_KeyDown(key, shift);
    oGdViewer_MouseUp(0, 0, int(CursorPixelX), int(CursorPixelY));
    host().UpdateStatusBar();
}

void ChartPane::mnuPUZoomRect_Click()
{
    QAction* item = popupItem(QStringLiteral("mnuPUZoomRect"));
    if (ZoomRectangleMode == -1) {
        item->setChecked(false);
        ZoomRectangleMode = 0;
        host().SetToolbarButtonPressed(true, QStringLiteral("ZOOMRECT"), false);
        m_viewer->SetMouseMode(ChartViewer::MouseNormal);
        RefreshViewer();
    } else {
        item->setChecked(true);
        ZoomRectangleMode = -1;
        host().SetToolbarButtonPressed(true, QStringLiteral("ZOOMRECT"), true);
        m_viewer->SetMouseMode(ChartViewer::MouseAreaSelect);
    }
}

void ChartPane::mnuPUZoomtoWidth_Click()
{
    m_viewer->SetZoomMode(ChartViewer::ZoomFitWidth);
    ZoomFactor = float(m_viewer->Zoom());
}

void ChartPane::mnuPUZoomToHeight_Click()
{
    m_viewer->SetZoomMode(ChartViewer::ZoomFitHeight);
    ZoomFactor = float(m_viewer->Zoom());
}

void ChartPane::mnuZoom_Click(int n)
{
    if (n < 1 || n > 10)
        return;
    m_viewer->SetZoomPercent(float(10 * n));
    ZoomFactor = float(m_viewer->Zoom());
}

} // namespace corvane
