// Every window that takes a position from its latitude and longitude boxes, driven as a person
// does (menus, clicks, keys): a box emptied is no position. It is refused with a message naming
// the box (in the window's own words where it has them), nothing is stored, written or worked out,
// and the window stays open; it is never read as 0. A 0 typed where the window takes one is asked
// about, as the window asks.
#include "menu_items.h"
#include "sample_program_fixture.h"

#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "chart/dialogs/frm_chart_info.h"
#include "chart/dialogs/frm_edit_chart.h"
#include "chart/dialogs/frm_edit_xrf.h"
#include "chart/windows/chart_pane.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "instruments/windows/frm_manual_pos.h"
#include "passage/windows/frm_calc_cog.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_set_leg.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "routes/windows/frm_route_edit.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "tides/port_file.h"
#include "tides/windows/frm_harm_edit.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/frm_sunrise.h"
#include "waypoints/windows/frm_mouse_input.h"
#include "waypoints/windows/frm_way_edit.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <functional>

namespace corvane {
namespace {

void typeOver(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void clickListRow(QListWidget* list, int row)
{
    ASSERT_LT(row, list->count());
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

struct Shown {
    QString text, title;
    MessageIcon icon = MessageIcon::None;
};

// What one try in a window left behind.
struct Outcome {
    bool opened = false;
    bool stayedOpen = false; // the window was still open after its button
    bool worked = false;     // a calculation's results were shown
    QStringList asked;       // the questions the button asked
};

class PositionBoxesTest : public test::SampleProgramTest {
public:
    // The table of windows below drives the program through these.
    using SampleProgramTest::answer;
    using SampleProgramTest::nextFile;
    using SampleProgramTest::pane;
    using SampleProgramTest::questions;
    using SampleProgramTest::parts;
    using SampleProgramTest::window;
    using SampleProgramTest::withModals;
    using SampleProgramTest::viewerPoint;

protected:
    void SetUp() override
    {
        SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // Messages go to a presenter here, so their icons are read too; questions still go to
        // the question hook and are answered with `answer`.
        setMessageHandler({});
        MessagePresenter p;
        p.show = [this](const QString& text, const QString& title, MessageIcon icon, QObject*) {
            shown.push_back({text, title, icon});
            messages << text;
        };
        oldPresenter = setMessagePresenter(std::move(p));
        window->setItemVisible(QStringLiteral("mnuTools"), true);
        harbour = QDir(configWaypointFolder(Config)).filePath(QStringLiteral("Harbour.gpx"));
        cht = folders->app() + QStringLiteral("/Charts/9999-1.cht");
        xrf = folders->app() + QStringLiteral("/Charts/Sample Chart.xrf");
        diamonds = AreaDiamondFilePath();
        ports = areaPortsFilePath(Config.PortsFileName);
        track = parts.instruments.tracksFolder() + QStringLiteral("/trak2613.dec");
        streamsDialogs().openFile = [this](QWidget*, const QString&, const QString&) { return diamonds; };
        ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    }
    void TearDown() override
    {
        setMessagePresenter(oldPresenter);
        resetStreamsDialogs();
        SampleProgramTest::TearDown();
    }

public:
    // Opens a window as the program does and works it; a window left open is closed without
    // writing; a results window is read as worked out and closed.
    template <class W>
    Outcome inWindow(const std::function<void()>& open, const std::function<void(W*)>& work)
    {
        Outcome o;
        withModals(open, [&](QWidget* w) {
            if (auto* results = qobject_cast<FrmResults*>(w)) {
                o.worked = true;
                QTest::mouseClick(results->cmdresultsok, Qt::LeftButton);
                return;
            }
            if (qobject_cast<Frmriseresults*>(w)) {
                o.worked = true;
                static_cast<QDialog*>(w)->done(QDialog::Accepted);
                return;
            }
            auto* x = qobject_cast<W*>(w);
            if (!x)
                return;
            o.opened = true;
            questions.clear();
            work(x);
            o.asked = questions;
            o.stayedOpen = x->isVisible();
            if (x->isVisible()) {
                const bool before = answer;
                answer = true; // a close that asks drops the change
                static_cast<QDialog*>(x)->done(QDialog::Rejected);
                answer = before;
            }
        });
        return o;
    }
    void item(const char* name) { test::chooseMenuItem(*window, QString::fromLatin1(name)); }
    // A Shift+click on the chart at a position, the mouse moved there first as a hand does.
    void shiftClick(float lat, float lon)
    {
        const QPoint p = viewerPoint(lat, lon);
        QWidget* vp = pane->oGdViewer()->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::ShiftModifier);
        QApplication::sendEvent(vp, &move);
        QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, p);
    }

    // Everything a position box could reach: the files the windows write, the route, the
    // computed track and the chart's calibration held.
    QByteArray stored() const
    {
        QByteArray all;
        for (const QString& path : {parts.waypoints.currentWaypointFilePath(), harbour, cht, xrf, diamonds, ports, track})
            all += path.toUtf8() + ':' + (QFileInfo::exists(path) ? test::readFile(path) : QByteArray("none")) + '\n';
        for (int k = 1; k <= parts.routes.pointCount(); ++k)
            all += QStringLiteral("%1 %2 %3\n")
                       .arg(double(parts.routes.point(k).Lat), 0, 'g', 9)
                       .arg(double(parts.routes.point(k).Lon), 0, 'g', 9)
                       .arg(parts.routes.point(k).Name)
                       .toUtf8();
        all += QByteArray::number(qulonglong(parts.passage.LegSteps.size())) + '\n';
        all += CurrentCalibration.pack();
        return all;
    }

    std::vector<Shown> shown;
    MessagePresenter oldPresenter;
    QString harbour, cht, xrf, diamonds, ports, track;
};

// A waypoint file with one point, for the Waypoint Manager to open.
const QByteArray kOnePoint = "<?xml version=\"1.0\"?>\r\n<gpx>\r\n"
                             "<wpt lat=\"51.115000000\" lon=\"1.345000000\"><name>Ramsgate</name></wpt>\r\n</gpx>\r\n";

// One window with position boxes: how a person types a latitude and a longitude into it and
// presses its button, and what it says for an emptied box.
struct PositionWindow {
    const char* window;
    // The source files that read this window's boxes (the register below finds them).
    std::vector<const char*> sources;
    // Types `lat` and `lon` into the boxes and presses the window's button.
    std::function<Outcome(PositionBoxesTest&, const QString& lat, const QString& lon)> enter;
    // The refusal of an emptied latitude box, and of a longitude box.
    const char* latEmpty;
    const char* lonEmpty;
    // What is refused first with both boxes emptied: the latitude (true) or the longitude.
    bool latitudeFirst;
    // The title and icon of the refusal.
    const char* title;
    MessageIcon icon;
    // A sound position for the other box of a row.
    const char* lat = "50.45.00N";
    const char* lon = "001.15.00W";
    // Where the window takes a typed 0 after asking: the question for a longitude of 0, and the
    // one for a latitude of 0 (none: no such row).
    const char* lonZeroQuestion = nullptr;
    const char* latZeroQuestion = nullptr;
};

std::vector<PositionWindow> positionWindows()
{
    using T = PositionBoxesTest;
    auto wayEdit = [](bool change) {
        return [change](T& t, const QString& lat, const QString& lon) {
            EXPECT_TRUE(test::writeFile(t.harbour, kOnePoint));
            t.nextFile = t.harbour;
            return t.inWindow<FrmWayEdit>([&] { t.item("mnuwayedit"); }, [&](FrmWayEdit* w) {
                QTest::mouseClick(w->cmdOpenWayFile, Qt::LeftButton);
                ASSERT_EQ(w->List1->count(), 1);
                if (change)
                    clickListRow(w->List1, 0);
                typeOver(w->txtWayName, QStringLiteral("ZZ0"));
                typeOver(w->txtLat, lat);
                typeOver(w->txtLong, lon);
                t.shown.clear();
                QTest::mouseClick(change ? w->cmdChangeSelected : w->cmdAdd, Qt::LeftButton);
            });
        };
    };
    auto cog = [](bool destination) {
        return [destination](T& t, const QString& lat, const QString& lon) {
            return t.inWindow<FrmCalcCOG>([&] { t.item("mnuCalcCOG"); }, [&](FrmCalcCOG* w) {
                typeOver(destination ? w->txtdestlat : w->txtstartlat, lat);
                typeOver(destination ? w->txtdestlon : w->txtstartlon, lon);
                t.shown.clear();
                QTest::mouseClick(w->Cmdok, Qt::LeftButton);
            });
        };
    };
    return {
        {"Waypoint Manager: Add", {"src/waypoints/windows/frm_way_edit.cpp"}, wayEdit(false),
         "Check Latitude entry\nLatitude: the box is empty", "Check Longitude entry\nLongitude: the box is empty", true, "Corvane",
         MessageIcon::Exclamation},
        {"Waypoint Manager: Change", {}, wayEdit(true), "Check Latitude entry\nLatitude: the box is empty",
         "Check Longitude entry\nLongitude: the box is empty", true, "Corvane", MessageIcon::Exclamation},
        {"Mouse Input", {"src/waypoints/windows/frm_mouse_input.cpp"},
         [](T& t, const QString& lat, const QString& lon) {
             // Waypoints > Mouse Input of Waypoints, then Shift+click on the chart.
             if (!t.window->item(QStringLiteral("mnuWayMouse"))->isChecked())
                 t.item("mnuWayMouse");
             return t.inWindow<FrmMouseInput>([&] { t.shiftClick(51.05f, 1.45f); },
                                              [&](FrmMouseInput* w) {
                                                  typeOver(w->txtWaypointName, QStringLiteral("ZZ0"));
                                                  typeOver(w->txtLatitude, lat);
                                                  typeOver(w->txtLongitude, lon);
                                                  t.shown.clear();
                                                  QTest::mouseClick(w->cmdOK, Qt::LeftButton);
                                              });
         },
         "Latitude: the box is empty", "Longitude: the box is empty", true, "Corvane", MessageIcon::Exclamation,
         "50.45.00N", "001.15.00W", "Longitude = Zero - CONTINUE ANYWAY?", "Latitude = Zero - CONTINUE ANYWAY?"},
        {"Manual position", {"src/instruments/windows/frm_manual_pos.cpp"},
         [](T& t, const QString& lat, const QString& lon) {
             t.parts.instruments.HistoricTrackMode = 0;
             t.parts.instruments.HistoricTrackFile = t.track;
             return t.inWindow<instruments::FrmManualPos>([&] { t.item("mnuposmanual"); }, [&](instruments::FrmManualPos* d) {
                 typeOver(d->txtlat, lat);
                 typeOver(d->txtlong, lon);
                 t.shown.clear();
                 QTest::mouseClick(d->Cmdfrmmanok, Qt::LeftButton);
             });
         },
         "No latitude entry!", "No longitude entry!", false, "Corvane", MessageIcon::Exclamation},
        {"Man Overboard", {"src/passage/windows/frm_calc_mob.cpp"},
         [](T& t, const QString& lat, const QString& lon) {
             return t.inWindow<FrmCalcMOB>([&] { t.item("mnuCalcMOB"); }, [&](FrmCalcMOB* w) {
                 typeOver(w->txtstartlat, lat);
                 typeOver(w->txtstartlon, lon);
                 typeOver(w->Txtboatspeed, QStringLiteral("1"));
                 t.shown.clear();
                 QTest::mouseClick(w->cmdOK, Qt::LeftButton);
             });
         },
         "Error in start and destination coordinates\nStart Latitude: the box is empty", "Error in start and destination coordinates\nStart Longitude: the box is empty", true, nullptr,
         MessageIcon::None},
        {"Course Over Ground: start", {"src/passage/windows/frm_calc_cog.cpp", "src/passage/windows/leg_setup_window.cpp"},
         cog(false), "Error in start and destination coordinates\nStart Latitude: the box is empty", "Error in start and destination coordinates\nStart Longitude: the box is empty", true, "Corvane",
         MessageIcon::None},
        {"Course Over Ground: destination", {}, cog(true), "Error in start and destination coordinates\nDestination Latitude: the box is empty",
         "Error in start and destination coordinates\nDestination Longitude: the box is empty", true, "Corvane", MessageIcon::None},
        {"Single Leg Set-up", {"src/passage/windows/frm_set_leg.cpp"},
         [](T& t, const QString& lat, const QString& lon) {
             // No command opens it: made on the program's own parts, as the program would.
             Outcome o;
             t.withModals(
                 [&] {
                     FrmSetLeg leg(LegSetupContext{t.parts.routes, t.parts.passage, t.parts.passageStreams,
                                                   t.parts.programPassage, &t.parts.passageGps, t.parts.programPassage.wind()},
                                   0, t.window.get());
                     leg.show();
                     o.opened = true;
                     typeOver(leg.txtstartlat, lat);
                     typeOver(leg.txtstartlon, lon);
                     t.shown.clear();
                     t.questions.clear();
                     QTest::mouseClick(leg.Cmdok, Qt::LeftButton);
                     o.asked = t.questions;
                     o.stayedOpen = leg.isVisible();
                 },
                 [&](QWidget* w) {
                     if (auto* results = qobject_cast<FrmResults*>(w)) {
                         o.worked = true;
                         QTest::mouseClick(results->cmdresultsok, Qt::LeftButton);
                     }
                 });
             return o;
         },
         "No start position.\nStart Latitude: the box is empty", "No start position.\nStart Longitude: the box is empty", true,
         "Corvane", MessageIcon::None},
        {"Calculate Course for Route: Accept", {"src/passage/windows/frm_calc_route.cpp"},
         [](T& t, const QString& lat, const QString& lon) {
             return t.inWindow<FrmCalcRoute>([&] { t.item("mnucalcrte"); }, [&](FrmCalcRoute* w) {
                 clickListRow(w->List1, 1); // leg 1
                 typeOver(w->txtroutestartlat, lat);
                 typeOver(w->txtroutestartlong, lon);
                 t.shown.clear();
                 QTest::mouseClick(w->cmdmodify, Qt::LeftButton);
             });
         },
         "Error - Latitude entry\nStart Latitude: the box is empty", "Error - Longitude entry\nStart Longitude: the box is empty",
         true, "Corvane", MessageIcon::Exclamation},
        {"Route editor: Change", {"src/routes/windows/frm_route_edit.cpp", "src/routes/route_editor.cpp"},
         [](T& t, const QString& lat, const QString& lon) {
             // Opened on the current route, as the main window's procedure opens it.
             FrmRouteEdit w(t.parts.routes, configWaypointFolder(Config), Config.WaypointFileName, t.window.get());
             w.show();
             Outcome o{true, false, false, {}};
             w.lstRoutePoints->setCurrentRow(0);
             w.optChangeSelected->setChecked(true);
             typeOver(w.txtWayName, QStringLiteral("ZZ0"));
             typeOver(w.txtLat, lat);
             typeOver(w.txtLong, lon);
             const QString before = w.lstRoutePoints->item(0)->text();
             t.shown.clear();
             t.questions.clear();
             QTest::mouseClick(w.cmdChange, Qt::LeftButton);
             o.asked = t.questions;
             o.stayedOpen = w.isVisible();
             o.worked = w.lstRoutePoints->item(0)->text() != before;
             return o;
         },
         "Error in Waypoint name, latitude or longitude\nLatitude: the box is empty",
         "Error in Waypoint name, latitude or longitude\nLongitude: the box is empty", true, "Corvane",
         MessageIcon::Exclamation},
        {"Edit Tidal Diamonds: Change", {"src/streams/windows/frm_edit_diamond.cpp"},
         [](T& t, const QString& lat, const QString& lon) {
             return t.inWindow<FrmEditDiamond>([&] { t.item("mnuDiamondsEdit"); }, [&](FrmEditDiamond* w) {
                 w->openAction()->trigger();
                 clickListRow(w->diamondList(), 0);
                 typeOver(w->latBox(), lat);
                 typeOver(w->lonBox(), lon);
                 t.shown.clear();
                 QTest::mouseClick(w->changeButton(), Qt::LeftButton);
             });
         },
         "Change Entry Error\nLatitude: the box is empty", "Change Entry Error\nLongitude: the box is empty", true, nullptr,
         MessageIcon::Information},
        {"Tidal Diamond Data: Change This Data", {"src/streams/windows/frm_dia_info.cpp"},
         [](T& t, const QString& lat, const QString& lon) {
             t.pane->state.CursorLat = Diamond[1].Lat;
             t.pane->state.CursorLon = Diamond[1].Lon;
             return t.inWindow<FrmDiaInfo>([&] { t.parts.chartStreams.showDiamondInfo(); }, [&](FrmDiaInfo* w) {
                 clickListRow(w->dataList(), 3); // the position line
                 typeOver(w->text(0), lat);
                 typeOver(w->text(1), lon);
                 t.shown.clear();
                 QTest::mouseClick(w->changeButton(), Qt::LeftButton);
             });
         },
         "Error in operation\r\nLatitude: the box is empty", "Error in operation\r\nLongitude: the box is empty", true, nullptr,
         MessageIcon::Information},
        {"Chart Boundaries: OK", {"src/chart/dialogs/frm_chart_info.cpp"},
         [](T& t, const QString& lat, const QString& lon) {
             return t.inWindow<FrmChartInfo>([&] { t.item("mnuChartBoundaries"); }, [&](FrmChartInfo* w) {
                 typeOver(w->txtULat, lat);
                 typeOver(w->txtLLon, lon);
                 t.shown.clear();
                 QTest::mouseClick(w->cmdOK, Qt::LeftButton);
             });
         },
         "Error - Upper Latitude entry\nUpper Latitude: the box is empty",
         "Error - Longitudes entry\nLeft Longitude: the box is empty", true, "Corvane", MessageIcon::Exclamation},
        {"Edit Chart Parameters: Change", {"src/chart/dialogs/frm_edit_chart.cpp"},
         [](T& t, const QString& lat, const QString& lon) {
             return t.inWindow<FrmEditChart>([&] { t.item("mnuChartEdit"); }, [&](FrmEditChart* w) {
                 clickListRow(w->List1, 0);
                 typeOver(w->txtUpperLat, lat);
                 typeOver(w->txtUpperLon, lon);
                 t.shown.clear();
                 QTest::mouseClick(w->cmdAcceptChanges, Qt::LeftButton);
             });
         },
         "Error - Upper Latitude entry\nUpper Lat: the box is empty", "Error - Longitudes entry\nUpper Lon: the box is empty",
         true, nullptr, MessageIcon::Exclamation},
        {"Edit Cross Ref File: Modify", {"src/chart/dialogs/frm_edit_xrf.cpp"},
         [](T& t, const QString& lat, const QString& lon) {
             return t.inWindow<FrmEditXrf>([&] { t.item("mnuXrfEdit"); }, [&](FrmEditXrf* w) {
                 clickListRow(w->List1, 0);
                 typeOver(w->txtUpperLat, lat);
                 typeOver(w->txtUpperLon, lon);
                 t.shown.clear();
                 QTest::mouseClick(w->cmdModify, Qt::LeftButton);
             });
         },
         "The chart entry was not changed.\nUpper Lat: the box is empty",
         "The chart entry was not changed.\nUpper Lon: the box is empty", true, nullptr, MessageIcon::Exclamation},
        {"Harmonic Constants: Accept Changes", {"src/tides/windows/frm_harm_edit.cpp"},
         [](T& t, const QString& lat, const QString& lon) {
             // The tide window's Maintenance > Correct Port Constants (an item it keeps hidden).
             Outcome o;
             t.withModals([&] { t.item("mnuTidesCalculate"); }, [&](QWidget* w) {
                 if (auto* tides = qobject_cast<FrmCorvaneTides*>(w)) {
                     if (QAction* maintain = tides->findChild<QAction*>(QStringLiteral("mnumaintainfile")))
                         maintain->trigger();
                     tides->close();
                 } else if (auto* harm = qobject_cast<FrmHarmEdit*>(w)) {
                     o.opened = true;
                     clickListRow(harm->fileList, harm->fileList->row(
                                                      harm->fileList->findItems(Config.PortsFileName, Qt::MatchExactly).value(0)));
                     clickListRow(harm->portlist, 0);
                     typeOver(harm->findChild<QLineEdit*>(QStringLiteral("txtportlat")), lat);
                     typeOver(harm->findChild<QLineEdit*>(QStringLiteral("txtportlong")), lon);
                     t.shown.clear();
                     t.questions.clear();
                     QTest::mouseClick(harm->chartok, Qt::LeftButton);
                     o.asked = t.questions;
                     o.stayedOpen = harm->isVisible();
                     if (harm->isVisible())
                         static_cast<QDialog*>(harm)->done(QDialog::Rejected);
                 }
             });
             return o;
         },
         "Error - Latitude entry\nLatitude: the box is empty", "Error - Longitude entry\nLongitude: the box is empty", true,
         "Corvane", MessageIcon::Exclamation},
        {"Sunrise and Sunset: Calculate", {"src/tidewindow/windows/frm_sunrise.cpp", "src/tidewindow/sun_month.cpp",
                                           "src/tidewindow/tide_window_service.cpp"},
         [](T& t, const QString& lat, const QString& lon) {
             Outcome o;
             t.withModals([&] { t.item("mnuTidesCalculate"); }, [&](QWidget* w) {
                 if (auto* tides = qobject_cast<FrmCorvaneTides*>(w)) {
                     if (!o.opened)
                         tides->action(QStringLiteral("mnusunrise"))->trigger();
                     if (tides->isVisible())
                         tides->close();
                 } else if (auto* sun = qobject_cast<Frmsunrise*>(w)) {
                     o.opened = true;
                     typeOver(sun->latitude, lat);
                     typeOver(sun->longitude, lon);
                     t.shown.clear();
                     t.questions.clear();
                     QTest::mouseClick(sun->ok, Qt::LeftButton);
                     o.asked = t.questions;
                     o.stayedOpen = sun->isVisible();
                     if (sun->isVisible())
                         sun->reject();
                 } else if (qobject_cast<Frmriseresults*>(w)) {
                     o.worked = true;
                     static_cast<QDialog*>(w)->done(QDialog::Accepted);
                 }
             });
             return o;
         },
         "Latitude: the box is empty", "Longitude: the box is empty", true, "Corvane Tides", MessageIcon::Exclamation},
    };
}

enum class Entry { LatitudeEmptied, LongitudeEmptied, BothEmptied, ZeroTyped, LatitudeBlanks };

// The row: which window of the table, and what is in its boxes.
struct Case {
    size_t window;
    Entry entry;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << positionWindows()[c.window].window << ", entry " << int(c.entry);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name = positionWindows()[info.param.window].window;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    static const char* const entries[] = {"LatitudeEmptied", "LongitudeEmptied", "BothEmptied", "ZeroTyped", "LatitudeBlanks"};
    return name + "_" + entries[int(info.param.entry)];
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    const std::vector<PositionWindow> windows = positionWindows();
    for (size_t i = 0; i < windows.size(); ++i) {
        for (Entry e : {Entry::LatitudeEmptied, Entry::LongitudeEmptied, Entry::BothEmptied, Entry::LatitudeBlanks})
            all.push_back({i, e});
        if (windows[i].lonZeroQuestion)
            all.push_back({i, Entry::ZeroTyped});
    }
    return all;
}

class PositionBoxes : public PositionBoxesTest, public ::testing::WithParamInterface<Case> {};

// Window x {latitude emptied, longitude emptied, both emptied, latitude of blanks}: one refusal
// naming the box (a box of blanks is an empty one, never a text quoted), in the window's words, with its title and icon; nothing asked, stored, written or worked out; the
// window stays open. A 0 typed where the window takes one is asked about, longitude first: No
// keeps everything as it was, Yes to a longitude of 0 takes the point on the meridian.
TEST_P(PositionBoxes, AnEmptiedBoxIsRefusedByItsNameAndNothingIsStored)
{
    const PositionWindow pw = positionWindows()[GetParam().window];
    const Entry e = GetParam().entry;
    const bool waypointManager = QString::fromLatin1(pw.window).startsWith(QLatin1String("Waypoint Manager"));
    auto start = [&] {
        // The file the try starts from is in place before the state is read.
        if (waypointManager) {
            EXPECT_TRUE(test::writeFile(harbour, kOnePoint));
        }
        return stored();
    };
    if (e == Entry::ZeroTyped) {
        const struct {
            const char* lat;
            const char* lon;
            bool yes;
            QStringList asked;
            bool written;
            QString refusal = {};
        } rows[] = {
            {pw.lat, "000.00.00E", false, {pw.lonZeroQuestion}, false},
            {"00.00.00N", pw.lon, false, {pw.latZeroQuestion}, false},
            {"00.00.00N", pw.lon, true, {pw.latZeroQuestion}, true},
            // A mark at 0,0 is no position: refused without a question, whatever the answer.
            {"00.00.00N", "000.00.00E", true, {}, false, QStringLiteral("Latitude and Longitude: a point at 0,0 is not saved")},
            {pw.lat, "000.00.00E", true, {pw.lonZeroQuestion}, true},
        };
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(r.lat) + " " + r.lon + (r.yes ? ", Yes" : ", No"));
            const QByteArray before = start();
            answer = r.yes;
            const Outcome o = pw.enter(*this, QString::fromLatin1(r.lat), QString::fromLatin1(r.lon));
            ASSERT_TRUE(o.opened);
            messages.clear();
            for (const Shown& m : shown)
                messages << m.text;
            EXPECT_EQ(messages, r.refusal.isEmpty() ? QStringList{} : QStringList{r.refusal});
            EXPECT_EQ(o.asked, r.asked);
            EXPECT_EQ(o.stayedOpen, !r.written);
            EXPECT_EQ(stored() == before, !r.written) << "a 0 refused or answered No is not stored; one answered Yes is";
        }
        // The last Yes: the typed point on the meridian, where it was typed.
        QByteArray compact = test::readFile(parts.waypoints.currentWaypointFilePath());
        compact.replace("\r", "").replace("\n", "").replace(" ", "");
        EXPECT_TRUE(compact.endsWith("<wptlat=\"50.750000000\"lon=\"0.000000000\"><name>ZZ0</name></wpt></gpx>"))
            << compact.right(200).toStdString();
        return;
    }
    // A box of blanks holds no more than an emptied one.
    const QString lat = e == Entry::LongitudeEmptied ? QString::fromLatin1(pw.lat)
                      : e == Entry::LatitudeBlanks   ? QStringLiteral("   ")
                                                     : QString();
    const QString lon = e == Entry::LatitudeEmptied || e == Entry::LatitudeBlanks ? QString::fromLatin1(pw.lon) : QString();
    const QByteArray before = start();
    answer = true; // a question about a 0 would be answered Yes
    const Outcome o = pw.enter(*this, lat, lon);
    ASSERT_TRUE(o.opened);
    const bool latRefused =
        e == Entry::LatitudeEmptied || e == Entry::LatitudeBlanks || (e == Entry::BothEmptied && pw.latitudeFirst);
    const QString expected = QString::fromLatin1(latRefused ? pw.latEmpty : pw.lonEmpty);
    QStringList texts;
    for (const Shown& s : shown)
        texts << s.text;
    EXPECT_EQ(texts, QStringList{expected}) << "the emptied box is not refused by its name";
    if (shown.size() == 1) {
        EXPECT_EQ(shown[0].title, pw.title ? QString::fromLatin1(pw.title) : ApplicationTitle());
        EXPECT_EQ(int(shown[0].icon), int(pw.icon)) << "the refusal's icon";
    }
    EXPECT_TRUE(o.asked.isEmpty()) << "an empty box was asked about as a 0: " << o.asked.join(" | ").toStdString();
    EXPECT_TRUE(o.stayedOpen) << "the window closed on a refused position";
    EXPECT_FALSE(o.worked) << "a calculation ran from an empty box";
    EXPECT_TRUE(stored() == before) << "something was stored or written from an empty box";
}

