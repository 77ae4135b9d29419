// What a view shows follows the file it is drawn from, with no key or click: while the status
// bar, an open window or the chart's port marks show a file, the file is written (in place, as a
// new file renamed over it, deleted and made anew, or by this program) or deleted and left gone,
// and within about a second
// the view shows what a fresh start on the changed file shows, read as a person reads it (list
// lines and which is chosen, counts, labels, box texts, the status bar's texts, the marks drawn).
// What the person did in a window stays: a line chosen stays chosen by its name, text typed and
// not applied stays, a list holding their unsaved changes is kept, and a chosen line that is
// gone from the file is said in the window.
#include "app/sample_program_fixture.h"
#include "app/views_follow_fixture.h"
#include "app/windows/status_panel.h"
#include "chart/chart_files.h"
#include "chart/dialogs/frm_edit_xrf.h"
#include "foundation/config.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "routes/route_files.h"
#include "routes/windows/frm_delete_route.h"
#include "routes/windows/frm_route_load.h"
#include "tides/port_file.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_delete_way.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_file_locate.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "weather/wind_file.h"
#include "weather/windows/frm_view_smart_met.h"
#include "chart_drawing.h"

#include <QAction>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace corvane;

// Named: the test files of this program are compiled a few together.
namespace views_follow_files {

using views_follow::seen;
using views_follow::note;
using views_follow::lines;

QByteArray gpxOf(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<gpx version=\"1.1\" creator=\"Corvane Vexa\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
           + body + "</gpx>\r\n";
}

QByteArray wpt(const char* lat, const char* lon, const char* name, const char* kind = "wpt")
{
    return QByteArray("   <") + kind + " lat=\"" + lat + "\" lon=\"" + lon + "\"><name>" + name + "</name></" + kind + ">\r\n";
}

// The waypoint file the windows show: four marks in the strait.
const QByteArray kStrait = gpxOf(wpt("51.050000", "1.450000", "ALPHA") + wpt("51.000000", "1.400000", "BRAVO")
                                 + wpt("50.950000", "1.350000", "CHARLIE") + wpt("50.900000", "1.300000", "DELTA"));
// Another program took ALPHA out and put ECHO at the end.
const QByteArray kStraitChanged = gpxOf(wpt("51.000000", "1.400000", "BRAVO") + wpt("50.950000", "1.350000", "CHARLIE")
                                        + wpt("50.900000", "1.300000", "DELTA") + wpt("50.850000", "1.250000", "ECHO"));

// Another program moved CHARLIE a mile south and described it; the other marks as they were.
const QByteArray kStraitCharlieMoved =
    gpxOf(wpt("51.050000", "1.450000", "ALPHA") + wpt("51.000000", "1.400000", "BRAVO")
          + "   <wpt lat=\"50.933333\" lon=\"1.350000\"><name>CHARLIE</name><desc>Varne east cardinal</desc></wpt>\r\n"
          + wpt("50.900000", "1.300000", "DELTA"));

// The marks with descriptions that sort them otherwise than their names and their places in the
// file; then another program took ALPHA out and put ECHO at the end.
QByteArray described(const char* lat, const char* lon, const char* name, const char* desc)
{
    return QByteArray("   <wpt lat=\"") + lat + "\" lon=\"" + lon + "\"><name>" + name + "</name><desc>" + desc + "</desc></wpt>\r\n";
}
const QByteArray kStraitDescribed =
    gpxOf(described("51.050000", "1.450000", "ALPHA", "Dover east") + described("51.000000", "1.400000", "BRAVO", "Calais")
          + described("50.950000", "1.350000", "CHARLIE", "Boulogne") + described("50.900000", "1.300000", "DELTA", "Ambleteuse"));
const QByteArray kStraitDescribedChanged =
    gpxOf(described("51.000000", "1.400000", "BRAVO", "Calais") + described("50.950000", "1.350000", "CHARLIE", "Boulogne")
          + described("50.900000", "1.300000", "DELTA", "Ambleteuse") + described("50.850000", "1.250000", "ECHO", "Etaples"));

// A route file of the Routes folder.
QByteArray routeGpx(const QByteArray& points) { return gpxOf("   <rte><name>Strait</name>\r\n" + points + "   </rte>\r\n"); }
const QByteArray kRoute = routeGpx(wpt("51.100000", "1.350000", "Dover", "rtept") + wpt("51.000000", "1.500000", "Varne", "rtept")
                                   + wpt("50.900000", "1.700000", "Boulogne", "rtept"));
const QByteArray kRouteChanged = routeGpx(wpt("51.100000", "1.350000", "Dover", "rtept") + wpt("50.900000", "1.700000", "Boulogne", "rtept")
                                          + wpt("50.730000", "1.590000", "Le Portel", "rtept"));
const char* const kRouteFile = "Strait passage.gpx";

QString routePath() { return joinPath(routesFolderIn(documentsFolder()), QString::fromLatin1(kRouteFile)); }

// The shown chart (9999-1) renamed in the area's portfolio.
QByteArray chartRetitled(QByteArray bytes)
{
    PortfolioChart chart = PortfolioChart::unpack(bytes.left(PortfolioChart::RecordLength));
    chart.chartName = QStringLiteral("Dover Strait Approaches");
    bytes.replace(0, PortfolioChart::RecordLength, chart.pack());
    return bytes;
}

// The shown chart's calibration reissued 3.2027.
QByteArray chartReissued(QByteArray bytes)
{
    ChartCalibration c = ChartCalibration::unpack(bytes.left(ChartCalibration::RecordLength));
    c.issueDate = 3.2027f;
    bytes.replace(0, ChartCalibration::RecordLength, c.pack());
    return bytes;
}

// Every port of the area's ports file moved a twentieth of a degree north.
QByteArray portsMoved(QByteArray bytes)
{
    for (qsizetype at = 0; at + kPortRecordLength <= bytes.size(); at += kPortRecordLength) {
        PortRecord port = unpackPortRecord(bytes.mid(at, kPortRecordLength));
        if (port.Lat != 0)
            port.Lat += 0.05f;
        bytes.replace(at, kPortRecordLength, packPortRecord(port));
    }
    return bytes;
}

// An imported wind file: its header and one wind at three places of the sample waters.
QByteArray windFile(float knots)
{
    const float day = float(QDate(2000, 1, 1).daysTo(QDate(2026, 6, 15)));
    return PackWindFile({{0, 0, 1, 0, 0}, {day, 50.75f, 1.0f, knots, 225}, {day, 51.0f, 1.25f, knots, 225},
                         {day + 0.125f, 51.0f, 1.5f, knots, 230}});
}

QString shownChartFile(const char* extension) { return chartFile(Config.ChartPath.trimmed(), QString::fromLatin1(extension)); }

// A line of a list clicked, found by the point name it begins with.
void clickLineNamed(QListWidget* list, const QString& name)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().startsWith(name)) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            return;
        }
    ADD_FAILURE() << "no line " << name.toStdString();
}

