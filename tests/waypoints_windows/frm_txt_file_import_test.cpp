/*
 * Drives the text import window through simulated mouse clicks and key presses, then checks what
 * it shows and what it leaves on disk. A test writes text files into a temporary source folder,
 * opens the window on them, picks route or waypoint, clicks a file and imports. The results are
 * read back with the legacy file readers, from the message texts gathered in shown, and from a
 * fake route target that records what it was handed. The source folder and boat speed come from
 * the fixture's config, so a test that needs other values must set them before it constructs the
 * window.
 */
#include "foundation/config.h"
#include "waypoint_windows_fixture.h"
#include "waypoints/imported_route.h"
#include "waypoints/legacy_files.h"
#include "waypoints/windows/frm_txt_file_import.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

namespace {

struct FakeRoute : ImportedRouteTarget {
    // One entry per call, so the size tells whether the route was handed over and how often, and
    // the entry holds the points as they were at that moment.
    std::vector<std::vector<ImportedRoutePoint>> calls;
    void MakeImportedRouteCurrent(const std::vector<ImportedRoutePoint>& points) override { calls.push_back(points); }
};

struct TxtFileImport : WaypointWindowsFixture {
    FakeRoute route;
    QString source;  // the text files, LastExportFolder
    QString routes, waypoints;

    void SetUp() override
    {
        // The base fixture goes first, so that nothing it sets up can undo the values given below.
        WaypointWindowsFixture::SetUp();
        // The closing slash matters twice: the tests append file names straight to source, and the
        // window treats a folder without it differently, as StartingFolder shows.
        source = folders.root() + QStringLiteral("/exports/");
        QDir().mkpath(source);
        config.LastExportFolder = source;
        config.BoatSpeed = 5.0f;
        // Only the paths are set here and the folders are not made. A test that needs files there
        // before the import creates them itself; the others rely on the import to create them.
        routes = folders.documents() + QStringLiteral("/CorvaneVexa/Routes");
        waypoints = folders.documents() + QStringLiteral("/CorvaneVexa/Waypoints");
    }
    // The folder must exist already, since QFile creates the file but no directories. An existing
    // file is emptied first. A failed ASSERT leaves only this helper, so the test that called it
    // runs on.
    void writeText(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QStringList items(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // visualItemRect gives viewport coordinates, so the click must go to the viewport and not to
    // the list itself. Exactly one row must carry the text; otherwise the failure is recorded and
    // no click is sent.
    static void click(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }
    // On the round mark: a click further right may miss the option's text.
    static void choose(QRadioButton* option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2)); }
    // Serves both record types, the caller passing the matching decoder. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value; after a failed read the decoder
    // still runs on whatever bytes holds, so callers check the size before indexing.
    template <class Record, class FromBytes>
    std::vector<Record> records(const QString& path, FromBytes fromBytes)
    {
        QByteArray bytes;
        EXPECT_TRUE(readLegacyFile(path, bytes)) << path.toStdString();
        return fromBytes(bytes);
    }
};

// The tests rely on exactly two of these lines being listed, NAB and then Owers, and on the file
// as a whole being accepted.
const QByteArray Marks = "NAB,50.30.00N,001.15.00W\r\n"   // 24 characters: listed
                         "short,1,2\r\n"                  // 20 or fewer: neither checked nor listed
                         "A,50.30.00N,001.15W\r\n"        // 21-22: checked, not listed
                         "Owers,50.38.60N,000.41.00W,6.5\r\n";

} // namespace