INSTANTIATE_TEST_SUITE_P(Windows, PositionBoxes, ::testing::ValuesIn(cases()), caseName);

// A position typed that is none, in a window whose refusal of it is a warning.
struct TypedRefusal {
    const char* window;
    const char* lat;
    const char* lon;
    const char* message;
};
const TypedRefusal kTypedRefusals[] = {
    {"Waypoint Manager: Add", "95.00.00N", "001.15.00W", "Check Latitude entry\nLatitude \"95.00.00N\": the degrees must be from 0 to 90"},
    {"Waypoint Manager: Add", "00.00.00N", "001.15.00W",
     "Check Latitude entry\nLatitude \"00.00.00N\": a latitude of 0 is taken as none entered"},
    {"Waypoint Manager: Change", "50.45.00N", "181.00.00E",
     "Check Longitude entry\nLongitude \"181.00.00E\": the degrees must be from 0 to 180"},
    {"Mouse Input", "95.00.00N", "001.15.00W", "Latitude \"95.00.00N\": the degrees must be from 0 to 90"},
    {"Manual position", "50.75.00N", "001.15.00W", "Latitude \"50.75.00N\": the minutes must be below 60"},
    {"Harmonic Constants: Accept Changes", "95.00.00N", "001.15.00W",
     "Error - Latitude entry\nLatitude \"95.00.00N\": the degrees must be from 0 to 90"},
    {"Harmonic Constants: Accept Changes", "50.45.00N", "001.60.00W",
     "Error - Longitude entry\nLongitude \"001.60.00W\": the minutes must be below 60"},
};

