// A command that asks before it acts on the item a person chose acts on that item, as things
// stand when they answer. The items: a point of the current waypoint file (another program
// renames a new file over it while the question is open), or a file of a folder that a delete
// lists (another program deletes a file of the folder). The view the command belongs to waits
// (the question runs its own event loop, and no refresh of that view lands inside the command),
// and the command then finds its item again by what it is:
//  - another item removed: exactly the chosen item is deleted, the other program's change kept;
//  - the chosen item removed: nothing else is deleted, and the refusal names the item.
// Beside the table: the chart's M mark follows its point and, when the point is gone, is cleared
// and said, so no waypoint question follows; a Change Selected made before the Waypoint
// Manager's refresh, on a point another program removed, is refused and said. And the register:
// every place the program asks a question is in the table, or says why it acts on no chosen item.
#include "app/sample_program_fixture.h"
#include "app/views_follow_fixture.h"
#include "app/windows/status_panel.h"
#include "support/source_code.h"
#include "platform/file_follow.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_way_edit.h"
#include "instruments/windows/frm_track_delete.h"
#include "routes/route_files.h"
#include "routes/windows/frm_delete_route.h"
#include "routes/windows/frm_route_edit.h"
#include "waypoints/windows/frm_delete_way.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>

using namespace corvane;

// Named: the test files of this program are compiled a few together.
namespace command_holds {

using views_follow::clickLineNamed;
using views_follow::Way;
using views_follow::writeChanged;

// Runs the events until `done` holds, for a generous while at most.
bool eventsUntil(const std::function<bool()>& done)
{
    QDeadlineTimer until(20000);
    while (!done() && !until.hasExpired())
        QTest::qWait(20);
    return done();
}

const FileFollower* followerNamed(const QString& what)
{
    for (const FileFollower* f : fileFollowers())
        if (f->what() == what)
            return f;
    return nullptr;
}

QStringList namesOf(const PointList& points)
{
    QStringList names;
    for (const GpxPoint& p : points)
        names << p.Name;
    return names;
}

class CommandHolds : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        // The chart on the screen: it follows the files its paint reads, the waypoint file too.
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const FileFollower* chart = followerNamed(QStringLiteral("chart"));
        ASSERT_TRUE(eventsUntil([&] { return chart && chart->followed().contains(followedPath(file())); }))
            << "the chart does not follow the current waypoint file";
    }

public:
    using test::SampleProgramTest::chartKey;
    using test::SampleProgramTest::folders;
    using test::SampleProgramTest::nextFile;
    using test::SampleProgramTest::window;
    using test::SampleProgramTest::inMenuWindow;
    using test::SampleProgramTest::messages;
    using test::SampleProgramTest::parts;

    QString file() const { return parts.waypoints.currentWaypointFilePath(); }
    QStringList fileNames() const { return namesOf(readGpxFile(file(), waypointWindowReadOptions()).points); }

    // The current file as another program leaves it: `name` taken out, a new file renamed over.
    void removeByOtherProgram(const QString& name)
    {
        PointList rest = readGpxFile(file(), waypointWindowReadOptions()).points;
        std::erase_if(rest, [&](const GpxPoint& p) { return p.Name == name; });
        writeChanged(file(), buildGpxText(rest), Way::RenamedOver);
    }

    GpxPoint pointNamed(const QString& name) const
    {
        for (const GpxPoint& p : parts.waypoints.CurrentWaypoints)
            if (p.Name == name)
                return p;
        ADD_FAILURE() << "no point " << name.toStdString() << " in the current file";
        return {};
    }
};

// A command that asks before it acts on a chosen item, a point of the current waypoint file or a
// file of a folder: `items` are those there now, in the order the person sees them, the first
// two of which the table takes; `remove` is another program taking one away. `run` chooses
// `chosen` and gives the command; the questions it asks are answered in turn by `answers`.
// `follower` names the view whose list the command works on; `shows` tells whether that view
// still lists an item (none where the item is chosen in a file window, which lists nothing after).
struct Command {
    const char* name;
    std::function<QStringList(CommandHolds&)> items;
    std::function<void(CommandHolds&, const QString& name)> remove;
    const char* follower;
    std::function<void(CommandHolds&, const QString& chosen)> run;
    std::vector<bool> answers;
    std::function<bool(CommandHolds&, const QString& name)> shows;
    // A view of another window, which goes on following while the question is open: whether it
    // shows the point still; none where the command's window is the only one open.
    const char* otherView = nullptr;
    std::function<bool(CommandHolds&, const QString& name)> otherShows = {};
};

