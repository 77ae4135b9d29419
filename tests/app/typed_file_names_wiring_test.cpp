// A file name typed into a file window without its extension finds the file of the window's
// kind: "Zulu" in Load Route is Zulu.gpx, "good" in Import from Text is good.txt. Each row runs
// the command from the main window, types the name into the file dialog as a person does and
// presses Return, then reads back what the window loaded or wrote.
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "routes/windows/frm_route_save.h"
#include "streams/windows/frm_edit_diamond.h"
#include "weather/windows/frm_grib_import.h"
#include "streams/windows/streams_dialogs.h"
#include "routes/windows/frm_route_way_points.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "waypoints/windows/frm_waypoint_files.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "menu_items.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <cctype>
#include <iterator>
#include <string>

using namespace corvane;

namespace {

class TypedFileNameTest : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        // The program's own file dialogs, not the fixture's answers.
        resetWaypointsDialogs();
        resetStreamsDialogs();
        streamsDialogs().clipboard = [](const QString&) {};
        WaypointsDialogs& d = waypointsDialogs();
        d.clipboard = [](const QString&) {};
        d.openInEditor = [](const QString&) { return true; };
        d.print = [](const QStringList&) {};
        waypointFolder = configWaypointFolder(parts.waypoints.config());
        routeFolder = routesFolderIn(folders->documents());
    }
    void TearDown() override
    {
        resetStreamsDialogs();
        test::SampleProgramTest::TearDown();
    }

    // A GPX file of named points.
    static void writePoints(const QString& path, const QStringList& names, bool route)
    {
        PointList points;
        float lat = 51.0f;
        for (const QString& name : names) {
            GpxPoint p;
            p.Lat = lat += 0.02f;
            p.Lon = 1.4f;
            p.Name = name;
            p.Kind = route ? GpxPointKind::Rtept : GpxPointKind::Wpt;
            points.push_back(p);
        }
        ASSERT_TRUE(route ? writeRouteFile(path, points) : writeGpxFile(path, buildGpxText(points)));
    }

    // In the file dialog: the name typed into its name box, then Return. A message the dialog
    // shows ("File not found") is kept and answered.
    void typeInto(QWidget* w, const QString& typed)
    {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            dialogMessages << box->text();
            box->reject();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog)
            return;
        ++dialogsShown;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setFocus();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
        // A dialog that refused the name stays open: closed as a person would, by Cancel.
        if (dialog->isVisible())
            dialog->reject();
    }

public:
    // What the rows read and set.
    RouteService& routes() { return parts.routes; }
    ConfigRecord& waypointSettings() { return parts.waypoints.config(); }
    void answerQuestions(bool yes) { answer = yes; }
    QString waypointFolder, routeFolder;

protected:
    QStringList dialogMessages;
    int dialogsShown = 0;
};

struct Row {
    const char* command;     // as a person names it
    const char* item;        // the main window's menu item that opens the window
    const char* typed;       // what is typed into the file dialog
    // In the window the item opened: the command that shows the file dialog, then what the
    // window shows is read and the window closed.
    std::function<void(TypedFileNameTest&, QWidget* window, QStringList& shown)> inWindow;
    // What loaded or was written, read back after the window closed.
    std::function<QStringList(TypedFileNameTest&)> after;
    QStringList expected;
};

// The names a point list shows, one a line.
QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text().section(QRegularExpression(QStringLiteral("[ \t:]")), 0, 0);
    return out;
}

QAction* action(QWidget* w, const QString& text)
{
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}

// The points of a GPX file by name.
QStringList namesIn(const QString& path)
{
    QStringList names;
    if (!QFileInfo(path).isFile())
        return {QStringLiteral("no file ") + QFileInfo(path).fileName()};
    for (const GpxPoint& p : readRouteFile(path).points)
        names << p.Name.trimmed();
    return names;
}

