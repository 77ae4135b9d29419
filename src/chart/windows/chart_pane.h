#pragma once
// The chart in the middle of the main window: the chart viewer with its thumbnail and the
// dividers label, the chart picture operations (DrawChart, the pans, LocatePoint, LocateGPS),
// the chart's mouse, key, double-click and pop-up handlers and the View menu's commands.
//
// The main window gives it a ChartHost (its own operations) and the seams of the subsystems it
// picks from (chart/windows/chart_seams.h). It owns the chart view's state (ChartViewState,
// `state`).

#include "chart/windows/chart_hooks.h"
#include "chart/windows/chart_host.h"
#include "chart/windows/chart_seams.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/messages.h"

#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPainter;

namespace corvane {

class ChartImaging;
class ChartViewer;

// What an overlay layer gets besides the painter: the viewer and its conversions.
struct ChartView {
    const ChartViewer* viewer = nullptr;
    // Picture pixel -> viewer client pixel.
    QPointF pictureToViewer(QPointF picturePoint) const;
    // Position -> viewer client pixel, through the current chart's transform.
    QPointF positionToViewer(float lat, float lon) const;
    // The displayed area in picture pixels.
    QRect displayedArea() const;
};

class ChartPane : public QWidget {
    Q_OBJECT
public:
    explicit ChartPane(QWidget* parent = nullptr);
    ~ChartPane() override;

    void setHost(ChartHost* host);       // not owned; nullptr = a host that does nothing
    ChartHost& host() const;
    // The tidal streams (not owned). Without them the chart has no diamonds to pick.
    void setStreams(ChartStreams* streams) { m_streams = streams; }
    ChartStreams* streams() const { return m_streams; }
    void setWaypoints(ChartWaypoints* waypoints) { m_waypoints = waypoints; }
    ChartWaypoints* waypoints() const { return m_waypoints; }
    void setRoutes(ChartRoutes* routes) { m_routes = routes; }
    ChartRoutes* routes() const { return m_routes; }
    void setTideWindow(ChartTideWindow* tideWindow) { m_tideWindow = tideWindow; }
    ChartTideWindow* tideWindow() const { return m_tideWindow; }
    // The AIS targets (not owned). Without them the chart has no targets to pick.
    void setAis(ChartAis* ais) { m_ais = ais; }
    ChartAis* ais() const { return m_ais; }
    // The passage calculation's results (not owned). Without it Escape clears no results and
    // takes the working time back to now itself, and T marks nothing.
    void setPassage(ChartPassage* passage) { m_passage = passage; }
    ChartPassage* passage() const { return m_passage; }
    // The track animation (not owned). Without it T marks nothing.
    void setAnimation(ChartAnimation* animation) { m_animation = animation; }
    ChartAnimation* animation() const { return m_animation; }

    // The chart view's state: the position under the mouse, the modes, the marked point ...
    ChartViewState state;

    // ---- Controls
    ChartViewer* oGdViewer() const { return m_viewer; }
    ChartViewer* Gdviewer2() const { return m_thumb; }
    ChartImaging* Imaging1() const { return m_imaging; }
    QLabel* lbldividers() const { return m_lblDividers; }
    QMenu* mnuPopUP() const { return m_popup; }
    // The pop-up items by control name ("mnuPUZoomRect", "mnuZoom1" ...).
    QAction* popupItem(const QString& name) const;
    // A switch's state shown: its menu item's tick (and so its toolbar button) and the mode panel.
    void showSwitch(const QString& item, bool on);

    // ---- Main-window state kept by the chart
    int32_t ChartImageId = 0;
    int32_t ThumbnailImageId = 0;
    int16_t AreaRestored = 0;            // -1 once a chart is shown and its area restored
    int32_t BrightnessLevel = 100;       // percent, 10..100: set through setBrightnessLevel
    int16_t ChartMouseDown = 0;          // -1 while a button is held on the chart (see event())
    int16_t DraggingRoutePoint = 0;      // -1 while a route point follows the mouse

    // ---- Chart picture and view
    // Loads <Config.ChartPath>.l55, completes the transform, restores the displayed area.
    // False when the picture could not be loaded (the previous picture stays).
    bool DrawChart();
    bool DrawChartFrom(const QString& chartPath);
    // The picture of the chart shown read again after its file changed (another program wrote
    // it): shown in place of the old one over the same area of the picture. A file that does not
    // read as a picture now (part-way through a write, or gone) leaves the picture shown as it is,
    // without a word: the next command that loads the chart says what is wrong with it. A
    // picture missing at start that is there again is shown as a start shows it. False when
    // nothing changed.
    bool FollowChartPicture();
    void ShowLoadedChart();
    void MakeChartThumbnail();
    void RefreshThumbnail();
    void PanChartLeft(int edge);
    void PanChartRight(int edge);
    void PanChartDown(int edge);
    void PanChartUp(int edge);
    // Both centre the view on the position by the one rule of chart/view_centring.h (the own
    // boat from a live fix through LocateGPS, every other position through LocatePoint).
    // LocatePoint is false, the view unchanged, when no chart is shown or the position lies off
    // its picture.
    bool LocatePoint(float lat, float lon);
    void LocateGPS(float lat, float lon);
    void RedrawViewer();
    void RefreshViewer();
    // Home: the middle of the picture.
    void CentrePicture();