TEST_F(TxtFileImport, OpensOnRouteWithTheSourceFilesAndTheInstructions)
{
    writeText(source + "marks.txt", Marks);
    // The upper-case extension must be listed as well, while chart.gpx must not.
    writeText(source + "notes.TXT", "");
    writeText(source + "chart.gpx", "");
    QDir().mkpath(routes);
    QDir().mkpath(waypoints);
    writeText(routes + "/leg.rte", "");
    writeText(waypoints + "/old.way", "");

    FrmTxtFileImport w(service, route, nullptr, folders.documents());
    // isVisible is false for any child of a window not yet shown, so the Check1 visibility checks
    // below need this.
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Text File Import"));
    EXPECT_TRUE(w.optRoute->isChecked());
    EXPECT_EQ(w.lblDestName->text(), QStringLiteral("Imported Route Name"));
    EXPECT_TRUE(w.Check1->isVisible());
    EXPECT_EQ(w.Check1->text(), QStringLiteral("Make This Route Current"));
    EXPECT_EQ(w.Select->text(), QStringLiteral("Select Source"));
    EXPECT_EQ(w.Save->text(), QStringLiteral("Import"));
    EXPECT_EQ(w.lblHeader->text(), QStringLiteral("Click on filename to display details "));
    EXPECT_TRUE(w.lblInstructions->text().startsWith(QStringLiteral(
        "Text Files (txt) can be imported and converted to a Corvane Route or Waypoint(.rte or .way) files.\n\n")));
    EXPECT_TRUE(w.lblInstructions->text().endsWith(QStringLiteral(
        "'Import' to complete the operation.\n\nThe imported File will be made in the Corvane folder")));
    EXPECT_EQ(items(w.fillist), (QStringList{"marks.txt", "notes.TXT"}));
    EXPECT_EQ(items(w.File1), QStringList{"leg.rte"});
    EXPECT_EQ(w.lblPath->wholeText(), QStringLiteral("Source Folder = ") + source);
    EXPECT_EQ(w.dialogFolder(), source);

    click(w.fillist, "marks.txt");
    EXPECT_EQ(w.List1->count(), 2);
    choose(w.optWaypoint);
    EXPECT_EQ(items(w.File1), QStringList{"old.way"});
    // Switching the kind of import drops the lines already read, so the source file has to be
    // clicked again before importing.
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_EQ(w.lblDestName->text(), QStringLiteral("Imported Waypoint File Name"));
    EXPECT_FALSE(w.Check1->isVisible());
    choose(w.optRoute);
    EXPECT_TRUE(w.Check1->isVisible());
    EXPECT_FALSE(w.Check1->isChecked());

    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// The dialog's starting folder and the path label follow the source folder's form.
TEST_F(TxtFileImport, StartingFolder)
{
    const QString home = QDir::homePath() + QLatin1Char('/');
    const QString noSeparator = folders.root() + QStringLiteral("/exports");
    const struct { QString folder, start, label; } cases[] = {
        {"", home, "Source Folder = " + home},
        {"  ", home, "Source Folder = " + home},
        {source, source, "Source Folder = " + source},
        {noSeparator, home, ""},
    };
    for (const auto& c : cases) {
        config.LastExportFolder = c.folder;
        FrmTxtFileImport w(service, route, nullptr, folders.documents());
        EXPECT_EQ(w.dialogFolder(), c.start) << c.folder.toStdString();
        EXPECT_EQ(w.lblPath->wholeText(), c.label) << c.folder.toStdString();
    }
}

TEST_F(TxtFileImport, WaypointImportWritesOverTheStartOfAnExistingFile)
{
    writeText(source + "marks.txt", Marks);
    QDir().mkpath(waypoints);
    std::vector<LegacyWaypointRecord> five;
    // Old1 to Old5 make the file longer than the import. Two records are then written over Old1
    // and Old2, and Old3 to Old5 must survive.
    for (int i = 1; i <= 5; ++i)
        five.push_back({QStringLiteral("Old%1").arg(i), float(i), float(i)});
    ASSERT_TRUE(writeLegacyWaypointFile(waypoints + "/marks.way", five));

    FrmTxtFileImport w(service, route, nullptr, folders.documents());
    choose(w.optWaypoint);
    click(w.fillist, "marks.txt");
    EXPECT_EQ(w.txtDestFileName->text(), QStringLiteral("marks"));
    EXPECT_EQ(items(w.List1), (QStringList{"NAB ,50.30.00N,001.15.00W", "Owers ,50.38.60N,000.41.00W,6.5"}));
    QTest::mouseClick(w.Save, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"Waypoints saved - Press 'Exit' when finished"});
    EXPECT_EQ(w.List1->currentRow(), 1);

    const auto back = records<LegacyWaypointRecord>(waypoints + "/marks.way", legacyWaypointsFromBytes);
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(back[0].Name.trimmed(), QStringLiteral("NAB")); // names are stored blank-padded
    // 50.30.00N is 50 + 30/60 = 50.5 degrees, and 001.15.00W is 1 + 15/60 = 1.25, negative because
    // it is west.
    EXPECT_FLOAT_EQ(back[0].Lat, 50.5f);
    EXPECT_FLOAT_EQ(back[0].Lon, -1.25f);
    EXPECT_EQ(back[1].Name.trimmed(), QStringLiteral("Owers"));
    EXPECT_EQ(back[2].Name.trimmed(), QStringLiteral("Old3")); // the file is not shortened
    EXPECT_EQ(back[4].Name.trimmed(), QStringLiteral("Old5"));
    EXPECT_TRUE(route.calls.empty());
}