class ViewsFollowFiles;

// A view of a file: where it opens and how a person reads it.
struct View {
    const char* name;
    // The main-menu item that opens the window; none for the main window's own views.
    const char* item;
    // The file the view shows, and its bytes as the test starts and after the change.
    std::function<QString()> file;
    std::function<QByteArray()> original;
    std::function<QByteArray(const QByteArray&)> changed;
    // What the person reads there (`window` the view's window, the main window for its views).
    std::function<QStringList(ViewsFollowFiles&, QWidget* window)> read;
    // Done in the window once it opened, before anything is read (a file clicked).
    std::function<void(QWidget*)> opened = {};
};

enum class Way { InPlace, RenamedOver, MadeAnew, Deleted, ThisProgram, EditCrossRefFile };
const char* wayName(Way w)
{
    switch (w) {
    case Way::InPlace: return "written in place by another program";
    case Way::RenamedOver: return "a new file renamed over it by another program";
    case Way::MadeAnew: return "deleted and made anew by another program";
    case Way::Deleted: return "deleted by another program and left gone";
    case Way::ThisProgram: return "written by this program";
    case Way::EditCrossRefFile: return "Tools > Edit Cross Ref File: the shown chart renamed";
    }
    return "";
}

// What the person did in the window before the change, and what the window shows after it.
enum class Person {
    Nothing,      // the file as a fresh start shows it
    ChoseLine,    // CHARLIE chosen: chosen again by its name, wherever its line went
    Typed,        // a name and a latitude typed and not applied: they stay as typed
    ChoseGone,    // ALPHA chosen, and the file lost it: nothing chosen, and the window says so
    ChangedList,  // BRAVO deleted from the list, not from the file: the list is kept, and the
                  // window says the file changed
    SortedByDescription, // "By Description" and Sort clicked: the list stays in that order
};

