// The man-overboard drift and the two exports of the computed track, driven as a person would.
#include "cog_windows_fixture.h"

#include "passage/course_over_ground.h"
#include "passage/windows/frm_calc_mob.h"
#include "passage/windows/frm_cog_export.h"
#include "passage/windows/frm_cog_to_way_export.h"
#include "waypoints/gpx_reader.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QClipboard>
#include <QFile>
#include <QLocale>
#include <QTest>

using namespace corvane;
using namespace corvane::test;
using namespace corvane::test::cog;

namespace {

using DriftAndExportWindows = CogWindowsFixture;

} // namespace

TEST_F(DriftAndExportWindows, DriftWithTheStreamFromTheRoutesFirstPoint)
{
    twoPointRoute();
    FrmCalcMOB w(routes, passage, streams, &gps, MobMark{});
    EXPECT_EQ(w.windowTitle(), "Calculate Course Over Ground");
    EXPECT_EQ(w.txtstartlat->text(), "50.00.00N");
    EXPECT_EQ(w.txtDuration->text(), "6");
    EXPECT_EQ(w.Txtboatspeed->text(), "0.0");
    EXPECT_EQ(w.txtBearing->text(), "000");
    w.show();
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(passage.lastCogIndex(), 72); // 6 h at 5 min: positions 0 to 72
    EXPECT_EQ(passage.CogStepStreams.size(), passage.CogPoints.size());
    EXPECT_EQ(passage.ResultsKind, ResultsCourseOverGround);
    EXPECT_EQ(routes.pointCount(), 2); // the route is not touched
}

TEST_F(DriftAndExportWindows, DriftRefusals)
{
    const PassageSettings settings{Config.CalcInterval, Config.ErrorCircle, Config.MagneticVariation};
    const QString coordinates = QStringLiteral("Error in start and destination coordinates");
    const struct {
        const char* lat;
        const char* lon;
        const char* duration;
        const char* heading;
        QString message; // empty: accepted; without a second line only the first line is checked
    } cases[] = {
        {"50.9N", "001.00.00W", "1", "000", {}},
        {"50.9", "001.00.00W", "1", "000", coordinates},
        {"No data", "No data", "1", "000", coordinates},
        {"50.30.00N", "", "1", "000", coordinates},
        {"50.30.00N", "001.00.00W", "", "000", "Duration not set"},
        {"50.30.00N", "001.00.00W", "84", "000", CourseOverGroundTooLongText(settings)},
        {"50.30.00N", "001.00.00W", "83", "", {}}, // no heading: a drift on the stream alone
        // The shared entry checks, as in every window that takes a position, duration or bearing.
        {"99.00.00N", "001.00.00W", "1", "000", coordinates + "\nStart Latitude \"99.00.00N\": the degrees must be from 0 to 90"},
        {"50.75.00N", "001.00.00W", "1", "000", coordinates + "\nStart Latitude \"50.75.00N\": the minutes must be below 60"},
        {"50.30.00N", "181.00.00W", "1", "000", coordinates + "\nStart Longitude \"181.00.00W\": the degrees must be from 0 to 180"},
        {"50.30.00N", "001.60.00W", "1", "000", coordinates + "\nStart Longitude \"001.60.00W\": the minutes must be below 60"},
        {"50.30.00N", "001.00.00W", "0", "000", "Duration not set\nDuration(Hours) \"0\": the duration must be more than 0"},
        {"50.30.00N", "001.00.00W", "1", "361", "Target Heading \"361\": the bearing must be from 0 to 360 degrees"},
        {"50.30.00N", "001.00.00W", "1", "999", "Target Heading \"999\": the bearing must be from 0 to 360 degrees"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lat) + " " + c.lon + " " + c.duration + " " + c.heading);
        track(5);
        shown.clear();
        FrmCalcMOB w(routes, passage, streams, &gps, MobMark{});
        w.show();
        w.txtstartlat->setText(c.lat);
        w.txtstartlon->setText(c.lon);
        w.txtDuration->setText(c.duration);
        w.txtBearing->setText(c.heading);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(w.result(), QDialog::Accepted);
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(c.message.contains('\n') ? shown.first() : shown.first().section('\n', 0, 0), c.message);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(passage.lastCogIndex(), 5); // the earlier track stays
        }
    }
}

