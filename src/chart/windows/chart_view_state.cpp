#include "chart/windows/chart_view_state.h"

namespace corvane {

float CursorLat = 0;
float CursorLon = 0;
float CursorReadoutLat = 0;
float CursorReadoutLon = 0;
float CursorPixelX = 0;
float CursorPixelY = 0;
int16_t ClickImageColumn = 0;
int16_t ClickImageRow = 0;
int16_t ClickMode = ClickModeRoute;
int16_t SnapToWaypointOn = 0;
int16_t SnappedWaypointFound = 0;
float SnappedWaypointLat = 0;
float SnappedWaypointLon = 0;
QString SnappedWaypointName;
int16_t RouteDragMode = 0;
int16_t DragPointInReach = 0;
int16_t DragPointIndex = 0;
int16_t DividersOn = 0;
float DividersRefLat = 0;
float DividersRefLon = 0;
float DividersLat = 0;
float DividersLon = 0;
float DividersRange = 0;
float DividersBearing = 0;
int16_t ZoomRectangleMode = 0;
int16_t MarkedPointState = 0;
int16_t MarkedPointKind = 0;
int16_t MarkedWaypointIndex = 0;
float MarkedPointLat = 0;
float MarkedPointLon = 0;
float ZoomFactor = 1.0f;
int16_t PickedPortIndex = -1;
QString SecondDiamondFileName;
int16_t SecondDiamondIndex = 0;
int16_t OverlayPaintEnabled = -1;

void ResetChartViewState()
{
    CursorLat = CursorLon = CursorReadoutLat = CursorReadoutLon = 0;
    CursorPixelX = CursorPixelY = 0;
    ClickImageColumn = ClickImageRow = 0;
    ClickMode = ClickModeRoute;
    SnapToWaypointOn = SnappedWaypointFound = 0;
    SnappedWaypointLat = SnappedWaypointLon = 0;
    SnappedWaypointName.clear();
    RouteDragMode = DragPointInReach = DragPointIndex = 0;
    DividersOn = 0;
    DividersRefLat = DividersRefLon = DividersLat = DividersLon = DividersRange = DividersBearing = 0;
    ZoomRectangleMode = 0;
    MarkedPointState = MarkedPointKind = MarkedWaypointIndex = 0;
    MarkedPointLat = MarkedPointLon = 0;
    ZoomFactor = 1.0f;
    PickedPortIndex = -1;
    SecondDiamondFileName.clear();
    SecondDiamondIndex = 0;
    OverlayPaintEnabled = -1;
}

} // namespace corvane