// Return in the file name box imports, as Import does.
TEST_F(TxtFileImport, ReturnInTheFileNameImports)
{
    writeText(source + "marks.txt", Marks);
    FrmTxtFileImport w(service, route, nullptr, folders.documents());
    w.show();
    choose(w.optWaypoint);
    click(w.fillist, "marks.txt");
    w.txtDestFileName->setFocus();
    QTest::keyClick(w.txtDestFileName, Qt::Key_Return);
    EXPECT_EQ(shown, QStringList{"Waypoints saved - Press 'Exit' when finished"});
    const auto back = records<LegacyWaypointRecord>(waypoints + "/marks.way", legacyWaypointsFromBytes);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].Name.trimmed(), QStringLiteral("Owers"));
}

TEST_F(TxtFileImport, RouteImportMakesTheRouteCurrentOnlyWhenAsked)
{
    // German writes decimals with a comma, so a speed read by the default locale's rules would not
    // come out as 6.5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // speeds keep their "."
    writeText(source + "Solent.2010.txt", "NAB,50.30.00N,001.15.00W,\nOwers,50.38.60N,000.41.00W, 6.5\n");
    FrmTxtFileImport w(service, route, nullptr, folders.documents());
    click(w.fillist, "Solent.2010.txt");
    // Just the last extension is taken off, so a name with a dot inside stays whole:
    // Solent.2010.txt gives Solent.2010.
    EXPECT_EQ(w.txtDestFileName->text(), QStringLiteral("Solent.2010"));
    QTest::mouseClick(w.Save, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"Route saved - Press 'Exit' when finished"});
    EXPECT_TRUE(route.calls.empty());
    EXPECT_EQ(items(w.File1), QStringList{"Solent.2010.rte"});

    w.Check1->setChecked(true);
    QTest::mouseClick(w.Save, Qt::LeftButton);
    // The default locale is global to the process. It is put back before the ASSERTs below, which
    // could leave the test early and let German rules leak into later tests.
    QLocale::setDefault(QLocale::c());
    ASSERT_EQ(route.calls.size(), 1u);
    const auto& points = route.calls[0];
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].Name, QStringLiteral("NAB"));
    EXPECT_FLOAT_EQ(points[0].Lat, 50.5f);
    EXPECT_FLOAT_EQ(points[0].Lon, -1.25f);
    EXPECT_FLOAT_EQ(points[0].BoatSpeed, 5.0f); // an empty speed takes the boat's speed
    EXPECT_FLOAT_EQ(points[1].BoatSpeed, 6.5f);
    const auto back = records<LegacyRoutePointRecord>(routes + "/Solent.2010.rte", legacyRoutePointsFromBytes);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_FLOAT_EQ(back[1].BoatSpeed, 6.5f);
}