TEST_F(DriftAndExportWindows, DriftStartsAtTheMarkAndKeepsTheRouteFromGps)
{
    twoPointRoute();
    FrmCalcMOB w(routes, passage, streams, &gps, MobMark{true, 50.25f, -1.5f});
    EXPECT_EQ(w.txtstartlat->text(), "50.15.00N");
    EXPECT_EQ(w.txtstartlon->text(), "001.30.00W");
    w.show();
    // No fix: nothing is copied, the route keeps its first point.
    QTest::mouseClick(w.Cmdgpstostart, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"No GPS position"});
    EXPECT_EQ(w.txtstartlat->text(), "50.15.00N");
    // A fix comes while the window is open: the GPS frame shows it, and it is what is copied.
    gps.fix = true;
    gps.changed();
    EXPECT_EQ(w.txtgpsn->text(), "50.45.00N");
    QTest::mouseClick(w.Cmdgpstostart, Qt::LeftButton);
    EXPECT_EQ(w.txtstartlat->text(), "50.45.00N");
    EXPECT_EQ(routes.point(1).Name, "Alpha");
    EXPECT_FLOAT_EQ(routes.point(1).Lat, 50.0f);
    // Key rules: hemisphere letters in capitals, other keys beep; the duration drops them quietly.
    retype(w.txtstartlat, "50.3sx");
    EXPECT_EQ(w.txtstartlat->text(), "50.3S");
    EXPECT_EQ(beeps, 1);
    retype(w.txtDuration, "1x2");
    EXPECT_EQ(w.txtDuration->text(), "12");
    EXPECT_EQ(beeps, 1);
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

