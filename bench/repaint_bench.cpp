// corvane-bench repaint FRAMES [APPDIR]
// Draws chart 9999-1 of the sample area at 1920 x 1080 into an offscreen image, FRAMES times,
// with every overlay layer on: the sample waypoints, the sample route with a computed track and
// its course-to-steer construction, the dividers, the own boat with range rings, positions
// ahead and a GPS track, the chart's marks, the chart boundaries of the sample portfolio, the
// tide ports of the area's ports file, a stream arrow at every diamond of the sample area and
// 1,000 AIS targets spread over the chart, the wind arrows at the route points (their winds
// checked against their inputs before each frame, as the program's paint does) and the wind grid
// of Grib/Sample.grb imported through the weather engine into a temporary wind file (the grid of
// its first forecast step). The program is started on the sample area as it starts
// (bench/program_start.h: the settings, the diamonds, their reference ports and the tides, at the
// time of that first step), and the area's ports and portfolio are read by the program's own
// loaders, so the stream arrows are the program's own, worked out for every frame by its paint
// (CalculateTidalStreams). The computed track and the stream drift of each leg are made up along
// the route (a steady set to the east-north-east), so the benchmark does not depend on the
// passage calculation, and the AIS targets are made up; the output says so. APPDIR is the
// program folder with the sample data (default: CORVANE_APP_DIR, else the program's own folder).
// Prints what was drawn and "# N frames in T ms".
#include "ais/ais_service.h"
#include "bench_args.h"
#include "program_start.h"
#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "chart/chart_transform.h"
#include "foundation/config.h"
#include "foundation/plane_sailing.h"
#include "instruments/instrument_service.h"
#include "instruments/serial_library.h"
#include "overlays/ais_layer.h"
#include "overlays/chart_bounds_layer.h"
#include "overlays/chart_marks.h"
#include "overlays/chart_marks_layer.h"
#include "overlays/computed_track_layer.h"
#include "overlays/cts_vectors_layer.h"
#include "overlays/overlay_pass.h"
#include "overlays/overlay_view.h"
#include "overlays/own_boat_layer.h"
#include "overlays/route_layer.h"
#include "overlays/stream_arrow_layer.h"
#include "overlays/tide_port_layer.h"
#include "overlays/track_layers.h"
#include "overlays/waypoint_layer.h"
#include "passage/passage_service.h"
#include "platform/folders.h"
#include "routes/route_files.h"
#include "routes/route_service.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "tides/port_file.h"
#include "tides/ports_list.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/waypoint_service.h"
#include "foundation/julian.h"
#include "foundation/program_clock.h"
#include "overlays/wind_layer.h"
#include "weather/grib_import.h"
#include "weather/wind_lookup.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

using namespace corvane;

namespace {

// A made-up computed track: each leg walked in `steps` steps, set sideways by a steady stream,
// and the leg's stream drift for the course-to-steer construction.
void fillComputedResults(RouteService& route, PassageService& results, int stepsPerLeg)
{
    results.CogPoints.assign(1, CogPoint{route.point(1).Lat, route.point(1).Lon, 8.0f, 160, 2026});
    for (int k = 1; k < route.pointCount(); ++k) {
        RouteLeg& leg = route.point(k);
        const RouteLeg& next = route.point(k + 1);
        for (int i = 1; i <= stepsPerLeg; ++i) {
            const float t = float(i) / stepsPerLeg;
            const float sideways = 0.01f * std::sin(t * float(Pi));
            CogPoint p;
            p.Lat = leg.Lat + (next.Lat - leg.Lat) * t + sideways;
            p.Lon = leg.Lon + (next.Lon - leg.Lon) * t + sideways;
            results.CogPoints.push_back(p);
        }
        leg.DriftTrack.assign(1, RouteTrackPoint{leg.Lat, leg.Lon});
        for (int i = 1; i <= 24; ++i) {
            float lat = 0, lon = 0;
            OffsetPosition(leg.Lat, leg.Lon, 0.08f * i, 0.03f * i, lat, lon);
            leg.DriftTrack.push_back(RouteTrackPoint{lat, lon});
        }
        leg.DriftCount = 24;
    }
    results.CogStepStreams.resize(results.CogPoints.size());
    results.ShowComputedTrack = -1;
    results.ResultsKind = ResultsRouteCourse;
    results.HighlightedTrackPoint = int16_t(results.CogPoints.size() / 2);
    results.HighlightedTrackLabel = QStringLiteral("12:30");
}

} // namespace

