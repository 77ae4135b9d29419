#pragma once
// Program-wide state of the chart's view and its mouse and key handling: the position under
// the mouse, the click mode, the dividers, the drag and zoom-rectangle modes, the marked point
// and the zoom factor last read from the viewer. The chart handlers of ChartPane keep them;
// other windows read and set them by these names.

#include <QString>
#include <cstdint>

namespace corvane {

// The position under the mouse on the chart (degrees); every click, key and pop-up command acts
// on it.
extern float CursorLat;
extern float CursorLon;
// The same position, the copy the cursor readout keeps.
extern float CursorReadoutLat;
extern float CursorReadoutLon;
// Raw client X and Y of the last mouse move over the chart.
extern float CursorPixelX;
extern float CursorPixelY;
// Picture column and row of the last press that neither opened the pop-up menu nor began a
// zoom rectangle.
extern int16_t ClickImageColumn;
extern int16_t ClickImageRow;

// What a Shift+click does: 1 during loading (nothing), 2 waypoint entry, 3 route creation,
// 7 a route point marked by the M key (nothing).
extern int16_t ClickMode;
enum ClickModes : int16_t { ClickModeLoading = 1, ClickModeWaypointEntry = 2, ClickModeRoute = 3,
                            ClickModeRoutePointMarked = 7 };

// Snapping route points to waypoints (-1 on).
extern int16_t SnapToWaypointOn;
extern int16_t SnappedWaypointFound;   // -1 while the mouse is within the pick radius of a waypoint
extern float SnappedWaypointLat;
extern float SnappedWaypointLon;
extern QString SnappedWaypointName;

// Dragging route points (-1 on).
extern int16_t RouteDragMode;
extern int16_t DragPointInReach;       // -1 while a route point lies within 1 nm of the cursor
extern int16_t DragPointIndex;         // that route point's index (from 1)

// The dividers: zero point (latitude exactly 0 = not set), second point, and range and
// bearing from the zero point to the cursor.
extern int16_t DividersOn;
extern float DividersRefLat;
extern float DividersRefLon;
extern float DividersLat;
extern float DividersLon;
extern float DividersRange;
extern float DividersBearing;

// The next left drag draws a zoom rectangle (-1).
extern int16_t ZoomRectangleMode;

// The point marked by the M key (or by the diamond windows): drawn as a red circle while the
// state is -1. Kind 0 nothing, 1 a waypoint (index MarkedWaypointIndex, from 0), 2 a route point.
extern int16_t MarkedPointState;
extern int16_t MarkedPointKind;
extern int16_t MarkedWaypointIndex;
extern float MarkedPointLat;
extern float MarkedPointLon;

// The viewer's zoom as last read from or given to it (1.0 = 100 %).
extern float ZoomFactor;

// Record number of the tide port picked on the chart for the tide window, -1 for none.
extern int16_t PickedPortIndex;

// The second tidal diamond file being looked through with F11 (file title, no folder) and the
// index of the diamond last shown.
extern QString SecondDiamondFileName;
extern int16_t SecondDiamondIndex;

// While 0 the overlay pass draws nothing (a chart is being loaded); -1 otherwise.
extern int16_t OverlayPaintEnabled;

// Puts every value above back to its start-up state.
void ResetChartViewState();

} // namespace corvane
