// The lists of the program chosen with the keyboard, as a person without a mouse does: each
// window opened the way the program opens it, on the sample data and a few more files, its
// list driven by Down, Home and a line's first letter; after each key the box or label the
// line's click fills shows that line. Each row starts from a freshly started program.
#include "app/sample_program_fixture.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_manual_pos.h"
#include "instruments/windows/frm_nmea_replay.h"
#include "instruments/windows/frm_track_delete.h"
#include "instruments/windows/frm_track_select.h"
#include "passage/windows/frm_calc_route.h"
#include "polars/windows/frm_wind.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_dia_rate.h"
#include "streams/windows/frm_merge_tidal_streams.h"
#include "routes/windows/frm_delete_route.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "support/window_gallery.h"
#include "tides/windows/frm_chartdepth.h"
#include "tides/windows/frm_port_name.h"
#include "tides/windows/frm_tides_sea_area.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/frm_tides_time_date.h"
#include "tidewindow/windows/tide_graph.h"
#include "foundation/windows/frm_timdat.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/windows/frm_delete_way.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_file_locate.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "waypoints/windows/frm_waypoint_files.h"
#include "tides/port_file.h"
#include "foundation/config.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_route_history.h"
#include "routes/route_files.h"
#include "routes/windows/frm_route_edit.h"
#include "routes/windows/frm_route_way_points.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "menu_items.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QRadioButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QDate>
#include <QTest>
#include <QTime>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

using namespace corvane;

namespace {

class ListKeysTest;

// One list: how its window opens (with `then` run on it), the list, what its click fills and
// what that shows for a line of the list.
struct ListKeysCase {
    const char* name;
    std::function<void(ListKeysTest&, const std::function<void(QWidget*)>& then)> open;
    std::function<QListWidget*(QWidget*)> list;
    std::function<QString(QWidget*)> shown;
    std::function<QString(const QString& line, int row)> expected;
    bool endKeys = false; // End and Page Up too (a list whose every line has its own meaning)
};

class ListWindowsTest : public test::SampleProgramTest {
public:
    using SampleProgramTest::folders;
    using SampleProgramTest::calculatePassage;
    using SampleProgramTest::loadSampleRoute;
    using SampleProgramTest::window;

    using SampleProgramTest::shut;
    using SampleProgramTest::answer;
    using SampleProgramTest::parts;
    using SampleProgramTest::chooseWorkingTime;
    using SampleProgramTest::withModals;

    // Runs `then` on the window of class `target` that main-menu item `item` opens; with
    // `owner` and `control`, the target is opened by that control of the owner window the item
    // opens. Every other window is shut.
    void inWindow(const char* item, const char* target, const std::function<void(QWidget*)>& then,
                  const char* owner = nullptr, const char* control = nullptr)
    {
        bool found = false;
        withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(item)); }, [&](QWidget* w) {
            const QString name = test::windowClassName(w);
            if (name == QLatin1String(target)) {
                found = true;
                then(w);
            } else if (owner && name == QLatin1String(owner)) {
                if (auto* b = w->findChild<QAbstractButton*>(QLatin1String(control)))
                    QTest::mouseClick(b, Qt::LeftButton);
                else if (auto* a = w->findChild<QAction*>(QLatin1String(control)))
                    a->trigger();
                else {
                    ADD_FAILURE() << "no " << control << " in " << owner;
                }
            }
            shut(w);
        });
        if (!found) // a window that is not modal stays open after its command
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && test::windowClassName(w) == QLatin1String(target)) {
                    found = true;
                    then(w);
                    shut(w);
                    break;
                }
        EXPECT_TRUE(found) << target << " did not open";
    }

    // Brings the keyboard focus to `target` as a person does: Tab from wherever the window
    // put it, until it arrives.
    static void tabTo(QWidget* w, QWidget* target)
    {
        w->activateWindow();
        QApplication::processEvents();
        for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i) {
            QWidget* from = QApplication::focusWidget();
            QTest::keyClick(from && w->isAncestorOf(from) ? from : w, Qt::Key_Tab);
            QApplication::processEvents();
        }
        ASSERT_EQ(QApplication::focusWidget(), target) << "Tab never reached the list";
    }
    // A letter's key types its character (Qt::Key_S types "s").
    static void press(QWidget* target, Qt::Key key)
    {
        QTest::keyClick(target, key);
        QApplication::processEvents();
    }

    // Copies `from` as each of `names` into the same folder.
    static void copiesOf(const QString& from, const QStringList& names)
    {
        for (const QString& n : names)
            ASSERT_TRUE(QFile::copy(from, QFileInfo(from).dir().filePath(n))) << n.toStdString();
    }
    QString waypoints() const { return waypointsFolderIn(folders->documents()); }

    // The diamond data window with its edit row: the Tools menu shown, the chart's Tidal Stream
    // command with the cursor on the area's first diamond.
    void inDiamondData(const std::function<void(QWidget*)>& then)
    {
        window->setItemVisible(QStringLiteral("mnuTools"), true);
        ASSERT_GT(Diamond.size(), 1u);
        pane->state.CursorLat = Diamond[1].Lat;
        pane->state.CursorLon = Diamond[1].Lon;
        bool found = false;
        withModals([&] { parts.chartStreams.showDiamondInfo(); }, [&](QWidget* w) {
            if (qobject_cast<FrmDiaInfo*>(w)) {
                found = true;
                then(w);
            }
            shut(w);
        });
        EXPECT_TRUE(found) << "FrmDiaInfo did not open";
    }
    QString tracks() const { return parts.instruments.tracksFolder(); }

    // Drives the list by keys: Down (again when it only took the first line), Shift+Down,
    // Ctrl+Space, End, Page Up and Page Down where the case asks, Home, Shift+End where the case
    // asks (and Home again), and the first letter of a later line that starts with another letter
    // than the first line; then a Shift+click on another line. After each, what the click fills
    // shows the current line, and that line alone is highlighted: a modifier never lets the list
    // highlight a range or take its line out.
    static void chooseByKeys(QWidget* w, const ListKeysCase& c)
    {
        QListWidget* list = c.list(w);
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->count(), 2) << "too few lines to move in";
        w->activateWindow();
        list->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        const auto check = [&](const char* what) {
            const int row = list->currentRow();
            ASSERT_GE(row, 0) << what;
            EXPECT_EQ(c.shown(w).trimmed(), c.expected(list->item(row)->text(), row).trimmed())
                << what << " to line " << row << " \"" << list->item(row)->text().toStdString() << "\"";
            const QList<QListWidgetItem*> highlighted = list->selectedItems();
            EXPECT_TRUE(highlighted.size() == 1 && highlighted.front() == list->item(row))
                << what << ": " << highlighted.size() << " lines highlighted, not line " << row << " alone";
        };
        const auto key = [&](int k, const char* what, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            if (k < 0x80 && modifiers == Qt::NoModifier) // a letter typed, as its character
                QTest::keyClick(list, char(k));
            else
                QTest::keyClick(list, Qt::Key(k), modifiers);
            QApplication::processEvents();
            check(what);
        };
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Down, "Down"));
        if (list->currentRow() == 0) {
            ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Down, "Down again"));
        }
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Down, "Shift+Down", Qt::ShiftModifier));
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Space, "Ctrl+Space", Qt::ControlModifier));
        if (c.endKeys) {
            ASSERT_NO_FATAL_FAILURE(key(Qt::Key_End, "End"));
            ASSERT_EQ(list->currentRow(), list->count() - 1);
            ASSERT_NO_FATAL_FAILURE(key(Qt::Key_PageUp, "Page Up"));
            ASSERT_NO_FATAL_FAILURE(key(Qt::Key_PageDown, "Page Down"));
        }
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Home, "Home"));
        ASSERT_EQ(list->currentRow(), 0);
        if (c.endKeys) {
            ASSERT_NO_FATAL_FAILURE(key(Qt::Key_End, "Shift+End", Qt::ShiftModifier));
            ASSERT_EQ(list->currentRow(), list->count() - 1);
            ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Home, "Home again"));
            ASSERT_EQ(list->currentRow(), 0);
        }
        const QString top = list->item(0)->text().trimmed();
        for (int r = 1; r < list->count(); ++r) {
            const QString text = list->item(r)->text();
            if (text.isEmpty() || !text.at(0).isLetter() || top.startsWith(text.at(0), Qt::CaseInsensitive))
                continue;
            const QChar letter = text.at(0).toLower();
            ASSERT_NO_FATAL_FAILURE(key(letter.unicode(), "a first letter"));
            EXPECT_EQ(list->currentRow(), r) << "the letter " << QString(letter).toStdString();
            break;
        }
        // Shift+click on another line near the current one that holds something (a blank line
        // of a list stands for nothing, its click does nothing).
        const int from = list->currentRow();
        int to = -1;
        for (int step : {2, 1, 3, -1, -2}) {
            const int r = from + step;
            if (r >= 0 && r < list->count() && !list->item(r)->text().trimmed().isEmpty()) {
                to = r;
                break;
            }
        }
        ASSERT_GE(to, 0) << "no line to Shift+click near line " << from;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, list->visualItemRect(list->item(to)).center());
        QApplication::processEvents();
        ASSERT_EQ(list->currentRow(), to) << "Shift+click";
        ASSERT_NO_FATAL_FAILURE(check("Shift+click"));
    }
};

