#pragma once
// The state of the chart's view and of its mouse and key handling: the position under the
// mouse, the click mode, the dividers, the drag and zoom-rectangle modes, the marked point and
// the zoom factor last read from the viewer. The chart pane owns one (ChartPane::state); the
// main window and the wiring reach it through the pane, and windows opened from the chart get
// the values they need as arguments.

#include <QString>
#include <cstdint>

namespace corvane {

// What a Shift+click does: 1 during loading (nothing), 2 waypoint entry, 3 route creation,
// 7 a route point marked by the M key (nothing).
enum ClickModes : int16_t { ClickModeLoading = 1, ClickModeWaypointEntry = 2, ClickModeRoute = 3,
                            ClickModeRoutePointMarked = 7 };

struct ChartViewState {
    // The position under the mouse on the chart (degrees); every click, key and pop-up command
    // acts on it.
    float CursorLat = 0;
    float CursorLon = 0;
    // The same position, the copy the cursor readout keeps.
    float CursorReadoutLat = 0;
    float CursorReadoutLon = 0;
    // The mouse has been over the calibrated chart: until it has, there is no cursor position and
    // the readout says so.
    bool CursorKnown = false;
    // Raw client X and Y of the last mouse move over the chart.
    float CursorPixelX = 0;
    float CursorPixelY = 0;
    // Picture column and row of the last press that neither opened the pop-up menu nor began a
    // zoom rectangle.
    int16_t ClickImageColumn = 0;
    int16_t ClickImageRow = 0;

    // What a Shift+click does (ClickModes).
    int16_t ClickMode = ClickModeRoute;

    // Snapping route points to waypoints (-1 on).
    int16_t SnapToWaypointOn = 0;
    int16_t SnappedWaypointFound = 0;   // -1 while the mouse is within the pick radius of a waypoint
    float SnappedWaypointLat = 0;
    float SnappedWaypointLon = 0;
    QString SnappedWaypointName;

    // Dragging route points (-1 on).
    int16_t RouteDragMode = 0;
    int16_t DragPointInReach = 0;       // -1 while a route point lies within 1 nm of the cursor
    int16_t DragPointIndex = 0;         // that route point's index (from 1)

    // The dividers: zero point (latitude exactly 0 = not set), second point, and range and
    // bearing from the zero point to the cursor.
    int16_t DividersOn = 0;
    float DividersRefLat = 0;
    float DividersRefLon = 0;
    float DividersLat = 0;
    float DividersLon = 0;
    float DividersRange = 0;
    float DividersBearing = 0;

    // The next left drag draws a zoom rectangle (-1).
    int16_t ZoomRectangleMode = 0;

    // The point marked by the M key (or by the diamond windows): drawn as a red circle while the
    // state is -1. Kind 0 nothing, 1 a waypoint (index MarkedWaypointIndex, from 0), 2 a route
    // point.
    int16_t MarkedPointState = 0;
    int16_t MarkedPointKind = 0;
    int16_t MarkedWaypointIndex = 0;
    float MarkedPointLat = 0;
    float MarkedPointLon = 0;

    // The viewer's zoom as last read from or given to it (1.0 = 100 %).
    float ZoomFactor = 1.0f;

    // Record number of the tide port picked on the chart for the tide window, -1 for none.
    int16_t PickedPortIndex = -1;

    // The second tidal diamond file being looked through with F11 (file title, no folder) and
    // the index of the diamond last shown.
    QString SecondDiamondFileName;
    int16_t SecondDiamondIndex = 0;

    // While 0 the overlay pass draws nothing (a chart is being loaded); -1 otherwise.
    int16_t OverlayPaintEnabled = -1;

    // Every value back to its start-up state.
    void reset() { *this = ChartViewState{}; }
};

} // namespace corvane