// The start boxes show the mark in rounded minutes (a comma locale cuts the hundredths): the
// drift starts at the mark itself while they are untouched, and at what is typed once changed.
TEST_F(DriftAndExportWindows, TheDriftStartsAtTheStoredMarkNotItsShownMinutes)
{
    const QLocale before;
    for (const char* locale : {"en_GB", "de_DE"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        twoPointRoute();
        const MobMark mark{true, 50.9999667f, -1.9999667f}; // 50 59.998N 001 59.998W
        {
            FrmCalcMOB w(routes, passage, streams, &gps, mark);
            w.show();
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            ASSERT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
            ASSERT_FALSE(passage.CogPoints.empty());
            EXPECT_EQ(passage.CogPoints[0].Lat, mark.lat);
            EXPECT_EQ(passage.CogPoints[0].Lon, mark.lon);
        }
        FrmCalcMOB w(routes, passage, streams, &gps, mark);
        w.show();
        retype(w.txtstartlat, "50.30.00N");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        ASSERT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
        EXPECT_FLOAT_EQ(passage.CogPoints[0].Lat, 50.5f);
        EXPECT_EQ(passage.CogPoints[0].Lon, mark.lon); // the untouched box keeps the mark's
    }
    QLocale::setDefault(before);
}

// ---- the text export

TEST_F(DriftAndExportWindows, TextExportWritesTheTrackWhereItSays)
{
    passage.CogPoints.clear();
    for (auto [lat, lon] : std::initializer_list<std::pair<float, float>>{
             {50.49f, -1.26f}, {50.5f, -1.25f}, {50.516667f, -1.233333f}, {0.0f, -1.22f}, {50.55f, -1.2f}, {-12.05f, 45.0f}}) {
        CogPoint p;
        p.Lat = lat;
        p.Lon = lon;
        passage.CogPoints.push_back(p);
    }
    FrmCOGexport w(passage, folders.documents());
    w.show();
    EXPECT_EQ(w.windowTitle(), "Export Course Over Ground");
    ASSERT_EQ(w.lstCOG->count(), 4);
    EXPECT_EQ(w.lstCOG->item(0)->text(), "50.30.00N,001.15.00W,\"0001\"");
    EXPECT_EQ(w.lblSaveTo->text(), "Selected Export File Name = CorvaneCOG.txt");
    QTest::mouseClick(w.cmdSaveAsRoute, Qt::LeftButton);
    const QString path = folders.documents() + "/CorvaneVexa/Tracks/CorvaneCOG.txt";
    EXPECT_EQ(shown.value(0), "File Exported to \r\n" + QDir::toNativeSeparators(path));
    EXPECT_EQ(test::readFile(path), test::readFile(test::testDataFolder() + "/passage/cog_export_gap.txt"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(DriftAndExportWindows, TextExportChoosesAFileAndSurvivesFailures)
{
    track(3);
    const QString tracks = folders.root() + "/my.tracks";
    QDir().mkpath(tracks);
    FrmCOGexport w(passage, folders.documents());
    w.show();
    // A cancelled dialog keeps the destination.
    nextFile.clear();
    QTest::mouseClick(w.cmdSelect, Qt::LeftButton);
    EXPECT_EQ(w.fileName(), "CorvaneCOG.txt");
    nextFile = tracks + "/cog.txt";
    QTest::mouseClick(w.cmdSelect, Qt::LeftButton);
    EXPECT_EQ(w.folder(), tracks + "/");
    EXPECT_EQ(w.fileName(), "cog.txt");
    EXPECT_EQ(w.lblSaveTo->text(), "Selected Export File Name = cog.txt");

    // A file of that name: asked first; No writes nothing and keeps the window.
    ASSERT_TRUE(test::writeFile(tracks + "/cog.txt", "keep"));
    answers = {false};
    QTest::mouseClick(w.cmdSaveAsRoute, Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{"File exist - Overwrite?"});
    EXPECT_EQ(test::readFile(tracks + "/cog.txt"), "keep");
    EXPECT_TRUE(w.isVisible());

    // A file that cannot be written: said, the old one kept, the window open.
    QDir().mkpath(tracks + "/taken.txt");
    nextFile = tracks + "/taken.txt";
    QTest::mouseClick(w.cmdSelect, Qt::LeftButton);
    shown.clear();
    answers = {true};
    QTest::mouseClick(w.cmdSaveAsRoute, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"Disk Error - file not written"});
    EXPECT_TRUE(w.isVisible());

    answers = {true};
    nextFile = tracks + "/cog.txt";
    QTest::mouseClick(w.cmdSelect, Qt::LeftButton);
    QTest::mouseClick(w.cmdSaveAsRoute, Qt::LeftButton);
    EXPECT_EQ(test::readFile(tracks + "/cog.txt").count("\r\n"), 3);
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // No track: nothing to export.
    passage.ClearComputedTrack();
    FrmCOGexport none(passage, folders.documents());
    none.show();
    shown.clear();
    QTest::mouseClick(none.cmdSaveAsRoute, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"No Valid COG data exit this screen and Calculate a Leg or Route"});
    EXPECT_EQ(none.lstCOG->count(), 0);
}

// The labels name the folder and the file "Export As Text" writes after every choice and every
// cancel, the dialog opens on them, and the file written is the one they name.
TEST_F(DriftAndExportWindows, TextExportNamesTheFileItWritesAfterEveryChoiceAndCancel)
{
    track(3);
    const QString tracks = folders.documents() + "/CorvaneVexa/Tracks/";
    const QString away = folders.root() + "/away/";
    const QString other = folders.root() + "/other/";
    QDir().mkpath(away);
    QDir().mkpath(other);
    struct Step {
        QString chosen; // what the dialog gives back; empty: cancelled
        QString folder; // the destination after it
        QString file;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"cancelled at once", {{"", tracks, "CorvaneCOG.txt"}}},
        {"another folder, then cancelled",
         {{away + "cog.txt", away, "cog.txt"}, {"", away, "cog.txt"}}},
        {"two choices, then cancelled",
         {{away + "first.txt", away, "first.txt"}, {other + "second.txt", other, "second.txt"}, {"", other, "second.txt"}}},
        {"back to the program's folder", {{away + "a.txt", away, "a.txt"}, {tracks + "b.txt", tracks, "b.txt"}}},
        {"a name with a trailing blank", {{away + "blank.txt ", away, "blank.txt"}, {"", away, "blank.txt"}}},
    };
    QStringList offered; // where each dialog opened
    waypointsDialogs().saveFile = [&](QWidget*, const QString& start, const QString&) {
        offered << start;
        return nextFile;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& folder : {tracks, away, other})
            for (const QString& f : QDir(folder).entryList(QDir::Files))
                QFile::remove(folder + f);
        FrmCOGexport w(passage, folders.documents());
        w.show();
        QString folder = tracks, file = "CorvaneCOG.txt";
        for (const Step& step : c.steps) {
            offered.clear();
            nextFile = step.chosen;
            QTest::mouseClick(w.cmdSelect, Qt::LeftButton);
            EXPECT_EQ(offered, QStringList{folder + file}) << step.chosen.toStdString();
            folder = step.folder;
            file = step.file;
            EXPECT_TRUE(w.Label1->text().endsWith("\r\n" + QDir::toNativeSeparators(folder)))
                << w.Label1->text().toStdString();
            EXPECT_EQ(w.lblSaveTo->text(), "Selected Export File Name = " + file);
        }
        shown.clear();
        answers = {true};
        QTest::mouseClick(w.cmdSaveAsRoute, Qt::LeftButton);
        EXPECT_EQ(shown, QStringList{"File Exported to \r\n" + QDir::toNativeSeparators(folder + file)});
        EXPECT_EQ(test::readFile(folder + file).count("\r\n"), 3);
        QStringList written;
        for (const QString& f : {tracks, away, other})
            for (const QString& name : QDir(f).entryList(QDir::Files))
                written << f + name;
        EXPECT_EQ(written, QStringList{folder + file});
    }
}