bool waypointManagerShows(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* manager = qobject_cast<FrmWayEdit*>(w); manager && manager->isVisible())
            return !manager->List1->findItems(name, Qt::MatchStartsWith).isEmpty();
    return false;
}

QStringList pointsOfTheFile(CommandHolds& t) { return t.fileNames(); }
void pointRemoved(CommandHolds& t, const QString& name) { t.removeByOtherProgram(name); }

// A folder whose files a delete window lists, and the kind of file it lists.
struct Folder {
    std::function<QString(CommandHolds&)> path;
    const char* extension;
};

QStringList filesOf(CommandHolds& t, const Folder& folder)
{
    return QDir(folder.path(t)).entryList({QLatin1Char('*') + QString::fromLatin1(folder.extension)}, QDir::Files, QDir::Name);
}

const Folder kWaypointFolder{[](CommandHolds&) { return configWaypointFolder(Config); }, ".gpx"};
const Folder kRoutesFolder{[](CommandHolds& t) { return routesFolderIn(t.folders->documents()); }, ".gpx"};
const Folder kTracksFolder{[](CommandHolds& t) { return t.parts.instruments.tracksFolder(); }, ".nmea"};

// The table's own files in each folder, copies of the sample route (a file every list reads
// whole), named to stand first in the lists.
void makeTheTablesFiles(CommandHolds& t)
{
    const QString route = routesFolderIn(t.folders->documents()) + QStringLiteral("/Sample Route.gpx");
    for (const Folder* folder : {&kWaypointFolder, &kRoutesFolder, &kTracksFolder})
        for (const char* name : {"00 Anvil", "00 Bassurelle", "00 Cap Gris"}) {
            const QString path = QDir(folder->path(t)).filePath(QString::fromLatin1(name) + QString::fromLatin1(folder->extension));
            ASSERT_TRUE(QFile::copy(route, path)) << path.toStdString();
        }
}

std::function<QStringList(CommandHolds&)> filesIn(const Folder& folder)
{
    return [&folder](CommandHolds& t) { return filesOf(t, folder); };
}
std::function<void(CommandHolds&, const QString&)> fileRemovedFrom(const Folder& folder)
{
    return [&folder](CommandHolds& t, const QString& name) { EXPECT_TRUE(QDir(folder.path(t)).remove(name)) << name.toStdString(); };
}

// Whether the open window of class W lists `name` in its list `list`.
template <typename W>
std::function<bool(CommandHolds&, const QString&)> listed(QListWidget* W::*list)
{
    return [list](CommandHolds&, const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<W*>(w); window && window->isVisible())
                return !(window->*list)->findItems(name, Qt::MatchExactly).isEmpty();
        return false;
    };
}

// A delete window opened by its menu item: the file's line clicked, then its OK.
template <typename W>
std::function<void(CommandHolds&, const QString&)> deleteIn(const char* item, QListWidget* W::*list)
{
    return [item, list](CommandHolds& t, const QString& chosen) {
        bool opened = false;
        t.inMenuWindow<W>(item, [&](W& w) {
            opened = true;
            clickLineNamed(w.*list, chosen);
            QTest::mouseClick(w.cmdOk, Qt::LeftButton);
        });
        ASSERT_TRUE(opened) << item << " opened no window";
    };
}

const Command kCommands[] = {
    {"Waypoint Manager, Delete Selected", pointsOfTheFile, pointRemoved, "Waypoint Manager",
     [](CommandHolds& t, const QString& chosen) {
         bool opened = false;
         t.inMenuWindow<FrmWayEdit>("mnuwayedit", [&](FrmWayEdit& w) {
             opened = true;
             clickLineNamed(w.List1, chosen);
             QTest::mouseClick(w.cmdDeleteSelected, Qt::LeftButton);
         });
         ASSERT_TRUE(opened) << "the Waypoint Manager did not open";
     },
     {true}, [](CommandHolds&, const QString& name) { return waypointManagerShows(name); }, "chart",
     [](CommandHolds& t, const QString& name) { return namesOf(t.parts.waypoints.CurrentWaypoints).contains(name); }},
    {"chart, M on a waypoint then Delete (No to the route point, Yes to the waypoint)", pointsOfTheFile, pointRemoved, "chart",
     [](CommandHolds& t, const QString& chosen) {
         const GpxPoint p = t.pointNamed(chosen);
         t.chartKey(Qt::Key_M, p.Lat, p.Lon);
         t.chartKey(Qt::Key_Delete, p.Lat, p.Lon);
     },
     {false, true},
     [](CommandHolds& t, const QString& name) { return namesOf(t.parts.waypoints.CurrentWaypoints).contains(name); }},
    {"Delete Waypoint File", filesIn(kWaypointFolder), fileRemovedFrom(kWaypointFolder), "Delete Waypoint File",
     deleteIn<FrmDeleteWay>("mnuFileWayDelete", &FrmDeleteWay::File1), {true}, listed<FrmDeleteWay>(&FrmDeleteWay::File1)},
    {"Delete Route", filesIn(kRoutesFolder), fileRemovedFrom(kRoutesFolder), "Delete Route",
     deleteIn<FrmDeleteRoute>("mnuFileRouteDelete", &FrmDeleteRoute::File1), {true}, listed<FrmDeleteRoute>(&FrmDeleteRoute::File1)},
    {"Delete a Track File", filesIn(kTracksFolder), fileRemovedFrom(kTracksFolder), "Delete a Track File",
     deleteIn<instruments::FrmTrackDelete>("mnuFileDelTrack", &instruments::FrmTrackDelete::chtFileBox), {true},
     listed<instruments::FrmTrackDelete>(&instruments::FrmTrackDelete::chtFileBox)},
    {"Edit Route, File, Delete a Route", filesIn(kRoutesFolder), fileRemovedFrom(kRoutesFolder), nullptr,
     [](CommandHolds& t, const QString& chosen) {
         t.nextFile = routesFolderIn(t.folders->documents()) + QLatin1Char('/') + chosen;
         FrmRouteEdit w(t.parts.routes, configWaypointFolder(Config), configWaypointFileName(Config), t.window.get());
         w.show();
         w.mnuRouteDelete->trigger();
     },
     {true}, {}},
};

enum class Removed { Another, Chosen };

struct Row {
    const Command* command;
    Removed removed;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.command->name << (row.removed == Removed::Another ? ", another item removed" : ", the chosen item removed");
}

std::vector<Row> rows()
{
    std::vector<Row> out;
    for (const Command& c : kCommands)
        for (Removed r : {Removed::Another, Removed::Chosen})
            out.push_back({&c, r});
    return out;
}

class QuestionOpen : public CommandHolds, public ::testing::WithParamInterface<Row> {};

