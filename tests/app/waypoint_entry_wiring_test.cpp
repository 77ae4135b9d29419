// Waypoints typed in the running program: the Waypoint Manager and the copy window opened from
// the Waypoints menu as a person does, positions typed key by key; a refused entry says which
// box and why and leaves the file as it was.
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "foundation/windows/message_box.h"
#include "support/test_support.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/legacy_files.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/frm_convert_to_gpx.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_point_copy.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

using namespace corvane;

namespace {

class WaypointEntryWiring : public test::SampleProgramTest {};

TEST_F(WaypointEntryWiring, WaypointManagerRefusesPositionsOffTheGlobeAndWritesNothing)
{
    const QString harbour = QDir(configWaypointFolder(Config)).filePath("Harbour.gpx");
    nextFile = harbour;
    const struct { const char* lat; const char* lon; const char* why; } bad[] = {
        {"99.00.00N", "001.15.00W", "Check Latitude entry\nLatitude \"99.00.00N\": the degrees must be from 0 to 90"},
        {"50.75.00N", "001.15.00W", "Check Latitude entry\nLatitude \"50.75.00N\": the minutes must be below 60"},
        {"51.99.99N", "001.15.00W", "Check Latitude entry\nLatitude \"51.99.99N\": the minutes must be below 60"},
        {"90.30.00N", "001.15.00W", "Check Latitude entry\nLatitude \"90.30.00N\": the position must be within 90 degrees"},
        {"50.30.00N", "181.00.00E", "Check Longitude entry\nLongitude \"181.00.00E\": the degrees must be from 0 to 180"},
        {"50.30.00N", "001.60.00W", "Check Longitude entry\nLongitude \"001.60.00W\": the minutes must be below 60"},
    };
    QByteArray afterGood;
    QStringList rows;
    bool seen = false;
    withModals([&] { window->runItem("mnuwayedit"); }, [&](QWidget* modal) {
        auto* w = qobject_cast<FrmWayEdit*>(modal);
        if (!w)
            return;
        seen = true;
        QTest::mouseClick(w->cmdOpenWayFile, Qt::LeftButton); // a new file, Harbour.gpx
        const QByteArray empty = test::readFile(harbour);
        ASSERT_FALSE(empty.isEmpty());
        test::retype(w->txtWayName, "Bad");
        for (const auto& c : bad) {
            SCOPED_TRACE(std::string(c.lat) + " " + c.lon);
            test::retype(w->txtLat, c.lat);
            test::retype(w->txtLong, c.lon);
            messages.clear();
            QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
            EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.why)});
            EXPECT_EQ(test::readFile(harbour), empty);
        }
        // A sound point is added; changing it to a bad position is refused and keeps it.
        test::retype(w->txtLat, "51.06.90N");
        test::retype(w->txtLong, "001.20.70E");
        messages.clear();
        QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
        EXPECT_TRUE(messages.isEmpty());
        afterGood = test::readFile(harbour);
        w->List1->setCurrentRow(0);
        test::retype(w->txtLat, "99.00.00N");
        QTest::mouseClick(w->cmdChangeSelected, Qt::LeftButton);
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(test::readFile(harbour), afterGood);
        w->reject();
    });
    ASSERT_TRUE(seen);
    // What was written reads again: the one sound point, where it was typed.
    const GpxReadResult read = readGpxFile(harbour, waypointWindowReadOptions());
    EXPECT_TRUE(read.complete());
    ASSERT_EQ(read.points.size(), 1u);
    EXPECT_EQ(FormatLatitude(read.points[0].Lat), "51.06.90N");
    EXPECT_EQ(FormatLongitude(read.points[0].Lon), "001.20.70E");
}

