/*
 * Checks how the windows that create, save and load waypoint files turn a name into a file on disk
 * and, for creating and loading, into the current file in config. The fixture tests share one
 * pattern: answers or nextFile is set before the click or call that will ask for it, then the
 * folder, config and the messages in shown are compared. Creating and loading move the current
 * file; saving a copy leaves it alone. The last test runs the file dialog itself, answered by a
 * timer.
 */
#include "foundation/config.h"
#include "platform/record_file.h"
#include "waypoint_windows_fixture.h"
#include "waypoints/windows/frm_waypoint_files.h"

#include <QApplication>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace corvane;
using namespace corvane::test;

using WaypointFiles = WaypointWindowsFixture;

// A name pasted into the name box of Create A New Waypoint File and of Save As, then OK: the
// file it gives, or the refusal saying what is wrong with the name.
TEST_F(WaypointFiles, TypedNames)
{
    const QString check = QStringLiteral("Check Waypoint file name\n");
    // An empty file marks a name that must be refused, with message as the whole text shown.
    // "Harbour.old" gives Harbour.gpx because the typed ending is replaced. "../up" has two
    // faults, a leading dot and a slash; the expected message names the dot, so the order of the
    // checks matters.
    const struct { const char* typed; const char* file; QString message; } cases[] = {
        {"Harbour", "Harbour.gpx", ""},
        {"Harbour.old", "Harbour.gpx", ""},
        {"  Solent  ", "Solent.gpx", ""},
        {"", "", "Enter a new waypoint file name an then click the OK button"},
        {".hidden", "", check + "A file name may not begin with \".\"."},
        {"   ", "", check + "A file name of blanks only is no name."}, // a name of blanks makes no ".gpx" file
        {"../up", "", check + "A file name may not begin with \".\"."},
        {"Har/bour", "", check + "\"/\" is not allowed in a file name."},
        {"Har\\bour", "", check + "\"\\\" is not allowed in a file name."},
        {"a|b", "", check + "\"|\" is not allowed in a file name."},
        {"Is it?", "", check + "\"?\" is not allowed in a file name."},
        {"a..b", "", check + "\"..\" is not allowed in a file name."},
        {"tab\there", "", check + "A control character (a Tab, for one) is not allowed in a file name."},
    };
    const struct Window {
        const char* name;
        std::function<bool(const QString& pasted)> ok; // true when the window accepted the name
    } windows[] = {
        {"Create A New Waypoint File",
         [&](const QString& pasted) {
             FrmNewWay w(service);
             // setText puts the text in whole, as a paste does. Keys typed one by one would lose
             // the refused characters before OK could judge them.
             w.txtNewWayName->setText(pasted);
             QTest::mouseClick(w.cmdOk, Qt::LeftButton);
             return w.result() == QDialog::Accepted;
         }},
        {"Save the current waypoint file as....",
         [&](const QString& pasted) {
             FrmWaySave w(service);
             w.txtNewRouteName->setText(pasted);
             QTest::mouseClick(w.cmdOk, Qt::LeftButton);
             return w.result() == QDialog::Accepted;
         }},
    };
    for (const Window& w : windows) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ", \"" + c.typed + "\"");
            // Both windows run all the cases in the same folder. Emptying it first means the
            // listing below holds just what this case wrote, and no earlier Harbour.gpx brings up
            // the overwrite question.
            for (const QString& name : QDir(folder).entryList(QDir::Files))
                QFile::remove(file(name));
            shown.clear();
            answers = {true};
            const bool accepted = w.ok(QString::fromLatin1(c.typed));
            EXPECT_EQ(accepted, *c.file != 0);
            EXPECT_EQ(QDir(folder).entryList(QDir::Files), *c.file ? QStringList{QLatin1String(c.file)} : QStringList{});
            EXPECT_EQ(shown.join(QStringLiteral(" | ")), c.message) << "the refusal does not say what is wrong with the name";
        }
    }
}

TEST_F(WaypointFiles, NewFileIsWrittenThenBecomesCurrent)
{
    // The settings file is written while Harbour.gpx is still the current file, so finding
    // Passage1.gpx in it later shows that the window stored the change and did not only alter
    // config in memory.
    ASSERT_TRUE(writeConfigFile(ConfigFilePath(), config));
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB")});
    FrmNewWay w(service);
    QTest::keyClicks(w.txtNewWayName, "Pass.age:1");
    EXPECT_EQ(w.txtNewWayName->text(), QStringLiteral("Passage1")); // refused keys dropped
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(readFile(file("Passage1.gpx")), emptyGpxText());
    EXPECT_EQ(config.WaypointFileName, QStringLiteral("Passage1.gpx"));
    ConfigRecord stored;
    ASSERT_TRUE(readConfigFile(ConfigFilePath(), stored));
    // The name comes back from a stored record, so anything after a NUL and any blanks around it
    // are cut off before comparing.
    EXPECT_EQ(TrimAtNul(stored.WaypointFileName).trimmed(), QStringLiteral("Passage1.gpx"));
    EXPECT_TRUE(service.CurrentWaypoints.empty());

    // An existing file is replaced only on Yes.
    FrmNewWay again(service);
    again.txtNewWayName->setText(QStringLiteral("Harbour"));
    answers = {false};
    QTest::mouseClick(again.cmdOk, Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{QStringLiteral("File already exists - continue and overwrite the contents?")});
    EXPECT_EQ(pointsIn("Harbour.gpx").size(), 1u);
    EXPECT_EQ(config.WaypointFileName, QStringLiteral("Passage1.gpx"));
}

