// Alt and a menu's letter in every window of the program with a menu bar, opened as the program
// opens it on the sample data: with the focus in each kind of box the window has (a latitude, a
// longitude, a number, a text, a list, a choice; a window without a box: the control that has
// the focus), Alt and the letter of one of its menus opens that menu, and the box reads as it
// did. A menu's letter is the one its title marks with "&", or the first of a title that marks
// none ("File"). The register below fails for a window with a menu bar that has no row.
#include "app/dialogs/frm_pdf_reader.h"
#include "app/window_by_command_fixture.h"
#include "app/windows/frm_disclaimer.h"
#include "chart/dialogs/frm_chart_info.h"
#include "foundation/config.h"
#include "instruments/windows/frm_comms_info.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "polars/windows/frm_edit_plot.h"
#include "polars/windows/frm_wind.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_edit.h"
#include "routes/windows/frm_route_load.h"
#include "routes/windows/frm_route_save.h"
#include "routes/windows/frm_route_way_points.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_rate.h"
#include "streams/windows/streams_dialogs.h"
#include "support/window_gallery.h"
#include "tides/windows/frm_harm_edit.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "menu_items.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <string>

using namespace corvane;

namespace {

using MenuLettersTest = test::WindowByCommandTest;

using Opener = std::function<void(MenuLettersTest&, const std::function<void(QWidget*)>&)>;
using ControlOf = std::function<QWidget*(QWidget*)>;

struct MenuLetterRow {
    const char* name;
    const char* source; // the source that builds the window's menu bar
    Opener open;
    ControlOf control;  // the box given the focus
    Qt::Key letter;
    const char* menu;   // the title of the menu Alt and the letter open
};

Opener byMenuItem(const char* name, const char* target)
{
    return [name, target](MenuLettersTest& t, const std::function<void(QWidget*)>& then) { t.byItem(name, target, then); };
}
Opener fromTides(const char* control, const char* target)
{
    return [control, target](MenuLettersTest& t, const std::function<void(QWidget*)>& then) {
        t.fromWindow("mnuTidesCalculate", "FrmCorvaneTides", control, target, then);
    };
}
Opener withRoute(Opener open)
{
    return [open](MenuLettersTest& t, const std::function<void(QWidget*)>& then) {
        t.loadSampleRoute();
        open(t, then);
    };
}

// Edit Route, as the route list's double-click opens it over the chart.
Opener routeEditor()
{
    return [](MenuLettersTest& t, const std::function<void(QWidget*)>& then) {
        t.loadSampleRoute();
        t.alone(new FrmRouteEdit(t.parts.routes, configWaypointFolder(Config), configWaypointFileName(Config), t.window.get()),
                then);
    };
}
// Edit Tidal Diamonds on the area's diamond file.
Opener diamondEditor()
{
    return [](MenuLettersTest& t, const std::function<void(QWidget*)>& then) {
        const QString area = AreaDiamondFilePath();
        streamsDialogs().openFile = [area](QWidget*, const QString&, const QString&) { return area; };
        t.byItem("mnuDiamondsEdit", "FrmEditDiamond", then);
        resetStreamsDialogs();
    };
}
// The diamond data window, with the Tools menu showing: its menu bar shows only then.
Opener diamondData()
{
    return [](MenuLettersTest& t, const std::function<void(QWidget*)>& then) {
        t.window->setItemVisible(QStringLiteral("mnuTools"), true);
        t.inWindowBy([&] { t.parts.chartStreams.showDiamondInfo(); }, QStringLiteral("FrmDiaInfo"), then);
    };
}
// The polar editor, from Wind Conditions.
Opener polarEditor()
{
    return [](MenuLettersTest& t, const std::function<void(QWidget*)>& then) {
        t.fromWindow("mnuWindEnter", "FrmWind", "mnuEditPolar", "FrmEditPlot", then);
    };
}

template <typename W, typename C>
ControlOf member(C* W::*control)
{
    return [control](QWidget* w) -> QWidget* {
        auto* window = qobject_cast<W*>(w);
        return window ? window->*control : nullptr;
    };
}
ControlOf named(const char* name)
{
    return [name](QWidget* w) { return w->findChild<QWidget*>(QLatin1String(name)); };
}
// The first control of kind `C` in the window's tab order that a person can type into or
// choose from (shown, enabled, not read-only).
template <typename C>
ControlOf first()
{
    return [](QWidget* w) -> QWidget* {
        for (QWidget* next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain()) {
            auto* c = qobject_cast<C*>(next);
            if (!c || c->window() != w || !c->isVisible() || !c->isEnabled())
                continue;
            if (auto* line = qobject_cast<QLineEdit*>(next); line && line->isReadOnly())
                continue;
            return c;
        }
        return nullptr;
    };
}
// The control that has the focus as the window opens (a window without a box).
QWidget* opensFocused(QWidget* w) { return w->focusWidget(); }

// What a person reads in the control: a box's text, a choice, the list's current line.
QString shownText(QWidget* c)
{
    if (auto* e = qobject_cast<QLineEdit*>(c))
        return e->text();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(c))
        return s->text();
    if (auto* b = qobject_cast<QComboBox*>(c))
        return b->currentText();
    if (auto* t = qobject_cast<QPlainTextEdit*>(c))
        return t->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(c))
        return t->toPlainText();
    if (auto* v = qobject_cast<QAbstractItemView*>(c))
        return v->currentIndex().isValid() ? v->currentIndex().data().toString() : QStringLiteral("(no line)");
    return QString();
}

