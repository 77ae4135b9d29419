// The windows that list the files of a folder follow the folder with no key or click: while one
// is open another program makes or removes a file there, and the list shows the folder as the
// window opened anew lists it; the file the person chose stays chosen by its name, one removed is
// said under the list with nothing chosen in its place, and chosen again when it is back. A
// command on a chosen file another program removed says which file, and why.
#include "app/sample_program_fixture.h"
#include "app/views_follow_fixture.h"
#include "foundation/config.h"
#include "instruments/windows/frm_nmea_replay.h"
#include "instruments/windows/frm_track_delete.h"
#include "instruments/windows/frm_track_select.h"
#include "platform/folders.h"
#include "routes/route_files.h"
#include "routes/windows/frm_delete_route.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_delete_way.h"

#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

using namespace corvane;

// Named: the test files of this program are compiled a few together.
namespace folder_lists_follow {

// Waits, the events running, until `settled` holds or a generous deadline has gone.
template <typename Pred>
bool waitFor(Pred settled)
{
    QElapsedTimer t;
    t.start();
    while (!settled()) {
        if (t.elapsed() > 8000)
            return false;
        QTest::qWait(20);
    }
    return true;
}

const QByteArray kGpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                        "<gpx version=\"1.1\" creator=\"Corvane Vexa\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
                        "   <wpt lat=\"51.000000\" lon=\"1.400000\"><name>BRAVO</name></wpt>\r\n"
                        "   <rte><name>Strait</name>\r\n"
                        "   <rtept lat=\"51.100000\" lon=\"1.350000\"><name>Dover</name></rtept>\r\n"
                        "   <rtept lat=\"50.900000\" lon=\"1.700000\"><name>Boulogne</name></rtept>\r\n"
                        "   </rte>\r\n"
                        "</gpx>\r\n";
const QByteArray kLog = "$GPRMC,100000,A,5100.000,N,00130.000,E,5.0,090.0,150626,,*3C\r\n"
                        "$GPRMC,100100,A,5100.000,N,00131.000,E,5.0,090.0,150626,,*3C\r\n";

class FolderListsFollow;

// A window listing a folder's files.
struct View {
    const char* name;
    const char* item;                  // the main-menu item that opens it
    std::function<QString(FolderListsFollow&)> folder;
    const char* ext;                   // the kind of file it lists
    QByteArray content;                // a file of that kind
};


// What happens in the folder while the window is open.
enum class Change {
    Added,         // another program makes Charlie
    Removed,       // another program removes Alpha, nothing chosen
    ChosenRemoved, // Bravo chosen, then removed
    ChosenBack,    // Bravo chosen, removed, then made again
};

const char* changeName(Change c)
{
    switch (c) {
    case Change::Added: return "a file added";
    case Change::Removed: return "a file removed";
    case Change::ChosenRemoved: return "the chosen file removed";
    case Change::ChosenBack: return "the chosen file removed, then back";
    }
    return "";
}

struct Row {
    std::string test;
    const View* view;
    Change change;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.view->name << ", " << changeName(row.change); }

class FolderListsFollow : public test::SampleProgramTest {
public:
    QString fileNamed(const View& v, const char* base) const
    {
        return QString::fromLatin1(base) + QString::fromLatin1(v.ext);
    }
    QString pathOf(const View& v, const char* base) { return joinPath(v.folder(*this), fileNamed(v, base)); }

    // The list of the window that lists the folder: the one holding the file Alpha.
    static QListWidget* folderList(QWidget* window, const QString& alpha)
    {
        for (QListWidget* list : window->findChildren<QListWidget*>())
            if (!list->findItems(alpha, Qt::MatchExactly).isEmpty())
                return list;
        return nullptr;
    }

    // The list as a person reads it: each line, the chosen one marked.
    static QStringList read(const QListWidget* list)
    {
        QStringList out;
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            const bool chosen = row == list->currentRow() && item->isSelected();
            out << (chosen ? QStringLiteral("> ") : QStringLiteral("  ")) + item->text();
        }
        return out;
    }

    // Opens the window by its menu item and runs `inside` with it open; shuts it after.
    void inView(const View& v, const std::function<void(QWidget*)>& inside)
    {
        ASSERT_TRUE(views_follow::inWindowOf(w(), v.item, inside)) << v.item << " opened no window";
    }

    static void click(QListWidget* list, const QString& name)
    {
        const QList<QListWidgetItem*> line = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(line.size(), 1) << "no line " << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(line.first()).center());
    }
};