TEST_F(WaypointFiles, NewFileThatCannotBeWrittenLeavesTheSettingAlone)
{
    // This folder is never created, so writing the file fails. The setting must change only after
    // a successful write, or it would name a file that does not exist.
    config.WaypointFolder = folders.documents() + QStringLiteral("/missing/");
    FrmNewWay w(service);
    w.txtNewWayName->setText(QStringLiteral("Lost"));
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(config.WaypointFileName, QStringLiteral("Harbour.gpx"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The waypoint file could not be created:")));
    EXPECT_TRUE(w.isVisible() || w.result() != QDialog::Accepted);
}

TEST_F(WaypointFiles, SaveAsCopiesTheCurrentListAndKeepsTheCurrentFile)
{
    writePoints("Harbour.gpx", {pt(50.5f, -1.25f, "NAB")});
    // The target starts with no points, so the one point found in it afterwards can only have come
    // from the current list, loaded from Harbour.gpx just below.
    writePoints("Solent.2010.gpx", {});
    service.LoadCurrentWaypoints();
    FrmWaySave w(service);
    const auto items = w.routeFileBox->findItems(QStringLiteral("Solent.2010.gpx"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    QTest::mouseClick(w.routeFileBox->viewport(), Qt::LeftButton, {}, w.routeFileBox->visualItemRect(items[0]).center());
    EXPECT_EQ(w.txtNewRouteName->text(), QStringLiteral("Solent.2010.gpx"));
    answers = {true};
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(pointsIn("Solent.2010.gpx").size(), 1u);
    // A name picked from the list keeps its inner dot. Treating ".2010" as an ending to replace,
    // as happens to the typed "Harbour.old", would have written Solent.gpx and left the chosen
    // file untouched.
    EXPECT_FALSE(QFile::exists(file("Solent.gpx")));
    EXPECT_EQ(config.WaypointFileName, QStringLiteral("Harbour.gpx"));

    FrmWaySave fresh(service);
    QTest::keyClicks(fresh.txtNewRouteName, "Copy?.1");
    EXPECT_EQ(fresh.txtNewRouteName->text(), QStringLiteral("Copy1"));
    QTest::mouseClick(fresh.cmdOk, Qt::LeftButton);
    EXPECT_EQ(pointsIn("Copy1.gpx").size(), 1u);
}

TEST_F(WaypointFiles, LoadChoosesAnExistingOrANewFile)
{
    writePoints("Harbour.gpx", {});
    // The folder's name has a dot too. For "Trip.2021/Fresh" the last dot of the path is in the
    // folder, so the ending must be judged on the file name alone to arrive at Fresh.gpx.
    const QString other = folders.documents() + QStringLiteral("/Trip.2021");
    QDir().mkpath(other);
    ASSERT_TRUE(writeGpxFile(other + QStringLiteral("/Marks.gpx"), buildGpxText({pt(49, -2, "Elsewhere")})));
    {
        FrmLoadWay w(service);
        nextFile = other + QStringLiteral("/Marks.gpx");
        w.choose();
        EXPECT_TRUE(w.chosen());
        EXPECT_EQ(config.WaypointFolder, other + QLatin1Char('/'));
        EXPECT_EQ(config.WaypointFileName, QStringLiteral("Marks.gpx"));
        ASSERT_EQ(service.CurrentWaypoints.size(), 1u);
        EXPECT_EQ(service.CurrentWaypoints[0].Name, QStringLiteral("Elsewhere"));
    }
    {
        FrmLoadWay w(service);
        nextFile = other + QStringLiteral("/Fresh");
        w.choose();
        EXPECT_EQ(readFile(other + QStringLiteral("/Fresh.gpx")), emptyGpxText());
        EXPECT_EQ(config.WaypointFileName, QStringLiteral("Fresh.gpx")); // the file written is the file read
        EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    }
    {
        FrmLoadWay w(service);
        // An empty path is a cancelled dialog. The three windows share one config, so the file
        // that must survive is Fresh.gpx from the block above.
        nextFile.clear();
        w.choose();
        EXPECT_FALSE(w.chosen());
        EXPECT_EQ(config.WaypointFileName, QStringLiteral("Fresh.gpx"));
    }
}

// The dialog behind "Choose Current File" and the Waypoint Manager's Open: a name not there yet
// is taken (the window then creates the file), where an open dialog would answer "File not
// found".
TEST(WaypointFileDialog, OpenOrNewTakesANameNotThereYet)
{
    resetWaypointsDialogs();
    TempFolders folders;
    QString mode;
    // openOrNewFile does not return until its modal dialog closes, so the answer has to come from
    // inside the dialog's event loop. The timer is started before the call and ticks every 10 ms
    // until the dialog is up.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        // A dialog limited to existing files would not accept the new name and the test would
        // hang. Rejecting it lets the call return, and mode then carries the reason to the check
        // below.
        if (dialog->fileMode() != QFileDialog::AnyFile) {
            mode = QStringLiteral("only existing files");
            dialog->reject();
            return;
        }
        dialog->selectFile(QStringLiteral("Channel Marks.gpx"));
        // accept is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own acceptance, with its check of the name, still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    answer.start(10);
    const QString chosen = waypointsDialogs().openOrNewFile(nullptr, folders.documents(), QStringLiteral("GPX file (*.gpx)"));
    EXPECT_TRUE(mode.isEmpty()) << mode.toStdString();
    EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("Channel Marks.gpx"));
    EXPECT_EQ(QFileInfo(chosen).absolutePath(), QFileInfo(folders.documents()).absoluteFilePath());
    EXPECT_FALSE(QFileInfo::exists(chosen)); // the dialog only names it
}