class ListKeysTest : public ListWindowsTest, public ::testing::WithParamInterface<ListKeysCase> {};

template <typename Window, typename Box>
std::function<QString(QWidget*)> textOf(Box* Window::*box)
{
    return [box](QWidget* w) {
        auto* window = qobject_cast<Window*>(w);
        return window ? (window->*box)->text() : QStringLiteral("<not the window>");
    };
}
template <typename Window>
std::function<QListWidget*(QWidget*)> listOf(QListWidget* Window::*list)
{
    return [list](QWidget* w) {
        auto* window = qobject_cast<Window*>(w);
        return window ? window->*list : nullptr;
    };
}
QString same(const QString& line, int) { return line; }
// A port's line: its number, two blanks and its name.
QString portOfLine(const QString& line, int) { return line.mid(line.indexOf(QStringLiteral("  ")) + 2); }

const ListKeysCase kLists[] = {
    {"DeleteWaypointFile",
     [](ListKeysTest& t, const auto& then) {
         t.copiesOf(sampleWaypointFilePath(t.folders->documents()), {"Anchorages.gpx", "Buoys.gpx"});
         t.inWindow("mnuFileWayDelete", "FrmDeleteWay", then);
     },
     listOf(&FrmDeleteWay::File1), textOf(&FrmDeleteWay::lblFileToUse), same},
    {"DeleteRouteFile",
     [](ListKeysTest& t, const auto& then) {
         t.copiesOf(routesFolderIn(t.folders->documents()) + "/Sample Route.gpx", {"Cherbourg.gpx", "Dieppe.gpx"});
         t.inWindow("mnuFileRouteDelete", "FrmDeleteRoute", then);
     },
     listOf(&FrmDeleteRoute::File1), textOf(&FrmDeleteRoute::lblFileToUse), same},
    {"DeleteTrackFile",
     [](ListKeysTest& t, const auto& then) {
         t.copiesOf(t.tracks() + "/Sample Passage.nmea", {"Evening.nmea", "Harbour.nmea"});
         t.inWindow("mnuFileDelTrack", "FrmTrackDelete", then);
     },
     listOf(&instruments::FrmTrackDelete::chtFileBox), textOf(&instruments::FrmTrackDelete::lblFileToUse), same},
    {"SelectTrack",
     [](ListKeysTest& t, const auto& then) {
         t.copiesOf(t.tracks() + "/Sample Passage.nmea", {"Evening.nmea", "Harbour.nmea"});
         t.inWindow("mnuhistPlot", "FrmTrackSelect", then);
     },
     listOf(&instruments::FrmTrackSelect::trackFileBox), textOf(&instruments::FrmTrackSelect::lblTrack), same},
    {"ReplayLogFile",
     [](ListKeysTest& t, const auto& then) {
         t.copiesOf(t.tracks() + "/Sample Passage.nmea", {"Evening.nmea", "Harbour.nmea"});
         t.inWindow("mnuGPSReplay", "FrmNMEAReplay", then);
     },
     listOf(&instruments::FrmNMEAReplay::trackFileBox), textOf(&instruments::FrmNMEAReplay::txtFileName),
     [](const QString& line, int) { return line.chopped(5); }},
    {"ManualTrackName",
     [](ListKeysTest& t, const auto& then) {
         t.copiesOf(t.tracks() + "/Sample Passage.nmea", {"tanker.jan", "tide.feb"});
         t.inWindow("mnuposmanual", "FrmNewTrackName", then);
     },
     listOf(&instruments::FrmNewTrackName::trackFileBox), textOf(&instruments::FrmNewTrackName::txtNewTrackName), same},
    {"SaveWaypointFile",
     [](ListKeysTest& t, const auto& then) {
         t.copiesOf(sampleWaypointFilePath(t.folders->documents()), {"Anchorages.gpx", "Buoys.gpx"});
         t.inWindow("mnuFileWayPoints", "FrmWaySave", then);
     },
     listOf(&FrmWaySave::routeFileBox), textOf(&FrmWaySave::txtNewRouteName),
     [](const QString& line, int) { return QFileInfo(line).completeBaseName(); }},
    {"GoToWaypointFile",
     [](ListKeysTest& t, const auto& then) {
         t.copiesOf(sampleWaypointFilePath(t.folders->documents()), {"Anchorages.gpx", "Buoys.gpx"});
         t.inWindow("mnuGoToWaypoint", "FrmWayFileLocate", then);
     },
     listOf(&FrmWayFileLocate::File1), textOf(&FrmWayFileLocate::lblFileName), same},
    {"EditWaypointFile",
     [](ListKeysTest& t, const auto& then) {
         t.copiesOf(sampleWaypointFilePath(t.folders->documents()), {"Anchorages.gpx", "Buoys.gpx"});
         t.inWindow("mnuwayedit", "FrmWayEdit", then);
     },
     listOf(&FrmWayEdit::File1), textOf(&FrmWayEdit::lblFileName), same},
    {"CopyWaypointsFrom",
     [](ListKeysTest& t, const auto& then) {
         t.copiesOf(sampleWaypointFilePath(t.folders->documents()), {"Anchorages.gpx", "Buoys.gpx"});
         t.inWindow("mnuwaycopy", "FrmWayPointCopy", then);
     },
     listOf(&FrmWayPointCopy::File1), textOf(&FrmWayPointCopy::lblFileName), same},
    {"TideSeaArea",
     [](ListKeysTest& t, const auto& then) { t.inWindow("mnuTidesCalculate", "FrmTidesSeaArea", then, "FrmCorvaneTides", "mnuArea"); },
     listOf(&FrmTidesSeaArea::FileList), textOf(&FrmTidesSeaArea::lblAreaToUse), same},
    {"TidePort",
     [](ListKeysTest& t, const auto& then) { t.inWindow("mnuTidesCalculate", "FrmPortName", then, "FrmCorvaneTides", "mnuPortList"); },
     listOf(&FrmPortName::portlist2), textOf(&FrmPortName::portconfigbox),
     portOfLine},
    {"TideDateDay",
     [](ListKeysTest& t, const auto& then) { t.inWindow("mnuTidesCalculate", "FrmTidesTimeDate", then, "FrmCorvaneTides", "mnutidedate"); },
     listOf(&FrmTidesTimeDate::daylist), textOf(&FrmTidesTimeDate::selectedday), same},
    {"TideDateMonth",
     [](ListKeysTest& t, const auto& then) { t.inWindow("mnuTidesCalculate", "FrmTidesTimeDate", then, "FrmCorvaneTides", "mnutidedate"); },
     listOf(&FrmTidesTimeDate::monthlist), textOf(&FrmTidesTimeDate::selectedmonth), same},
    {"ChartDepthPort",
     [](ListKeysTest& t, const auto& then) { t.inWindow("mnuTidesCalculate", "FrmChartdepth", then, "FrmCorvaneTides", "mnuchartdepth"); },
     listOf(&FrmChartdepth::List1), textOf(&FrmChartdepth::portlabel),
     portOfLine},
    {"RouteLeg",
     [](ListKeysTest& t, const auto& then) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         t.inWindow("mnucalcrte", "FrmCalcRoute", then);
     },
     // Four lines a leg: from, to, speed and a blank one.
     listOf(&FrmCalcRoute::List1), textOf(&FrmCalcRoute::lbllegno),
     [](const QString&, int row) { return QStringLiteral("Leg No. ") + QString::number(1 + (row + 1) / 4); }},
    {"WorkingDate",
     [](ListKeysTest& t, const auto& then) { t.inWindow("mnudate", "FrmTimDat", then); },
     listOf(&FrmTimDat::DayList), textOf(&FrmTimDat::SelectedDay), same},
    // The diamond data list: its edit row holds the fields of the line, under their captions
    // (none for the blank line and the table's heading).
    {"DiamondData", [](ListKeysTest& t, const auto& then) { t.inDiamondData(then); },
     [](QWidget* w) { return qobject_cast<FrmDiaInfo*>(w)->dataList(); },
     [](QWidget* w) { return qobject_cast<FrmDiaInfo*>(w)->editLabel(0)->text(); },
     [](const QString&, int row) {
         static const char* const fields[] = {"Ref Port", "Sp Range", "Chart No.", "Latitude", "", ""};
         if (row < 6)
             return QString::fromLatin1(fields[row]);
         const int h = row - 12;
         return h == 0 ? QStringLiteral("HW  Dir") : QStringLiteral("HW %1%2 Dir").arg(h > 0 ? "+" : "").arg(h);
     },
     true},
};

} // namespace