struct Row {
    std::string test;
    const View* view;
    Way way;
    Person person = Person::Nothing;
    // Checked once the view settled, for what the comparison with a fresh start cannot name.
    std::function<void(QWidget* window)> check = {};
};

class ViewsFollowFiles : public test::SampleProgramTest {
public:
    // The files as the row starts them, and the program started on them.
    void startOn(const View& v, const QByteArray& bytes)
    {
        ASSERT_TRUE(test::writeFile(v.file(), bytes)) << v.file().toStdString();
        ASSERT_NO_FATAL_FAILURE(startOnAsItStands());
    }

    // The program started on the files as they stand (the view's file there or not).
    void startOnAsItStands()
    {
        ASSERT_NO_FATAL_FAILURE(startAgain());
        // The chart at the size the screen gives it, as every start shows it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
        w().RedrawViewer();
    }

    // Opens the view and runs `inside` with it open.
    void inView(const View& v, const std::function<void(QWidget*)>& inside)
    {
        if (!v.item) {
            inside(&w());
            return;
        }
        bool opened = false;
        withModals([&] { test::chooseMenuItem(w(), QString::fromLatin1(v.item)); }, [&](QWidget* shown) {
            if (!opened) {
                opened = true;
                if (v.opened)
                    v.opened(shown);
                inside(shown);
            }
            if (shown->isVisible())
                shut(shown);
        });
        ASSERT_TRUE(opened) << v.item;
    }

    // The person's step in the window before the change.
    static void act(Person person, QWidget* window)
    {
        auto* list = window->findChild<QListWidget*>();
        if (auto* edit = qobject_cast<FrmWayEdit*>(window))
            list = edit->List1;
        else if (auto* copy = qobject_cast<FrmWayPointCopy*>(window))
            list = copy->List1;
        else if (auto* locate = qobject_cast<FrmWayFileLocate*>(window))
            list = locate->List1;
        else if (auto* del = qobject_cast<FrmDeleteRoute*>(window))
            list = del->List1;
        switch (person) {
        case Person::Nothing:
            break;
        case Person::ChoseLine:
            clickLineNamed(list, QStringLiteral("CHARLIE"));
            break;
        case Person::ChoseGone:
            clickLineNamed(list, QStringLiteral("ALPHA"));
            break;
        case Person::Typed:
            if (auto* edit = qobject_cast<FrmWayEdit*>(window)) {
                test::retype(edit->txtWayName, QStringLiteral("Varne LANBY"));
                test::retype(edit->txtLat, QStringLiteral("50.55.00N"));
            } else if (auto* locate = qobject_cast<FrmWayFileLocate*>(window))
                test::retype(locate->txtSearch, QStringLiteral("DEL"));
            break;
        case Person::SortedByDescription:
            if (auto* locate = qobject_cast<FrmWayFileLocate*>(window)) {
                QTest::mouseClick(locate->optByWayDescription, Qt::LeftButton, {}, QPoint(6, locate->optByWayDescription->height() / 2));
                QTest::mouseClick(locate->cmdArrange, Qt::LeftButton);
            }
            break;
        case Person::ChangedList:
            clickLineNamed(list, QStringLiteral("BRAVO"));
            for (QAction* a : window->findChildren<QAction*>())
                if (a->text() == QLatin1String("Delete Selected"))
                    a->trigger();
            break;
        }
    }