const View kViews[] = {
    {"Replay Log File", "mnuGPSReplay", [](FolderListsFollow& t) { return t.p().instruments.tracksFolder(); }, ".nmea", kLog},
    {"Delete a Track File", "mnuFileDelTrack", [](FolderListsFollow& t) { return t.p().instruments.tracksFolder(); }, ".nmea",
     kLog},
    {"Historical Plot's track list", "mnuhistPlot", [](FolderListsFollow& t) { return t.p().instruments.tracksFolder(); },
     ".nmea", kLog},
    {"Export Historical Track to Google Earth File", "mnuGoogleTrackExport",
     [](FolderListsFollow& t) { return t.p().instruments.tracksFolder(); }, ".nmea", kLog},
    {"Export Waypoints to Google Earth File", "mnuWayPtsToGoogle", [](FolderListsFollow&) { return configWaypointFolder(Config); },
     ".gpx", kGpx},
    {"Waypoint Manager", "mnuwayedit", [](FolderListsFollow&) { return configWaypointFolder(Config); }, ".gpx", kGpx},
    {"Copy Between Files", "mnuwaycopy", [](FolderListsFollow&) { return configWaypointFolder(Config); }, ".gpx", kGpx},
    {"Delete Waypoint File", "mnuFileWayDelete", [](FolderListsFollow&) { return configWaypointFolder(Config); }, ".gpx",
     kGpx},
    {"Delete Route", "mnuFileRouteDelete", [](FolderListsFollow&) { return routesFolderIn(documentsFolder()); }, ".gpx",
     kGpx},
};

std::vector<Row> rows()
{
    std::vector<Row> out;
    const std::pair<Change, const char*> changes[] = {{Change::Added, "FileAdded"},
                                                      {Change::Removed, "FileRemoved"},
                                                      {Change::ChosenRemoved, "ChosenFileRemoved"},
                                                      {Change::ChosenBack, "ChosenFileBack"}};
    for (const View& v : kViews) {
        std::string name;
        for (const char* c = v.name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        for (const auto& [change, tag] : changes)
            out.push_back({name + "_" + tag, &v, change});
    }
    return out;
}

class FolderListUnderChanges : public FolderListsFollow, public ::testing::WithParamInterface<Row> {};

} // namespace folder_lists_follow

using folder_lists_follow::Change;
using folder_lists_follow::FolderListUnderChanges;

TEST_P(FolderListUnderChanges, TheListShowsTheFolderAsItStandsTheChosenFileKeptByName)
{
    const folder_lists_follow::Row& row = GetParam();
    const folder_lists_follow::View& v = *row.view;
    SCOPED_TRACE(std::string(v.name) + ", " + folder_lists_follow::changeName(row.change));
    const QString alpha = fileNamed(v, "Alpha"), bravo = fileNamed(v, "Bravo"), charlie = fileNamed(v, "Charlie");
    for (const char* base : {"Alpha", "Bravo"})
        ASSERT_TRUE(test::writeFile(pathOf(v, base), v.content)) << pathOf(v, base).toStdString();

    QStringList shown;
    QString said;
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](QWidget* window) {
        QListWidget* list = folderList(window, alpha);
        ASSERT_NE(list, nullptr) << v.name << " does not list " << alpha.toStdString();
        const bool chooses = row.change == Change::ChosenRemoved || row.change == Change::ChosenBack;
        if (chooses) {
            ASSERT_NO_FATAL_FAILURE(click(list, bravo));
            ASSERT_TRUE(read(list).contains(QStringLiteral("> ") + bravo)) << views_follow::lines(read(list));
        }
        const QStringList before = read(list);
        switch (row.change) {
        case Change::Added:
            ASSERT_TRUE(test::writeFile(pathOf(v, "Charlie"), v.content));
            break;
        case Change::Removed:
            ASSERT_TRUE(QFile::remove(pathOf(v, "Alpha")));
            break;
        case Change::ChosenRemoved:
        case Change::ChosenBack:
            ASSERT_TRUE(QFile::remove(pathOf(v, "Bravo")));
            break;
        }
        if (row.change == Change::ChosenBack) {
            const bool gone =
                folder_lists_follow::waitFor([&] { return list->findItems(bravo, Qt::MatchExactly).isEmpty(); });
            ASSERT_TRUE(gone) << "the list still shows the chosen file removed from its folder:\n    "
                              << views_follow::lines(read(list));
            ASSERT_TRUE(test::writeFile(pathOf(v, "Bravo"), v.content));
        }
        auto settled = [&] {
            const QStringList now = read(list);
            switch (row.change) {
            case Change::Added: return now.contains(QStringLiteral("  ") + charlie);
            case Change::Removed: return !now.contains(QStringLiteral("  ") + alpha);
            case Change::ChosenRemoved:
                return now.filter(bravo).isEmpty() && views_follow::note(window).contains(bravo);
            case Change::ChosenBack: return now.contains(QStringLiteral("> ") + bravo);
            }
            return false;
        };
        folder_lists_follow::waitFor(settled);
        shown = read(list);
        said = views_follow::note(window);
        // (Once the chosen file is back the list is as it was: it was seen without it above.)
        if (row.change != Change::ChosenBack) {
            EXPECT_NE(shown, before) << "the list still shows the folder as it was:\n    " << views_follow::lines(shown);
        }
    }));

    // The window opened anew on the folder as it now stands.
    QStringList fresh;
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](QWidget* window) {
        const QString listed = row.change == Change::Removed ? bravo : alpha;
        QListWidget* list = folderList(window, listed);
        ASSERT_NE(list, nullptr) << v.name << " opened anew does not list " << listed.toStdString();
        fresh = read(list);
    }));
    // What a fresh window shows; where the person chose a file, that file chosen in place of
    // the line the window opens on, or nothing chosen while it is gone.
    QStringList expected = fresh;
    if (row.change == Change::ChosenRemoved || row.change == Change::ChosenBack) {
        expected.clear();
        for (const QString& line : fresh) {
            const QString name = line.mid(2);
            const bool chosen = row.change == Change::ChosenBack && name == bravo;
            expected << (chosen ? QStringLiteral("> ") : QStringLiteral("  ")) + name;
        }
    }
    EXPECT_EQ(shown, expected) << "the list does not show the folder as the window opened anew lists it"
                               << "\n  shows:\n    " << views_follow::lines(shown) << "\n  expected:\n    "
                               << views_follow::lines(expected);
    if (row.change == Change::ChosenRemoved) {
        EXPECT_TRUE(said.contains(bravo)) << "the chosen file removed from the folder is not said under the list; "
                                          << "the note: \"" << said.toStdString() << "\"";
    }
    if (row.change == Change::ChosenBack) {
        EXPECT_FALSE(said.contains(bravo)) << "the note still says the chosen file is gone once it is back: \""
                                           << said.toStdString() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderListUnderChanges, ::testing::ValuesIn(folder_lists_follow::rows()),
                         [](const ::testing::TestParamInfo<folder_lists_follow::Row>& info) { return info.param.test; });