TEST_P(ListKeysTest, TheLineTheKeysReachIsChosen)
{
    const ListKeysCase& c = GetParam();
    c.open(*this, [&](QWidget* w) { chooseByKeys(w, c); });
}

INSTANTIATE_TEST_SUITE_P(Lists, ListKeysTest, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<ListKeysCase>& info) { return std::string(info.param.name); });

namespace {

// A line the list made current as it took the keyboard focus (the only line of the list, or its
// first): Tab to the list, a key that lands on that line, then the window's own button. The
// key chooses the line, as a click on it does: the box its click fills shows it, and the
// button acts on it instead of asking for a choice. Each row starts from a freshly started
// program.
struct CurrentLineCase {
    const char* name;
    std::function<void(ListWindowsTest&)> prepare; // the files the list shows
    const char* item;                               // the main menu's item
    const char* target;                             // the window with the list
    const char* owner;                              // the window whose control opens it, if any
    const char* control;
    std::function<QListWidget*(QWidget*)> list;
    int lines;                                      // the lines the list shows
    Qt::Key key;                                    // the key pressed (a letter's key types its character)
    std::function<QString(QWidget*)> shown;         // the box the line's click fills
    std::function<QString(const QString& line)> expected;
    std::function<void(QWidget*)> act;              // the window's button, clicked
    std::function<void(ListWindowsTest&, QWidget*, const QString& line)> check; // what the button did
};

class CurrentLineTest : public ListWindowsTest, public ::testing::WithParamInterface<CurrentLineCase> {};

QString nmeaName(const QString& line) { return line.chopped(5); }

void clickOk(QWidget* w, QPushButton* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible()) << "the window refused its button";
}

template <typename Window>
std::function<void(QWidget*)> clickOkOf(QPushButton* Window::*button)
{
    return [button](QWidget* w) {
        auto* window = qobject_cast<Window*>(w);
        ASSERT_NE(window, nullptr);
        clickOk(w, window->*button);
    };
}

const QStringList kRefusals{"Select a file by clicking a name in the list, followed by the OK button",
                            "No file name selected", "Enter a file name an then click the OK button",
                            "Select file by clicking a name in the list, followed by the OK button"};

CurrentLineCase replayRow(const char* name, Qt::Key key)
{
    return {name, [](ListWindowsTest&) {}, "mnuGPSReplay", "FrmNMEAReplay", nullptr, nullptr,
            listOf(&instruments::FrmNMEAReplay::trackFileBox), 1, key,
            textOf(&instruments::FrmNMEAReplay::txtFileName), nmeaName,
            clickOkOf(&instruments::FrmNMEAReplay::cmdOk),
            [](ListWindowsTest&, QWidget* w, const QString& line) {
                auto* replay = qobject_cast<instruments::FrmNMEAReplay*>(w);
                ASSERT_NE(replay, nullptr);
                EXPECT_EQ(replay->LogFileName.toStdString(), line.toStdString());
            }};
}

CurrentLineCase selectTrackRow(const char* name, Qt::Key key, bool table)
{
    return {name, [](ListWindowsTest&) {}, "mnuhistPlot", "FrmTrackSelect", nullptr, nullptr,
            listOf(&instruments::FrmTrackSelect::trackFileBox), 1, key,
            textOf(&instruments::FrmTrackSelect::lblTrack), [](const QString& line) { return line; },
            [table](QWidget* w) {
                auto* select = qobject_cast<instruments::FrmTrackSelect*>(w);
                ASSERT_NE(select, nullptr);
                if (table)
                    QTest::mouseClick(select->optTable, Qt::LeftButton);
                clickOk(w, select->cmdOk);
            },
            [](ListWindowsTest& t, QWidget*, const QString& line) {
                EXPECT_EQ(t.parts.instruments.HistoricTrackFile.toStdString(), nmeaName(line).toStdString());
            }};
}

CurrentLineCase deleteRouteRow(const char* name, Qt::Key key)
{
    return {name,
            [](ListWindowsTest& t) {
                t.copiesOf(routesFolderIn(t.folders->documents()) + "/Sample Route.gpx", {"Cherbourg.gpx", "Dieppe.gpx"});
                t.answer = true;
            },
            "mnuFileRouteDelete", "FrmDeleteRoute", nullptr, nullptr, listOf(&FrmDeleteRoute::File1), 3, key,
            textOf(&FrmDeleteRoute::lblFileToUse), [](const QString& line) { return line; },
            clickOkOf(&FrmDeleteRoute::cmdOk),
            [](ListWindowsTest& t, QWidget*, const QString& line) {
                const QString folder = routesFolderIn(t.folders->documents());
                EXPECT_FALSE(QFile::exists(folder + "/" + line)) << line.toStdString();
                for (const char* other : {"Cherbourg.gpx", "Dieppe.gpx", "Sample Route.gpx"})
                    if (line != QLatin1String(other)) {
                        EXPECT_TRUE(QFile::exists(folder + "/" + other)) << other;
                    }
            }};
}

// The merge window shows the files chosen by their lines' highlight alone: Main Area's last file
// by End, then the row's key on Area to Merge's first line; the merge then takes both.
CurrentLineCase mergeRow(const char* name, Qt::Key key)
{
    const auto merge = [](QWidget* w) { return qobject_cast<FrmMergeTidalStreams*>(w); };
    return {name,
            [](ListWindowsTest& t) {
                t.copiesOf(t.folders->app() + "/TS/Sample Chart.l25", {"Calais.l25"});
                t.window->setItemVisible(QStringLiteral("mnuTools"), true);
            },
            "mnuMergeDiamondFiles", "FrmMergeTidalStreams", nullptr, nullptr,
            [merge](QWidget* w) { return merge(w) ? merge(w)->mergeList() : nullptr; }, 2, key,
            [merge](QWidget* w) {
                const QList<QListWidgetItem*> lit = merge(w) ? merge(w)->mergeList()->selectedItems() : QList<QListWidgetItem*>();
                return lit.size() == 1 ? lit.front()->text() : QString();
            },
            [](const QString& line) { return line; },
            [merge](QWidget* w) {
                ASSERT_NE(merge(w), nullptr);
                QListWidget* main = merge(w)->mainList();
                main->setFocus(Qt::TabFocusReason);
                QTest::keyClick(main, Qt::Key_End);
                ASSERT_EQ(main->currentItem() ? main->currentItem()->text() : QString(), QStringLiteral("Sample Chart.l25"));
                QTest::mouseClick(merge(w)->mergeButton(), Qt::LeftButton);
            },
            [merge](ListWindowsTest& t, QWidget* w, const QString& line) {
                ASSERT_NE(merge(w), nullptr);
                EXPECT_EQ(line, QStringLiteral("Calais.l25"));
                EXPECT_TRUE(merge(w)->lastResult().ok) << merge(w)->lastResult().error.toStdString();
                EXPECT_TRUE(QFile::exists(t.folders->app() + "/TS/MergedTidalDiamonds.l25"));
            }};
}

const CurrentLineCase kCurrentLines[] = {
    mergeRow("MergeAreaHome", Qt::Key_Home),
    mergeRow("MergeAreaSpace", Qt::Key_Space),
    mergeRow("MergeAreaUp", Qt::Key_Up),
    {"SeaAreaHome", [](ListWindowsTest&) {}, "mnuTidesCalculate", "FrmTidesSeaArea", "FrmCorvaneTides", "mnuArea",
     listOf(&FrmTidesSeaArea::FileList), 2, Qt::Key_Home, textOf(&FrmTidesSeaArea::lblAreaToUse),
     [](const QString& line) { return line; }, clickOkOf(&FrmTidesSeaArea::cmdOk),
     [](ListWindowsTest&, QWidget*, const QString& line) { EXPECT_EQ(Config.PortsFileName.toStdString(), line.toStdString()); }},
    replayRow("ReplayOneLogHome", Qt::Key_Home),
    replayRow("ReplayOneLogEnd", Qt::Key_End),
    replayRow("ReplayOneLogDown", Qt::Key_Down),
    replayRow("ReplayOneLogFirstLetter", Qt::Key_S),
    replayRow("ReplayOneLogSpace", Qt::Key_Space),
    selectTrackRow("SelectTrackPlotDown", Qt::Key_Down, false),
    selectTrackRow("SelectTrackTableHome", Qt::Key_Home, true),
    deleteRouteRow("DeleteRouteHome", Qt::Key_Home),
    deleteRouteRow("DeleteRouteFirstLetter", Qt::Key_C),
};

} // namespace

TEST_P(CurrentLineTest, AKeyOnTheLineCurrentFromTheFocusChoosesIt)
{
    const CurrentLineCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.prepare(*this));
    QString line;
    inWindow(
        c.item, c.target,
        [&](QWidget* w) {
            QListWidget* list = c.list(w);
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->count(), c.lines);
            ASSERT_TRUE(c.shown(w).isEmpty()) << "a line shown before any choice";
            ASSERT_NO_FATAL_FAILURE(tabTo(w, list));
            ASSERT_EQ(list->currentRow(), 0) << "the focus makes the first line current";
            line = list->item(0)->text();
            ASSERT_TRUE(c.shown(w).isEmpty()) << "taking the focus chose a line";
            press(list, c.key);
            ASSERT_EQ(list->currentRow(), 0);
            EXPECT_EQ(c.shown(w).toStdString(), c.expected(line).toStdString());
            // Chosen as a click chooses it: the line is highlighted too, alone.
            const QList<QListWidgetItem*> highlighted = list->selectedItems();
            EXPECT_TRUE(highlighted.size() == 1 && highlighted.front() == list->item(0))
                << highlighted.size() << " lines highlighted, not the first alone";
            ASSERT_NO_FATAL_FAILURE(c.act(w));
            for (const QString& refusal : kRefusals)
                EXPECT_FALSE(messages.contains(refusal)) << messages.join(" | ").toStdString();
            c.check(*this, w, line);
        },
        c.owner, c.control);
    EXPECT_FALSE(line.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lists, CurrentLineTest, ::testing::ValuesIn(kCurrentLines),
                         [](const ::testing::TestParamInfo<CurrentLineCase>& info) { return std::string(info.param.name); });

