// window_pictures OUTDIR: the program on the sample data, driven through its menus as a user
// does (a fixed working date, the sample route loaded, calculated and optimised), with each
// window it opens drawn into OUTDIR/<window class>.png, and the main window at the steps of the
// worked passage (FrmChart.png, FrmChart-route.png, FrmChart-passage.png, FrmChart-tides.png).
//
// Runs on the offscreen platform in temporary folders (a copy of the built program folder), so
// it leaves no trace in the user's own folders. Messages and questions go to stderr; every
// question is answered yes.
#include "app/loading_chain.h"
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "chart/windows/chart_pane.h"
#include "foundation/messages.h"
#include "foundation/windows/frm_timdat.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "polars/windows/frm_wind.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_load.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace corvane;

namespace {

QString g_out;
QString g_nextFile;
QStringList g_written;

bool copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (QFileInfo(path).isDir())
            QDir().mkpath(target);
        else if (!QFile::copy(path, target))
            return false;
    }
    return true;
}

QString className(const QWidget* w)
{
    QString name = QString::fromLatin1(w->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// Lets the window lay itself out and paint, then draws it into OUTDIR/<name>.png.
void picture(QWidget* w, const QString& name = {})
{
    QTest::qWait(150);
    const QString file = (name.isEmpty() ? className(w) : name) + QStringLiteral(".png");
    if (w->grab().save(g_out + QLatin1Char('/') + file)) {
        g_written << file;
        std::printf("%s\n", qPrintable(file));
    } else {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    }
    std::fflush(stdout);
}

void closeWindow(QWidget* w)
{
    if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
    else
        w->close();
    if (!w->isVisible())
        return;
    // A window whose only way out is its own button.
    for (const char* caption : {"OK", "Exit", "Close", "Done", "Cancel"})
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')).trimmed() == QLatin1String(caption)) {
                b->click();
                return;
            }
}

// Runs `run`; each modal window that opens meanwhile goes to `handle` (which returns false to
// leave it to the default: a picture, then closed). Windows the command leaves open without
// being modal are pictured and closed afterwards.
void drive(const std::function<void()>& run, const std::function<bool(QWidget*)>& handle = {})
{
    QSet<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            before.insert(w);
    QTimer watcher;
    QWidget* last = nullptr;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last)
            return;
        last = modal;
        // A window a handler left open by mistake (a refused entry) would hold the run for
        // ever: one still on top a while later is closed.
        auto* stuck = new QTimer(modal);
        QObject::connect(stuck, &QTimer::timeout, modal, [modal] {
            if (modal->isVisible() && QApplication::activeModalWidget() == modal) {
                std::fprintf(stderr, "closing %s left open\n", qPrintable(className(modal)));
                closeWindow(modal);
            }
        });
        stuck->start(5000);
        QTimer::singleShot(0, modal, [modal, &handle] {
            if (handle && handle(modal))
                return;
            if (!className(modal).startsWith(QLatin1Char('Q')))
                picture(modal);
            closeWindow(modal);
        });
    });
    watcher.start(50);
    run();
    watcher.stop();
    QTest::qWait(100);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || before.contains(w) || qobject_cast<QMenu*>(w))
            continue;
        picture(w);
        closeWindow(w);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_pictures OUTDIR\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);

    QTemporaryDir temp;
    const QString appDir = temp.path() + QStringLiteral("/App");
    if (!copyTree(QStringLiteral(CORVANE_BUILT_APP_DIR), appDir)) {
        std::fprintf(stderr, "cannot copy the program folder %s\n", CORVANE_BUILT_APP_DIR);
        return 1;
    }
    QDir(temp.path()).mkpath(QStringLiteral("AppData"));
    QDir(temp.path()).mkpath(QStringLiteral("Documents"));
    qputenv("CORVANE_APP_DIR", appDir.toLocal8Bit());
    qputenv("CORVANE_APPDATA", (temp.path() + QStringLiteral("/AppData")).toLocal8Bit());
    qputenv("CORVANE_DOCUMENTS", (temp.path() + QStringLiteral("/Documents")).toLocal8Bit());

    setMessageHandler([](const QString& text, const QString&) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });
    setQuestionHandler([](const QString& text, const QString&) {
        std::fprintf(stderr, "question (yes): %s\n", qPrintable(text));
        return true;
    });
    WaypointsDialogs& dialogs = waypointsDialogs();
    dialogs.openFile = [](QWidget*, const QString&, const QString&) { return g_nextFile; };
    dialogs.saveFile = dialogs.openFile;
    dialogs.clipboard = [](const QString&) {};

    SetStartupFolders();
    CaptionStatusText.clear();
    ProgramParts parts;
    FrmChart window;
    WireMainWindow(window, parts);
    window.load();
    if (!window.loadingChain().failedSteps().isEmpty()) {
        std::fprintf(stderr, "loading failed: %s\n", qPrintable(window.loadingChain().failedSteps().join(QLatin1Char(','))));
        return 1;
    }
    window.resize(1280, 860);
    window.show();
    QTest::qWait(300);
    // Full scale, the chart's middle in view: the whole sample route lies there.
    QWidget* chart = window.chartPane()->oGdViewer();
    QTest::keyClick(chart, Qt::Key_0);
    QTest::keyClick(chart, Qt::Key_Home);
    QTest::qWait(200);

    // The working date of the worked passage: Monday 15 June 2026, 10:00.
    drive([&] { window.runItem(QStringLiteral("mnudate")); }, [](QWidget* w) {
        auto* date = qobject_cast<FrmTimDat*>(w);
        if (!date)
            return false;
        date->SelectedDay->setText(QStringLiteral("15"));
        date->SelectedMonth->setText(QStringLiteral("6"));
        date->SelectedYear->setText(QStringLiteral("2026"));
        date->txtSelTime->setText(QStringLiteral("10:00"));
        picture(date);
        QTest::mouseClick(date->date1ok, Qt::LeftButton);
        return true;
    });
    picture(&window, QStringLiteral("FrmChart"));

    // File > Route > Load Existing Route: the sample route.
    g_nextFile = routesFolderIn(qEnvironmentVariable("CORVANE_DOCUMENTS")) + QStringLiteral("/Sample Route.gpx");
    drive([&] { window.runItem(QStringLiteral("mnuLoadExistRoute")); }, [](QWidget* w) {
        auto* load = qobject_cast<FrmRouteLoad*>(w);
        if (!load)
            return false;
        QTest::qWaitFor([load] { return load->PointsRead; }, 5000);
        picture(load);
        QTest::mouseClick(load->cmdOK, Qt::LeftButton);
        return true;
    });
    picture(&window, QStringLiteral("FrmChart-route"));

    // Route > Calculate Course for Route, departing 10:00.
    drive([&] { window.runItem(QStringLiteral("mnucalcrte")); }, [](QWidget* w) {
        if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
            calc->rtedeptime->setText(QStringLiteral("10:00"));
            picture(calc);
            QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
            return true;
        }
        if (auto* shown = qobject_cast<FrmResults*>(w)) {
            picture(shown);
            QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
            return true;
        }
        return false;
    });
    picture(&window, QStringLiteral("FrmChart-passage"));
    drive([&] { window.runItem(QStringLiteral("mnuRouteResultsReview")); });

    // Tides >> twice: the streams an hour and two hours on.
    window.runItem(QStringLiteral("mnuTideRollVexa"));
    QTest::qWait(100);
    window.runItem(QStringLiteral("mnuTideRollVexa"));
    picture(&window, QStringLiteral("FrmChart-tides"));

    // Route > Calculate Optimum Route Time.
    drive([&] { window.runItem(QStringLiteral("mnuRouteOptimise")); }, [](QWidget* w) {
        if (auto* opt = qobject_cast<FrmRouteOptDeparture*>(w)) {
            picture(opt);
            QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
            return true;
        }
        if (auto* results = qobject_cast<FrmOptResults*>(w)) {
            QTest::qWait(200);
            picture(results);
            results->close();
            return true;
        }
        return false;
    });

    // File > Google Earth Export > Course Over Ground: the name box.
    drive([&] { window.runItem(QStringLiteral("mnuCOGToGoogle")); }, [](QWidget* w) {
        auto* box = qobject_cast<QInputDialog*>(w);
        if (!box)
            return false;
        picture(box, QStringLiteral("GoogleEarthName"));
        box->setTextValue(QStringLiteral("Dover to Calais"));
        box->accept();
        return true;
    });

    // The other windows of the menus, each opened and closed again.
    const char* const items[] = {
        "mnuSelectChartVisually", "mnuRouteWaypoints", "mnuwaychoose", "mnuwayedit", "mnuGoToWaypoint",
        "mnuwaycopy", "mnuWayCreateNew", "mnuTidesCalculate", "mnuConfigProgram", "mnuGPSAISConfig",
        "mnugpsdisplay", "mnuposmanual", "mnuAISTargetList", "mnuWindEnter", "mnuWindTrueApp",
        "mnuViewSmartMet", "mnuCalcCOG", "mnuCalcMOB", "mnuQuickHelp", "mnuAbout", "mnuCommsMonitor",
        "mnuFileDelTrack", "mnuRouteExportGoogle", "mnuWayPtsToGoogle", "mnuGoogleTrackExport",
        "mnuFileCOGExport", "mnuSaveCOG", "mnuGPSReplay", "mnuWindGribImport", "mnuhistPlot",
        "mnuGPSattach", "mnuAISEnable", "mnuFileRouteDelete", "mnuFileWayDelete", "mnuRouteSave",
        "mnuConverttoGPX", "mnuHelpOverView",
    };
    for (const char* item : items) {
        std::printf("# %s\n", item);
        std::fflush(stdout);
        g_nextFile.clear();
        drive([&] { window.runItem(QString::fromLatin1(item)); }, [](QWidget* w) {
            // The wind window, and over it the polar plot of its selected set-up.
            auto* wind = qobject_cast<FrmWind*>(w);
            if (!wind)
                return false;
            picture(wind);
            QTest::mouseClick(wind->Command1, Qt::LeftButton);
            closeWindow(wind);
            return true;
        });
    }
    std::printf("# %lld pictures in %s\n", static_cast<long long>(g_written.size()), qPrintable(g_out));
    return 0;
}