class TypedPositionRefusals : public PositionBoxesTest, public ::testing::WithParamInterface<TypedRefusal> {};

// A position typed that is none is a warning in every window whose refusal is one: the
// Waypoint Manager's "Check Latitude entry" in all its forms, the manual fix, Mouse Input and
// the port editor: the exclamation icon and the title "Corvane", with the box and why; nothing
// stored, the window open.
TEST_P(TypedPositionRefusals, AreWarnings)
{
    const TypedRefusal r = GetParam();
    const std::vector<PositionWindow> windows = positionWindows();
    const auto w = std::find_if(windows.begin(), windows.end(),
                                [&](const PositionWindow& pw) { return QLatin1String(pw.window) == QLatin1String(r.window); });
    ASSERT_NE(w, windows.end()) << r.window;
    ASSERT_TRUE(test::writeFile(harbour, kOnePoint)); // the file the Waypoint Manager opens
    const QByteArray before = stored();
    const Outcome o = w->enter(*this, QString::fromLatin1(r.lat), QString::fromLatin1(r.lon));
    ASSERT_TRUE(o.opened);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QString::fromLatin1(r.message));
    EXPECT_EQ(shown[0].title, QStringLiteral("Corvane"));
    EXPECT_EQ(int(shown[0].icon), int(MessageIcon::Exclamation)) << "the refusal is no warning";
    EXPECT_TRUE(o.stayedOpen);
    EXPECT_TRUE(stored() == before);
}