namespace {

// A list of files beside the file its window shows as current, opened as a person opens it with
// a file in the middle of the list current: the list opens on that file, its current and only
// highlighted line, and keeps it as it takes the keyboard focus (where its frame then stands).
// Space chooses that file again, and Down the file after it. Each row starts from a freshly
// started program.
struct CurrentFileCase {
    const char* name;
    std::function<void(ListWindowsTest&)> prepare; // the files listed, and the current one
    const char* item;                               // the main menu's item
    const char* target;                             // the window with the list
    std::function<QListWidget*(QWidget*)> list;
    std::function<QString(QWidget*)> shown;         // the window's current file as it shows it
    const char* current;                            // the current file's line
    const char* next;                               // the line after it
    std::function<QString(const QString& line)> asShown = [](const QString& line) { return line; };
};

class CurrentFileTest : public ListWindowsTest, public ::testing::WithParamInterface<CurrentFileCase> {};

// Anchorages, Buoys and Sample in the waypoint folder, Buoys the current waypoint file.
void buoysCurrent(ListWindowsTest& t)
{
    t.copiesOf(sampleWaypointFilePath(t.folders->documents()), {"Anchorages.gpx", "Buoys.gpx"});
    Config.WaypointFileName = QStringLiteral("Buoys.gpx");
}

CurrentFileCase waypointFileRow(const char* name, const char* item, const char* target,
                                std::function<QListWidget*(QWidget*)> list, std::function<QString(QWidget*)> shown)
{
    return {name, buoysCurrent, item, target, std::move(list), std::move(shown), "Buoys.gpx", "Sample.gpx"};
}

const CurrentFileCase kCurrentFiles[] = {
    waypointFileRow("WaypointManager", "mnuwayedit", "FrmWayEdit", listOf(&FrmWayEdit::File1), textOf(&FrmWayEdit::lblFileName)),
    waypointFileRow("LocateWaypoint", "mnuGoToWaypoint", "FrmWayFileLocate", listOf(&FrmWayFileLocate::File1),
                    textOf(&FrmWayFileLocate::lblFileName)),
    waypointFileRow("CopyBetweenFiles", "mnuwaycopy", "FrmWayPointCopy", listOf(&FrmWayPointCopy::File1),
                    textOf(&FrmWayPointCopy::lblFileName)),
    waypointFileRow("RouteByWaypointList", "mnuRouteWaypoints", "FrmRouteWayPoints", listOf(&FrmRouteWayPoints::File1),
                    textOf(&FrmRouteWayPoints::lblFileName)),
    {"GpsLogName",
     [](ListWindowsTest& t) {
         t.copiesOf(t.tracks() + "/Sample Passage.nmea", {"Evening.nmea", "Harbour.nmea"});
         Config.DataLogging = -1; // the name box and its list in use
         t.parts.instruments.NmeaLogName = QStringLiteral("Harbour");
     },
     "mnuGPSattach", "FrmGPSLog", listOf(&instruments::FrmGPSLog::trackFileBox), textOf(&instruments::FrmGPSLog::txtFileName),
     "Harbour.nmea", "Sample Passage.nmea", nmeaName},
};

} // namespace

TEST_P(CurrentFileTest, TheListOpensOnTheCurrentFile)
{
    const CurrentFileCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.prepare(*this));
    bool worked = false;
    inWindow(c.item, c.target, [&](QWidget* w) {
        QListWidget* list = c.list(w);
        ASSERT_NE(list, nullptr);
        const QList<QListWidgetItem*> found = list->findItems(QString::fromLatin1(c.current), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << c.current << " is not listed";
        const int row = list->row(found.front());
        ASSERT_LT(row + 1, list->count());
        ASSERT_EQ(list->item(row + 1)->text().toStdString(), std::string(c.next));
        const QString current = c.asShown(QString::fromLatin1(c.current));
        EXPECT_EQ(c.shown(w).toStdString(), current.toStdString()) << "the window's current file";
        const auto onCurrent = [&](const char* when) {
            EXPECT_EQ(list->currentRow(), row) << when << ": the current line is not " << c.current;
            const QList<QListWidgetItem*> highlighted = list->selectedItems();
            EXPECT_TRUE(highlighted.size() == 1 && highlighted.front() == list->item(row))
                << when << ": " << highlighted.size() << " lines highlighted, not " << c.current << " alone";
        };
        onCurrent("at opening");
        ASSERT_NO_FATAL_FAILURE(tabTo(w, list));
        EXPECT_TRUE(list->hasFocus());
        onCurrent("with the focus");
        press(list, Qt::Key_Space);
        onCurrent("after Space");
        EXPECT_EQ(c.shown(w).toStdString(), current.toStdString()) << "Space chose another file";
        press(list, Qt::Key_Down);
        EXPECT_EQ(list->currentRow(), row + 1) << "Down";
        EXPECT_EQ(c.shown(w).toStdString(), c.asShown(QString::fromLatin1(c.next)).toStdString()) << "Down chose another file";
        worked = true;
    });
    EXPECT_TRUE(worked);
}

INSTANTIATE_TEST_SUITE_P(Lists, CurrentFileTest, ::testing::ValuesIn(kCurrentFiles),
                         [](const ::testing::TestParamInfo<CurrentFileCase>& info) { return std::string(info.param.name); });

namespace {

// A list whose lines are selected one by one, after a calculated passage: Tab to it, Down to
// the line before the first later line that starts with a blank, Space, then "Copy Selected"
// and Copy: the clipboard holds that line alone (the blank is no search that selects the next
// line starting with one). Space again takes it back out.
struct OneByOneCase {
    const char* name;
    const char* item;
    std::function<QListWidget*(QWidget*)> list;
    std::function<void(QWidget*)> copySelected;
};

class OneByOneTest : public ListWindowsTest, public ::testing::WithParamInterface<OneByOneCase> {};

const OneByOneCase kOneByOne[] = {
    {"Results", "mnuLastRouteResults", listOf(&FrmResults::lstResults),
     [](QWidget* w) {
         auto* results = qobject_cast<FrmResults*>(w);
         ASSERT_NE(results, nullptr);
         QTest::mouseClick(results->Option2, Qt::LeftButton);
         QTest::mouseClick(results->cmdClipboardCopy, Qt::LeftButton);
     }},
    {"CalculationHistory", "mnuRouteResultsReview", listOf(&FrmRouteHistory::lsthistresults),
     [](QWidget* w) {
         auto* history = qobject_cast<FrmRouteHistory*>(w);
         ASSERT_NE(history, nullptr);
         QTest::mouseClick(history->Option2, Qt::LeftButton);
         QTest::mouseClick(history->cmdClipboardCopy, Qt::LeftButton);
     }},
};

} // namespace

TEST_P(OneByOneTest, SpaceSelectsOnlyTheLineItIsOn)
{
    const OneByOneCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(calculatePassage());
    ASSERT_NO_FATAL_FAILURE(calculatePassage()); // a history of more than one calculation
    QString copied;
    waypointsDialogs().clipboard = [&copied](const QString& text) { copied = text; };
    bool seen = false;
    withModals([&] { test::chooseMenuItem(*window, QString::fromLatin1(c.item)); }, [&](QWidget* w) {
        QListWidget* list = c.list(w);
        if (list) {
            seen = true;
            [&] {
                int blank = -1;
                for (int i = 1; i < list->count() && blank < 0; ++i)
                    if (list->item(i)->text().startsWith(QLatin1Char(' ')))
                        blank = i;
                ASSERT_GT(blank, 0) << "no line starting with a blank";
                ASSERT_TRUE(list->selectedItems().isEmpty());
                ASSERT_NO_FATAL_FAILURE(tabTo(w, list));
                press(list, Qt::Key_Home);
                for (int i = 0; i < blank - 1; ++i)
                    press(list, Qt::Key_Down);
                ASSERT_EQ(list->currentRow(), blank - 1);
                const QString line = list->item(blank - 1)->text();
                press(list, Qt::Key_Space);
                ASSERT_NO_FATAL_FAILURE(c.copySelected(w));
                EXPECT_EQ(copied.toStdString(), (line + "\r\n").toStdString());
                press(list, Qt::Key_Space);
                copied = QStringLiteral("<not copied>");
                messages.clear();
                ASSERT_NO_FATAL_FAILURE(c.copySelected(w));
                // No line selected: nothing to copy, said, and the clipboard left alone.
                EXPECT_EQ(copied.toStdString(), "<not copied>");
                EXPECT_TRUE(messages.contains(QStringLiteral("Nothing to copy"))) << messages.join(" | ").toStdString();
            }();
        }
        shut(w);
    });
    EXPECT_TRUE(seen) << c.name << " did not open";
}

INSTANTIATE_TEST_SUITE_P(Lists, OneByOneTest, ::testing::ValuesIn(kOneByOne),
                         [](const ::testing::TestParamInfo<OneByOneCase>& info) { return std::string(info.param.name); });

// File > Delete > Waypoint File with the keys only: Home, Down, Delete deletes the file of
// the line shown chosen, and no other.
TEST_F(ListWindowsTest, ADeleteAfterTheKeysDeletesTheLineShownChosen)
{
    const QString folder = waypoints();
    copiesOf(sampleWaypointFilePath(folders->documents()), {"Anchorages.gpx", "Buoys.gpx"});
    answer = true;
    inWindow("mnuFileWayDelete", "FrmDeleteWay", [&](QWidget* w) {
        auto* del = qobject_cast<FrmDeleteWay*>(w);
        ASSERT_NE(del, nullptr);
        ASSERT_EQ(del->File1->count(), 3);
        w->activateWindow();
        del->File1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(del->File1, Qt::Key_Home);
        QTest::keyClick(del->File1, Qt::Key_Down);
        ASSERT_EQ(del->File1->currentItem()->text(), QStringLiteral("Buoys.gpx"));
        QTest::mouseClick(del->cmdOk, Qt::LeftButton);
    });
    EXPECT_FALSE(messages.join(" ").contains("Select file")) << messages.join(" | ").toStdString();
    EXPECT_FALSE(QFile::exists(folder + "/Buoys.gpx"));
    EXPECT_TRUE(QFile::exists(folder + "/Anchorages.gpx"));
    EXPECT_TRUE(QFile::exists(folder + "/Sample.gpx"));
}

// The main window's route list, closed: the keys that move a list open it on its current line,
// as a click on it does, whether the key comes to the box (which holds the keyboard focus) or to
// its edit line (the text a person reads there); the edit line's cursor does not move. It is a
// list to choose from: a character typed into it leaves its text as it was and reaches the
// chart as the chart's own key (a digit sets the chart's zoom).
TEST_F(ListWindowsTest, TheKeysOpenTheClosedRouteListAsAClickDoes)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    window->show();
    QComboBox* legs = window->routeCombo();
    ASSERT_TRUE(legs->isVisible());
    ASSERT_GT(legs->count(), 1);
    const QString text = legs->currentText();
    ASSERT_TRUE(text.startsWith(QStringLiteral("Start "))) << text.toStdString();
    ChartViewer* chart = window->chartPane()->oGdViewer();
    const struct {
        Qt::Key key;
        bool toEditLine;  // typed into the box's edit line, not the box
        bool opens;       // the list opens on its current line
        double zoom;      // the chart's zoom after the key; 0: as it was
    } cases[] = {
        {Qt::Key_Home, false, true, 0},
        {Qt::Key_Down, false, true, 0},
        // In the edit line Home and End are the edit's own keys (the arrows and Page keys reach
        // the box through Qt's own handling of its edit line).
        {Qt::Key_Home, true, true, 0},
        {Qt::Key_End, true, true, 0},
        {Qt::Key_3, false, false, 0.3},
        {Qt::Key_0, false, false, 1.0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(QKeySequence(k.key).toString().toStdString() + (k.toEditLine ? " in the edit line" : " in the box"));
        window->activateWindow();
        legs->setFocus(Qt::OtherFocusReason);
        QLineEdit* line = legs->lineEdit();
        // The edit line's cursor off either end of the text, where a Home, End or side key in it
        // would move it.
        line->setCursorPosition(3);
        const int current = legs->currentIndex();
        const double zoomBefore = chart->Zoom();
        QTest::keyClick(k.toEditLine ? static_cast<QWidget*>(line) : legs, k.key);
        EXPECT_EQ(legs->view()->isVisible(), k.opens)
            << (k.opens ? "the key did not reach the route list" : "the key opened the route list");
        if (k.opens) {
            EXPECT_EQ(legs->view()->currentIndex().row(), current) << "the list opened off its current line";
            EXPECT_EQ(line->cursorPosition(), 3) << "the key moved the edit line's cursor instead";
        }
        EXPECT_EQ(legs->currentText().toStdString(), text.toStdString());
        EXPECT_DOUBLE_EQ(chart->Zoom(), k.zoom > 0 ? k.zoom : zoomBefore);
        legs->hidePopup();
        QApplication::processEvents();
    }
}

