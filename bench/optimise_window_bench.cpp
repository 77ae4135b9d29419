// corvane-bench route-zigzag POINTS FILE
//   Writes a GPX route of POINTS points 0.1 nm apart that zig-zags across the sample area: rows
//   from 1.55E to 2.20E and back, 16 rows from 51.25N down to 51.05N joined by legs to the south
//   (and back north again past the last row). The same POINTS always give the same file.
//
// corvane-bench optimise-window ROUTEFILE YEAR DAY [APPDIR]
//   The departure optimisation as a person runs it in the program: the program started on the
//   sample data (a copy of APPDIR in a temporary folder, default CORVANE_APP_DIR, else the
//   program's own folder) and shown offscreen, the working date set to DAY of YEAR (at 00:00) as
//   the date entry sets it, ROUTEFILE loaded through File > Route > "Load Existing Route", then
//   Route > "Calculate Optimum Route Time", "Full 24 hours" chosen and "Calculate Optimise"
//   pressed. Timed on their own: the window opening ("# open"), and from the press until
//   "Optimum Results" has painted its results ("# optimise", with the time at which the progress
//   bar was full: every departure sailed). Prints what the results window
//   shows of the quickest departure (the one it would calculate the course to steer for) and
//   the program's messages.
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "app/shell_state.h"
#include "bench_args.h"
#include "window_driving.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/prediction_years.h"
#include "foundation/program_clock.h"
#include "passage/passage_service.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "platform/folders.h"
#include "routes/route_files.h"
#include "routes/route_service.h"
#include "routes/windows/frm_route_load.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

using namespace corvane;
using namespace corvane::bench;

namespace {

// The zig-zag in nautical miles east and south of 51.25N 1.55E, the longitude scaled at the
// middle latitude so every row is a parallel.
constexpr double kTopLat = 51.25, kBottomLat = 51.05, kWestLon = 1.55, kEastLon = 2.20;
constexpr int kRows = 16;
constexpr double kLegNm = 0.1;

PointList zigzagRoute(int count)
{
    const double midLat = (kTopLat + kBottomLat) / 2;
    const double cosMid = std::cos(midLat * 3.14159265358979 / 180.0);
    const double width = (kEastLon - kWestLon) * 60.0 * cosMid;    // nm
    const double height = (kTopLat - kBottomLat) * 60.0;            // nm
    const double gap = height / (kRows - 1);
    const double sweep = kRows * width + (kRows - 1) * gap;        // top to bottom
    PointList points;
    for (int k = 0; k < count; ++k) {
        double s = std::fmod(k * kLegNm, 2 * sweep);
        const bool back = s > sweep; // past the last row the way goes north again
        if (back)
            s = 2 * sweep - s;
        const int row = std::min(kRows - 1, int(s / (width + gap)));
        const double along = s - row * (width + gap);
        double x = 0, y = row * gap;
        if (along <= width) {
            x = row % 2 == 0 ? along : width - along;
        } else { // the leg south to the next row
            x = row % 2 == 0 ? width : 0;
            y += along - width;
        }
        GpxPoint p;
        p.Lat = float(kTopLat - y / 60.0);
        p.Lon = float(kWestLon + x / (60.0 * cosMid));
        p.Name = QStringLiteral("ZZ%1").arg(k + 1, 5, 10, QLatin1Char('0'));
        p.Kind = GpxPointKind::Rtept;
        points.push_back(p);
    }
    return points;
}

// Acts on the optimisation's two windows as each shows: the departure window gets "Full 24
// hours" and "Calculate Optimise", the results window is read and closed.
class OptimiseDriver : public QObject {
public:
    QElapsedTimer clock;
    double openMs = -1, optimiseMs = -1, sweptMs = -1;
    QString best, lines;
    int departures = 0;
    const PassageService* passage = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto* form = qobject_cast<FrmRouteOptDeparture*>(watched); form && openMs < 0) {
            openMs = double(clock.nsecsElapsed()) / 1e6;
            // The progress bar full: every departure sailed, the window's own work follows.
            connect(form->ProgressBar1, &QProgressBar::valueChanged, this, [this](int value) {
                if (value >= 100 && sweptMs < 0)
                    sweptMs = double(clock.nsecsElapsed()) / 1e6;
            });
            QTimer::singleShot(0, form, [this, form] {
                form->Option[4]->click(); // "Full 24 hours"
                clock.restart();
                form->cmdOptimise->click();
            });
        } else if (auto* results = qobject_cast<FrmOptResults*>(watched); results && optimiseMs < 0) {
            optimiseMs = 0;
            QTimer::singleShot(0, results, [this, results] {
                // The results are there once the window has painted them.
                results->repaint();
                optimiseMs = double(clock.nsecsElapsed()) / 1e6;
                read(*results);
                results->reject();
            });
        }
        return false;
    }