const Row kRows[] = {
    {"Route > Load Existing Route", "mnuLoadExistingRoute", "Zulu",
     [](TypedFileNameTest&, QWidget* w, QStringList& shown) {
         auto* load = qobject_cast<FrmRouteLoad*>(w);
         ASSERT_TRUE(load);
         // The window asks for its file as it opens.
         QTRY_VERIFY(load->PointsRead || !load->isVisible());
         shown << load->Frame1->title();
         QTest::mouseClick(load->cmdOK, Qt::LeftButton);
     },
     [](TypedFileNameTest& t) {
         QStringList names;
         for (int k = 1; k <= t.routes().pointCount(); ++k)
             names << t.routes().point(k).Name.trimmed();
         return names;
     },
     {"Route Contents for : Zulu.gpx", "Z1", "Z2", "Z3"}},
    {"Waypoint Manager > File > Import from Text", "mnuwayedit", "good",
     [](TypedFileNameTest& t, QWidget* w, QStringList& shown) {
         auto* edit = qobject_cast<FrmWayEdit*>(w);
         ASSERT_TRUE(edit);
         ASSERT_TRUE(action(edit, QStringLiteral("Import from Text")));
         action(edit, QStringLiteral("Import from Text"))->trigger();
         shown << lines(edit->List1);
         t.answerQuestions(false); // the imported points not saved on closing
         QTest::mouseClick(edit->cmdCancel, Qt::LeftButton);
     },
     nullptr, {"Good1", "Good2"}},
    {"Waypoint Manager > Open", "mnuwayedit", "Zulu",
     [](TypedFileNameTest&, QWidget* w, QStringList& shown) {
         auto* edit = qobject_cast<FrmWayEdit*>(w);
         ASSERT_TRUE(edit);
         QTest::mouseClick(edit->cmdOpenWayFile, Qt::LeftButton);
         shown << edit->lblFileName->text() << lines(edit->List1);
         QTest::mouseClick(edit->cmdCancel, Qt::LeftButton);
     },
     [](TypedFileNameTest& t) { return QStringList{QFileInfo::exists(t.waypointFolder + "/Zulu") ? "Zulu made" : "no Zulu made"}; },
     {"Zulu.gpx", "W1", "W2", "no Zulu made"}},
    {"Waypoint Manager > File > Save as", "mnuwayedit", "Harbour copy",
     [](TypedFileNameTest&, QWidget* w, QStringList&) {
         auto* edit = qobject_cast<FrmWayEdit*>(w);
         ASSERT_TRUE(edit);
         action(edit, QStringLiteral("Save as "))->trigger();
         QTest::mouseClick(edit->cmdCancel, Qt::LeftButton);
     },
     [](TypedFileNameTest& t) { return namesIn(t.waypointFolder + "/Harbour copy.gpx"); },
     {"W1", "W2"}},
    {"Waypoint Manager > File > Export To Text as Decimal", "mnuwayedit", "marks",
     [](TypedFileNameTest&, QWidget* w, QStringList&) {
         auto* edit = qobject_cast<FrmWayEdit*>(w);
         ASSERT_TRUE(edit);
         action(edit, QStringLiteral("Export To Text as Decimal"))->trigger();
         QTest::mouseClick(edit->cmdCancel, Qt::LeftButton);
     },
     [](TypedFileNameTest& t) {
         QStringList names;
         for (const QString& line : QString::fromLatin1(test::readFile(t.waypointFolder + "/marks.txt")).split("\r\n", Qt::SkipEmptyParts))
             names << line.section(QLatin1Char(','), 0, 0);
         return names;
     },
     {"name", "W1", "W2"}},
    {"Waypoints > Choose Current File", "mnuwaychoose", "Zulu",
     [](TypedFileNameTest&, QWidget* w, QStringList&) {
         // The window asks for its file as it opens, and closes once the file is chosen.
         QTRY_VERIFY(!w->isVisible());
     },
     [](TypedFileNameTest& t) {
         return QStringList{configWaypointFileName(t.waypointSettings()),
                            QFileInfo::exists(t.waypointFolder + "/Zulu") ? "Zulu made" : "no Zulu made"};
     },
     {"Zulu.gpx", "no Zulu made"}},
    {"Route > By Waypoint List > Open", "mnuRouteWaypoints", "Zulu",
     [](TypedFileNameTest&, QWidget* w, QStringList& shown) {
         auto* list = qobject_cast<FrmRouteWayPoints*>(w);
         ASSERT_TRUE(list);
         QTest::mouseClick(list->cmdOpen, Qt::LeftButton);
         shown << lines(list->lstNewPoints);
         QTest::mouseClick(list->cmdExit, Qt::LeftButton);
     },
     nullptr, {"Z1", "Z2", "Z3"}},
    {"Waypoints > Copy Between Files > Open", "mnuwaycopy", "Zulu",
     [](TypedFileNameTest&, QWidget* w, QStringList& shown) {
         auto* copy = qobject_cast<FrmWayPointCopy*>(w);
         ASSERT_TRUE(copy);
         QTest::mouseClick(copy->cmdOpen, Qt::LeftButton);
         shown << lines(copy->lstNewPoints);
         QTest::mouseClick(copy->cmdExit, Qt::LeftButton);
     },
     nullptr, {"W1", "W2"}},
    {"Tidal Diamonds > Edit > File > Open", "mnuDiamondsEdit", "Sample Chart",
     [](TypedFileNameTest&, QWidget* w, QStringList& shown) {
         auto* edit = qobject_cast<FrmEditDiamond*>(w);
         ASSERT_TRUE(edit);
         edit->openAction()->trigger();
         shown << QFileInfo(edit->diamondFileName()).fileName()
               << (edit->diamondList()->count() > 0 ? "diamonds listed" : "no diamond listed");
         edit->reject();
     },
     nullptr, {"Sample Chart.l25", "diamonds listed"}},
    {"Wind > GRIB Import > Open", "mnuWindGribImport", "wind",
     [](TypedFileNameTest&, QWidget* w, QStringList& shown) {
         auto* grib = qobject_cast<FrmGribImport*>(w);
         ASSERT_TRUE(grib);
         ASSERT_TRUE(QFile::copy(test::testDataFolder() + "/weather/sample.grb", Config.GribFolder.trimmed() + "/wind.grb"));
         QTest::mouseClick(grib->cmdOpen, Qt::LeftButton);
         shown << QFileInfo(grib->GribFileName).fileName();
         QTRY_VERIFY(grib->cmdExit->isEnabled());
         QTest::mouseClick(grib->cmdExit, Qt::LeftButton);
     },
     nullptr, {"wind.grb"}},
    {"Route > Save Current Route", "mnuSaveCurrentRoute", "Passage",
     [](TypedFileNameTest&, QWidget* w, QStringList&) {
         auto* save = qobject_cast<FrmRouteSave*>(w);
         ASSERT_TRUE(save);
         QTest::mouseClick(save->cmdSave, Qt::LeftButton);
         if (save->isVisible())
             QTest::mouseClick(save->cmdExit, Qt::LeftButton);
     },
     [](TypedFileNameTest& t) { return namesIn(t.routeFolder + "/Passage.gpx"); },
     {"Z1", "Z2", "Z3"}},
};