    // The change, made the row's way.
    void change(const View& v, Way way)
    {
        const QString path = v.file();
        const QByteArray bytes = v.changed(test::readFile(path));
        switch (way) {
        case Way::InPlace:
            ASSERT_TRUE(test::writeFile(path, bytes));
            break;
        case Way::RenamedOver: {
            QSaveFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(bytes), bytes.size());
            ASSERT_TRUE(f.commit());
            break;
        }
        case Way::MadeAnew: {
            ASSERT_TRUE(QFile::remove(path));
            // The file gone, as the file system tells it, before it is there again.
            views_follow::waitUntil([&] { return !fileFollowWatched().contains(followedPath(path)); });
            QTest::qWait(FileFollower::kSettleMs * 2);
            ASSERT_TRUE(test::writeFile(path, bytes));
            break;
        }
        case Way::Deleted:
            ASSERT_TRUE(QFile::remove(path));
            break;
        case Way::ThisProgram: {
            QString error;
            ASSERT_TRUE(writeFileAtomic(path, bytes, &error)) << error.toStdString();
            break;
        }
        case Way::EditCrossRefFile: {
            bool renamed = false;
            withModals([&] { test::chooseMenuItem(w(), QStringLiteral("mnuXrfEdit")); }, [&](QWidget* shown) {
                if (auto* xrf = qobject_cast<FrmEditXrf*>(shown)) {
                    // The first entry: 9999-1, the chart shown.
                    QTest::mouseClick(xrf->List1->viewport(), Qt::LeftButton, {},
                                      xrf->List1->visualItemRect(xrf->List1->item(0)).center());
                    test::retype(xrf->txtChartName, QStringLiteral("Dover Strait Approaches"));
                    const QByteArray before = test::readFile(path);
                    QTest::mouseClick(xrf->cmdModify, Qt::LeftButton);
                    renamed = test::readFile(path) != before;
                }
                if (shown->isVisible())
                    shut(shown);
            });
            ASSERT_TRUE(renamed) << "Edit Cross Ref File wrote nothing: " << said();
            break;
        }
        }
    }
};

QStringList statusBarTexts(ViewsFollowFiles&, QWidget* window)
{
    auto* chart = static_cast<FrmChart*>(window);
    return {chart->statusPanel(2)->shownLines().join(QLatin1Char(' ')), chart->statusPanel(5)->shownLines().join(QLatin1Char(' '))};
}

QStringList windowTexts(ViewsFollowFiles&, QWidget* window) { return seen(window); }

// The tide port marks the chart draws: each diamond's corners.
QStringList portMarks(ViewsFollowFiles& t, QWidget*)
{
    QStringList marks;
    for (const test::DrawnShape& s : test::chartDrawing(t.w().chartPane()->oGdViewer())->of(test::DrawnShape::Polygon)) {
        if (s.points.size() != 4)
            continue;
        QStringList corners;
        for (const QPointF& p : s.points)
            corners << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        marks << corners.join(QLatin1Char(' '));
    }
    return marks;
}

QString waypointFile() { return joinPath(configWaypointFolder(Config), gpxFileName(configWaypointFileName(Config))); }

void clickRouteFile(QWidget* window)
{
    if (auto* del = qobject_cast<FrmDeleteRoute*>(window))
        clickLineNamed(del->File1, QString::fromLatin1(kRouteFile));
}

void clickWaypointFile(QWidget* window)
{
    if (auto* del = qobject_cast<FrmDeleteWay*>(window))
        clickLineNamed(del->File1, QFileInfo(waypointFile()).fileName());
}

const View kPortfolio{"status bar: the chart's title in the portfolio", nullptr,
                      [] { return portfolioPath(appFolder(), Config.PortfolioName); },
                      [] { return test::readFile(portfolioPath(appFolder(), Config.PortfolioName)); }, chartRetitled,
                      statusBarTexts};
const View kCalibration{"status bar: the chart's issue date in its calibration", nullptr, [] { return shownChartFile(".cht"); },
                        [] { return test::readFile(shownChartFile(".cht")); }, chartReissued, statusBarTexts};
