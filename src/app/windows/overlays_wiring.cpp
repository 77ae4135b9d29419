#include "app/windows/overlays_wiring.h"

#include "app/shell_state.h"
#include "app/windows/chart_file_follow.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/program_routes.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_pane.h"
#include "overlays/ais_layer.h"
#include "overlays/chart_bounds_layer.h"
#include "overlays/chart_marks_layer.h"
#include "overlays/computed_track_layer.h"
#include "overlays/cts_vectors_layer.h"
#include "overlays/own_boat_layer.h"
#include "overlays/route_layer.h"
#include "overlays/stream_arrow_layer.h"
#include "overlays/tide_port_layer.h"
#include "overlays/waypoint_layer.h"
#include "overlays/wind_layer.h"
#include "weather/wind_file.h"
#include "platform/gui/viewer/chart_viewer.h"

#include <QPainter>

namespace corvane {

void PaneChartState::setPane(ChartPane* pane)
{
    m_pane = pane;
    m_alive = pane;
}

ChartMarks PaneChartState::chartMarks() const
{
    ChartMarks m;
    if (m_pane && m_alive) {
        const ChartViewState& s = m_pane->state;
        m.DividersOn = s.DividersOn;
        m.DividersRefLat = s.DividersRefLat;
        m.DividersRefLon = s.DividersRefLon;
        m.DividersLat = s.DividersLat;
        m.DividersLon = s.DividersLon;
        m.MarkedPointState = s.MarkedPointState;
        m.MarkedPointLat = s.MarkedPointLat;
        m.MarkedPointLon = s.MarkedPointLon;
        m.CTSVectorsOn = m_pane->CTSVectorsOn;
    }
    m.MOBActive = MOBActive;
    m.MOBLat = MOBLat;
    m.MOBLon = MOBLon;
    return m;
}

OverlayView overlayViewOf(const ChartPane& pane, const ChartView& view)
{
    OverlayView v;
    v.transform = CurrentChartTransform;
    const ChartViewer* viewer = view.viewer;
    if (viewer) {
        v.scale = viewer->Zoom();
        v.origin = viewer->ImageToViewer(QPointF(0, 0));
        v.area = viewer->DisplayedArea();
        v.target = viewer->viewport()->size();
        v.pictureWidth = viewer->PictureWidth();
    }
    if (ScreenHeightPixels > 0)
        v.screenHeightPixels = ScreenHeightPixels;
    v.mouseDown = pane.ChartMouseDown != 0;
    return v;
}

void WireOverlays(FrmChart& w, ProgramParts& parts)
{
    ChartPane* pane = w.chartPane();
    ProgramOverlays& o = parts.overlays;
    o.pass.clear();
    o.chart.setPane(pane);

    OverlayPass& pass = o.pass;
    pass.add<DividersLayer>(OverlayPlace::Dividers, o.chart);
    pass.add<RouteLayer>(OverlayPlace::Route, parts.routes);
    pass.add<WaypointLayer>(OverlayPlace::Waypoints, parts.waypoints);
    pass.add<ComputedTrackLayer>(OverlayPlace::ComputedTrack, parts.passage);
    pass.add<OwnBoatLayer>(OverlayPlace::OwnBoat, parts.instruments, &parts.ais);
    pass.add<PositionMarksLayer>(OverlayPlace::PositionMarks, o.chart, &parts.ais);
    pass.add<ChartBoundsLayer>(OverlayPlace::ChartBoundaries, ChartPortfolio, Config);
    pass.add<StreamArrowLayer>(OverlayPlace::TidalStreams, Config);
    pass.add<TidePortLayer>(OverlayPlace::TidePorts, PortList, Config);
    pass.add<WindLayer>(OverlayPlace::Wind, o.windGrid, Config, WindSettings);
    pass.add<AisTargetLayer>(OverlayPlace::AisTargets, parts.ais,
                             AisSwitches{parts.instruments.GpsOn, parts.instruments.AisOn,
                                         parts.instruments.LogReplayRunning, ShowAISTargets},
                             Config);
    pass.add<OwnBoatLayer>(OverlayPlace::ReplayBoat, parts.instruments, &parts.ais, OwnBoatLayer::ReplayOnly);
    pass.add<GpsTrackLayer>(OverlayPlace::GpsTrack, parts.instruments);
    pass.add<HistoricTrackLayer>(OverlayPlace::HistoricTrack, parts.instruments, o.historicTrack);
    pass.add<CtsVectorsLayer>(OverlayPlace::CourseToSteer, parts.routes, parts.passage, o.chart);

    ProgramParts* p = &parts;
    pane->addOverlayLayer([pane, p](QPainter& painter, const ChartView& view) {
        // The historical track file, and a log plotted as the track, are read again only when
        // they have changed, and never by a layer.
        p->instruments.FollowPlottedLog();
        const instruments::InstrumentService& s = p->instruments;
        if (s.LogReplayRunning == -1 || s.OwnBoatPlotOn == -1)
            p->overlays.historicTrack.refresh(s.HistoricTrackFile);
        // Likewise the wind file, while the grid shows the imported wind.
        if (Config.ShowWindGrid == -1 && GribWindInUse(Config) && !pane->ChartMouseDown)
            p->overlays.windGrid.refresh(WindFilePath());
        // The winds at the route points are those of the inputs now, whatever repainted the
        // chart; looked up again only when an input changed (never during a drag, whose drop
        // works them out).
        if (!pane->ChartMouseDown)
            p->routes.FollowRouteWinds(ProgramRoutes::workingTime(), false);
        // The AIS targets' predicted tracks drift with the stream of the working time and the
        // stream data as they stand, not as they stood when each target last reported.
        p->ais.FollowPredictions();
        p->overlays.pass.draw(painter, overlayViewOf(*pane, view));
        // The files this paint drew from are the files followed for the next change.
        followChartFiles(*p);
    });
}

} // namespace corvane