// Copy Waypoints Between Files: however the window is closed, a copy list not yet saved is
// asked about, and Yes saves it.
TEST_F(WaypointEntryWiring, CopyWindowAsksBeforeClosingWhicheverWayItCloses)
{
    enum class Way { Escape, ExitButton, CloseBox };
    const struct { Way way; bool yes; const char* name; } cases[] = {
        {Way::Escape, true, "esc-yes"},
        {Way::Escape, false, "esc-no"},
        {Way::ExitButton, true, "exit-yes"},
        {Way::CloseBox, true, "box-yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = QDir(configWaypointFolder(Config)).filePath(QString::fromLatin1(c.name) + ".gpx");
        nextFile = target;
        answer = c.yes;
        questions.clear();
        bool closed = false;
        withModals([&] { window->runItem("mnuwaycopy"); }, [&](QWidget* modal) {
            auto* w = qobject_cast<FrmWayPointCopy*>(modal);
            if (!w)
                return;
            QTest::mouseClick(w->cmdAddAll, Qt::LeftButton);
            ASSERT_FALSE(w->DestPoints.empty());
            switch (c.way) {
            case Way::Escape: QTest::keyClick(w, Qt::Key_Escape); break;
            case Way::ExitButton: QTest::mouseClick(w->cmdExit, Qt::LeftButton); break;
            case Way::CloseBox: w->close(); break;
            }
            closed = !w->isVisible();
            if (!closed)
                w->done(QDialog::Rejected);
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(questions, QStringList{"Changes have been made, do you wish to Save"});
        EXPECT_EQ(QFile::exists(target), c.yes);
    }
}

// The older-file converters: a record whose position is no number or off the globe is left out
// by name, never written as 0 or as a 31-digit number, and the save says so.
TEST_F(WaypointEntryWiring, OlderFileConvertersLeaveOutDamagedRecordsByName)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const QString folder = folders->documents() + "/CorvaneVexa";
    ASSERT_TRUE(writeLegacyWaypointFile(folder + "/Waypoints/old.way", {{"NAB", 50.5f, -1.25f},
                                                                        {"Lost", nan, -1.0f},
                                                                        {"Gone", 50.0f, inf},
                                                                        {"Huge", 1e30f, 1.0f},
                                                                        {"Dover", 51.1f, 1.33f}}));
    ASSERT_TRUE(writeLegacyRouteFile(folder + "/Routes/old.rte", {{"Start", 50.7f, -1.3f, 5},
                                                                  {"", -inf, -1.2f, 5},
                                                                  {"Far", 50.8f, -1e30f, 5},
                                                                  {"End", 50.9f, -1.1f, 5}}));
    const struct {
        const char* item;
        QString output;
        QStringList kept;
        QStringList named;
    } cases[] = {
        {"mnuConverttoGPX", folder + "/Waypoints/new.gpx", {"NAB", "Dover"},
         {"record 2 \"Lost\": lat nan is not a number from -90 to 90",
          "record 3 \"Gone\": lon inf is not a number from -180 to 180",
          "record 4 \"Huge\": lat 1e+30 is not a number from -90 to 90"}},
        {"mnuConvertRouteToGPX", folder + "/Routes/new.gpx", {"Start", "End"},
         {"record 2 \"WAYPT002\": lat -inf is not a number from -90 to 90",
          "record 3 \"Far\": lon -1e+30 is not a number from -180 to 180"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        nextFile = c.output;
        messages.clear();
        bool seen = false;
        withModals([&] { window->runItem(c.item); }, [&](QWidget* modal) {
            auto* w = qobject_cast<FrmConvertToGpx*>(modal);
            if (!w)
                return;
            seen = true;
            ASSERT_EQ(w->fillist->count(), 1);
            QTest::mouseClick(w->fillist->viewport(), Qt::LeftButton, {}, w->fillist->visualItemRect(w->fillist->item(0)).center());
            // The panel holds no invented position.
            EXPECT_FALSE(w->txtgpx->toPlainText().contains("\"0.000000000\"")) << w->txtgpx->toPlainText().toStdString();
            EXPECT_FALSE(w->txtgpx->toPlainText().contains("000000000000")) << w->txtgpx->toPlainText().toStdString();
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            w->reject();
        });
        ASSERT_TRUE(seen);
        // Said on the click, and again with the save.
        ASSERT_EQ(messages.size(), 2);
        for (const QString& line : c.named) {
            EXPECT_TRUE(messages[0].contains(line)) << messages[0].toStdString();
            EXPECT_TRUE(messages[1].contains(line)) << messages[1].toStdString();
        }
        EXPECT_TRUE(messages[1].startsWith("File saved to")) << messages[1].toStdString();
        const GpxReadResult read = readGpxFile(c.output, allPointsReadOptions());
        EXPECT_TRUE(read.complete());
        QStringList names;
        for (const GpxPoint& p : read.points)
            names << p.Name;
        EXPECT_EQ(names, c.kept);
    }
}

// Text import and export of the Waypoint Manager: the question after a failed import starts on
// No (Enter declines it), and an export no editor can open says so instead of nothing.
TEST_F(WaypointEntryWiring, FailedImportQuestionStartsOnNoAndAnExportNoEditorOpensIsSaid)
{
    const QString folder = configWaypointFolder(Config);
    ASSERT_TRUE(test::writeFile(QDir(folder).filePath("bad.txt"), "A,,,\n"));
    QStringList opened;
    bool editorOpens = false;
    waypointsDialogs().openInEditor = [&](const QString& path) {
        opened << path;
        return editorOpens;
    };
    auto action = [](QWidget* w, const char* text) {
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text() == QLatin1String(text))
                return a;
        return static_cast<QAction*>(nullptr);
    };
    // The program's own question box, as a person sees it: Enter answers its default button.
    const QuestionHandler fixtureQuestions = setQuestionHandler({});
    const MessageHandler fixtureMessages = setMessageHandler({});
    const MessagePresenter oldPresenter = setMessagePresenter({});
    installMessageBoxHandlers();
    QString asked;
    QMessageBox::StandardButton startsOn = QMessageBox::NoButton;
    QStringList said;
    withModals([&] { window->runItem("mnuwayedit"); }, [&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->icon() == QMessageBox::Question) {
                asked = box->text();
                startsOn = box->standardButton(box->defaultButton());
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                said << box->text();
                box->accept();
            }
            return;
        }
        auto* w = qobject_cast<FrmWayEdit*>(modal);
        if (!w)
            return;
        nextFile = QDir(folder).filePath("bad.txt");
        action(w, "Import from Text")->trigger();
        nextFile = QDir(folder).filePath("marks.txt");
        action(w, "Export To Text as Coordinates")->trigger();
        w->reject();
    });
    setMessagePresenter(oldPresenter);
    setMessageHandler(fixtureMessages);
    setQuestionHandler(fixtureQuestions);

    EXPECT_TRUE(asked.startsWith("The file did not import correctly")) << asked.toStdString();
    EXPECT_EQ(startsOn, QMessageBox::No);
    // Enter declined: the editor was asked only for the export.
    EXPECT_EQ(opened, QStringList{QDir(folder).filePath("marks.txt")});
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("marks.txt")));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith("No text editor could open the file:")) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains("marks.txt"));
}

} // namespace