TEST_P(QuestionOpen, TheCommandActsOnTheChosenItemAsItsFileStandsWhenAnswered)
{
    const Command& c = *GetParam().command;
    ASSERT_NO_FATAL_FAILURE(makeTheTablesFiles(*this));
    const QStringList before = c.items(*this);
    ASSERT_GE(before.size(), 3) << c.name << ": too few items for the table";
    // The second point chosen; the first is the other point, before it, so a row shifts.
    const QString chosen = before[1];
    const QString removed = GetParam().removed == Removed::Another ? before[0] : chosen;

    QStringList asked;
    bool changed = false;
    setQuestionHandler([&](const QString& text, const QString&) {
        const size_t n = size_t(asked.size());
        asked << text;
        if (!changed) {
            // A person's open question: another program changes the file, and the events run
            // until the view the command works on has the change, held or shown.
            changed = true;
            c.remove(*this, removed);
            if (c.follower) {
                const FileFollower* view = followerNamed(QString::fromLatin1(c.follower));
                EXPECT_TRUE(view) << "no view follows as " << c.follower;
                EXPECT_TRUE(eventsUntil([&] { return (view && view->heldBack()) || !c.shows(*this, removed); }))
                    << "the other program's change never reached " << c.follower;
                EXPECT_TRUE(c.shows(*this, removed))
                    << c.follower << " was refreshed inside the command's open question: " << removed.toStdString()
                    << " left its list under the question";
            }
            if (c.otherShows) {
                EXPECT_TRUE(eventsUntil([&] { return !c.otherShows(*this, removed); }))
                    << "the " << c.otherView << ", a view of another window, stopped following while " << c.follower
                    << " asked: it still shows " << removed.toStdString();
            }
        }
        return n < c.answers.size() ? c.answers[n] : false;
    });
    ASSERT_NO_FATAL_FAILURE(c.run(*this, chosen));
    ASSERT_TRUE(changed) << c.name << " asked no question";

    QStringList expected = before;
    expected.removeAll(removed);
    expected.removeAll(chosen);
    if (GetParam().removed == Removed::Another) {
        EXPECT_EQ(c.items(*this), expected) << c.name << " did not delete exactly " << chosen.toStdString()
                                         << " as things stood when the question was answered; said: " << said();
    } else {
        EXPECT_EQ(c.items(*this), expected) << c.name << " deleted another item when " << chosen.toStdString()
                                         << " was already gone; said: " << said();
        EXPECT_TRUE(messages.join(QLatin1Char('\n')).contains(chosen))
            << c.name << " did not say that " << chosen.toStdString() << " is gone; said: " << said();
    }
}

INSTANTIATE_TEST_SUITE_P(CommandsThatAsk, QuestionOpen, ::testing::ValuesIn(rows()));

// The M mark is a chosen item: its point gone from the file, the mark goes and the chart says
// so; Delete then asks about no waypoint, and the file keeps what the other program left.
TEST_F(CommandHolds, AMarkWhosePointIsGoneIsClearedAndSaidAndNoWaypointIsAskedAbout)
{
    const QStringList before = fileNames();
    ASSERT_GE(before.size(), 3);
    const GpxPoint marked = pointNamed(before[1]);
    chartKey(Qt::Key_M, marked.Lat, marked.Lon);
    removeByOtherProgram(marked.Name);
    const QStringList left = fileNames();
    StatusPanel* panel = window->statusPanel(1);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(eventsUntil([&] { return panel->wholeText().contains(marked.Name); }))
        << "the chart did not say that the marked point " << marked.Name.toStdString()
        << " is gone; the status panel says: " << panel->wholeText().toStdString();

    QStringList asked;
    setQuestionHandler([&](const QString& text, const QString&) {
        asked << text;
        return text != QStringLiteral("Delete a route point?");
    });
    chartKey(Qt::Key_Delete, marked.Lat, marked.Lon);
    EXPECT_FALSE(asked.contains(QStringLiteral("Delete the waypoint?")))
        << "the mark of a point gone from the file stayed: Delete asked about a waypoint";
    EXPECT_EQ(fileNames(), left) << "Delete on a mark whose point is gone deleted another waypoint; said: " << said();
}

// A Change Selected clicked before the Waypoint Manager's refresh, on a point another program
// has removed, with its boxes as shown or with a box retyped: the file is not written, the
// refusal names the point, and nothing is chosen; boxes no one typed into no longer show the
// point, and an entry typed stays whole.
class ChangeSelectedOnAGonePoint : public CommandHolds, public ::testing::WithParamInterface<bool> {};