const View kWaypointManager{"Waypoint Manager", "mnuwayedit", waypointFile, [] { return kStrait; },
                            [](const QByteArray&) { return kStraitChanged; }, windowTexts};
const View kWaypointManagerMoved{"Waypoint Manager, CHARLIE moved and described", "mnuwayedit", waypointFile,
                                 [] { return kStrait; }, [](const QByteArray&) { return kStraitCharlieMoved; }, windowTexts};
const View kCopyBetweenFiles{"Copy Between Files", "mnuwaycopy", waypointFile, [] { return kStrait; },
                             [](const QByteArray&) { return kStraitChanged; }, windowTexts};
const View kLocate{"Locate a Waypoint Mark", "mnuGoToWaypoint", waypointFile, [] { return kStrait; },
                   [](const QByteArray&) { return kStraitChanged; }, windowTexts};
const View kLocateDescribed{"Locate a Waypoint Mark, marks with descriptions", "mnuGoToWaypoint", waypointFile,
                            [] { return kStraitDescribed; }, [](const QByteArray&) { return kStraitDescribedChanged; },
                            windowTexts};
const View kDeleteRoute{"Delete Route's preview", "mnuFileRouteDelete", routePath, [] { return kRoute; },
                        [](const QByteArray&) { return kRouteChanged; }, windowTexts, clickRouteFile};
const View kDeleteWaypointFile{"Delete Waypoint File's preview", "mnuFileWayDelete", waypointFile, [] { return kStrait; },
                              [](const QByteArray&) { return kStraitChanged; }, windowTexts, clickWaypointFile};
// Load Route opens on the file its File > Open gives (the route file).
const View kLoadRoute{"Load Route's preview", "mnuLoadExistRoute", routePath, [] { return kRoute; },
                      [](const QByteArray&) { return kRouteChanged; }, windowTexts};
const View kViewWindData{"View Imported Data's wind rows", "mnuViewSmartMet", [] { return WindFilePath(); },
                         [] { return windFile(18); }, [](const QByteArray&) { return windFile(30); }, windowTexts,
                         [](QWidget* window) { // the second row chosen
                             auto* list = window->findChild<QListWidget*>();
                             if (list && list->count() > 1)
                                 QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                                   list->visualItemRect(list->item(1)).center());
                         }};
// The wind file cut short in its last record, then mended by the program that wrote it.
const View kViewWindDataMended{"View Imported Data's wind rows, a damaged file mended", "mnuViewSmartMet",
                               [] { return WindFilePath(); }, [] { return windFile(18) + QByteArray(7, '\x01'); },
                               [](const QByteArray&) { return windFile(18); }, windowTexts};
const View kPortMarks{"the chart's tide port marks", nullptr, [] { return areaPortsFilePath(Config.PortsFileName); },
                      [] { return test::readFile(areaPortsFilePath(Config.PortsFileName)); }, portsMoved, portMarks};