void PrintTo(const TypedRefusal& r, std::ostream* os) { *os << r.window << " " << r.lat << " " << r.lon; }

INSTANTIATE_TEST_SUITE_P(Windows, TypedPositionRefusals, ::testing::ValuesIn(kTypedRefusals));

// The register: every source file that reads a typed position (the shared position check, the
// position boxes' readers, the route editor's point check) belongs to a window of the table
// above, or is named here with why it has no box a person empties. A new window reading position
// boxes fails this until it has its row.
TEST_F(PositionBoxesTest, EveryWindowThatReadsPositionBoxesHasItsRowInTheTable)
{
    QSet<QString> inTable;
    for (const PositionWindow& pw : positionWindows())
        for (const char* s : pw.sources)
            inTable.insert(QString::fromLatin1(s));
    const QSet<QString> noBox = {
        // The readers themselves.
        QStringLiteral("src/foundation/position_text.cpp"),
        QStringLiteral("src/foundation/windows/stored_boxes.cpp"),
        QStringLiteral("src/passage/leg_setup_text.cpp"),
        QStringLiteral("src/passage/windows/position_boxes.cpp"),
        // A text file's lines read as waypoints: each refused line is named by its number.
        QStringLiteral("src/passage/cog_waypoints.cpp"),
        // The upload sends the destination boxes of the window that opened it, read there first.
        QStringLiteral("src/instruments/windows/frm_gps_upload.cpp"),
    };
    static const QRegularExpression reader(QStringLiteral(
        R"(\b(CheckLatitudeEntry|CheckLongitudeEntry|ReadPositionBox|ReadPositionText|EditedPointProblem|checkSunLatitudeText|checkSunLongitudeText)\s*\(|\breadPosition(Box)?\s*\(\s*(QStringLiteral\("[^"]*"\)\s*,\s*)?txt|\b(m_boxes|m_editBoxes|m_legBoxes|m_positions)\s*\.\s*(latitude|longitude|read|readBox)\s*\()"));
    QStringList found, missing;
    const QDir root(QStringLiteral(CORVANE_SOURCE_DIR));
    QDirIterator it(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (!reader.match(QString::fromUtf8(test::readFile(path))).hasMatch())
            continue;
        found << relative;
        if (!inTable.contains(relative) && !noBox.contains(relative))
            missing << relative;
    }
    EXPECT_TRUE(missing.isEmpty()) << "reads position boxes but has no row in the table: " << missing.join(", ").toStdString();
    for (const QString& s : inTable)
        EXPECT_TRUE(found.contains(s)) << s.toStdString() << " is in the table but reads no position box";
}

} // namespace
} // namespace corvane