// A command on a file another program removed after the person chose it names the file and
// says why, and does nothing else.
namespace folder_lists_follow {

struct GoneRow {
    std::string test;
    const View* view;
    // The command's button in the window (OK, Delete).
    std::function<QPushButton*(QWidget*)> command;
};

std::vector<GoneRow> goneRows()
{
    return {
        {"ReplayLogFile", &kViews[0], [](QWidget* w) { return static_cast<instruments::FrmNMEAReplay*>(w)->cmdOk; }},
        {"DeleteTrack", &kViews[1], [](QWidget* w) { return static_cast<instruments::FrmTrackDelete*>(w)->cmdOk; }},
        {"HistoricalPlot", &kViews[2], [](QWidget* w) { return static_cast<instruments::FrmTrackSelect*>(w)->cmdOk; }},
        {"DeleteWaypointFile", &kViews[7], [](QWidget* w) { return static_cast<FrmDeleteWay*>(w)->cmdOk; }},
        {"DeleteRoute", &kViews[8], [](QWidget* w) { return static_cast<FrmDeleteRoute*>(w)->cmdOk; }},
    };
}

class CommandOnAGoneFile : public FolderListsFollow, public ::testing::WithParamInterface<GoneRow> {};

void PrintTo(const GoneRow& row, std::ostream* out) { *out << row.view->name; }

} // namespace folder_lists_follow

using folder_lists_follow::CommandOnAGoneFile;

TEST_P(CommandOnAGoneFile, NamesTheFileAndWhy)
{
    const folder_lists_follow::GoneRow& row = GetParam();
    const folder_lists_follow::View& v = *row.view;
    SCOPED_TRACE(v.name);
    const QString bravo = fileNamed(v, "Bravo");
    for (const char* base : {"Alpha", "Bravo"})
        ASSERT_TRUE(test::writeFile(pathOf(v, base), v.content));
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](QWidget* window) {
        QListWidget* list = folderList(window, bravo);
        ASSERT_NE(list, nullptr);
        ASSERT_NO_FATAL_FAILURE(click(list, bravo));
        messages.clear();
        // Removed by another program; the command given at once, before or after the list
        // follows the folder.
        ASSERT_TRUE(QFile::remove(pathOf(v, "Bravo")));
        QTest::mouseClick(row.command(window), Qt::LeftButton);
    }));
    const QStringList naming = messages.filter(bravo);
    ASSERT_FALSE(naming.isEmpty()) << "no message names the file gone; said: " << said();
    EXPECT_TRUE(naming.first().contains(QStringLiteral("No such file or directory")))
        << "the message names the file but not why: " << naming.first().toStdString();
    for (const QString& m : messages)
        EXPECT_NE(m.trimmed(), QStringLiteral("No such file or directory")) << "the reason said alone, with no file named";
    EXPECT_TRUE(test::readFile(pathOf(v, "Alpha")) == v.content) << "another file was touched";
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandOnAGoneFile, ::testing::ValuesIn(folder_lists_follow::goneRows()),
                         [](const ::testing::TestParamInfo<folder_lists_follow::GoneRow>& info) { return info.param.test; });