TEST_P(ChangeSelectedOnAGonePoint, IsRefusedAndSaid)
{
    const bool typed = GetParam();
    const QStringList before = fileNames();
    ASSERT_GE(before.size(), 3);
    const QString chosen = before[1];
    bool opened = false;
    inMenuWindow<FrmWayEdit>("mnuwayedit", [&](FrmWayEdit& w) {
        opened = true;
        clickLineNamed(w.List1, chosen);
        const QList<QListWidgetItem*> line = w.List1->findItems(chosen, Qt::MatchStartsWith);
        ASSERT_FALSE(line.isEmpty());
        QTest::mouseDClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(line.front()).center());
        ASSERT_EQ(w.txtWayName->text().trimmed(), chosen) << "the point chosen is not in the boxes";
        if (typed)
            test::retype(w.txtDescription, QStringLiteral("moved a cable west"));
        removeByOtherProgram(chosen);
        const QStringList left = fileNames();
        QTest::mouseClick(w.cmdChangeSelected, Qt::LeftButton);
        EXPECT_EQ(fileNames(), left) << "Change Selected wrote a point another program had removed";
        EXPECT_TRUE(messages.join(QLatin1Char('\n')).contains(chosen))
            << "Change Selected on a point gone from the file said nothing about it; said: " << said();
        EXPECT_EQ(w.List1->currentRow(), -1) << "a point gone from the file is still chosen after Change Selected";
        if (typed) {
            EXPECT_EQ(w.txtDescription->text(), QStringLiteral("moved a cable west")) << "the entry typed was lost";
        } else {
            EXPECT_EQ(w.txtWayName->text(), QString())
                << "the boxes still show the point gone from the file after Change Selected was refused";
        }
    });
    ASSERT_TRUE(opened);
}