    // ---- The chart's events (the viewer calls them; tests may too)
    void oGdViewer_MouseMove(int button, int shift, int x, int y);
    void oGdViewer_MouseDown(int button, int shift, int x, int y);
    void oGdViewer_MouseUp(int button, int shift, int x, int y);
    void oGdViewer_DblClick();
    void oGdViewer_KeyDown(int& keyCode, int& shift);
    // The Menu key or Shift+F10 at client point (x, y): the pop-up menu there, as a right click
    // there opens it.
    void oGdViewer_PopupMenuKey(int x, int y);
    void oGdViewer_AreaChanged();
    void Picture1_MouseMove();
    // The readout of the position last under the mouse: "No calibration" over a chart without
    // one, "Not available" before the mouse has been over the chart. The strip's mouse-move, the
    // toolbar's and the timers that refresh the readout all write it through here.
    void MouseReadout();
    // The overlay pass run after every repaint.
    void oGdViewer_AfterPaint(QPainter& painter);

    // An overlay layer: drawn in the order added; heavy layers are left out while a mouse button
    // is held on the chart. Returns an id for removeOverlayLayer.
    int addOverlayLayer(std::function<void(QPainter&, const ChartView&)> draw, bool heavy = false);
    void removeOverlayLayer(int id);

    // ---- Pop-up menu and its items
    void mnuPUAISDetails_Click();
    void mnuPUDeleteRoutePoint_Click();
    void mnuPUInsert_Click();
    void mnuPUPrevChart_Click();
    void mnuPUTidalHeights_Click();
    void mnuPUTidalStream_Click();
    void mnuPURouteAdd_Click();
    void mnuPUZoomToChart_Click();
    void mnuPUZoomRect_Click();
    void mnuPUZoomtoWidth_Click();
    void mnuPUZoomToHeight_Click();
    void mnuZoom_Click(int n);           // n 1..9: 10 % .. 90 %; 10: 100 %

    // ---- View menu (the main window's menu items run these)
    void mnuViewNormal_Click();
    void mnuViewNight_Click();
    void mnuIncreaseIntensity_Click();
    void mnuShowTidalStreams_Click();
    void mnushowTideHeights_Click();
    void mnuShowWaypoints_Click();
    void mnuWindDisplay_Click();
    void mnuViewVectors_Click();
    void mnuViewChartBoundaries_Click();
    void mnuThumbShow_Click();
    void mnuToolBarVisible_Click();
    // The run-time copy of Config.ShowCTSVectors.
    int16_t CTSVectorsOn = -1;

    // ---- Keyboard commands (the key handler runs them)
    void UndoLastRoutePoint();
    void ClearComputedResults();
    void FullReset();
    void InsertRoutePoint();
    void DeleteRoutePointOrWaypoint();
    void PickPoint();
    // The waypoint M marked, by name and place; none while no waypoint is marked.
    std::optional<ChartPoint> MarkedWaypoint() const;
    // The waypoints read again: a marked waypoint follows its point (found by name and place);
    // one gone from the list is no longer marked, and `goneText` says so in the status bar, so
    // no command asks about it.
    void FollowMarkedWaypoint(const std::optional<ChartPoint>& marked, const QString& goneText);
    void TrackPointTime();
    void TargetDetails();
    void FlipTargetFlag(int flag);
    void LoadSecondDiamondFile();
    void NextSecondDiamond();
    void CopySecondDiamond();
    void ZoomInAtMouse();
    void ZoomOutAtMouse();
    void Darker();
    void Brighter();
    // The one setter of the chart's brightness (percent, kept within 10..100): the chart picture
    // and its thumbnail both show the level at once.
    void setBrightnessLevel(int level);
    void LargerScaleChart();
    void PreviousChart();

