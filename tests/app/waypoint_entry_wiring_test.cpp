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
#include "waypoints/windows/frm_mouse_input.h"
#include "instruments/nmea_parsers.h"
#include "instruments/windows/frm_gps_detail.h"
#include "instruments/windows/frm_manual_pos.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_seams.h"
#include "foundation/position_text.h"
#include "menu_items.h"

#include <QAction>
#include <QDir>
#include <QRegularExpression>
#include <QMessageBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>
#include <QFileInfo>
#include <QPointer>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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
    withModals([&] { test::chooseMenuItem(*window, "mnuwayedit"); }, [&](QWidget* modal) {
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
        withModals([&] { test::chooseMenuItem(*window, "mnuwaycopy"); }, [&](QWidget* modal) {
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
        withModals([&] { test::chooseMenuItem(*window, c.item); }, [&](QWidget* modal) {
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

// Save in the older-file converters: the save dialog proposes the older file's own name, in its
// folder, without its extension.
TEST_F(WaypointEntryWiring, OlderFileConvertersProposeTheOlderFilesName)
{
    const QString folder = folders->documents() + "/CorvaneVexa";
    ASSERT_TRUE(writeLegacyWaypointFile(folder + "/Waypoints/Solent.marks.way", {{"NAB", 50.5f, -1.25f}}));
    ASSERT_TRUE(writeLegacyRouteFile(folder + "/Routes/Passage.rte", {{"Start", 50.7f, -1.3f, 5}, {"End", 50.9f, -1.1f, 5}}));
    // The program's own save dialog, as a person sees it.
    const WaypointsDialogs answering = waypointsDialogs();
    resetWaypointsDialogs();
    const auto systemSave = waypointsDialogs().saveFile;
    waypointsDialogs() = answering;
    waypointsDialogs().saveFile = systemSave;
    const struct {
        const char* item;
        QString folder;
        QString name;
    } cases[] = {
        // The older file's name with ".gpx" for its extension: the file a person gets on Save.
        {"mnuConverttoGPX", folder + "/Waypoints", "Solent.marks.gpx"},
        {"mnuConvertRouteToGPX", folder + "/Routes", "Passage.gpx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        QString proposed = "(no save dialog)";
        QString shownFolder;
        withModals([&] { test::chooseMenuItem(*window, c.item); }, [&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                proposed = name ? name->text() : QString();
                shownFolder = dialog->directory().absolutePath();
                dialog->reject();
                return;
            }
            auto* w = qobject_cast<FrmConvertToGpx*>(modal);
            if (!w)
                return;
            ASSERT_EQ(w->fillist->count(), 1);
            QTest::mouseClick(w->fillist->viewport(), Qt::LeftButton, {}, w->fillist->visualItemRect(w->fillist->item(0)).center());
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            w->reject();
        });
        EXPECT_EQ(proposed, c.name);
        EXPECT_EQ(shownFolder, c.folder);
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
    withModals([&] { test::chooseMenuItem(*window, "mnuwayedit"); }, [&](QWidget* modal) {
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

namespace {

// Points as another program writes them: texts longer than the windows show, and elements this
// program does not read (elevation, time, comment, link, extensions in their own namespace, an
// XML comment).
const QByteArray kRichGpx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"Chartplotter\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
    "xmlns:x=\"http://example.org/ext\">\n"
    "  <wpt lat=\"50.7305\" lon=\"-1.2580\">\n"
    "    <ele>12.5</ele>\n"
    "    <time>2024-06-01T10:00:00Z</time>\n"
    "    <name>Gurnard Ledge East Cardinal</name>\n"
    "    <cmt>Keep well off at low water springs</cmt>\n"
    "    <desc>Gray square tower, green lantern</desc>\n"
    "    <link href=\"https://example.org/gurnard\"><text>Pilot notes</text></link>\n"
    "    <sym>BYB</sym>\n"
    "    <!-- checked 2024 -->\n"
    "    <extensions><x:depth unit=\"m\">4.2</x:depth></extensions>\n"
    "  </wpt>\n"
    "  <wpt lat=\"50.7500\" lon=\"-1.3000\"><name>Plain</name></wpt>\n"
    "</gpx>\n";

// The file choice runs as the window opens; the window then stays until Close when nothing
// was chosen.
void closeWhenChosen(QWidget* modal)
{
    QPointer<QWidget> m = modal;
    QTest::qWait(100);
    if (m && m->isVisible() && qobject_cast<QDialog*>(m.data()))
        static_cast<QDialog*>(m.data())->reject();
}

// What a reader who takes everything finds of the first point, the way another program would.
void expectRichPointKept(const QByteArray& bytes)
{
    const std::string text = bytes.toStdString();
    for (const char* kept : {"<name>Gurnard Ledge East Cardinal</name>", "<desc>Gray square tower, green lantern</desc>",
                             "<ele>12.5</ele>", "<time>2024-06-01T10:00:00Z</time>",
                             "<cmt>Keep well off at low water springs</cmt>", "href=\"https://example.org/gurnard\"",
                             "<text>Pilot notes</text>", "<sym>BYB</sym>", "<!-- checked 2024 -->", "lat=\"50.7305\"",
                             "lon=\"-1.2580\"", "http://example.org/ext", "unit=\"m\">4.2</"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n" << text;
    EXPECT_EQ(text.find("Gray square tower, g<"), std::string::npos) << text;
}

} // namespace

// A position typed without its hemisphere letter is refused in every window that takes a typed
// position, naming the box, and nothing is written ("50.30.000" is not 50.5 N, "001.15.00" not
// 1.25 E: a west longitude would be stored east).
TEST_F(WaypointEntryWiring, PositionsWithoutTheirHemisphereLetterAreRefusedInEveryWindow)
{
    const QString harbour = QDir(configWaypointFolder(Config)).filePath("Harbour.gpx");
    const QString current = parts.waypoints.currentWaypointFilePath();
    const QByteArray currentBefore = test::readFile(current);
    ASSERT_FALSE(currentBefore.isEmpty());
    const struct {
        const char* window;
        const char* lat;
        const char* lon;
        const char* refusal;
    } rows[] = {
        {"Waypoint Manager", "50.30.000", "001.15.00W", "Latitude \"50.30.000\": it must end in N or S"},
        {"Waypoint Manager", "50.30.000N", "001.15.00", "Longitude \"001.15.00\": it must end in E or W"},
        {"Mouse Input", "50.30.000", "001.15.00W", "Latitude \"50.30.000\": it must end in N or S"},
        {"Mouse Input", "50.30.00N", "001.15.00", "Longitude \"001.15.00\": it must end in E or W"},
        {"Mouse Input", "50.30.00N", "001.15.00n", "Longitude \"001.15.00n\": it must end in E or W"},
        {"Mouse Input", "50.30.00N", "-001.15.00", "Longitude \"-001.15.00\": it must end in E or W"},
        {"Manual position", "50.30.000", "001.15.00W", "Latitude \"50.30.000\": it must end in N or S"},
        {"Manual position", "50.30.00N", "001.15.00", "Longitude \"001.15.00\": it must end in E or W"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.window) + " " + r.lat + " " + r.lon);
        const QString window = QString::fromLatin1(r.window);
        bool seen = false, stayedOpen = false;
        QStringList shown;
        if (window == "Waypoint Manager") {
            nextFile = harbour;
            withModals([&] { test::chooseMenuItem(*this->window, "mnuwayedit"); }, [&](QWidget* modal) {
                auto* w = qobject_cast<FrmWayEdit*>(modal);
                if (!w)
                    return;
                seen = true;
                if (!QFile::exists(harbour))
                    QTest::mouseClick(w->cmdOpenWayFile, Qt::LeftButton); // a new, empty file
                test::retype(w->txtWayName, "NoLetter");
                test::retype(w->txtLat, r.lat);
                test::retype(w->txtLong, r.lon);
                messages.clear();
                QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
                shown = messages;
                stayedOpen = w->isVisible();
                w->reject();
            });
            EXPECT_EQ(readGpxFile(harbour, waypointWindowReadOptions()).points.size(), 0u);
        } else if (window == "Mouse Input") {
            withModals([&] { pane->waypoints()->showMouseInput(50.5f, -1.25f); }, [&](QWidget* modal) {
                auto* w = qobject_cast<FrmMouseInput*>(modal);
                if (!w)
                    return;
                seen = true;
                test::retype(w->txtWaypointName, "NoLetter");
                test::retype(w->txtLatitude, r.lat);
                test::retype(w->txtLongitude, r.lon);
                messages.clear();
                QTest::mouseClick(w->cmdOK, Qt::LeftButton);
                shown = messages;
                stayedOpen = w->isVisible();
                w->reject();
            });
        } else {
            parts.instruments.HistoricTrackMode = 0;
            parts.instruments.HistoricTrackFile = parts.instruments.tracksFolder() + "/trak2613.dec";
            withModals([&] { test::chooseMenuItem(*this->window, "mnuposmanual"); }, [&](QWidget* modal) {
                auto* d = qobject_cast<instruments::FrmManualPos*>(modal);
                if (!d)
                    return;
                seen = true;
                test::retype(d->txtlat, r.lat);
                test::retype(d->txtlong, r.lon);
                messages.clear();
                QTest::mouseClick(d->Cmdfrmmanok, Qt::LeftButton);
                shown = messages;
                stayedOpen = d->isVisible();
                d->reject();
            });
            EXPECT_FALSE(QFileInfo::exists(parts.instruments.HistoricTrackFile));
        }
        ASSERT_TRUE(seen);
        ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown[0].endsWith(QString::fromLatin1(r.refusal))) << shown[0].toStdString();
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(test::readFile(current), currentBefore);
    }
}

// The older-file converters make no waypoint from nothing: a record of zero bytes, one the
// file's end cuts short, or a blank record (a name of blanks at 0,0) is refused by its number;
// a file with no other record gives nothing to save. A record without a name on the meridian
// is no blank record: it reaches the GPX.
TEST_F(WaypointEntryWiring, OlderFileConvertersRefuseRecordsOfZerosOrCutShortByNumber)
{
    const QString folder = folders->documents() + "/CorvaneVexa";
    QByteArray cut = packLegacyWaypoint({"A", 50.5f, -1.25f});
    cut += packLegacyWaypoint({"B", 51.0f, 1.0f}).left(22);
    const QByteArray blankWaypoint = packLegacyWaypoint({"A", 50.5f, -1.25f}) + packLegacyWaypoint({"   ", 0.0f, 0.0f})
        + packLegacyWaypoint({"B", 51.0f, 1.0f});
    const QByteArray blankRoute = packLegacyRoutePoint({"A", 50.5f, -1.25f, 5.0f})
        + packLegacyRoutePoint({"", 0.0f, 0.0f, 5.0f}) + packLegacyRoutePoint({"B", 51.0f, 1.0f, 5.0f});
    // Unnamed at 50 30N 000 00E, then a blank record.
    const QByteArray meridianWaypoint = packLegacyWaypoint({"A", 50.5f, -1.25f}) + packLegacyWaypoint({"", 50.5f, 0.0f})
        + packLegacyWaypoint({"", 0.0f, 0.0f});
    const QByteArray meridianRoute = packLegacyRoutePoint({"A", 50.5f, -1.25f, 5.0f})
        + packLegacyRoutePoint({"", 50.5f, 0.0f, 5.0f}) + packLegacyRoutePoint({"", 0.0f, 0.0f, 5.0f});
    const QByteArray onMeridian = "lat=\"50.500000000\" lon=\"0.000000000\"";
    const struct {
        const char* item;
        QString source;
        QByteArray bytes;
        QString output;
        QStringList kept;
        QStringList named;
        QByteArray holds; // a point the GPX holds without a name (the waypoint reader passes it over)
    } cases[] = {
        {"mnuConverttoGPX", folder + "/Waypoints/cut.way", cut, folder + "/Waypoints/cut.gpx", {"A"},
         {recordSizeFault(LegacyWaypointRecordLength + 22, LegacyWaypointRecordLength)}, {}},
        {"mnuConvertRouteToGPX", folder + "/Routes/zeros.rte", QByteArray(94, '\0'), folder + "/Routes/zeros.gpx", {},
         {"record 1: it holds only zero bytes", "record 2: it holds only zero bytes"}, {}},
        {"mnuConverttoGPX", folder + "/Waypoints/blank.way", blankWaypoint, folder + "/Waypoints/blank.gpx", {"A", "B"},
         {"record 2: it is a blank record (no name, at 0,0)"}, {}},
        {"mnuConvertRouteToGPX", folder + "/Routes/blank.rte", blankRoute, folder + "/Routes/blank.gpx", {"A", "B"},
         {"record 2: it is a blank record (no name, at 0,0)"}, {}},
        {"mnuConverttoGPX", folder + "/Waypoints/meridian.way", meridianWaypoint, folder + "/Waypoints/meridian.gpx", {"A"},
         {"record 3: it is a blank record (no name, at 0,0)"}, onMeridian},
        {"mnuConvertRouteToGPX", folder + "/Routes/meridian.rte", meridianRoute, folder + "/Routes/meridian.gpx",
         {"A", "WAYPT002"}, {"record 3: it is a blank record (no name, at 0,0)"}, onMeridian},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        ASSERT_TRUE(test::writeFile(c.source, c.bytes));
        nextFile = c.output;
        messages.clear();
        bool seen = false, saveEnabled = true;
        QString panel;
        withModals([&] { test::chooseMenuItem(*window, c.item); }, [&](QWidget* modal) {
            auto* w = qobject_cast<FrmConvertToGpx*>(modal);
            if (!w)
                return;
            seen = true;
            clickItem(w->fillist, QFileInfo(c.source).fileName());
            panel = w->txtgpx->toPlainText();
            saveEnabled = w->cmdSave->isEnabled();
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            w->reject();
        });
        ASSERT_TRUE(seen);
        // A blank record is no route point: it takes no number (an unnamed point does).
        EXPECT_FALSE(panel.contains(c.holds.isEmpty() ? "WAYPT" : "WAYPT003")) << panel.toStdString();
        EXPECT_FALSE(panel.contains("lat=\"0.000000000\"")) << panel.toStdString();
        ASSERT_FALSE(messages.isEmpty());
        for (const QString& line : c.named)
            EXPECT_TRUE(messages[0].contains(line)) << messages[0].toStdString();
        EXPECT_EQ(saveEnabled, !c.kept.isEmpty());
        if (c.kept.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.output));
            continue;
        }
        const GpxReadResult read = readGpxFile(c.output, allPointsReadOptions());
        QStringList names;
        for (const GpxPoint& p : read.points)
            names << p.Name;
        EXPECT_EQ(names, c.kept);
        const QByteArray written = test::readFile(c.output);
        EXPECT_FALSE(written.contains("lat=\"0.000000000\"")) << written.toStdString();
        if (!c.holds.isEmpty()) {
            EXPECT_TRUE(written.contains(c.holds)) << written.toStdString();
            EXPECT_FALSE(messages[0].contains("record 2")) << messages[0].toStdString();
        }
    }
}

// "Save Waypoint to Current File" in the GPS monitor adds the set's destination and keeps every
// other point of the current file as it was read: texts whole, the elements the program does not
// read in their places.
TEST_F(WaypointEntryWiring, GpsMonitorSaveKeepsTheOtherPointsAsRead)
{
    const QString current = parts.waypoints.currentWaypointFilePath();
    ASSERT_TRUE(test::writeFile(current, kRichGpx));
    ASSERT_TRUE(pane->waypoints()->LoadCurrentWaypoints());
    auto* monitor = window->findChild<instruments::FrmGpsDetail*>("frmgpsdetail");
    ASSERT_TRUE(monitor);
    test::runItemPastGreyedMenu(*window, "mnugpsdisplay", "the GPS monitor is offered while a GPS link runs; the test gives it the sentence itself");
    instruments::RmbFields rmb;
    ASSERT_TRUE(instruments::ParseRMBSentence("$GPRMB,A,0.66,L,003,NEEDLES,5039.77,N,00135.50,W,001.3,052.5,000.5,V", rmb));
    monitor->ShowWaypoint(rmb);
    messages.clear();
    QTest::mouseClick(monitor->Command1, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    const QByteArray after = test::readFile(current);
    expectRichPointKept(after);
    const GpxReadResult read = readGpxFile(current, waypointWindowReadOptions());
    EXPECT_TRUE(read.complete()) << read.detail.toStdString();
    ASSERT_EQ(read.points.size(), 3u);
    EXPECT_EQ(read.points[1].Name, QStringLiteral("Plain"));
    EXPECT_EQ(read.points[2].Name, QStringLiteral("NEEDLES"));
    EXPECT_EQ(FormatLatitude(read.points[2].Lat), QStringLiteral("50.39.77N"));
    monitor->hide();
}

// Choose Current File on a file that is there but cannot be read: the reason is said, the file
// and the settings stay as they were. A file that is not GPX is chosen and read as it stands
// (its reader says what is wrong), never replaced.
TEST_F(WaypointEntryWiring, ChooseCurrentFileNeverReplacesAFileItCannotRead)
{
    const QString folder = configWaypointFolder(Config);
    const QString nameBefore = configWaypointFileName(Config);
    // A socket in the waypoint folder: there, and no user (root neither) can open it to read.
    const QString socketPath = QDir(folder).filePath("Socket.gpx");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(socketPath);
    ASSERT_LT(size_t(native.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    const QString notGpx = QDir(folder).filePath("Notes.gpx");
    ASSERT_TRUE(test::writeFile(notGpx, "Shopping: bread, milk\n"));
    const struct {
        QString path;
        bool chosen;
        QString said;
    } rows[] = {
        {socketPath, false, "The waypoint file cannot be read:"},
        {notGpx, true, "There are no waypoints in the file:\n" + notGpx},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path.toStdString());
        const bool socket = r.path == socketPath;
        const QByteArray before = socket ? QByteArray() : test::readFile(r.path);
        nextFile = r.path;
        messages.clear();
        withModals([&] { test::chooseMenuItem(*window, "mnuwaychoose"); }, closeWhenChosen);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages[0].startsWith(r.said)) << messages.join(" | ").toStdString();
        if (!socket) {
            EXPECT_EQ(messages, QStringList{r.said});
        }
        if (socket) {
            EXPECT_TRUE(QFileInfo(r.path).exists());
            EXPECT_FALSE(QFileInfo(r.path).isFile()); // still the socket, not an empty GPX
            EXPECT_EQ(configWaypointFileName(Config), nameBefore);
        } else {
            EXPECT_EQ(test::readFile(r.path), before);
            EXPECT_EQ(configWaypointFileName(Config), QStringLiteral("Notes.gpx"));
        }
    }
    ::close(fd);
}

// The same for a file the user may not read. Permissions do not stop root, so the row is left
// to the test runs of an ordinary user.
TEST_F(WaypointEntryWiring, ChooseCurrentFileKeepsAFileTheUserMayNotRead)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads a file of mode 000; the socket row of the test before covers this";
    }
    const QString path = QDir(configWaypointFolder(Config)).filePath("Private.gpx");
    ASSERT_TRUE(test::writeFile(path, kRichGpx));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    const QString nameBefore = configWaypointFileName(Config);
    nextFile = path;
    messages.clear();
    withModals([&] { test::chooseMenuItem(*window, "mnuwaychoose"); }, closeWhenChosen);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages[0].startsWith("The waypoint file cannot be read:")) << messages[0].toStdString();
    EXPECT_EQ(test::readFile(path), kRichGpx);
    EXPECT_EQ(configWaypointFileName(Config), nameBefore);
}

// The Waypoint Manager with points not in its file (a text import not yet written, or a save
// that failed): every way out asks; No closes and leaves the file as it was, Yes saves.
TEST_F(WaypointEntryWiring, WaypointManagerAsksBeforeClosingOverUnsavedPoints)
{
    enum class Way { FileExit, Escape, CloseBox, ExitButton };
    enum class Work { Import, FailedSave };
    const QString folder = configWaypointFolder(Config);
    const QString text = QDir(folder).filePath("marks.txt");
    ASSERT_TRUE(test::writeFile(text, "name,latitude,longitude\r\nNAB,50.40.000N,000.57.000W\r\n"));
    const struct {
        Work work;
        Way way;
        bool yes;
        bool closes;
    } rows[] = {
        {Work::Import, Way::FileExit, false, true},   {Work::Import, Way::Escape, false, true},
        {Work::Import, Way::CloseBox, false, true},   {Work::Import, Way::ExitButton, false, true},
        {Work::Import, Way::ExitButton, true, true},  {Work::FailedSave, Way::FileExit, false, true},
        {Work::FailedSave, Way::Escape, false, true}, {Work::FailedSave, Way::CloseBox, false, true},
        {Work::FailedSave, Way::ExitButton, true, false},
    };
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(n);
        const QString file = QDir(folder).filePath(QStringLiteral("Edit%1.gpx").arg(n++));
        bool seen = false, closed = false;
        QByteArray before;
        QStringList asked;
        withModals([&] { test::chooseMenuItem(*window, "mnuwayedit"); }, [&](QWidget* modal) {
            auto* w = qobject_cast<FrmWayEdit*>(modal);
            if (!w)
                return;
            seen = true;
            nextFile = file;
            QTest::mouseClick(w->cmdOpenWayFile, Qt::LeftButton); // a new, empty file
            before = test::readFile(file);
            ASSERT_FALSE(before.isEmpty());
            if (r.work == Work::Import) {
                nextFile = text;
                QAction* import = nullptr;
                for (QAction* a : w->findChildren<QAction*>())
                    if (a->text() == "Import from Text")
                        import = a;
                ASSERT_TRUE(import);
                import->trigger();
                ASSERT_EQ(w->List1->count(), 1);
            } else {
                // The file turns into a folder: the save of a new point fails.
                ASSERT_TRUE(QFile::remove(file));
                ASSERT_TRUE(QDir().mkpath(file));
                test::retype(w->txtWayName, "NAB");
                test::retype(w->txtLat, "50.40.000N");
                test::retype(w->txtLong, "000.57.000W");
                messages.clear();
                QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
                // The window's own line first, then why the file could not be written.
                ASSERT_EQ(messages.size(), 1);
                ASSERT_TRUE(messages[0].startsWith("Changes not saved\n")) << messages[0].toStdString();
            }
            questions.clear();
            answer = r.yes;
            switch (r.way) {
            case Way::FileExit:
                for (QAction* a : w->findChildren<QAction*>())
                    if (a->text() == "Exit")
                        a->trigger();
                break;
            case Way::Escape: QTest::keyClick(w, Qt::Key_Escape); break;
            case Way::CloseBox: w->close(); break;
            case Way::ExitButton: QTest::mouseClick(w->cmdCancel, Qt::LeftButton); break;
            }
            closed = !w->isVisible();
            asked = questions;
            if (!closed) {
                // The save failed again and said so; No lets the window go.
                EXPECT_EQ(messages.filter(QRegularExpression("^Changes not saved\n")).size(), 2) << messages.join(" | ").toStdString();
                answer = false;
                w->close();
                EXPECT_FALSE(w->isVisible());
            }
        });
        ASSERT_TRUE(seen);
        EXPECT_EQ(asked, QStringList{"Changes have been made, do you wish to Save"});
        EXPECT_EQ(closed, r.closes);
        if (r.work == Work::Import) {
            const size_t points = readGpxFile(file, waypointWindowReadOptions()).points.size();
            EXPECT_EQ(points, r.yes ? 1u : 0u);
            if (!r.yes) {
                EXPECT_EQ(test::readFile(file), before);
            }
        } else {
            EXPECT_TRUE(QFileInfo(file).isDir());
        }
    }
}