namespace {

// Ctrl+C in each list whose window copies the whole list on it: every line, each ended by a
// carriage return and line feed, on the system clipboard as the program puts it there, and
// not the list's current line alone (the list's own copy, which would come after the
// window's). Each row from a freshly started program, the list's current line not its first.
struct CopyKeyCase {
    const char* name;
    // Opens the window and hands its list over (the window is shut afterwards).
    std::function<void(ListWindowsTest&, const std::function<void(QListWidget*)>& withList)> open;
};

template <typename Window>
std::function<void(ListWindowsTest&, const std::function<void(QListWidget*)>&)>
listIn(const char* item, const char* target, QListWidget* Window::*list)
{
    return [=](ListWindowsTest& t, const std::function<void(QListWidget*)>& withList) {
        t.inWindow(item, target, [&](QWidget* w) { withList(qobject_cast<Window*>(w)->*list); });
    };
}

const CopyKeyCase kCopyKeys[] = {
    {"Results",
     [](ListWindowsTest& t, const std::function<void(QListWidget*)>& withList) {
         ASSERT_NO_FATAL_FAILURE(t.calculatePassage());
         t.inWindow("mnuLastRouteResults", "FrmResults", [&](QWidget* w) { withList(qobject_cast<FrmResults*>(w)->lstResults); });
     }},
    {"WaypointManager", listIn("mnuwayedit", "FrmWayEdit", &FrmWayEdit::List1)},
    {"CopyWaypoints", listIn("mnuwaycopy", "FrmWayPointCopy", &FrmWayPointCopy::List1)},
    {"RouteByWaypointList", listIn("mnuRouteWaypoints", "FrmRouteWayPoints", &FrmRouteWayPoints::List1)},
    {"RouteEditor",
     [](ListWindowsTest& t, const std::function<void(QListWidget*)>& withList) {
         ASSERT_NO_FATAL_FAILURE(t.loadSampleRoute());
         FrmRouteEdit editor(t.parts.routes, t.waypoints(), QFileInfo(sampleWaypointFilePath(t.folders->documents())).fileName(),
                             t.window.get());
         editor.show();
         withList(editor.List1);
     }},
};

class CopyKeyTest : public ListWindowsTest, public ::testing::WithParamInterface<CopyKeyCase> {};

TEST_P(CopyKeyTest, CtrlCCopiesEveryLine)
{
    waypointsDialogs().clipboard = [](const QString& text) {
        QClipboard* cb = QGuiApplication::clipboard();
        cb->clear();
        cb->setText(text);
    };
    bool reached = false;
    GetParam().open(*this, [&](QListWidget* list) {
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->count(), 2);
        reached = true;
        list->window()->activateWindow();
        list->setFocus(Qt::OtherFocusReason);
        list->setCurrentRow(1);
        QApplication::processEvents();
        QString every;
        for (int i = 0; i < list->count(); ++i)
            every += list->item(i)->text() + QStringLiteral("\r\n");
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), every);
    });
    EXPECT_TRUE(reached);
}