    // ---- What the main window's commands do to the chart
    // The loading chain's picture step: the chart of Config.ChartPath (trimmed), its area not yet
    // restored.
    bool DrawStartupPicture();
    // After a chart choice or new chart parameters: the cross-hair cursor, and the picture fitted
    // to its height after a choice.
    void CrossHairAndFit(bool fitHeight);
    // The toolbar's arrows: 0 left, 1 right, 2 up, 3 down (edge flag 0).
    void PanChart(int direction);
    // The toolbar's zoom-rectangle button.
    void SetZoomRectangleMode(bool on);
    // The zoom factor given by the toolbar's zoom buttons (1.0 = 100 %).
    void SetViewerZoom(float zoom);
    // The dividers on (-1) or off (0), and their label shown with a caption (an empty caption
    // keeps the text).
    void SetDividersOn(int on);
    // The route modes' switches: each sets its mode and shows it in its menu tick, the toolbar
    // button that runs the item and the status bar, whoever throws it (the item, the button,
    // Clear, Reset All, Esc, a calculation). The dividers' switch (SetDividersOn) likewise,
    // with the dividers' label. The dividers and the route drag both take the right mouse
    // button: either one turned on turns the other off.
    void SetRouteDragMode(bool on);
    void SetSnapToWaypoint(bool on);
    // What a Shift+click does (ClickModes), and the three places that show it: the W+ button
    // and the Waypoints menu's tick (pressed and ticked in waypoint entry only) and the status
    // bar's mode panel. Every change of the click mode goes through here.
    void SetClickMode(int16_t mode);
    void ShowDividersLabel(bool visible, const QString& caption);

    // Text for the clipboard (the "=" key's covering chart list while the Tools menu shows).
    std::function<void(const QString& text)> setClipboardText;

    // The program folder the chart paths are built in (default <App>).
    QString programFolder() const;

signals:
    // A chart picture has been loaded and shown (DrawChart succeeded).
    void chartShown();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A window that opens modal (the mouse input window a Shift+click opens, a message box, a
    // replay's message) takes the mouse: the release of a button held on the chart goes to it,
    // never to the chart. Whatever opens it, the main window and the pane are told that they are
    // blocked (QEvent::WindowBlocked), and the press ends there (endPressTakenByWindow), so the
    // chart is not left drawn as during a press, without its streams, ports and targets.
    bool event(QEvent* event) override;

private:
    // Messages and questions go through the program's shared path (foundation/messages.h).
    void showMessage(const QString& text, const QString& title);
    bool askYesNo(const QString& text, const QString& title, DefaultButton defaultButton = DefaultButton::Yes);

    // The press held on the chart ends without its release: the press flag clears, the
    // viewer's drag or rectangle stops, the timers a zoom-rectangle press stopped run again, and
    // the chart is drawn whole.
    void endPressTakenByWindow();
    void buildPopup();
    // The pop-up menu at client point (x, y), its items enabled for the state now: the one way
    // it opens, from the right button and from the keyboard.
    void showPopup(int x, int y);
    void layoutChildren();
    void showAndCentre();
    bool centreViewOn(float lat, float lon);
    void writeReadout(float lat, float lon);
    void savedArea(int& l, int& t, int& w, int& h) const;
    void restoreShownChart(const QString& failedPath);
    void pickTidePort(float radius);
    void pickDiamond();
    void pickAisTarget();
    int nearestAisTarget() const;
    void toggleLayer(const QString& item, const std::function<void(bool)>& store);
    void setNightColours(bool night);
    // Shows picture `id` at BrightnessLevel.
    void applyBrightnessTo(int id);

    ChartHost* m_host = nullptr;
    ChartStreams* m_streams = nullptr;
    ChartWaypoints* m_waypoints = nullptr;
    ChartRoutes* m_routes = nullptr;
    std::vector<ChartPoint> currentRoutePoints() const
    {
        return m_routes ? m_routes->routePoints() : std::vector<ChartPoint>{};
    }
    ChartTideWindow* m_tideWindow = nullptr;
    ChartAis* m_ais = nullptr;
    ChartPassage* m_passage = nullptr;
    ChartAnimation* m_animation = nullptr;
    // The waypoints' positions; none while the pane has no waypoints.
    std::vector<ChartPoint> currentWaypoints() const
    {
        return m_waypoints ? m_waypoints->waypoints() : std::vector<ChartPoint>{};
    }
    ChartImaging* m_imaging = nullptr;
    ChartViewer* m_viewer = nullptr;
    ChartViewer* m_thumb = nullptr;
    QLabel* m_lblDividers = nullptr;
    QMenu* m_popup = nullptr;
    struct Layer {
        int id;
        bool heavy;
        std::function<void(QPainter&, const ChartView&)> draw;
    };
    std::vector<Layer> m_layers;
    int m_nextLayerId = 1;
    bool m_thumbVisible = true;
    bool m_insertRefused = false;
    bool m_chartStepRefused = false;  // the last "-" chose a chart that could not be shown
    QSize m_thumbSize;  // size of the thumbnail picture shown
    QRect m_savedArea;  // the area last written to the settings store
    QString m_shownChartPath;  // the chart path of the picture shown (empty before the first)
};

} // namespace corvane