TEST_F(TxtFileImport, RefusalsAndFailuresWriteNothing)
{
    // The second line has 27 characters, enough to be checked, and holds no position. One such
    // line refuses the whole file, so the good NAB line is not listed either.
    writeText(source + "bad.txt", "NAB,50.30.00N,001.15.00W\nAB,1,2 and more than twenty\n");
    writeText(source + "marks.txt", Marks);
    FrmTxtFileImport w(service, route, nullptr, folders.documents());

    click(w.fillist, "bad.txt");
    EXPECT_EQ(shown, QStringList{"File contains invalid lines"});
    EXPECT_EQ(w.List1->count(), 0);
    shown.clear();
    QTest::mouseClick(w.Save, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"Nothing to Import"});

    click(w.fillist, "marks.txt");
    // With the box ticked, a failed import that still handed over its points would show up in
    // route.calls.
    w.Check1->setChecked(true);
    // The two marks are loaded by now, so each refusal is about the name and not about an empty
    // list.
    for (const char* typed : {"", "   ", ".rte", "../up", "a/b", "a|b"}) {
        shown.clear();
        w.txtDestFileName->setText(QString::fromLatin1(typed));
        QTest::mouseClick(w.Save, Qt::LeftButton);
        EXPECT_EQ(shown, QStringList{"Select valid name for destination file."}) << typed;
    }
    // A successful import creates this folder, so its absence shows that the refused names were
    // stopped before anything touched the disk.
    EXPECT_FALSE(QFileInfo::exists(routes));

    // A file that cannot be replaced: the failure is said, the route left as it was.
    QDir().mkpath(routes + "/marks.rte");
    shown.clear();
    // A directory now bears the destination's name, so no file can be written there. The name is
    // typed anew because the loop left a refused one in the box.
    w.txtDestFileName->setText(QStringLiteral("marks"));
    QTest::mouseClick(w.Save, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The imported file could not be saved:\n") + routes + "/marks.rte"));
    EXPECT_TRUE(route.calls.empty());

    // A file gone since it was listed.
    QFile::remove(source + "marks.txt");
    shown.clear();
    // The row is still there because the list of source files was not read again after the
    // removal.
    click(w.fillist, "marks.txt");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("This file produces the following error - please check the file. Error Number 53  ")));
    EXPECT_EQ(w.List1->count(), 0);
}

TEST_F(TxtFileImport, SelectSourceRemembersTheFolder)
{
    // The config is put on disk first, so that reading it back later shows the new folder was
    // stored and not just changed in memory.
    ASSERT_TRUE(writeConfigFile(ConfigFilePath(), config));
    const QString other = folders.root() + QStringLiteral("/elsewhere/");
    QDir().mkpath(other);
    writeText(other + "passage.txt", Marks);
    FrmTxtFileImport w(service, route, nullptr, folders.documents());
    choose(w.optWaypoint);

    // A cancelled dialog changes nothing.
    nextFile.clear();
    QTest::mouseClick(w.Select, Qt::LeftButton);
    EXPECT_EQ(w.lblPath->wholeText(), QStringLiteral("Source Folder = ") + source);
    EXPECT_TRUE(w.optWaypoint->isChecked());
    EXPECT_EQ(config.LastExportFolder, source);

    nextFile = other + "passage.txt";
    QTest::mouseClick(w.Select, Qt::LeftButton);
    EXPECT_EQ(config.LastExportFolder, other);
    ConfigRecord stored;
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), stored));
    EXPECT_EQ(stored.LastExportFolder, other);
    EXPECT_EQ(w.lblPath->wholeText(), QStringLiteral("Source Folder = ") + other);
    EXPECT_EQ(w.txtDestFileName->text(), QStringLiteral("passage.txt"));
    EXPECT_TRUE(w.optRoute->isChecked()); // the opening steps ran again
    EXPECT_EQ(items(w.fillist), QStringList{"passage.txt"});
    EXPECT_EQ(w.dialogFolder(), other);

    click(w.fillist, "passage.txt");
    // The click has put the bare name in the box, so the extension is typed back in. The import
    // must drop .txt and write passage.rte, not passage.txt.rte.
    w.txtDestFileName->setText(QStringLiteral("passage.txt"));
    QTest::mouseClick(w.Save, Qt::LeftButton);
    EXPECT_EQ(records<LegacyRoutePointRecord>(routes + "/passage.rte", legacyRoutePointsFromBytes).size(), 2u);
}