INSTANTIATE_TEST_SUITE_P(AsShownOrTyped, ChangeSelectedOnAGonePoint, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Typed" : "AsShown"; });

// ---------------------------------------------------------------- the register

// How a question found in the sources is covered: by a command of the table above, or not a
// question before a command acts on a chosen item of a file (said why).
struct Asked {
    const char* source; // under src/
    int calls;          // question calls in it
    const char* command; // the table's command, or null
    const char* why;    // why it is in no row
};

const Asked kAsked[] = {
    {"waypoints/windows/frm_way_edit.cpp", 5, "Waypoint Manager, Delete Selected",
     "also: Save As and Save as Text overwrite a file named in a dialog; the import questions replace the list by "
     "the file imported, no chosen point"},
    {"chart/windows/chart_pane_keys.cpp", 3, "chart, M on a waypoint then Delete (No to the route point, Yes to the waypoint)",
     "also: Insert and Delete a route point act on the route the program holds, no file"},
    {"chart/windows/chart_pane.cpp", 1, nullptr, "the pane's own asking, through which its keys ask"},
    {"app/windows/frm_chart.cpp", 3, nullptr, "the main window's own asking; man overboard on and off, no file"},
    {"tidewindow/windows/frm_corvane_tides.cpp", 4, nullptr, "print questions: what is shown is printed"},
    {"app/windows/passage_steps_wiring.cpp", 1, nullptr, "a stored calculation run again: no chosen item"},
    {"app/windows/routes_wiring.cpp", 1, nullptr, "the route held cleared: no file"},
    {"app/windows/instruments_wiring.cpp", 1, nullptr, "the track layer switched on: a setting"},
    {"app/windows/passage_wiring.cpp", 1, nullptr, "computed results cleared: no file"},
    {"instruments/instrument_service.cpp", 2, nullptr, "links disabled: no file"},
    {"instruments/windows/frm_track_delete.cpp", 1, "Delete a Track File", ""},
    {"passage/windows/frm_cog_to_way_export.cpp", 1, nullptr, "overwrite of a file named in a dialog"},
    {"passage/windows/frm_cog_export.cpp", 1, nullptr, "overwrite of a file named in a dialog"},
    {"passage/windows/leg_setup_window.cpp", 1, nullptr,
     "the destination sent is read from its boxes as they stand when the upload's OK is pressed"},
    {"passage/windows/frm_route_opt_departure.cpp", 1, nullptr, "a calculation's finding: go on or stop"},
    {"passage/windows/frm_calc_route.cpp", 1, nullptr, "a calculation's finding: go on or stop"},
    {"passage/windows/frm_set_leg.cpp", 1, nullptr, "a low boat speed typed: go on or stop"},
    {"streams/windows/frm_dia_info.cpp", 1, nullptr, "a threshold of zero: go on or stop"},
    {"waypoints/waypoint_service.cpp", 3, nullptr,
     "asked inside the writes (a file read in part, no current file): the command that writes finds its points "
     "in the file as it stands (changeGpxFile)"},
    {"waypoints/windows/frm_mouse_input.cpp", 2, nullptr, "a new point typed at zero: no chosen item"},
    {"waypoints/windows/frm_way_point_copy.cpp", 1, nullptr, "overwrite of a file named in a dialog"},
    {"waypoints/windows/frm_convert_to_gpx.cpp", 1, nullptr, "overwrite of a file named in a dialog"},
    {"waypoints/windows/frm_delete_way.cpp", 1, "Delete Waypoint File", ""},
    {"waypoints/windows/frm_waypoint_files.cpp", 1, nullptr, "overwrite of a new file named"},
    {"chart/dialogs/frm_edit_xrf.cpp", 1, nullptr,
     "a portfolio read in part written: the chosen entry is found again by its record as read (changeHeldFile)"},
    {"routes/windows/frm_route_edit.cpp", 5, "Edit Route, File, Delete a Route",
     "also: overwrites of files named in a dialog; import questions"},
    {"routes/windows/frm_delete_route.cpp", 1, "Delete Route", ""},
    {"routes/windows/frm_route_way_points.cpp", 1, nullptr, "overwrite of a file named in a dialog"},
    {"routes/windows/frm_route_save.cpp", 1, nullptr, "overwrite of a file named in a dialog"},
    {"foundation/windows/close_guard.cpp", 4, nullptr,
     "unsaved changes saved before a window closes or another line or file is chosen: the window's own save, which "
     "finds its record in the file as it stands (the point lists through changeGpxFile, Edit Cross Ref File and Edit "
     "Chart Parameters by the record as read and its chart number)"},
};

TEST(CommandQuestionsRegister, EveryQuestionAskedBeforeACommandActsIsARowOfTheTableOrSaidWhyNot)
{
    const QString src = QStringLiteral(CORVANE_SOURCE_DIR "/src");
    std::map<std::string, const Asked*> listed;
    for (const Asked& a : kAsked)
        listed[a.source] = &a;
    std::set<std::string> commands;
    for (const Command& c : kCommands)
        commands.insert(c.name);

    // A question asked: a call of one of the message functions that ask, or of a window's own
    // asking (`askYesNo`), but not their definitions.
    static const QRegularExpression call(
        QStringLiteral("(?<![\\w:])(AskYesNo|AskOkCancel|AskYesNoCancel|askYesNo|AskOverwrite)\\s*\\("));
    static const QRegularExpression definition(
        QStringLiteral("(bool|Answer)\\s+(AskYesNo|AskOkCancel|AskYesNoCancel|askYesNo|AskOverwrite)\\s*\\("));
    std::set<std::string> found;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const std::string source = QDir(src).relativeFilePath(path).toStdString();
        if (source == "foundation/messages.cpp" || source == "foundation/messages.h")
            continue;
        const QString text = test::sourceCode(path);
        const int calls = int(text.count(call)) - int(text.count(definition));
        if (calls <= 0)
            continue;
        found.insert(source);
        const auto entry = listed.find(source);
        if (entry == listed.end()) {
            ADD_FAILURE() << source << " asks " << calls
                          << " question(s) and is in no row of the table: a command that asks before it acts on a "
                             "chosen item is a row (another item removed while the question is open, the chosen "
                             "item removed), or the register says why it acts on none";
            continue;
        }
        const Asked& a = *entry->second;
        if (a.calls >= 0) {
            EXPECT_EQ(calls, a.calls) << source << ": the questions it asks changed; each is in the register with its row "
                                      << "or why it has none";
        }
        if (a.command) {
            EXPECT_TRUE(commands.count(a.command)) << source << " names the command \"" << a.command
                                                   << "\", which is no row of the table";
        }
    }
    for (const Asked& a : kAsked)
        EXPECT_TRUE(found.count(a.source)) << a.source << " asks no question now: its entry leaves the register";
}

} // namespace command_holds