private:
    void read(const FrmOptResults& results)
    {
        lines = QString::number(results.lstResults->count());
        departures = passage ? int(passage->OptimisePassageTimes.size()) - 1 : 0;
        const std::optional<float> hour = results.chosenDepartureHour();
        if (!hour)
            return;
        const QString depart = HoursToHHMM(*hour) + QLatin1Char('\t');
        for (int i = 0; i < results.lstResults->count(); ++i) {
            const QString line = results.lstResults->item(i)->text();
            if (!line.startsWith(depart))
                continue;
            const QStringList f = line.split(QLatin1Char('\t'));
            best = QStringLiteral("depart %1 arrive %2 time taken %3").arg(f.value(0), f.value(1), f.value(2));
            return;
        }
    }
};

} // namespace

int benchRouteZigzag(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvane-bench route-zigzag POINTS FILE\n");
        return 2;
    }
    std::string error;
    const auto count = bench::wholeArg(argv[0], "POINTS", 2, kMaxRoutePoints, error);
    if (!count) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const QString file = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QString why;
    if (!writeRouteFile(file, zigzagRoute(int(*count)), &why))
        return bench::refuseInput(argv[1], why.toStdString());
    std::printf("%s: %lld points %.1f nm apart, %lld bytes\n", qPrintable(QDir::toNativeSeparators(file)), *count, kLegNm,
                QFileInfo(file).size());
    return 0;
}

int benchOptimiseWindow(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: corvane-bench optimise-window ROUTEFILE YEAR DAY [APPDIR]\n");
        return 2;
    }
    std::string error;
    const auto year = bench::wholeArg(argv[1], "YEAR", FirstPredictionYear, LastPredictionYear, error);
    const auto day = year ? bench::wholeArg(argv[2], "DAY", 1, QDate(int(*year), 1, 1).daysInYear(), error) : std::nullopt;
    if (!day) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const QString routeFile = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    char name[] = "corvane-bench";
    char* qargv[] = {name, nullptr};
    QApplication app(qargc, qargv);
    const QString appDir = argc == 4 ? QString::fromLocal8Bit(argv[3]) : appFolder();

    // ---- the program's folders: a copy of the program folder, empty user folders
    QTemporaryDir root;
    if (!root.isValid() || !programFolders(root.path(), appDir))
        return bench::refuseInput(appDir.toStdString(), "not a program folder with the sample data");

    QStringList messages;
    setMessageHandler([&messages](const QString& text, const QString&) { messages << text; });
    setQuestionHandler([](const QString&, const QString&) { return true; });
    WaypointsDialogs& dialogs = waypointsDialogs();
    dialogs.openFile = [routeFile](QWidget*, const QString&, const QString&) { return routeFile; };
    dialogs.clipboard = [](const QString&) {};
    auto sayMessages = [&messages] {
        for (QString m : messages)
            std::printf("  message \"%s\"\n", qPrintable(m.replace(QStringLiteral("\r\n"), QStringLiteral(" / "))));
        messages.clear();
    };

    // ---- the program, started and shown; the working date as the date entry sets it
    SetStartupFolders();
    ProgramParts parts;
    FrmChart window;
    WireMainWindow(window, parts);
    window.load();
    window.resize(1280, 900);
    window.show();
    QApplication::processEvents();
    ProgramYear = int16_t(*year);
    ProgramDayOfYear = int16_t(*day);
    ProgramHours = 0;
    UserTimeSet = -1;
    RefreshSavedProgramTime();
    window.ShowTidesAtWorkingTime();
    sayMessages();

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
    std::printf("route %s: %d points, %.1f nm\n", qPrintable(QDir::toNativeSeparators(routeFile)),
                parts.routes.pointCount(), double(parts.routes.TotalDistance()));
    sayMessages();
    std::printf("# load: %.1f ms\n", load);
    if (parts.routes.pointCount() < 2)
        return bench::refuseInput(argv[0], "the program loaded no route with a leg from it");

    // ---- Route > Calculate Optimum Route Time, Full 24 hours, Calculate Optimise
    OptimiseDriver driver;
    driver.passage = &parts.passage;
    app.installEventFilter(&driver);
    driver.clock.start();
    window.runItem(QStringLiteral("mnuRouteOptimise"));
    app.removeEventFilter(&driver);
    sayMessages();
    if (driver.openMs < 0)
        return bench::refuseInput(argv[0], "Route > Calculate Optimum Route Time opened no window for it");
    std::printf("# open: %.1f ms\n", driver.openMs);
    if (driver.optimiseMs <= 0 || driver.best.isEmpty()) {
        std::fprintf(stderr, "the optimisation showed no results\n");
        return 1;
    }
    std::printf("%s %s, %d departures, %s result lines\n",
                qPrintable(QDate(int(*year), 1, 1).addDays(*day - 1).toString(QStringLiteral("yyyy-MM-dd"))),
                qPrintable(driver.best), driver.departures, qPrintable(driver.lines));
    std::printf("# optimise: %.1f ms (the departures sailed in %.1f ms, then the results)\n", driver.optimiseMs,
                driver.sweptMs);
    return 0;
}