class TypedFileNameRows : public TypedFileNameTest, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(TypedFileNameRows, ANameTypedWithoutItsExtensionFindsTheFileOfTheWindowsKind)
{
    const Row& row = kRows[GetParam()];
    SCOPED_TRACE(row.command);
    writePoints(routeFolder + "/Zulu.gpx", {"Z1", "Z2", "Z3"}, true);
    writePoints(waypointFolder + "/Zulu.gpx", {"W1", "W2"}, false);
    ASSERT_TRUE(test::writeFile(waypointFolder + "/good.txt", "Good1,50.40.0N,001.05.0W\r\nGood2,50.41.0N,001.06.0W\r\n"));
    // The current route and waypoint file a command starts from.
    if (QString::fromLatin1(row.item) == QStringLiteral("mnuSaveCurrentRoute")) {
        PointList route;
        for (const auto* name : {"Z1", "Z2", "Z3"}) {
            GpxPoint p;
            p.Lat = 51.0f + 0.01f * float(route.size());
            p.Lon = 1.4f;
            p.Name = QString::fromLatin1(name);
            route.push_back(p);
        }
        ASSERT_TRUE(parts.routes.SetCurrentRoute(route));
    }
    parts.waypoints.config().WaypointFileName = QStringLiteral("Zulu.gpx");
    answer = true;
    dialogMessages.clear();
    dialogsShown = 0;
    QStringList shown;
    withModals([&] { test::chooseMenuItem(*window, row.item); }, [&](QWidget* w) {
        if (qobject_cast<QFileDialog*>(w) || qobject_cast<QMessageBox*>(w))
            typeInto(w, QString::fromLatin1(row.typed));
        else if (row.inWindow)
            row.inWindow(*this, w, shown);
    });
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(dialogMessages.isEmpty())
        << "the dialog refused \"" << row.typed << "\": " << dialogMessages.join(" | ").toStdString();
    if (row.after)
        shown << row.after(*this);
    EXPECT_EQ(shown.join(" | ").toStdString(), row.expected.join(" | ").toStdString())
        << messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(FileWindows, TypedFileNameRows, ::testing::Range(0, int(std::size(kRows))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (const char c : std::string(kRows[info.param].command))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });
