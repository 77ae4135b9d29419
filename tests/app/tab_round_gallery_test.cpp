// Every window of the program passed through with Tab alone, as a person finding their way
// round it by the keyboard does: opened the way the program opens it (the gallery's ways, on the
// sample data), then Tab forward through every control twice round and Shift+Tab as often back,
// nothing else pressed. Passing through changes nothing: every box, list line chosen, check and
// choice the window would apply or write reads as before, no message or question comes, and the
// program's files, settings, route and working date are as they were.
// Not driven here: the chart window itself (its Tab order runs through the chart, which keeps
// the keys for its own moves), Select Waypoint File (its file window comes at once and it
// closes with it: nothing of its own to pass through), and the windows that need a live
// instrument on a serial port (GPS Comment, the GPS monitor, the AIS target list), whose
// pseudo-terminal links the window gallery builds for itself.
#include "app/window_by_command_fixture.h"
#include "ais/windows/frm_ais_details.h"
#include "app/dialogs/frm_pdf_reader.h"
#include "app/windows/frm_disclaimer.h"
#include "foundation/config.h"
#include "foundation/program_clock.h"
#include "foundation/windows/frm_timdat.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_gps_upload.h"
#include "instruments/windows/frm_manual_pos.h"
#include "instruments/windows/frm_new_gps_track_name.h"
#include "instruments/windows/frm_track_select.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_route_info.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "passage/windows/frm_route_optimise_results.h"
#include "passage/windows/frm_set_leg.h"
#include "routes/windows/frm_route_edit.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_rate.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "support/window_gallery.h"
#include "waypoints/imported_route.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_single_way_point.h"
#include "waypoints/windows/frm_txt_file_import.h"
#include "weather/windows/frm_view_wind.h"
#include "menu_items.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDate>
#include <QLocale>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <cctype>
#include <map>

using namespace corvane;

namespace {

// What a person could find changed: each control's value by its name, and the program's state.
using Reading = std::map<QString, QString>;

QString controlName(const QWidget* control, const QWidget* window)
{
    QString name = control->objectName();
    if (name.isEmpty()) {
        // Unnamed: its kind and its place among the window's controls of that kind.
        const QList<QWidget*> all = window->findChildren<QWidget*>();
        int place = 0;
        for (const QWidget* w : all) {
            if (w == control)
                break;
            if (w->metaObject() == control->metaObject())
                ++place;
        }
        name = QStringLiteral("%1 %2").arg(QString::fromLatin1(control->metaObject()->className())).arg(place + 1);
    }
    return name;
}

QString rowsText(const QList<int>& rows)
{
    QStringList out;
    for (int r : rows)
        out << QString::number(r + 1);
    return out.isEmpty() ? QStringLiteral("none") : out.join(QLatin1Char(','));
}

QString lineText(const QAbstractItemView* view, int row)
{
    const QModelIndex index = view->model() ? view->model()->index(row, 0, view->rootIndex()) : QModelIndex();
    return QStringLiteral("line %1 \"%2\"").arg(row + 1).arg(index.data().toString().trimmed());
}

// The values the window shows in its controls: what it would apply, write or act on.
Reading windowReading(const QWidget* window)
{
    Reading r;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window)
            continue;
        const QString name = controlName(w, window);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            r[QStringLiteral("box ") + name] = QLatin1Char('"') + e->text() + QLatin1Char('"');
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
            r[QStringLiteral("box ") + name] = QLatin1Char('"') + s->text() + QLatin1Char('"');
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            r[QStringLiteral("choice ") + name] = QLatin1Char('"') + c->currentText() + QLatin1Char('"');
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
            r[QStringLiteral("check ") + name] = b->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            r[QStringLiteral("text ") + name] = QLatin1Char('"') + t->toPlainText() + QLatin1Char('"');
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            r[QStringLiteral("text ") + name] = QLatin1Char('"') + t->toPlainText() + QLatin1Char('"');
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->selectionModel()) {
            QList<int> rows;
            for (const QModelIndex& i : v->selectionModel()->selectedRows())
                rows << i.row();
            if (rows.isEmpty())
                for (const QModelIndex& i : v->selectionModel()->selectedIndexes())
                    if (!rows.contains(i.row()))
                        rows << i.row();
            std::sort(rows.begin(), rows.end());
            r[QStringLiteral("highlighted lines of ") + name] = rowsText(rows);
            // The line a command works on: a line current before stays current. (A list with no
            // current line makes its first current as it takes the focus, unchosen.)
            const QModelIndex current = v->currentIndex();
            r[QStringLiteral("current line of ") + name] =
                current.isValid() ? lineText(v, current.row()) : QStringLiteral("none");
        } else if (auto* l = qobject_cast<QLabel*>(w); l && l->isVisibleTo(window)) {
            r[QStringLiteral("label ") + name] = QLatin1Char('"') + l->text() + QLatin1Char('"');
        } else if (auto* s = qobject_cast<QAbstractSlider*>(w); s && !qobject_cast<QScrollBar*>(w)) {
            r[QStringLiteral("slider ") + name] = QString::number(s->value());
        }
    }
    return r;
}