// ---- the waypoint export

TEST_F(DriftAndExportWindows, WaypointExportOfAWholeTrack)
{
    track(72);
    FrmCOGToWayExport w(passage, waypointFolder());
    w.show();
    EXPECT_EQ(w.windowTitle(), "Save COG to Waypoint File");
    EXPECT_TRUE(w.chkAsGPX->isChecked());
    EXPECT_TRUE(w.txtgpx->isVisible());
    EXPECT_FALSE(w.txtResults->isVisible());
    const QStringList lines = w.txtResults->toPlainText().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 26);
    EXPECT_TRUE(lines.first().endsWith(", STARTWPT"));
    EXPECT_TRUE(lines.last().startsWith("50.43.20N")); // the track's own last point, element 72
    EXPECT_EQ(w.Points.size(), 26u);

    nextFile = waypointFolder() + "/track.txt";
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.SavedPath, waypointFolder() + "/track.gpx");
    const GpxReadResult read = readGpxFile(waypointFolder() + "/track.gpx", waypointWindowReadOptions());
    ASSERT_TRUE(read.complete());
    ASSERT_EQ(read.points.size(), 26u);
    EXPECT_EQ(read.points[1].Name, "WAY00001");
    EXPECT_EQ(read.points[25].Name, "ENDWAYPT");
    EXPECT_TRUE(test::readFile(w.SavedPath).endsWith("</gpx>\r\n\r\n"));
}

TEST_F(DriftAndExportWindows, WaypointExportKeepsEditsAndTheWindowOnCancel)
{
    track(7);
    FrmCOGToWayExport w(passage, waypointFolder());
    w.show();
    // Edits in the text view reach the clipboard, the GPX view and the file.
    QTest::mouseClick(w.chkAsGPX, Qt::LeftButton);
    EXPECT_TRUE(w.txtResults->isVisible());
    EXPECT_TRUE(w.Text1->toPlainText().isEmpty());
    w.txtResults->appendPlainText("50.20.00N, 001.00.00W, Fish & Chips");
    QTest::mouseClick(w.cmdClipboardCopy, Qt::LeftButton);
    EXPECT_TRUE(clipboard.value(0).endsWith("Fish & Chips\r\n"));

    // Cancelled dialog: back to the window, nothing written.
    nextFile.clear();
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(QDir(waypointFolder()).entryList(QDir::Files).isEmpty());

    // A folder with a point in its name keeps its name; only the file's suffix changes.
    const QString folder = folders.root() + "/v1.2 exports";
    QDir().mkpath(folder);
    nextFile = folder + "/passage";
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_EQ(w.SavedPath, folder + "/passage.gpx");
    const QByteArray saved = test::readFile(folder + "/passage.gpx");
    EXPECT_TRUE(saved.contains("<name>Fish &amp; Chips</name>"));
    const GpxReadResult read = readGpxBytes(saved, waypointWindowReadOptions());
    ASSERT_TRUE(read.complete());
    EXPECT_EQ(read.points.back().Name, "Fish & Chips");

    // Switching back shows the GPX of the edited text; the clipboard gets the visible view.
    FrmCOGToWayExport again(passage, waypointFolder());
    again.show();
    QTest::mouseClick(again.chkAsGPX, Qt::LeftButton);
    again.txtResults->appendPlainText("50.21.00N, 001.00.00W, EXTRA");
    QTest::mouseClick(again.chkAsGPX, Qt::LeftButton);
    EXPECT_TRUE(again.txtgpx->toPlainText().contains("<name>EXTRA</name>"));
    QTest::mouseClick(again.cmdClipboardCopy, Qt::LeftButton);
    EXPECT_TRUE(clipboard.last().startsWith("<?xml"));
    // The key rules of the GPX view drop the characters the instructions forbid.
    again.txtgpx->moveCursor(QTextCursor::End);
    QTest::keyClicks(again.txtgpx, "a<b.c");
    EXPECT_TRUE(again.txtgpx->toPlainText().endsWith("abc"));
    QTest::keyClicks(again.Text1, "typed");
    EXPECT_FALSE(again.Text1->toPlainText().contains("typed"));
}

// A GPX view put wrong by keys is refused at "Save and Exit" with what is wrong and the line of
// the view it is on; nothing is written and the window stays to be put right.
TEST_F(DriftAndExportWindows, AGpxViewThatWillNotSaveNamesItsFaultAndLine)
{
    track(7);
    const struct {
        const char* what;
        // Where in the view's text the keys are typed or the text pasted (Ctrl+V): after the
        // first `after` found, or at the start; `last` looks for the last one.
        const char* after;
        bool last;
        const char* keys;
        const char* pasted;
        const char* fault; // what the message says; %1 is the line the keys are on
    } cases[] = {
        {"Return at the top", "", false, "\n", nullptr, "line %1: XML declaration not at start"},
        {"a letter in a position", "<wpt lat=\"", false, "x", nullptr, "line %1, wpt \"STARTWPT\": "},
        {"a closing tag mistyped", "</wpt", true, "x", nullptr, "line %1: Opening and ending tag mismatch"},
        {"a route pasted after the waypoints", "</wpt>", true, nullptr,
         "\n<rte><rtept lat=\"50.2\" lon=\"-1.3\"><name>R1</name></rtept></rte>",
         "1 route or track point(s): only waypoints (<wpt>) are saved"},
        {"a track pasted after the waypoints", "</wpt>", true, nullptr,
         "\n<trk><trkseg><trkpt lat=\"50.2\" lon=\"-1.3\"><name>T1</name></trkpt>"
         "<trkpt lat=\"50.3\" lon=\"-1.4\"><name>T2</name></trkpt></trkseg></trk>",
         "2 route or track point(s): only waypoints (<wpt>) are saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrmCOGToWayExport w(passage, waypointFolder());
        w.show();
        ASSERT_TRUE(w.txtgpx->isVisible());
        const QString text = w.txtgpx->toPlainText();
        const QString after = QString::fromLatin1(c.after);
        const qsizetype found = c.last ? text.lastIndexOf(after) : text.indexOf(after);
        ASSERT_GE(found, 0);
        QTextCursor cursor = w.txtgpx->textCursor();
        cursor.setPosition(int(found + after.size()));
        w.txtgpx->setTextCursor(cursor);
        const int line = cursor.blockNumber() + 1 + (c.keys && c.keys[0] == '\n' ? 1 : 0);
        if (c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            QTest::keyClick(w.txtgpx, Qt::Key_V, Qt::ControlModifier);
            ASSERT_TRUE(w.txtgpx->toPlainText().contains(QString::fromLatin1(c.pasted))) << "the paste did not land";
        } else if (c.keys[0] == '\n') {
            QTest::keyClick(w.txtgpx, Qt::Key_Return);
        } else {
            QTest::keyClicks(w.txtgpx, QString::fromLatin1(c.keys));
        }
        shown.clear();
        nextFile = waypointFolder() + "/refused.gpx";
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith("Nothing saved")) << shown[0].toStdString();
        QString named = QString::fromLatin1(c.fault);
        if (named.contains(QLatin1String("%1")))
            named = named.arg(line);
        EXPECT_TRUE(shown[0].contains(named)) << shown[0].toStdString() << "\nwanted: " << named.toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(QFileInfo::exists(nextFile));
        answers = {true};
        w.reject();
    }
}

// The instructions over the GPX view take no key: clicked, then Return, Delete, Backspace, a
// letter and a paste, each where the keyboard then is, leave them as they were.
TEST_F(DriftAndExportWindows, WaypointExportInstructionsTakeNoKey)
{
    track(7);
    FrmCOGToWayExport w(passage, waypointFolder());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QString instructions = w.Text1->toPlainText();
    ASSERT_TRUE(instructions.startsWith("The results below can be edited")) << instructions.toStdString();
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {{Qt::Key_Return, {}}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Delete, {}},
                {Qt::Key_Backspace, {}}, {Qt::Key_X, {}}, {Qt::Key_V, Qt::ControlModifier}};
    for (const auto& k : keys) {
        QTest::mouseClick(w.Text1->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, w.Text1);
        if (focus && w.isAncestorOf(focus))
            QTest::keyClick(focus, k.key, k.mods);
        EXPECT_EQ(w.Text1->toPlainText(), instructions) << int(k.key);
        if (!w.isVisible())
            w.show();
    }
}