int benchRepaint(int argc, char** argv)
{
    std::string error;
    if (argc < 1) {
        std::fprintf(stderr, "usage: corvane-bench repaint FRAMES [APPDIR]\n");
        return 2;
    }
    const auto frames = bench::wholeArg(argv[0], "FRAMES", 1, 100000, error);
    if (!frames) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    char name[] = "corvane-bench";
    char* qargv[] = {name, nullptr};
    QGuiApplication app(qargc, qargv);
    const QString appDir = QFileInfo(argc >= 2 ? QString::fromLocal8Bit(argv[1]) : appFolder()).absoluteFilePath();
    qputenv("CORVANE_APP_DIR", appDir.toLocal8Bit());
    const QDir dir(appDir);

    // ---- the chart
    const QString chart = dir.filePath(QStringLiteral("Charts/9999-1"));
    QString why;
    const auto calibration = readCalibration(chart + QStringLiteral(".cht"), 1, &why);
    QImageReader reader(chart + QStringLiteral(".l55"));
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (!calibration || !ChartTransform::isUsable(*calibration) || picture.isNull()) {
        std::fprintf(stderr, "cannot read chart 9999-1 in %s: %s\n", qPrintable(appDir),
                     qPrintable(why.isEmpty() ? reader.errorString() : why));
        return 1;
    }
    ChartTransform transform;
    transform.applyCalibration(*calibration);
    transform.completeForPicture();
    const QSize target(1920, 1080);
    // The picture's whole width across the image, from the top.
    const int shownHeight = picture.width() * target.height() / target.width();
    const QRect area(0, 0, picture.width(), std::min(shownHeight, picture.height()));
    const OverlayView view = OverlayView::forPicture(transform, picture.size(), area, target);
    // The viewer keeps the picture at the zoom shown; each frame copies it and draws the pass.
    const QImage shown = picture.copy(area).scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                             .convertToFormat(QImage::Format_RGB32);

    // ---- the wind file, whose first forecast step is the working time
    QTemporaryDir windDir;
    const QString windPath = windDir.filePath(QStringLiteral("~wind.dat"));
    const GribImport imported = ImportGribFile(dir.filePath(QStringLiteral("Grib/Sample.grb")), windPath);
    WindGrid windGrid;
    windGrid.refresh(windPath);
    int16_t workingDay = 166, workingYear = 2026;
    float workingHours = 10.0f;
    if (windGrid.records().size() > 1) {
        const float first = windGrid.records()[1].Time;
        int16_t d = 0, m = 0, y = 0;
        DateFromDaysSince2000(int16_t(std::floor(first)), d, m, y);
        workingYear = y;
        workingDay = int16_t(DaysSince2000(d, m, y) - DaysSince2000(1, 1, y) + 1);
        workingHours = (first - std::floor(first)) * 24.0f + 0.01f;
    } else {
        std::fprintf(stderr, "no wind from Grib/Sample.grb: %s\n", qPrintable(imported.message));
    }

    // ---- the program started on the sample area at that time, its ports and portfolio read
    const QString areaFile = dir.filePath(QStringLiteral("TS/Sample Chart.l25"));
    if (const int refused = bench::startAsTheProgram(areaFile, areaFile.toStdString(), workingDay, workingYear, workingHours))
        return refused;
    Config.PortsFileName = QStringLiteral("UK.hc");
    Config.PortfolioName = QStringLiteral("Sample Chart");
    if (!LoadPortsFile() || !ReadChartPortfolio())
        return bench::refuseInput(appDir.toStdString(), "the sample area's ports file or chart portfolio cannot be read");

    // ---- the state every layer draws
    Config.ShowWaypoints = 1.0f;
    Config.WaypointAsIcon = -1;
    Config.ShowRangeCircles = -1;
    Config.PlotAheadWithTides = -1;
    Config.ShowChartBoundaries = -1;
    Config.ShowTidePorts = -1;
    Config.ShowTidalStreams = 1.0f;

    WaypointService waypoints(Config);
    waypoints.CurrentWaypoints = readGpxBytes(sampleWaypointText(), GpxReadOptions{}).points;
    RouteService route(Config, WindSettings);
    const GpxReadResult routeFile = readRouteFile(dir.filePath(QStringLiteral("Routes/Sample Route.gpx")));
    route.SetCurrentRoute(routeFile.points);
    PassageService results;
    if (route.pointCount() >= 2)
        fillComputedResults(route, results, 120);

    ais::AisService ais(Config);
    instruments::SerialLibrary serial;
    instruments::InstrumentService instruments(Config, serial, ais, {});
    const float boatLat = (transform.ChartUpperLat + transform.ChartLowerLat) / 2;
    const float boatLon = (transform.ChartLeftLon + transform.ChartRightLon) / 2;
    instruments.OwnBoatPlotOn = -1;
    instruments.OwnBoatLatitude = boatLat;
    instruments.OwnBoatLongitude = boatLon;
    instruments.OwnBoatCourse = 45;
    instruments.OwnBoatSpeed = 6;
    for (int i = 0; i < 500; ++i) {
        instruments::TrackPoint t;
        t.lat = boatLat - 0.0004f * (500 - i);
        t.lon = boatLon - 0.0004f * (500 - i) + 0.002f * std::sin(i / 20.0f);
        instruments.TrackPoints.push_back(t);
    }

    FixedChartState marks;
    marks.marks.DividersOn = -1;
    marks.marks.DividersRefLat = boatLat + 0.05f;
    marks.marks.DividersRefLon = boatLon - 0.1f;
    marks.marks.DividersLat = boatLat - 0.05f;
    marks.marks.DividersLon = boatLon + 0.1f;
    marks.marks.MarkedPointState = -1;
    marks.marks.MarkedPointLat = boatLat + 0.02f;
    marks.marks.MarkedPointLon = boatLon + 0.02f;
    HistoricTrack historic;

    // ---- the chart-wide layers: the program's portfolio boxes, tide ports and stream arrows;
    // made-up AIS targets
    const std::vector<PortfolioChart>& charts = ChartPortfolio;
    const std::vector<PortListEntry>& ports = PortList;
    const int diamondCount = int(Diamond.size()) - 1;
    Config.StreamDataAvailable = -1;
    for (int i = 1; i <= 1000; ++i) {
        ais::AISTarget t;
        t.MMSI = 235000000 + i;
        t.Lat = transform.ChartLowerLat + (transform.ChartUpperLat - transform.ChartLowerLat) * float((i * 7919) % 1000) / 1000.0f;
        t.Lon = transform.ChartLeftLon + (transform.ChartRightLon - transform.ChartLeftLon) * float((i * 104729) % 1000) / 1000.0f;
        t.Course = float((i * 53) % 360);
        t.Speed = float(i % 20);
        t.MessageType = 1;
        t.VesselName = QStringLiteral("VESSEL %1").arg(i);
        ais.AISTargets().push_back(t);
    }
    const int16_t on = -1, off = 0;
    instruments.AisOn = -1;

    // The wind: an arrow at every route point, and the grid of the sample GRIB file's first step.
    Config.ShowWindOverRoute = -1;
    for (int k = 1; k <= route.pointCount(); ++k)
        route.point(k).WindDirection = float((k * 67) % 360);
    int windShown = 0;
    if (windGrid.records().size() > 1) {
        const float first = windGrid.records()[1].Time;
        for (size_t i = 1; i < windGrid.records().size(); ++i) {
            const WindFileRecord& r = windGrid.records()[i];
            windShown += (r.Time == first && r.Speed < WindNoValueSpeed && view.onChart(r.Lat, r.Lon)) ? 1 : 0;
        }
    }
    Config.ShowWindGrid = -1;
    Config.UseManualWind = 0;
    Config.WindAsText = -1;
    // The winds at the route points come from the same wind file, checked before each frame as
    // the program's paint checks them (worked out again only when an input changed).
    GribWindFile routeWind(windPath);
    route.setWindSource(&routeWind);
    const RouteWorkingTime working{ProgramDayOfYear, ProgramYear, ProgramHours};

    OverlayPass pass;
    pass.add<DividersLayer>(OverlayPlace::Dividers, marks);
    pass.add<RouteLayer>(OverlayPlace::Route, route);
    pass.add<WaypointLayer>(OverlayPlace::Waypoints, waypoints);
    pass.add<ComputedTrackLayer>(OverlayPlace::ComputedTrack, results);
    pass.add<OwnBoatLayer>(OverlayPlace::OwnBoat, instruments, &ais);
    pass.add<PositionMarksLayer>(OverlayPlace::PositionMarks, marks, &ais);
    pass.add<ChartBoundsLayer>(OverlayPlace::ChartBoundaries, charts, Config);
    pass.add<StreamArrowLayer>(OverlayPlace::TidalStreams, Config);
    pass.add<TidePortLayer>(OverlayPlace::TidePorts, ports, Config);
    pass.add<WindLayer>(OverlayPlace::Wind, windGrid, Config, WindSettings);
    pass.add<AisTargetLayer>(OverlayPlace::AisTargets, ais, AisSwitches{off, instruments.AisOn, off, on}, Config);
    pass.add<GpsTrackLayer>(OverlayPlace::GpsTrack, instruments);
    pass.add<HistoricTrackLayer>(OverlayPlace::HistoricTrack, instruments, historic);
    pass.add<CtsVectorsLayer>(OverlayPlace::CourseToSteer, route, results, marks);

    std::printf("chart 9999-1 %dx%d shown at %dx%d; %d waypoints, %d route points, %d track points, "
                "%d GPS track points, %d charts, %d ports, %d diamonds, %d AIS targets, %d wind records (%d barbs on the chart)\n",
                picture.width(), picture.height(), target.width(), target.height(),
                int(waypoints.CurrentWaypoints.size()), route.pointCount(), int(results.CogPoints.size()),
                int(instruments.TrackPoints.size()) - 1, int(charts.size()), int(ports.size()) - 1, diamondCount,
                ais.table.count(), int(windGrid.records().size()) - 1, windShown);
    std::printf("made up: the computed track and course-to-steer construction (a steady set along the route), "
                "the own boat, its GPS track and the %d AIS targets\n",
                ais.table.count());

    QImage frame(target, QImage::Format_RGB32);
    QElapsedTimer timer;
    timer.start();
    for (long long i = 0; i < *frames; ++i) {
        QPainter painter(&frame);
        painter.drawImage(0, 0, shown);
        route.FollowRouteWinds(working, false);
        pass.draw(painter, view);
    }
    const double ms = timer.nsecsElapsed() / 1.0e6;
    std::printf("# %lld frames in %.1f ms (%.2f ms a frame)\n", *frames, ms, ms / double(*frames));
    {
        // The check alone with nothing changed, and the winds worked out as after a change.
        QElapsedTimer check;
        check.start();
        for (long long i = 0; i < *frames; ++i)
            route.FollowRouteWinds(working, false);
        std::printf("#   route winds checked: %.3f ms a frame\n", check.nsecsElapsed() / 1.0e6 / double(*frames));
        QElapsedTimer work;
        work.start();
        for (long long i = 0; i < *frames; ++i)
            route.WorkOutRouteWinds(working);
        std::printf("#   route winds worked out: %.3f ms a time\n", work.nsecsElapsed() / 1.0e6 / double(*frames));
    }
    // Where the time goes: each place's layers alone, the same number of frames.
    static const char* const placeNames[] = {"dividers", "route", "waypoints", "computed track", "own boat",
                                             "position marks", "chart boundaries", "tidal streams", "tide ports",
                                             "wind", "AIS targets", "replay boat", "GPS track", "historic track",
                                             "course to steer"};
    static_assert(std::size(placeNames) == size_t(OverlayPlace::Count));
    {
        QElapsedTimer blit;
        blit.start();
        for (long long i = 0; i < *frames; ++i) {
            QPainter painter(&frame);
            painter.drawImage(0, 0, shown);
        }
        std::printf("#   chart picture: %.2f ms a frame\n", blit.nsecsElapsed() / 1.0e6 / double(*frames));
    }
    for (size_t place = 0; place < size_t(OverlayPlace::Count); ++place) {
        const auto& layers = pass.layersAt(OverlayPlace(place));
        if (layers.empty())
            continue;
        QElapsedTimer t;
        t.start();
        for (long long i = 0; i < *frames; ++i) {
            QPainter painter(&frame);
            for (const auto& layer : layers) {
                painter.save();
                layer->draw(painter, view);
                painter.restore();
            }
        }
        std::printf("#   %s: %.2f ms a frame\n", placeNames[place], t.nsecsElapsed() / 1.0e6 / double(*frames));
    }
    return 0;
}
