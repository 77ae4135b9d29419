// corvane-bench route-window POINTS [APPDIR]
// The main window with a large route, as a person drives it: the program is started on the
// sample data (a copy of APPDIR in a temporary folder, default CORVANE_APP_DIR, else the
// program's own folder) and shown offscreen, a GPX route of POINTS points laid in rows across
// the sample chart is written into the user's Routes folder, and then, each timed on its own:
//   load     File > Route > "Load Existing Route", the file chosen, OK (the load window reads
//            and lists the file; OK makes it the route and the main window shows it)
//   reverse  Route > "Reverse Route"
//   drag     drag mode on, one route point caught with the right button, moved in ten steps
//            and let go, drag mode off
//   clear    Route > "Clear", the question answered Yes
// Each step's time includes the events it leaves behind (the repaint of the window). Prints
// what the main window shows after each step and "# STEP: T ms".
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "bench_args.h"
#include "window_driving.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_pane.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "platform/folders.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_load.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::bench;

namespace {

// POINTS route points in rows across the sample chart, west to east and back, each named.
PointList benchRoute(int count)
{
    PointList points;
    const int perRow = 200;
    const int rows = (count + perRow - 1) / perRow;
    for (int k = 0; k < count; ++k) {
        const int row = k / perRow;
        const int col = (row % 2 == 0) ? k % perRow : perRow - 1 - k % perRow;
        GpxPoint p;
        p.Lat = 51.12f - 0.2f * float(row) / float(std::max(rows, 1));
        p.Lon = 1.30f + 0.5f * float(col) / float(perRow);
        p.Name = QStringLiteral("Mark %1").arg(k + 1, 5, 10, QLatin1Char('0'));
        p.Kind = GpxPointKind::Rtept;
        points.push_back(p);
    }
    return points;
}

void mouse(QWidget* vp, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(at), vp->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
}

} // namespace