const MenuLetterRow kRows[] = {
    // Chart Boundaries: the finding's own window.
    {"ChartBoundaries_Latitude", "src/chart/dialogs/frm_chart_info.cpp", byMenuItem("mnuChartBoundaries", "FrmChartInfo"),
     member(&FrmChartInfo::txtULat), Qt::Key_F, "File"},
    {"ChartBoundaries_Longitude", "src/chart/dialogs/frm_chart_info.cpp", byMenuItem("mnuChartBoundaries", "FrmChartInfo"),
     member(&FrmChartInfo::txtLLon), Qt::Key_F, "File"},
    {"ChartBoundaries_Number", "src/chart/dialogs/frm_chart_info.cpp", byMenuItem("mnuChartBoundaries", "FrmChartInfo"),
     member(&FrmChartInfo::txtTopPix), Qt::Key_F, "File"},
    // Waypoints.
    {"WaypointManager_Latitude", "src/waypoints/windows/frm_way_edit.cpp", byMenuItem("mnuwayedit", "FrmWayEdit"),
     member(&FrmWayEdit::txtLat), Qt::Key_E, "Edit"},
    {"WaypointManager_Longitude", "src/waypoints/windows/frm_way_edit.cpp", byMenuItem("mnuwayedit", "FrmWayEdit"),
     member(&FrmWayEdit::txtLong), Qt::Key_F, "File"},
    {"WaypointManager_Text", "src/waypoints/windows/frm_way_edit.cpp", byMenuItem("mnuwayedit", "FrmWayEdit"),
     member(&FrmWayEdit::txtWayName), Qt::Key_F, "File"},
    {"WaypointManager_List", "src/waypoints/windows/frm_way_edit.cpp", byMenuItem("mnuwayedit", "FrmWayEdit"),
     member(&FrmWayEdit::List1), Qt::Key_E, "Edit"},
    {"CopyBetweenFiles_Latitude", "src/waypoints/windows/frm_way_point_copy.cpp", byMenuItem("mnuwaycopy", "FrmWayPointCopy"),
     member(&FrmWayPointCopy::txtLat), Qt::Key_F, "File"},
    {"CopyBetweenFiles_Text", "src/waypoints/windows/frm_way_point_copy.cpp", byMenuItem("mnuwaycopy", "FrmWayPointCopy"),
     member(&FrmWayPointCopy::txtWayName), Qt::Key_E, "Edit"},
    {"CopyBetweenFiles_List", "src/waypoints/windows/frm_way_point_copy.cpp", byMenuItem("mnuwaycopy", "FrmWayPointCopy"),
     member(&FrmWayPointCopy::List1), Qt::Key_F, "File"},
    // Routes.
    {"RouteEdit_Latitude", "src/routes/windows/frm_route_edit.cpp",
     routeEditor(),
     member(&FrmRouteEdit::txtLat), Qt::Key_F, "File"},
    {"RouteEdit_Longitude", "src/routes/windows/frm_route_edit.cpp",
     routeEditor(),
     member(&FrmRouteEdit::txtLong), Qt::Key_E, "Edit"},
    {"RouteEdit_Number", "src/routes/windows/frm_route_edit.cpp",
     routeEditor(),
     member(&FrmRouteEdit::txtSpeed), Qt::Key_F, "File"},
    {"RouteEdit_Text", "src/routes/windows/frm_route_edit.cpp",
     routeEditor(),
     member(&FrmRouteEdit::txtSearch), Qt::Key_E, "Edit"},
    {"RouteEdit_List", "src/routes/windows/frm_route_edit.cpp",
     routeEditor(),
     member(&FrmRouteEdit::lstRoutePoints), Qt::Key_F, "File"},
    {"RouteByWaypointList_Latitude", "src/routes/windows/frm_route_way_points.cpp", byMenuItem("mnuRouteWaypoints", "FrmRouteWayPoints"),
     member(&FrmRouteWayPoints::txtLat), Qt::Key_E, "Edit"},
    {"RouteByWaypointList_Text", "src/routes/windows/frm_route_way_points.cpp", byMenuItem("mnuRouteWaypoints", "FrmRouteWayPoints"),
     member(&FrmRouteWayPoints::txtSearch), Qt::Key_F, "File"},
    {"RouteByWaypointList_List", "src/routes/windows/frm_route_way_points.cpp", byMenuItem("mnuRouteWaypoints", "FrmRouteWayPoints"),
     member(&FrmRouteWayPoints::List1), Qt::Key_E, "Edit"},
    {"LoadRoute_List", "src/routes/windows/frm_route_load.cpp",
     [](MenuLettersTest& t, const std::function<void(QWidget*)>& then) {
         t.nextFile = routesFolderIn(t.folders->documents()) + QStringLiteral("/Sample Route.gpx");
         t.byItem("mnuLoadExistRoute", "FrmRouteLoad", then);
     },
     member(&FrmRouteLoad::lstNewPoints), Qt::Key_E, "Edit"},
    {"SaveRoute_List", "src/routes/windows/frm_route_save.cpp", withRoute(byMenuItem("mnuRouteSave", "FrmRouteSave")),
     member(&FrmRouteSave::lstRoutePoints), Qt::Key_F, "File"},
    {"DepartureResults_List", "src/passage/windows/frm_opt_results.cpp",
     [](MenuLettersTest& t, const std::function<void(QWidget*)>& then) {
         t.loadSampleRoute();
         t.byItem("mnuRouteOptimise", "FrmOptResults", then, [](QWidget* w) {
             auto* departure = qobject_cast<FrmRouteOptDeparture*>(w);
             if (departure)
                 QTest::mouseClick(departure->cmdOptimise, Qt::LeftButton);
             if (!departure || !departure->running())
                 MenuLettersTest::shut(w);
         });
     },
     member(&FrmOptResults::lstResults), Qt::Key_E, "&Edit"},
    // Tides.
    {"TideWindow_Graph", "src/tidewindow/windows/frm_corvane_tides.cpp", byMenuItem("mnuTidesCalculate", "FrmCorvaneTides"),
     member(&FrmCorvaneTides::Picture1), Qt::Key_B, "Clip&board"},
    {"TideWindow_List", "src/tidewindow/windows/frm_corvane_tides.cpp",
     [](MenuLettersTest& t, const std::function<void(QWidget*)>& then) {
         t.byItem("mnuTidesCalculate", "FrmCorvaneTides", [&](QWidget* w) {
             MenuLettersTest::press(w, "mnumonth"); // the month list shows
             then(w);
         });
     },
     member(&FrmCorvaneTides::monthspredictions), Qt::Key_C, "&Calculate  "},
    {"HarmonicConstants_Latitude", "src/tides/windows/frm_harm_edit.cpp", fromTides("mnumaintainfile", "FrmHarmEdit"),
     member(&FrmHarmEdit::txtportlat), Qt::Key_F, "File"},
    {"HarmonicConstants_Longitude", "src/tides/windows/frm_harm_edit.cpp", fromTides("mnumaintainfile", "FrmHarmEdit"),
     member(&FrmHarmEdit::txtportlong), Qt::Key_F, "File"},
    {"HarmonicConstants_Number", "src/tides/windows/frm_harm_edit.cpp", fromTides("mnumaintainfile", "FrmHarmEdit"),
     member(&FrmHarmEdit::txtz0), Qt::Key_F, "File"},
    {"HarmonicConstants_Text", "src/tides/windows/frm_harm_edit.cpp", fromTides("mnumaintainfile", "FrmHarmEdit"),
     member(&FrmHarmEdit::txtportname), Qt::Key_F, "File"},
    {"HarmonicConstants_List", "src/tides/windows/frm_harm_edit.cpp", fromTides("mnumaintainfile", "FrmHarmEdit"),
     member(&FrmHarmEdit::portlist), Qt::Key_F, "File"},
    // Wind and polars.
    {"WindCalculation_Number", "src/polars/windows/frm_wind.cpp", withRoute(byMenuItem("mnuWindEnter", "FrmWind")),
     member(&FrmWind::txtWindSpeed), Qt::Key_E, "Edit"},
    {"WindCalculation_List", "src/polars/windows/frm_wind.cpp", withRoute(byMenuItem("mnuWindEnter", "FrmWind")),
     member(&FrmWind::lstSetUps), Qt::Key_F, "File"},
    {"PolarEditor_Number", "src/polars/windows/frm_edit_plot.cpp",
     polarEditor(),
     [](QWidget* w) -> QWidget* { return qobject_cast<FrmEditPlot*>(w)->txtEditSpeed[0]; }, Qt::Key_F, "File"},
    {"PolarEditor_NumberToAMarkedLetter", "src/polars/windows/frm_edit_plot.cpp",
     polarEditor(),
     [](QWidget* w) -> QWidget* { return qobject_cast<FrmEditPlot*>(w)->txtEditSpeed[0]; }, Qt::Key_E, "&Edit Modes"},
    // Tidal streams.
    {"EditTidalDiamonds_Number", "src/streams/windows/frm_edit_diamond.cpp",
     diamondEditor(),
     first<QLineEdit>(), Qt::Key_F, "File"},
    {"EditTidalDiamonds_List", "src/streams/windows/frm_edit_diamond.cpp",
     diamondEditor(),
     first<QListWidget>(), Qt::Key_F, "File"},
    {"DiamondData_Number", "src/streams/windows/frm_dia_info.cpp",
     diamondData(),
     named("txtRate"), Qt::Key_F, "File"},
    {"DiamondData_SpinBox", "src/streams/windows/frm_dia_info.cpp",
     diamondData(),
     first<QSpinBox>(), Qt::Key_F, "File"},
    {"DiamondData_List", "src/streams/windows/frm_dia_info.cpp",
     diamondData(),
     first<QListWidget>(), Qt::Key_F, "File"},
    {"StreamRateGraph_Focused", "src/streams/windows/frm_dia_rate.cpp",
     [](MenuLettersTest& t, const std::function<void(QWidget*)>& then) {
         t.alone(new FrmDiaRate(StreamRateGraphData{}, t.window.get()), then);
     },
     opensFocused, Qt::Key_F, "File"},
    // Instruments.
    {"CommsMonitor_Choice", "src/instruments/windows/frm_comms_info.cpp", byMenuItem("mnuCommsMonitor", "FrmCommsInfo"),
     member(&instruments::FrmCommsInfo::cmbPort), Qt::Key_C, "Clipboard"},
    {"CommsMonitor_Text", "src/instruments/windows/frm_comms_info.cpp", byMenuItem("mnuCommsMonitor", "FrmCommsInfo"),
     member(&instruments::FrmCommsInfo::txtNMEA), Qt::Key_A, "Advanced"},
    // The program's frame and its menu windows.
    {"Disclaimer_List", "src/app/windows/frm_disclaimer.cpp",
     [](MenuLettersTest& t, const std::function<void(QWidget*)>& then) { t.alone(new FrmDisclaimer, then); },
     named("List1"), Qt::Key_H, "Help"},
    {"Disclaimer_ListToAMarkedLetter", "src/app/windows/frm_disclaimer.cpp",
     [](MenuLettersTest& t, const std::function<void(QWidget*)>& then) { t.alone(new FrmDisclaimer, then); },
     named("List1"), Qt::Key_M, "&MENU"},
    {"PdfReader_View", "src/app/dialogs/frm_pdf_reader.cpp",
     [](MenuLettersTest& t, const std::function<void(QWidget*)>& then) { t.alone(new FrmPdfReader(t.window.get()), then); },
     named("GdViewer1"), Qt::Key_F, "File"},
    {"Chart_RouteList", "src/app/windows/frm_chart_menus.cpp",
     [](MenuLettersTest& t, const std::function<void(QWidget*)>& then) {
         t.loadSampleRoute(); // the route's list shows under the chart
         then(t.window.get());
     },
     [](QWidget* w) -> QWidget* { return qobject_cast<FrmChart*>(w)->routeCombo(); }, Qt::Key_C, "Configuration"},
};

} // namespace