INSTANTIATE_TEST_SUITE_P(Lists, CopyKeyTest, ::testing::ValuesIn(kCopyKeys),
                         [](const ::testing::TestParamInfo<CopyKeyCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Replay Log File: the log chosen, another name typed over it, then back in the list by Tab: a
// key that lands on the log's line chooses it again, and the name box says so. Each key from
// the same state: "zzz" typed, Tab back.
TEST_F(ListWindowsTest, ReplayLogChosenAgainAfterItsNameWasTypedOver)
{
    bool reached = false;
    inWindow("mnuGPSReplay", "FrmNMEAReplay", [&](QWidget* w) {
        auto* replay = qobject_cast<instruments::FrmNMEAReplay*>(w);
        QListWidget* list = replay->trackFileBox;
        ASSERT_EQ(list->count(), 1);
        const QString name = list->item(0)->text().chopped(5);
        ASSERT_TRUE(name.startsWith(QLatin1Char('S'))) << name.toStdString();
        reached = true;
        w->activateWindow();
        QApplication::processEvents();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        ASSERT_EQ(replay->txtFileName->text(), name);
        const struct {
            const char* what;
            std::function<void()> press;
        } keys[] = {
            {"s", [&] { QTest::keyClick(list, 's'); }},
            {"Space", [&] { QTest::keyClick(list, Qt::Key_Space); }},
            {"End", [&] { QTest::keyClick(list, Qt::Key_End); }},
            {"Down", [&] { QTest::keyClick(list, Qt::Key_Down); }},
        };
        for (const auto& k : keys) {
            QTest::mouseClick(replay->txtFileName, Qt::LeftButton);
            test::retype(replay->txtFileName, QStringLiteral("zzz"));
            tabTo(w, list);
            k.press();
            QApplication::processEvents();
            EXPECT_EQ(replay->txtFileName->text(), name) << k.what;
        }
    });
    EXPECT_TRUE(reached);
}

} // namespace

namespace {

// The controls a person points at to choose a step (the sun and moon day window's day scroll
// bar, the stream-rate graph's time line, the tide curve's readout line), worked by the
// keyboard alone: Tab reaches the control, and its keys choose the step as the mouse does, the
// window showing that step. Each row keys its way from the step it opens on: a step on, a page
// on, a step back, Home, a step back at the first (it stays), End, a step on at the last; then
// the same with the keypad's keys (Num Lock off: the arrows and Page keys with the keypad's
// modifier). Where the mouse points at a step of its own (a graph's line), the keys then step
// on from where the mouse last pointed, not from where the keys had left it.
struct SteppedKeysCase {
    const char* name;
    // Opens the window and runs `then` on it with its control.
    std::function<void(ListWindowsTest&, const std::function<void(QWidget* window, QWidget* control)>& then)> open;
    int first;
    std::function<int(QWidget* window)> last; // the last step
    int page;                                 // the steps of Page Up and Page Down
    std::function<int(QWidget* window)> opening; // the step the window opens on
    // What the window shows of a step, and what it should show for `step`.
    std::function<QString(QWidget* window)> shown;
    std::function<QString(QWidget* window, int step)> expected;
    // The mouse moved over the control to `step`, as the windowing system delivers it; none
    // where the control has no place of its own apart from its step (a scroll bar).
    std::function<void(QWidget* control, int step)> point = nullptr;
};

// A mouse move event to the control itself, at a point across it, at the height of its middle.
void moveMouseTo(QWidget* control, double x)
{
    const QPointF at(x, control->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
    QApplication::processEvents();
}

class SteppedKeysTest : public ListWindowsTest, public ::testing::WithParamInterface<SteppedKeysCase> {};

// The day window over the working day's month of sun and moon times: the tide window's
// Sunrise/Lunar phases, Calculate.
void inSunDayWindow(ListWindowsTest& t, const std::function<void(QWidget*, QWidget*)>& then)
{
    bool found = false;
    ListWindowsTest::withModals([&] { test::chooseMenuItem(*t.window, QStringLiteral("mnuTidesCalculate")); }, [&](QWidget* w) {
        const QString name = test::windowClassName(w);
        if (name == QLatin1String("FrmCorvaneTides")) {
            if (auto* a = w->findChild<QAction*>(QStringLiteral("mnusunrise")))
                a->trigger();
        } else if (name == QLatin1String("Frmsunrise")) {
            if (auto* b = w->findChild<QAbstractButton*>(QStringLiteral("ok")))
                QTest::mouseClick(b, Qt::LeftButton);
        } else if (name == QLatin1String("Frmriseresults")) {
            found = true;
            then(w, w->findChild<QWidget*>(QStringLiteral("VScroll1")));
        }
        ListWindowsTest::shut(w);
    });
    EXPECT_TRUE(found) << "the day window did not open";
}

// The stream-rate graph of the diamond nearest the chart's cursor, its day line clicked.
void inStreamRateGraph(ListWindowsTest& t, const std::function<void(QWidget*, QWidget*)>& then)
{
    bool found = false;
    ListWindowsTest::withModals([&] { t.parts.chartStreams.showDiamondInfo(); }, [&](QWidget* w) {
        if (auto* info = qobject_cast<FrmDiaInfo*>(w)) {
            QListWidget* list = info->tidesList();
            if (list->count() > 2)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        } else if (qobject_cast<FrmDiaRate*>(w)) {
            found = true;
            then(w, w->findChild<StreamRateGraph*>());
        }
        ListWindowsTest::shut(w);
    });
    EXPECT_TRUE(found) << "the stream-rate graph did not open";
}

// The tide window of Tide Heights > "Calculate", on the working day.
void inTideWindow(ListWindowsTest& t, const std::function<void(QWidget*, QWidget*)>& then)
{
    bool found = false;
    ListWindowsTest::withModals([&] { test::chooseMenuItem(*t.window, QStringLiteral("mnuTidesCalculate")); }, [&](QWidget* w) {
        if (auto* tides = qobject_cast<FrmCorvaneTides*>(w); tides && !found) {
            found = true;
            then(w, tides->findChild<TideGraphWidget*>());
        }
        ListWindowsTest::shut(w);
    });
    EXPECT_TRUE(found) << "the tide window did not open";
}

QString labelText(QWidget* w, const char* name)
{
    auto* label = w->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

QString tenMinutes(int step) { return QTime(0, 0).addSecs(step * 600).toString(QStringLiteral("HH:mm")); }

const SteppedKeysCase kSteppedControls[] = {
    {"SunDayScrollBar", inSunDayWindow, 1, [](QWidget*) { return QDate(2026, 12, 1).daysInMonth(); }, 7,
     // The day it opens on, as its date reads.
     [](QWidget* w) { return labelText(w, "risedate").trimmed().section(QLatin1Char(' '), 0, 0).toInt(); },
     [](QWidget* w) { return labelText(w, "risedate").trimmed(); },
     [](QWidget*, int day) {
         // The day's own date, as the month's table of sun times gives it.
         return QDate(2026, 12, day).toString(QStringLiteral("d MMM yyyy"));
     }},
    {"StreamRateGraphTime", inStreamRateGraph, 0, [](QWidget*) { return 144; }, 6, [](QWidget*) { return 0; },
     [](QWidget* w) { return qobject_cast<FrmDiaRate*>(w)->readoutText().section(QStringLiteral("     "), 0, 0); },
     [](QWidget*, int step) {
         return QStringLiteral("Time: ") + (step == 144 ? QStringLiteral("24:00") : tenMinutes(step));
     },
     [](QWidget* graph, int step) { moveMouseTo(graph, static_cast<StreamRateGraph*>(graph)->pixelOfUnits(step)); }},
    // The tide curve's readout: the time the mouse at that time of the day shows.
    {"TideCurveReadout", inTideWindow, 0, [](QWidget*) { return 144; }, 6,
     // From the window's time, where its cursor stands.
     [](QWidget* w) { return int(std::lround(w->findChild<TideGraphWidget*>()->cursorHours() * 6)); },
     [](QWidget* w) { return labelText(w, "timeval"); },
     [](QWidget* w, int step) {
         auto* graph = w->findChild<TideGraphWidget*>();
         moveMouseTo(graph, graph->view().toDevice(step / 6.0, 0).x());
         return labelText(w, "timeval");
     },
     [](QWidget* graph, int step) {
         moveMouseTo(graph, static_cast<TideGraphWidget*>(graph)->view().toDevice(step / 6.0, 0).x());
     }},
};

TEST_P(SteppedKeysTest, TheKeysChooseTheStepAsTheMouseDoes)
{
    const SteppedKeysCase& c = GetParam();
    chooseWorkingTime(348, 2026, 10.5f); // Monday 14 December 2026
    c.open(*this, [&](QWidget* w, QWidget* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_NO_FATAL_FAILURE(tabTo(w, control));
        const int last = c.last(w);
        int step = c.opening(w);
        const struct {
            Qt::Key key;
            std::function<int(int)> to;
        } keys[] = {
            {Qt::Key_Down, [](int s) { return s + 1; }},
            {Qt::Key_PageDown, [&](int s) { return s + c.page; }},
            {Qt::Key_Up, [](int s) { return s - 1; }},
            {Qt::Key_Right, [](int s) { return s + 1; }},
            {Qt::Key_Left, [](int s) { return s - 1; }},
            {Qt::Key_PageUp, [&](int s) { return s - c.page; }},
            {Qt::Key_Home, [&](int) { return c.first; }},
            {Qt::Key_Up, [&](int) { return c.first; }},
            {Qt::Key_End, [&](int) { return last; }},
            {Qt::Key_Down, [&](int) { return last; }},
        };
        const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers, int to, const char* from) {
            step = std::clamp(to, c.first, last);
            QTest::keyClick(control, k, modifiers);
            QApplication::processEvents();
            const QString shown = c.shown(w);
            const char* pad = modifiers & Qt::KeypadModifier ? " (keypad)" : "";
            EXPECT_FALSE(shown.isEmpty()) << k << pad << " showed nothing";
            EXPECT_EQ(shown, c.expected(w, step)) << k << pad << " to step " << step << from;
        };
        // From the middle of the range, so the first keys of the keypad's pass move.
        for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
            if (modifiers & Qt::KeypadModifier)
                key(Qt::Key_PageUp, {}, step - c.page, "");
            for (const auto& k : keys)
                key(k.key, modifiers, k.to(step), "");
        }
        if (!c.point)
            return;
        // The mouse a third of the way along: the keys go on from there.
        const int pointed = c.first + (last - c.first) / 3;
        c.point(control, pointed);
        step = pointed;
        EXPECT_EQ(c.shown(w), c.expected(w, pointed)) << "the mouse at step " << pointed;
        key(Qt::Key_Down, {}, pointed + 1, " after the mouse");
        key(Qt::Key_PageUp, {}, pointed + 1 - c.page, " after the mouse");
    });
}

INSTANTIATE_TEST_SUITE_P(Controls, SteppedKeysTest, ::testing::ValuesIn(kSteppedControls),
                         [](const ::testing::TestParamInfo<SteppedKeysCase>& info) { return std::string(info.param.name); });

} // namespace