int benchRouteWindow(int argc, char** argv)
{
    std::string error;
    if (argc < 1) {
        std::fprintf(stderr, "usage: corvane-bench route-window POINTS [APPDIR]\n");
        return 2;
    }
    const auto count = bench::wholeArg(argv[0], "POINTS", 2, kMaxRoutePoints, error);
    if (!count) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    char name[] = "corvane-bench";
    char* qargv[] = {name, nullptr};
    QApplication app(qargc, qargv);
    const QString appDir = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : appFolder();

    // ---- the program's folders: a copy of the program folder, empty user folders
    QTemporaryDir root;
    if (!root.isValid() || !programFolders(root.path(), appDir))
        return bench::refuseInput(appDir.toStdString(), "not a program folder with the sample data");

    QStringList messages;
    setMessageHandler([&messages](const QString& text, const QString&) { messages << text; });
    setQuestionHandler([](const QString&, const QString&) { return true; });
    QString chosenFile;
    WaypointsDialogs& dialogs = waypointsDialogs();
    dialogs.openFile = [&chosenFile](QWidget*, const QString&, const QString&) { return chosenFile; };
    dialogs.clipboard = [](const QString&) {};

    // ---- the route file
    const PointList points = benchRoute(int(*count));
    const QString routes = routesFolderIn(root.filePath(QStringLiteral("Documents")));
    QDir().mkpath(routes);
    chosenFile = routes + QStringLiteral("/Bench Route.gpx");
    if (!writeRouteFile(chosenFile, points))
        return bench::refuseInput(chosenFile.toStdString(), "cannot be written");
    std::printf("route file: %lld points, %lld bytes\n", *count, QFileInfo(chosenFile).size());

    // ---- the program, started and shown
    SetStartupFolders();
    ProgramParts parts;
    FrmChart window;
    WireMainWindow(window, parts);
    window.load();
    window.resize(1280, 900);
    window.show();
    QApplication::processEvents();
    ChartPane* pane = window.chartPane();
    QComboBox* list = window.routeCombo();

    auto report = [&](const char* step, double ms) {
        std::printf("%s: %d points, route list %d lines (%s), first \"%s\", last \"%s\"\n", step,
                    parts.routes.pointCount(), list->count(), list->isVisible() ? "shown" : "hidden",
                    list->count() ? qPrintable(list->itemText(0)) : "", list->count() ? qPrintable(list->itemText(list->count() - 1)) : "");
        std::printf("  status \"%s\", caption \"%s\"\n", qPrintable(window.statusPanel(4)->text()),
                    qPrintable(window.windowTitle()));
        for (const QString& m : messages)
            std::printf("  message \"%s\"\n", qPrintable(m));
        messages.clear();
        std::printf("# %s: %.1f ms\n", step, ms);
    };

    // ---- File > Route > Load Existing Route, OK
    const double load = timed([&] {
        withModals([&] { window.runItem(QStringLiteral("mnuLoadExistRoute")); }, [](QWidget* w) {
            if (auto* form = qobject_cast<FrmRouteLoad*>(w)) {
                if (form->PointsRead)
                    form->cmdOK->click();
                else
                    form->reject();
            }
        });
    });
    report("load", load);
    if (parts.routes.pointCount() != int(*count)) {
        std::fprintf(stderr, "the route was not loaded\n");
        return 1;
    }

    // ---- Route > Reverse Route
    const double reverse = timed([&] { window.runItem(QStringLiteral("mnuRouteReverse")); });
    report("reverse", reverse);

    // ---- a point dragged: the middle one, a little to the south-east
    const int middle = parts.routes.pointCount() / 2;
    const float fromLat = parts.routes.point(middle).Lat, fromLon = parts.routes.point(middle).Lon;
    auto viewerPoint = [&](float lat, float lon) {
        int vx = 0, vy = 0;
        pane->oGdViewer()->ImageToViewerPoint(LonToPixelX(lon), LatToPixelY(lat), vx, vy);
        return QPoint(vx, vy);
    };
    QWidget* vp = pane->oGdViewer()->viewport();
    // One repaint of the chart with the route on it, for scale.
    const double repaint = timed([&] { pane->RedrawViewer(); });
    std::printf("# repaint: %.1f ms\n", repaint);
    std::vector<QPointF> before;
    for (int j = 1; j <= parts.routes.pointCount(); ++j)
        before.emplace_back(parts.routes.point(j).Lat, parts.routes.point(j).Lon);
    std::vector<double> moves;
    double press = 0, release = 0;
    const double drag = timed([&] {
        window.runItem(QStringLiteral("mnuRouteDrag"));
        press = timed([&] {
            mouse(vp, QEvent::MouseMove, viewerPoint(fromLat, fromLon), Qt::NoButton, Qt::NoButton);
            mouse(vp, QEvent::MouseButtonPress, viewerPoint(fromLat, fromLon), Qt::RightButton, Qt::RightButton);
        });
        for (int step = 1; step <= 10; ++step)
            moves.push_back(timed([&] {
                mouse(vp, QEvent::MouseMove, viewerPoint(fromLat - 0.002f * step, fromLon + 0.002f * step),
                      Qt::NoButton, Qt::RightButton);
            }));
        release = timed([&] {
            mouse(vp, QEvent::MouseButtonRelease, viewerPoint(fromLat - 0.02f, fromLon + 0.02f), Qt::RightButton,
                  Qt::NoButton);
        });
        window.runItem(QStringLiteral("mnuRouteDrag"));
    });
    std::printf("drag: press %.1f ms, moves", press);
    for (double m : moves)
        std::printf(" %.1f", m);
    std::printf(" ms, release %.1f ms\n", release);
    // The point caught is the one nearest the mouse: say which it was and where it went.
    for (int j = 1; j <= parts.routes.pointCount() && j <= int(before.size()); ++j) {
        const RouteLeg& p = parts.routes.point(j);
        if (QPointF(p.Lat, p.Lon) != before[size_t(j - 1)])
            std::printf("drag: point %d from %s %s to %s %s\n", j, qPrintable(FormatLatitude(float(before[size_t(j - 1)].x()))),
                        qPrintable(FormatLongitude(float(before[size_t(j - 1)].y()))), qPrintable(FormatLatitude(p.Lat)),
                        qPrintable(FormatLongitude(p.Lon)));
    }
    report("drag", drag);

    // ---- Route > Clear
    const double clear = timed([&] { window.runItem(QStringLiteral("mnurouteclear")); });
    report("clear", clear);
    return 0;
}