class MenuLetters : public MenuLettersTest, public ::testing::WithParamInterface<MenuLetterRow> {};

// The window opened, its box given the focus as a click gives it, Alt and the letter pressed
// there: the menu opens, and the box reads as before. What each press did is noted while the
// window is open and checked once it is shut.
TEST_P(MenuLetters, AltAndAMenusLetterOpenItFromTheBoxTypingNothing)
{
    const MenuLetterRow& row = GetParam();
    const std::string letter = QKeySequence(row.letter).toString().toStdString();
    bool reached = false;
    QString focusFault, opened, before, after;
    row.open(*this, [&](QWidget* w) {
        QWidget* box = row.control(w);
        if (!box) {
            focusFault = QStringLiteral("no such box");
            return;
        }
        reached = true;
        w->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(w, 5000));
        box->setFocus(Qt::MouseFocusReason);
        // A list's line chosen by a click, so that the line a command works on is there to read.
        if (auto* list = qobject_cast<QAbstractItemView*>(box);
            list && !list->currentIndex().isValid() && list->model() && list->model()->rowCount(list->rootIndex()) > 0)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(0, 0, list->rootIndex())).center());
        QApplication::processEvents();
        if (QApplication::focusWidget() != box && !box->isAncestorOf(QApplication::focusWidget()))
            focusFault = QStringLiteral("the box does not take the focus");
        before = shownText(box);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, row.letter, Qt::AltModifier);
        QApplication::processEvents();
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = menu->title();
            menu->close();
            QApplication::processEvents();
        }
        after = shownText(box);
    });
    ASSERT_TRUE(reached) << row.name << ": " << focusFault.toStdString();
    EXPECT_EQ(focusFault, QString());
    EXPECT_EQ(opened, QString::fromUtf8(row.menu)) << "Alt+" << letter << " did not open the menu \"" << row.menu << "\"";
    EXPECT_EQ(after, before) << "Alt+" << letter << " typed into the box";
    messages.clear();
}