std::vector<Row> rows()
{
    std::vector<Row> out;
    const std::pair<const View*, const char*> views[] = {
        {&kPortfolio, "StatusBarPortfolio"}, {&kCalibration, "StatusBarIssueDate"}, {&kWaypointManager, "WaypointManager"},
        {&kCopyBetweenFiles, "CopyBetweenFiles"}, {&kLocate, "LocateWaypoint"}, {&kDeleteRoute, "DeleteRoutePreview"},
        {&kDeleteWaypointFile, "DeleteWaypointFilePreview"}, {&kLoadRoute, "LoadRoutePreview"},
        {&kViewWindData, "ViewWindData"},
        {&kPortMarks, "PortMarks"},
    };
    const std::pair<Way, const char*> ways[] = {
        {Way::InPlace, "InPlace"}, {Way::RenamedOver, "RenamedOver"}, {Way::MadeAnew, "MadeAnew"}, {Way::ThisProgram, "ThisProgram"}};
    for (const auto& [view, viewName] : views)
        for (const auto& [way, wayTag] : ways)
            out.push_back({std::string(viewName) + "_" + wayTag, view, way});
    out.push_back({"StatusBarPortfolio_EditCrossRefFile", &kPortfolio, Way::EditCrossRefFile});
    // A file deleted and left gone: the view shows what a start without it shows.
    out.push_back({"PortMarks_Deleted", &kPortMarks, Way::Deleted});
    // What the person did in the window stays.
    out.push_back({"WaypointManager_ChosenLineKeptByName", &kWaypointManager, Way::RenamedOver, Person::ChoseLine});
    out.push_back({"WaypointManager_ChosenPointMovedStaysChosen", &kWaypointManagerMoved, Way::InPlace, Person::ChoseLine});
    out.push_back({"WaypointManager_TypedTextKept", &kWaypointManager, Way::InPlace, Person::Typed});
    out.push_back({"WaypointManager_ChosenPointGoneSaid", &kWaypointManager, Way::InPlace, Person::ChoseGone});
    out.push_back({"CopyBetweenFiles_ChosenLineKeptByName", &kCopyBetweenFiles, Way::InPlace, Person::ChoseLine});
    out.push_back({"CopyBetweenFiles_ChosenPointGoneSaid", &kCopyBetweenFiles, Way::RenamedOver, Person::ChoseGone});
    out.push_back({"CopyBetweenFiles_UnsavedListKept", &kCopyBetweenFiles, Way::InPlace, Person::ChangedList});
    out.push_back({"LocateWaypoint_ChosenLineKeptByName", &kLocate, Way::InPlace, Person::ChoseLine});
    out.push_back({"LocateWaypoint_SearchTextKept", &kLocate, Way::ThisProgram, Person::Typed});
    out.push_back({"LocateWaypoint_ChosenPointGoneSaid", &kLocate, Way::InPlace, Person::ChoseGone});
    out.push_back({"LocateWaypoint_ChosenLineKeptThroughMadeAnew", &kLocate, Way::MadeAnew, Person::ChoseLine,
                   [](QWidget* window) {
                       QListWidgetItem* line = static_cast<FrmWayFileLocate*>(window)->List1->currentItem();
                       EXPECT_TRUE(line && line->text().startsWith(QStringLiteral("CHARLIE")))
                           << "the list forgot its chosen point while its file was gone";
                   }});
    out.push_back({"WaypointManager_ChosenLineKeptThroughMadeAnew", &kWaypointManager, Way::MadeAnew, Person::ChoseLine,
                   [](QWidget* window) {
                       QListWidgetItem* line = static_cast<FrmWayEdit*>(window)->List1->currentItem();
                       EXPECT_TRUE(line && line->text().startsWith(QStringLiteral("CHARLIE")))
                           << "the list forgot its chosen point while its file was gone";
                   }});
    out.push_back({"ViewWindData_MendedFaultCleared", &kViewWindDataMended, Way::RenamedOver, Person::Nothing,
                   [](QWidget* window) {
                       auto* data = static_cast<FrmViewSmartMet*>(window);
                       EXPECT_FALSE(data->lblFileFault->isVisibleTo(data) && !data->lblFileFault->text().isEmpty())
                           << "the fault of the damaged wind file is still said after the file was mended: \""
                           << data->lblFileFault->text().toStdString() << "\"";
                   }});
    out.push_back({"LocateWaypoint_SortByDescriptionKept", &kLocateDescribed, Way::RenamedOver, Person::SortedByDescription});
    return out;
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.view->name << ", " << wayName(row.way); }

class ViewsUnderChangingFiles : public ViewsFollowFiles, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override
    {
        ViewsFollowFiles::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(test::writeFile(routePath(), kRoute));
        nextFile = routePath();
    }
};

} // namespace views_follow_files

using views_follow_files::Person;
using views_follow_files::ViewsUnderChangingFiles;
using views_follow_files::Way;

