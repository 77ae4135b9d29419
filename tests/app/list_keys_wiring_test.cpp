// The lists of the program chosen with the keyboard, as a person without a mouse does: each
// window opened the way the program opens it, on the sample data and a few more files, its
// list driven by Down, Home and a line's first letter; after each key the box or label the
// line's click fills shows that line. Each row starts from a freshly started program.
#include "app/sample_program_fixture.h"
#include "instruments/windows/frm_manual_pos.h"
#include "instruments/windows/frm_nmea_replay.h"
#include "instruments/windows/frm_track_delete.h"
#include "instruments/windows/frm_track_select.h"
#include "passage/windows/frm_calc_route.h"
#include "polars/windows/frm_wind.h"
#include "routes/windows/frm_delete_route.h"
#include "support/window_gallery.h"
#include "tides/windows/frm_chartdepth.h"
#include "tides/windows/frm_port_name.h"
#include "tides/windows/frm_tides_sea_area.h"
#include "tidewindow/windows/frm_tides_time_date.h"
#include "foundation/windows/frm_timdat.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/windows/frm_delete_way.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_file_locate.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "waypoints/windows/frm_waypoint_files.h"
#include "tides/port_file.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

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
};

class ListWindowsTest : public test::SampleProgramTest {
public:
    using SampleProgramTest::folders;
    using SampleProgramTest::loadSampleRoute;
    using SampleProgramTest::window;

    using SampleProgramTest::shut;

    // Runs `then` on the window of class `target` that main-menu item `item` opens; with
    // `owner` and `control`, the target is opened by that control of the owner window the item
    // opens. Every other window is shut.
    void inWindow(const char* item, const char* target, const std::function<void(QWidget*)>& then,
                  const char* owner = nullptr, const char* control = nullptr)
    {
        bool found = false;
        withModals([&] { window->runItem(QString::fromLatin1(item)); }, [&](QWidget* w) {
            const QString name = test::windowClassName(w);
            if (name == QLatin1String(target)) {
                found = true;
                then(w);
            } else if (owner && name == QLatin1String(owner)) {
                if (auto* b = w->findChild<QAbstractButton*>(QLatin1String(control)))
                    QTest::mouseClick(b, Qt::LeftButton);
                else if (auto* a = w->findChild<QAction*>(QLatin1String(control)))
                    a->trigger();
                else
                    ADD_FAILURE() << "no " << control << " in " << owner;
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

    // Copies `from` as each of `names` into the same folder.
    static void copiesOf(const QString& from, const QStringList& names)
    {
        for (const QString& n : names)
            ASSERT_TRUE(QFile::copy(from, QFileInfo(from).dir().filePath(n))) << n.toStdString();
    }
    QString waypoints() const { return waypointsFolderIn(folders->documents()); }
    QString tracks() const { return parts.instruments.tracksFolder(); }

    // Drives the list by keys: Down (again when it only took the first line), Home, and the
    // first letter of a later line that starts with another letter than the first line; after
    // each, what the click fills shows the current line.
    static void chooseByKeys(QWidget* w, const ListKeysCase& c)
    {
        QListWidget* list = c.list(w);
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->count(), 2) << "too few lines to move in";
        w->activateWindow();
        list->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        const auto key = [&](int k, const char* what) {
            if (k < 0x80) // a letter typed, as its character
                QTest::keyClick(list, char(k));
            else
                QTest::keyClick(list, Qt::Key(k));
            QApplication::processEvents();
            const int row = list->currentRow();
            ASSERT_GE(row, 0) << what;
            EXPECT_EQ(c.shown(w).trimmed(), c.expected(list->item(row)->text(), row).trimmed())
                << what << " to line " << row << " \"" << list->item(row)->text().toStdString() << "\"";
        };
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Down, "Down"));
        if (list->currentRow() == 0) {
            ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Down, "Down again"));
        }
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Home, "Home"));
        ASSERT_EQ(list->currentRow(), 0);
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
    }
};

void PrintTo(const ListKeysCase& c, std::ostream* os) { *os << c.name; }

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
};

} // namespace

TEST_P(ListKeysTest, TheLineTheKeysReachIsChosen)
{
    const ListKeysCase& c = GetParam();
    c.open(*this, [&](QWidget* w) { chooseByKeys(w, c); });
}

INSTANTIATE_TEST_SUITE_P(Lists, ListKeysTest, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<ListKeysCase>& info) { return std::string(info.param.name); });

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

// The main window's route list, closed: Home and Down open it on its current line, as a click
// on it does.
TEST_F(ListWindowsTest, TheKeysOpenTheClosedRouteListAsAClickDoes)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    window->show();
    QComboBox* legs = window->routeCombo();
    ASSERT_TRUE(legs->isVisible());
    ASSERT_GT(legs->count(), 1);
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Down}) {
        window->activateWindow();
        legs->setFocus(Qt::OtherFocusReason);
        const int current = legs->currentIndex();
        QTest::keyClick(legs, key);
        EXPECT_TRUE(legs->view()->isVisible()) << "key " << int(key);
        EXPECT_EQ(legs->view()->currentIndex().row(), current) << "key " << int(key);
        legs->hidePopup();
        QApplication::processEvents();
    }
}