INSTANTIATE_TEST_SUITE_P(Program, MenuLetters, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The register of windows with a menu bar: every source of the program that builds one (a
// QMenuBar made, or a menu added to a menu window's own bar) has a row in the table above, so
// a window given a menu bar is tried with Alt and its menus' letters.
TEST(MenuBarRegister, EveryWindowWithAMenuBarHasARow)
{
    static const QRegularExpression buildsMenuBar(QStringLiteral(R"(new\s+QMenuBar\b|\bmenuBar\(\)\s*->\s*addMenu\b)"));
    static const QRegularExpression comment(QStringLiteral(R"(//[^\n]*)"));
    const QDir root(QStringLiteral(CORVANE_SOURCE_DIR));
    std::set<QString> found;
    QDirIterator it(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QString text = QString::fromUtf8(file.readAll());
        text.remove(comment);
        if (text.contains(buildsMenuBar))
            found.insert(root.relativeFilePath(path));
    }
    ASSERT_FALSE(found.empty()) << "no menu bar found: the sources were not read";
    std::set<QString> rows;
    for (const MenuLetterRow& r : kRows)
        rows.insert(QString::fromLatin1(r.source));
    for (const QString& source : found)
        EXPECT_TRUE(rows.count(source)) << source.toStdString()
                                        << " builds a window's menu bar and has no row of Alt and a menu's letter";
    for (const QString& source : rows)
        EXPECT_TRUE(found.count(source)) << source.toStdString() << " builds no menu bar any more: take its rows out";
}