// The controls Tab stops at, in the window's order.
int tabStops(QWidget* window)
{
    int stops = 0;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->window() == window && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy())
            ++stops;
    return stops;
}

class TabRoundTest : public test::WindowByCommandTest {
public:

    // What the program holds: every file under the test's folders (its bytes' hash), the
    // settings, the route's points and the working date.
    Reading programReading() const
    {
        Reading r;
        QDirIterator it(folders->root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            r[QStringLiteral("file ") + path] =
                QString::fromLatin1(QCryptographicHash::hash(test::readFile(path), QCryptographicHash::Sha1).toHex());
        }
        r[QStringLiteral("the settings")] = QString::fromLatin1(packConfig(Config).toHex());
        QStringList route;
        for (int i = 1; i <= parts.routes.pointCount(); ++i) {
            const RouteLeg& p = parts.routes.point(i);
            route << QStringLiteral("%1 %2 %3 %4 kn").arg(p.Name.trimmed(), FormatLatitudePrecise(p.Lat), FormatLongitudePrecise(p.Lon)).arg(p.BoatSpeed);
        }
        r[QStringLiteral("the route")] = route.join(QStringLiteral("; "));
        r[QStringLiteral("the working date")] =
            QStringLiteral("day %1 of %2%3").arg(ProgramDayOfYear).arg(ProgramYear).arg(UserTimeSet ? QStringLiteral(", set by hand") : QString());
        return r;
    }