TEST_P(ViewsUnderChangingFiles, TheViewShowsTheFileAsItNowStandsWithinASecond)
{
    const views_follow_files::Row& row = GetParam();
    const views_follow_files::View& v = *row.view;
    SCOPED_TRACE(std::string(v.name) + ", " + views_follow_files::wayName(row.way));
    const QByteArray original = v.original();

    // What a fresh start shows once the file is changed (the person's step taken in the fresh
    // window too; a chosen point the file lost cannot be chosen there).
    ASSERT_NO_FATAL_FAILURE(startOn(v, original));
    if (row.way == Way::EditCrossRefFile) {
        ASSERT_NO_FATAL_FAILURE(change(v, row.way));
        ASSERT_NO_FATAL_FAILURE(startOn(v, test::readFile(v.file())));
    } else if (row.way == Way::Deleted) {
        ASSERT_TRUE(QFile::remove(v.file())) << v.file().toStdString();
        ASSERT_NO_FATAL_FAILURE(startOnAsItStands());
    } else
        ASSERT_NO_FATAL_FAILURE(startOn(v, v.changed(original)));
    QStringList fresh;
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](QWidget* window) {
        if (row.person != Person::ChoseGone && row.person != Person::ChangedList)
            act(row.person, window);
        fresh = v.read(*this, window);
    }));

    // The program running with the view open while the file changes under it.
    ASSERT_NO_FATAL_FAILURE(startOn(v, original));
    ASSERT_NO_FATAL_FAILURE(inView(v, [&](QWidget* window) {
        act(row.person, window);
        const QStringList before = v.read(*this, window);
        ASSERT_NE(before, fresh) << "the change does not show in " << v.name;
        ASSERT_NO_FATAL_FAILURE(change(v, row.way));
        // Kept: the list holding the person's change stays as it is, and the file's change is said.
        const QStringList expected = row.person == Person::ChangedList ? before : fresh;
        auto settled = [&] {
            if (v.read(*this, window) != expected)
                return false;
            if (row.person == Person::ChoseGone)
                return views_follow_files::note(window).contains(QStringLiteral("ALPHA"));
            if (row.person == Person::ChangedList)
                return !views_follow_files::note(window).isEmpty();
            return true;
        };
        views_follow::waitUntil(settled);
        const QStringList shown = v.read(*this, window);
        EXPECT_EQ(shown, expected) << (shown == before ? "the view still shows the file as it was"
                                                       : "the view shows neither the file as it was nor as it is")
                                   << "\n  shows:\n    " << views_follow_files::lines(shown) << "\n  expected:\n    "
                                   << views_follow_files::lines(expected) << "\n  said: " << said();
        if (row.person == Person::ChoseGone) {
            EXPECT_TRUE(views_follow_files::note(window).contains(QStringLiteral("ALPHA")))
                << "the chosen point gone from the file is not said; the window's note: \""
                << views_follow_files::note(window).toStdString() << "\"";
        }
        if (row.check)
            row.check(window);
        if (row.person == Person::SortedByDescription) {
            QStringList descriptions;
            auto* locate = qobject_cast<FrmWayFileLocate*>(window);
            for (int line = 0; locate && line < locate->List1->count(); ++line)
                descriptions << locate->List1->item(line)->text().section(QStringLiteral(": "), 1).section(QStringLiteral(" ("), 0, 0).trimmed();
            QStringList sorted = descriptions;
            sorted.sort(Qt::CaseInsensitive);
            EXPECT_EQ(descriptions, sorted) << "the list sorted by description lost that order in the refresh: "
                                            << views_follow_files::lines(descriptions);
        }
        if (row.person == Person::ChoseLine) {
            EXPECT_FALSE(views_follow_files::note(window).contains(QStringLiteral("CHARLIE")))
                << "the chosen point, still in the file with a new position or description, is said to be gone: \""
                << views_follow_files::note(window).toStdString() << "\"";
        }
        if (row.person == Person::ChangedList) {
            EXPECT_FALSE(views_follow_files::note(window).isEmpty())
                << "the file's change under a list holding unsaved changes is not said";
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(Views, ViewsUnderChangingFiles, ::testing::ValuesIn(views_follow_files::rows()),
                         [](const ::testing::TestParamInfo<views_follow_files::Row>& info) { return info.param.test; });