    // Tab twice round the window and Shift+Tab as often back; every change a person could find
    // is a failure naming the window, what changed and its values before and after.
    void tabRound(QWidget* w)
    {
        rounded = test::windowClassName(w);
        SCOPED_TRACE(rounded.toStdString());
        w->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(w, 2000));
        QCoreApplication::processEvents();
        const Reading windowBefore = windowReading(w);
        const Reading programBefore = programReading();
        const QStringList said = messages + questions;
        const int stops = tabStops(w);
        ASSERT_GT(stops, 0) << "no control takes the focus";
        for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)})
            for (int i = 0; i < 2 * stops && w->isVisible(); ++i) {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus && focus->window() == w ? focus : w, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            }
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->isVisible()) << "Tab closed the window";
        compare(windowBefore, windowReading(w));
        compare(programBefore, programReading());
        EXPECT_EQ((messages + questions).join(" | ").toStdString(), said.join(" | ").toStdString())
            << "Tab brought a message or question";
    }

    void compare(const Reading& before, const Reading& after)
    {
        for (const auto& [what, value] : before) {
            // A list with no current line makes its first one current as it takes the focus,
            // unchosen and not highlighted: no command works on it until a key or a click.
            if (what.startsWith(QLatin1String("current line of ")) && value == QLatin1String("none"))
                continue;
            const auto now = after.find(what);
            if (now == after.end())
                ADD_FAILURE() << rounded.toStdString() << ": " << what.toStdString() << " was " << value.toStdString()
                              << ", is gone after Tab round and back";
            else if (now->second != value)
                ADD_FAILURE() << rounded.toStdString() << ": " << what.toStdString() << " was " << value.toStdString()
                              << ", is " << now->second.toStdString() << " after Tab round and back";
        }
        for (const auto& [what, value] : after)
            if (!before.count(what))
                ADD_FAILURE() << rounded.toStdString() << ": " << what.toStdString() << " came by Tab: " << value.toStdString();
    }

    // The window `run` opens, passed through and shut; others on the way go to `onTheWay`.
    void roundBy(const std::function<void()>& run, const QString& target, const Work& onTheWay = {})
    {
        inWindowBy(run, target, [this](QWidget* w) { tabRound(w); }, onTheWay);
    }

    void roundByItem(const char* item, const char* target, const Work& onTheWay = {})
    {
        byItem(item, target, [this](QWidget* w) { tabRound(w); }, onTheWay);
    }

    // A window opened from `owner` (opened by main-menu item `item`) by its control `control`.
    void roundFromWindow(const char* item, const char* owner, const char* control, const char* target)
    {
        fromWindow(item, owner, control, target, [this](QWidget* w) { tabRound(w); });
    }

    // A window the program makes without a command of its own, shown alone as its owner builds it.
    void roundAlone(QWidget* w)
    {
        alone(w, [this](QWidget* shown) { tabRound(shown); });
    }

    QString rounded;
    struct NoRoute : ImportedRouteTarget {
        void MakeImportedRouteCurrent(const std::vector<ImportedRoutePoint>&) override {}
    } importedRoute;
};

struct TabRoundCase {
    const char* window;
    std::function<void(TabRoundTest&)> open;
};

const TabRoundCase kWindows[] = {
    // ---- the frame
    {"FrmDisclaimer", [](TabRoundTest& t) { t.roundAlone(new FrmDisclaimer); }},
    // ---- File
    {"FrmLoadChart", [](TabRoundTest& t) { t.roundByItem("mnuSelectChartVisually", "FrmLoadChart"); }},
    {"FrmWaySave", [](TabRoundTest& t) { t.roundByItem("mnuFileWayPoints", "FrmWaySave"); }},
    {"FrmRouteLoad",
     [](TabRoundTest& t) {
         t.nextFile = routesFolderIn(t.folders->documents()) + QStringLiteral("/Sample Route.gpx");
         t.roundByItem("mnuLoadExistRoute", "FrmRouteLoad");
     }},
    {"FrmRouteSave",
     [](TabRoundTest& t) {
         t.loadSampleRoute();
         t.roundByItem("mnuRouteSave", "FrmRouteSave");
     }},
    {"FrmTrackDelete", [](TabRoundTest& t) { t.roundByItem("mnuFileDelTrack", "FrmTrackDelete"); }},
    {"FrmDeleteWay", [](TabRoundTest& t) { t.roundByItem("mnuFileWayDelete", "FrmDeleteWay"); }},
    {"FrmDeleteRoute", [](TabRoundTest& t) { t.roundByItem("mnuFileRouteDelete", "FrmDeleteRoute"); }},
    {"FrmCOGexport",
     [](TabRoundTest& t) {
         t.calculatePassage();
         t.roundByItem("mnuFileCOGExport", "FrmCOGexport");
     }},
    {"FrmCOGToWayExport",
     [](TabRoundTest& t) {
         t.calculatePassage();
         t.roundByItem("mnuSaveCOG", "FrmCOGToWayExport");
     }},
    {"FrmGoogleRouteExport", [](TabRoundTest& t) { t.roundByItem("mnuRouteExportGoogle", "FrmGoogleRouteExport"); }},
    {"FrmGoogleTrackSelect", [](TabRoundTest& t) { t.roundByItem("mnuGoogleTrackExport", "FrmGoogleTrackSelect"); }},
    {"FrmGoogleWayPtExport", [](TabRoundTest& t) { t.roundByItem("mnuWayPtsToGoogle", "FrmGoogleWayPtExport"); }},
    {"FrmTrackSelect", [](TabRoundTest& t) { t.roundByItem("mnuhistPlot", "FrmTrackSelect"); }},
    {"FrmHistTrack",
     [](TabRoundTest& t) { t.roundAlone(new instruments::FrmHistTrack(t.parts.instruments, QString(), t.window.get())); }},
    // ---- Select
    {"FrmTimDat", [](TabRoundTest& t) { t.roundByItem("mnudate", "FrmTimDat"); }},
    // ---- Route
    {"FrmRouteWayPoints", [](TabRoundTest& t) { t.roundByItem("mnuRouteWaypoints", "FrmRouteWayPoints"); }},
    {"FrmRouteEdit",
     [](TabRoundTest& t) {
         t.loadSampleRoute();
         t.roundAlone(new FrmRouteEdit(t.parts.routes, configWaypointFolder(Config), configWaypointFileName(Config),
                                       t.window.get()));
     }},
    {"FrmCalcRoute",
     [](TabRoundTest& t) {
         t.loadSampleRoute();
         t.roundByItem("mnucalcrte", "FrmCalcRoute");
     }},
    {"FrmResults",
     [](TabRoundTest& t) {
         t.calculatePassage();
         t.roundByItem("mnuLastRouteResults", "FrmResults");
     }},
    {"FrmRouteHistory",
     [](TabRoundTest& t) {
         t.calculatePassage();
         t.roundByItem("mnuRouteResultsReview", "FrmRouteHistory");
     }},
    {"FrmRouteOptDeparture",
     [](TabRoundTest& t) {
         t.loadSampleRoute();
         t.roundByItem("mnuRouteOptimise", "FrmRouteOptDeparture");
     }},
    // The departures sailed while the window stays open; it closes itself at the end and the
    // results window follows.
    {"FrmOptResults",
     [](TabRoundTest& t) {
         t.loadSampleRoute();
         t.roundByItem("mnuRouteOptimise", "FrmOptResults", [](QWidget* w) {
             auto* departure = qobject_cast<FrmRouteOptDeparture*>(w);
             if (departure)
                 QTest::mouseClick(departure->cmdOptimise, Qt::LeftButton);
             if (!departure || !departure->running())
                 TabRoundTest::shut(w);
         });
     }},
    {"FrmRouteOptimiseResults",
     [](TabRoundTest& t) { t.roundAlone(new FrmRouteOptimiseResults(t.window->routeCombo(), t.window.get())); }},
    {"FrmRouteInfo", [](TabRoundTest& t) { t.roundAlone(new FrmRouteInfo(t.parts.programPassage, t.window.get())); }},
    {"FrmCalcCOG", [](TabRoundTest& t) { t.roundByItem("mnuCalcCOG", "FrmCalcCOG"); }},
    {"FrmSetLeg",
     [](TabRoundTest& t) {
         t.loadSampleRoute();
         const LegSetupContext context{t.parts.routes, t.parts.passage, t.parts.passageStreams, t.parts.programPassage,
                                       &t.parts.passageGps, &t.parts.programWind};
         t.roundAlone(new FrmSetLeg(context, 1, t.window.get()));
     }},
    {"FrmCalcMOB", [](TabRoundTest& t) { t.roundByItem("mnuCalcMOB", "FrmCalcMOB"); }},
    // ---- GPS, AIS, Position
    {"FrmRouteFileUpload", [](TabRoundTest& t) { t.roundByItem("mnurtegpsupload", "FrmRouteFileUpload"); }},
    {"FrmWayFileUpload", [](TabRoundTest& t) { t.roundByItem("mnugpswaypointupload", "FrmWayFileUpload"); }},
    {"FrmSingwayup",
     [](TabRoundTest& t) {
         t.roundAlone(new instruments::FrmSingwayup(
             t.parts.serial, 1, QStringLiteral("Garmin"),
             [] { return instruments::FrmSingwayup::Destination{QStringLiteral("51.07.30N"), QStringLiteral("001.20.00E")}; },
             t.window.get()));
     }},
    {"FrmGPSLog", [](TabRoundTest& t) { t.roundByItem("mnuGPSattach", "FrmGPSLog"); }},
    {"FrmGPSLog-AIS", [](TabRoundTest& t) { t.roundByItem("mnuAISEnable", "FrmGPSLog"); }},
    {"FrmNMEAReplay", [](TabRoundTest& t) { t.roundByItem("mnuGPSReplay", "FrmNMEAReplay"); }},
    {"FrmAisDetails", [](TabRoundTest& t) { t.roundAlone(new ais::FrmAisDetails(t.parts.ais, 0, false, t.window.get())); }},
    {"FrmNewTrackName", [](TabRoundTest& t) { t.roundByItem("mnuposmanual", "FrmNewTrackName"); }},
    {"FrmManualPos",
     [](TabRoundTest& t) {
         t.roundByItem("mnuposmanual", "FrmManualPos", [](QWidget* w) {
             if (auto* names = qobject_cast<instruments::FrmNewTrackName*>(w))
                 QTest::mouseClick(names->cmdOk, Qt::LeftButton);
             if (w->isVisible())
                 TabRoundTest::shut(w);
         });
     }},
    // ---- Tide Heights: the tide window and the windows it opens
    {"FrmCorvaneTides", [](TabRoundTest& t) { t.roundByItem("mnuTidesCalculate", "FrmCorvaneTides"); }},
    {"FrmTidesTimeDate",
     [](TabRoundTest& t) { t.roundFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnutidedate", "FrmTidesTimeDate"); }},
    {"FrmPortName",
     [](TabRoundTest& t) { t.roundFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnuPortList", "FrmPortName"); }},
    {"FrmTidesSeaArea",
     [](TabRoundTest& t) { t.roundFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnuArea", "FrmTidesSeaArea"); }},
    {"Frmsunrise",
     [](TabRoundTest& t) { t.roundFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnusunrise", "Frmsunrise"); }},
    {"Frmriseresults",
     [](TabRoundTest& t) {
         t.roundByItem("mnuTidesCalculate", "Frmriseresults", [](QWidget* w) {
             const QString name = test::windowClassName(w);
             if (name == "FrmCorvaneTides")
                 TabRoundTest::press(w, "mnusunrise");
             else if (name == "Frmsunrise")
                 TabRoundTest::press(w, "ok");
             if (w->isVisible())
                 TabRoundTest::shut(w);
         });
     }},
    {"FrmTideOptions",
     [](TabRoundTest& t) { t.roundFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnuoutputoptions", "FrmTideOptions"); }},
    {"FrmChartdepth",
     [](TabRoundTest& t) { t.roundFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnuchartdepth", "FrmChartdepth"); }},
    {"FrmHarmEdit",
     [](TabRoundTest& t) { t.roundFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnumaintainfile", "FrmHarmEdit"); }},
    {"FrmHCcopy",
     [](TabRoundTest& t) { t.roundFromWindow("mnuTidesCalculate", "FrmCorvaneTides", "mnucopyconstants", "FrmHCcopy"); }},
    // ---- Wind
    {"FrmWind",
     [](TabRoundTest& t) {
         t.loadSampleRoute();
         t.roundByItem("mnuWindEnter", "FrmWind");
     }},
    {"FrmEditPlot", [](TabRoundTest& t) { t.roundFromWindow("mnuWindEnter", "FrmWind", "mnuEditPolar", "FrmEditPlot"); }},
    {"FrmPolarPlot", [](TabRoundTest& t) { t.roundFromWindow("mnuWindEnter", "FrmWind", "Command1", "FrmPolarPlot"); }},
    {"FrmGribImport", [](TabRoundTest& t) { t.roundByItem("mnuWindGribImport", "FrmGribImport"); }},
    {"FrmViewSmartMet", [](TabRoundTest& t) { t.roundByItem("mnuViewSmartMet", "FrmViewSmartMet"); }},
    {"FrmViewWind", [](TabRoundTest& t) { t.roundAlone(new FrmViewWind(t.window.get())); }},
    {"FrmTrueAppWind", [](TabRoundTest& t) { t.roundByItem("mnuWindTrueApp", "FrmTrueAppWind"); }},
    // ---- Waypoints
    {"FrmWayFileLocate", [](TabRoundTest& t) { t.roundByItem("mnuGoToWaypoint", "FrmWayFileLocate"); }},
    {"FrmWayEdit", [](TabRoundTest& t) { t.roundByItem("mnuwayedit", "FrmWayEdit"); }},
    {"FrmWayPointCopy", [](TabRoundTest& t) { t.roundByItem("mnuwaycopy", "FrmWayPointCopy"); }},
    {"FrmNewWay", [](TabRoundTest& t) { t.roundByItem("mnuWayCreateNew", "FrmNewWay"); }},
    {"FrmMouseInput",
     [](TabRoundTest& t) {
         t.roundBy([&] { t.parts.programWaypoints.showMouseInput(51.05f, 1.3f); }, QStringLiteral("FrmMouseInput"));
     }},
    {"FrmSingleWayPoint", [](TabRoundTest& t) { t.roundAlone(new FrmSingleWayPoint(false, 51.05f, 1.3f, t.window.get())); }},
    {"FrmTxtFileImport",
     [](TabRoundTest& t) {
         t.roundAlone(new FrmTxtFileImport(t.parts.waypoints, t.importedRoute, t.window.get(), t.folders->documents()));
     }},
    {"FrmConvertToGpx", [](TabRoundTest& t) { t.roundByItem("mnuConverttoGPX", "FrmConvertToGpx"); }},
    // ---- Configuration, Help
    {"FrmConfigure", [](TabRoundTest& t) { t.roundByItem("mnuConfigProgram", "FrmConfigure"); }},
    {"FrmAISGPSConfig", [](TabRoundTest& t) { t.roundByItem("mnuGPSAISConfig", "FrmAISGPSConfig"); }},
    {"FrmQuickInstructions", [](TabRoundTest& t) { t.roundByItem("mnuQuickHelp", "FrmQuickInstructions"); }},
    {"FrmCommsInfo", [](TabRoundTest& t) { t.roundByItem("mnuCommsMonitor", "FrmCommsInfo"); }},
    {"FrmAbout", [](TabRoundTest& t) { t.roundByItem("mnuAbout", "FrmAbout"); }},
    {"FrmPdfReader", [](TabRoundTest& t) { t.roundAlone(new FrmPdfReader(t.window.get())); }},
    // ---- Tools (the hidden menu; its commands run whether it shows or not)
    {"FrmEditDiamond",
     [](TabRoundTest& t) {
         const QString area = AreaDiamondFilePath();
         streamsDialogs().openFile = [area](QWidget*, const QString&, const QString&) { return area; };
         t.roundByItem("mnuDiamondsEdit", "FrmEditDiamond");
         resetStreamsDialogs();
     }},
    {"FrmEditChart", [](TabRoundTest& t) { t.roundByItem("mnuChartEdit", "FrmEditChart"); }},
    {"FrmEditXrf", [](TabRoundTest& t) { t.roundByItem("mnuXrfEdit", "FrmEditXrf"); }},
    // F8 on the chart while the Tools menu shows (a double-click on the settings window's own
    // surface brings it).
    {"FrmSelectL25",
     [](TabRoundTest& t) {
         t.withModals([&] { test::chooseMenuItem(*t.window, QStringLiteral("mnuConfigProgram")); }, [](QWidget* w) {
             if (test::windowClassName(w) == QLatin1String("FrmConfigure"))
                 QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(3, w->height() - 3));
             if (w->isVisible())
                 TabRoundTest::shut(w);
         });
         ASSERT_TRUE(t.window->ToolsMenuVisible());
         t.roundBy([&] { QTest::keyClick(t.window->chartWidget(), Qt::Key_F8); }, QStringLiteral("FrmSelectL25"));
     }},
    {"FrmMergeTidalStreams", [](TabRoundTest& t) { t.roundByItem("mnuMergeDiamondFiles", "FrmMergeTidalStreams"); }},
    {"FrmChartInfo", [](TabRoundTest& t) { t.roundByItem("mnuChartBoundaries", "FrmChartInfo"); }},
    // ---- the chart's own windows
    {"FrmDiaInfo",
     [](TabRoundTest& t) { t.roundBy([&] { t.parts.chartStreams.showDiamondInfo(); }, QStringLiteral("FrmDiaInfo")); }},
    {"FrmDiaRate", [](TabRoundTest& t) { t.roundAlone(new FrmDiaRate(StreamRateGraphData{}, t.window.get())); }},
};

// Select > Date and Time by the keyboard alone: 10 typed over the day, Tab, November typed as the
// month (the weekday box follows the typed date), Tab on through the year, the weekday and the
// day, month and year lists to the time box, 10:30 typed, Return: the working date is the date
// typed, 10 November of the year shown, at 10:30. Passing through the lists chose none of their
// lines.
TEST_F(TabRoundTest, DateTypedThenTabbedPastTheListsIsTheDateSet)
{
    int year = 0;
    const bool opened = inMenuWindow<FrmTimDat>("mnudate", [&](FrmTimDat& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 2000));
        ASSERT_EQ(w.focusWidget(), w.SelectedDay) << "the window opens on its day box";
        year = w.SelectedYear->text().toInt();
        const QDate typed(year, 11, 10);
        w.SelectedDay->selectAll();
        QTest::keyClicks(w.SelectedDay, QStringLiteral("10"));
        QTest::keyClick(w.SelectedDay, Qt::Key_Tab);
        ASSERT_EQ(w.focusWidget(), w.SelectedMonth);
        QTest::keyClicks(w.SelectedMonth, QLocale().monthName(11));
        EXPECT_EQ(w.PredictedDay->text().toStdString(),
                  ("(" + QLocale().dayName(typed.dayOfWeek()) + ")").toStdString())
            << "the weekday box does not follow the typed date " << typed.toString(Qt::ISODate).toStdString();
        for (int tabs = 0; tabs < 10 && w.focusWidget() != w.txtSelTime; ++tabs)
            QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(w.focusWidget(), w.txtSelTime);
        EXPECT_EQ(w.SelectedDay->text().trimmed().toStdString(), "10") << "passing through the day list chose a day";
        EXPECT_EQ(w.SelectedMonth->text().toStdString(), QLocale().monthName(11).toStdString())
            << "passing through the month list chose a month";
        EXPECT_EQ(w.SelectedYear->text().trimmed().toInt(), year) << "passing through the year list chose a year";
        QTest::keyClicks(w.txtSelTime, QStringLiteral("10:30"));
        QTest::keyClick(w.txtSelTime, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible()) << "Return did not take the date: " << messages.join(" | ").toStdString();
    });
    ASSERT_TRUE(opened);
    const QDate set = QDate(ProgramYear, 1, 1).addDays(ProgramDayOfYear - 1);
    EXPECT_EQ(set.toString(QStringLiteral("d MMMM yyyy")).toStdString(),
              QDate(year, 11, 10).toString(QStringLiteral("d MMMM yyyy")).toStdString());
    EXPECT_EQ(HoursToHHMM(ProgramHours).toStdString(), "10:30");
    EXPECT_EQ(UserTimeSet, -1);
}

class TabRoundGallery : public TabRoundTest, public ::testing::WithParamInterface<TabRoundCase> {};

TEST_P(TabRoundGallery, TabRoundAndBackChangesNothing)
{
    GetParam().open(*this);
}

INSTANTIATE_TEST_SUITE_P(Program, TabRoundGallery, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<TabRoundCase>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.window))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace
