// Every Print and every export of the program with nothing to give: each says so, in one
// message, and writes nothing (no PDF page, no file), driven as a person reaches that state
// (menus, clicks, keys) with "Print to File (PDF)" chosen as the printer. The commands are found
// in the program's own windows and menus: a Print or export command that is in no row of these
// tables, and not named as one that always has something to give, fails the register.
#include "sample_program_fixture.h"

#include "ais/windows/frm_ais_details.h"
#include "foundation/user_folders.h"
#include "kml/kml_document.h"
#include "kml/windows/frm_google_route_export.h"
#include "kml/windows/frm_google_track_select.h"
#include "kml/windows/frm_google_way_pt_export.h"
#include "passage/windows/frm_cog_export.h"
#include "passage/windows/frm_opt_results.h"
#include "routes/windows/frm_route_edit.h"
#include "routes/windows/frm_route_way_points.h"
#include "platform/folders.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/streams_dialogs.h"
#include "support/printed_pages.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/windows/frm_way_edit.h"
#include "menu_items.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace corvane {
namespace {

// A Print or export command as the program's source names it: the file that builds its control
// or menu item, and the control's caption ('&' left out).
struct Command {
    QString file;    // the source file's name without its folder
    QString caption; // as the person reads it
    bool operator<(const Command& o) const { return file != o.file ? file < o.file : caption < o.caption; }
    bool operator==(const Command& o) const { return file == o.file && caption == o.caption; }
};

QString describe(const Command& c) { return c.file + QStringLiteral(": \"") + c.caption + QLatin1Char('"'); }

// Every file the program's folders hold, with its size and time: what a command wrote shows here.
QMap<QString, QString> filesUnder(const QString& root)
{
    QMap<QString, QString> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        files[fi.absoluteFilePath()] = QString::number(fi.size()) + QLatin1Char('@')
            + QString::number(fi.lastModified().toMSecsSinceEpoch());
    }
    return files;
}

class NothingToGive : public test::SampleProgramTest {
public:
    // What the rows work with.
    using SampleProgramTest::answer;
    using SampleProgramTest::folders;
    using SampleProgramTest::inMenuWindow;
    using SampleProgramTest::messages;
    using SampleProgramTest::parts;
    using SampleProgramTest::window;

protected:
    void TearDown() override
    {
        printing::setChosenPrinter(QString());
        resetStreamsDialogs();
        SampleProgramTest::TearDown();
    }

public:
    // The chart's "Tidal Stream Details" on the area's first diamond, worked by `inside`.
    void inDataWindow(const std::function<void(FrmDiaInfo&)>& inside)
    {
        pane->state.CursorLat = Diamond[1].Lat;
        pane->state.CursorLon = Diamond[1].Lon;
        bool opened = false;
        withModals([&] { parts.chartStreams.showDiamondInfo(); }, [&](QWidget* w) {
            if (auto* data = qobject_cast<FrmDiaInfo*>(w)) {
                opened = true;
                inside(*data);
                if (data->isVisible())
                    data->reject();
            } else {
                shut(w);
            }
        });
        EXPECT_TRUE(opened);
    }

public:
    // Tide Heights > "Calculate", worked by `inside`, then closed.
    void inTideWindow(const std::function<void(FrmCorvaneTides&)>& inside)
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuTidesCalculate")); }, [&](QWidget* w) {
            auto* tides = qobject_cast<FrmCorvaneTides*>(w);
            if (!tides || opened) {
                if (!tides)
                    shut(w);
                return;
            }
            opened = true;
            inside(*tides);
            tides->reject();
        });
        EXPECT_TRUE(opened);
    }

    // A waypoint file of no waypoint in the program's waypoint folder, and the name a text
    // export would be given, inside the program's folders: an export that wrote shows there.
    void noPointsFile()
    {
        ASSERT_TRUE(test::writeFile(waypointsFolderIn(folders->documents()) + QStringLiteral("/No Points.gpx"),
                                    QByteArrayLiteral("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"hand\" "
                                                      "xmlns=\"http://www.topografix.com/GPX/1/1\">\n</gpx>\n")));
        nextFile = folders->documents() + QStringLiteral("/Exported.txt");
    }

    // The item of a window's menus that reads `caption` ('&' left out); fails unless exactly one.
    static QAction* menuItem(QWidget& w, const QString& caption)
    {
        QAction* found = nullptr;
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text().remove(QLatin1Char('&')) == caption) {
                EXPECT_EQ(found, nullptr) << caption.toStdString();
                found = a;
            }
        EXPECT_NE(found, nullptr) << caption.toStdString();
        return found;
    }

    // Waypoints > Waypoint Manager with the file of no waypoint clicked, worked by `inside`.
    void inWaypointManager(const std::function<void(FrmWayEdit&)>& inside)
    {
        const bool opened = inMenuWindow<FrmWayEdit>("mnuwayedit", [&](FrmWayEdit& w) {
            clickItem(w.File1, QStringLiteral("No Points.gpx"));
            ASSERT_EQ(w.List1->count(), 0);
            messages.clear();
            inside(w);
        });
        EXPECT_TRUE(opened);
    }

    // The route editor as the program builds it, on the program's route (none loaded) and the
    // file of no waypoint, worked by `inside`. No menu of the program opens it.
    void inRouteEditor(const std::function<void(FrmRouteEdit&)>& inside)
    {
        ASSERT_EQ(parts.routes.pointCount(), 0);
        FrmRouteEdit editor(parts.routes, waypointsFolderIn(folders->documents()), QStringLiteral("No Points.gpx"),
                            window.get(), routesFolderIn(folders->documents()));
        editor.show();
        ASSERT_EQ(editor.lstRoutePoints->count(), 0);
        ASSERT_EQ(editor.List1->count(), 0);
        messages.clear();
        inside(editor);
        editor.hide();
    }

    // The optimum departures' results as the program builds them, on the program's passage with
    // no optimisation run, worked by `inside`. The program opens them only on a finished sweep,
    // whose header lines are always there.
    void inOptimumResults(const std::function<void(FrmOptResults&)>& inside)
    {
        // The program starts with no result: one blank line.
        FrmOptResults results(parts.passage, window.get());
        results.show();
        for (int i = 0; i < results.lstResults->count(); ++i)
            ASSERT_TRUE(results.lstResults->item(i)->text().trimmed().isEmpty()) << results.lstResults->item(i)->text().toStdString();
        messages.clear();
        inside(results);
        results.hide();
    }

    // The sample log's AIS sentences replayed, the chart's "AIS Target Details" on the first
    // target, the replay halted while the window shows it (its targets go with it), then
    // `inside`.
    void inAisDetailsOfAHaltedReplay(const std::function<void(ais::FrmAisDetails&)>& inside)
    {
        QFile log(QStringLiteral(CORVANE_SOURCE_DIR "/data/Logs/Sample Passage.nmea"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        while (!log.atEnd()) {
            const QString line = QString::fromLatin1(log.readLine()).trimmed();
            if (line.startsWith(QLatin1Char('!')))
                parts.instruments.ProcessAISPortSentence(line + QStringLiteral("\r"));
        }
        ASSERT_GT(parts.ais.AISTargets().size(), 1u);
        parts.instruments.LogReplayRunning = -1;
        const ais::AISTarget target = parts.ais.AISTargets()[1];
        pane->state.CursorLat = target.Lat;
        pane->state.CursorLon = target.Lon;
        bool opened = false;
        withModals([&] { pane->mnuPUAISDetails_Click(); }, [&](QWidget* w) {
            if (auto* details = qobject_cast<ais::FrmAisDetails*>(w)) {
                opened = true;
                EXPECT_GT(details->List1()->count(), 0);
                parts.instruments.HaltReplay(instruments::InstrumentService::ReplayMenu::Ais);
                EXPECT_EQ(details->List1()->count(), 0);
                messages.clear();
                inside(*details);
            }
            if (w->isVisible())
                shut(w);
        });
        EXPECT_TRUE(opened);
    }

    // A Google Earth export window opened by its menu item, file `name` of its list clicked,
    // `typed` as the destination name, then Export.
    template <class Window>
    void exportFromWindow(const char* item, const QString& name, const QString& typed)
    {
        const bool opened = inMenuWindow<Window>(item, [&](Window& w) {
            clickItem(w.fileList, name);
            w.txtFileName->selectAll();
            QTest::keyClicks(w.txtFileName, typed);
            QTest::mouseClick(w.Save, Qt::LeftButton);
        });
        EXPECT_TRUE(opened);
    }
};

// One command with nothing to give: how a person gets there and gives the command, and what the
// program says.
struct NothingRow {
    std::vector<Command> commands; // the commands this row gives (a button and its menu twin)
    const char* state;             // what there is nothing of
    std::function<void(NothingToGive&)> prepare; // the files the person has, before the command
    std::function<void(NothingToGive&)> give;
    QString said;                  // what the first message shown says
    // The Google Earth windows add their own "An Error has occured - Nothing saved " after the
    // writer's report, as every failed export of theirs does.
    int messagesShown = 1;
};

// The rows: each command with nothing to give.
std::vector<NothingRow> nothingRows()
{
    return {
        {{{QStringLiteral("frm_dia_info.cpp"), QStringLiteral("Print")}},
         "the diamond window's list emptied by No to the threshold question of a Monthly Report",
         {},
         [](NothingToGive& t) {
             t.inDataWindow([&](FrmDiaInfo& w) {
                 QTest::mouseClick(w.optAbove(), Qt::LeftButton);
                 w.rateBox()->selectAll();
                 QTest::keyClick(w.rateBox(), Qt::Key_Backspace);
                 ASSERT_TRUE(w.rateBox()->text().isEmpty());
                 t.answer = false; // "Continue with Zero as the threshold?" No
                 QTest::mouseClick(w.monthlyButton(), Qt::LeftButton);
                 t.answer = true;
                 ASSERT_TRUE(w.tidesLines().isEmpty()) << w.tidesLines().join(QLatin1Char('|')).toStdString();
                 t.messages.clear(); // the question
                 QTest::mouseClick(w.printButton(), Qt::LeftButton);
             });
         },
         QStringLiteral("There is nothing to print: ")},
        {{{QStringLiteral("google_export_window.cpp"), QStringLiteral("Export")},
          {QStringLiteral("frm_chart_menus.cpp"), QStringLiteral("Google Earth Export")}},
         "a route file of one point, Google Earth Export > Route (From File)",
         [](NothingToGive& t) {
             const QString file = routesFolderIn(t.folders->documents()) + QStringLiteral("/One Point.gpx");
             ASSERT_TRUE(test::writeFile(file, QByteArrayLiteral(
                 "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"hand\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                 "<rte><name>One</name><rtept lat=\"50.9\" lon=\"1.3\"><name>Dover</name></rtept></rte>\n</gpx>\n")));
         },
         [](NothingToGive& t) {
             t.exportFromWindow<FrmGoogleRouteExport>("mnuRouteExportGoogle", QStringLiteral("One Point.gpx"), QStringLiteral("One Point"));
         },
         QStringLiteral("There is nothing to export: ")},
        {{},
         "a waypoint file of no waypoint, Google Earth Export > Waypoints (From File)",
         [](NothingToGive& t) {
             const QString file = waypointsFolderIn(t.folders->documents()) + QStringLiteral("/No Points.gpx");
             ASSERT_TRUE(test::writeFile(file, QByteArrayLiteral(
                 "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"hand\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n</gpx>\n")));
         },
         [](NothingToGive& t) {
             t.exportFromWindow<FrmGoogleWayPtExport>("mnuWayPtsToGoogle", QStringLiteral("No Points.gpx"), QStringLiteral("No Points"));
         },
         QStringLiteral("The waypoint file holds no waypoint: nothing to export."), 2},
        {{},
         "a log with no fix, Google Earth Export > Historical Tracks (From File)",
         [](NothingToGive& t) {
             const QString tracks = TracksFolder(CorvaneDocumentsFolder(t.folders->documents()));
             ASSERT_TRUE(QDir().mkpath(tracks));
             ASSERT_TRUE(test::writeFile(tracks + QStringLiteral("/No Fix.nmea"), QByteArrayLiteral("$GPGSV,1,1,00*79\r\n")));
         },
         [](NothingToGive& t) {
             t.exportFromWindow<FrmGoogleTrackSelect>("mnuGoogleTrackExport", QStringLiteral("No Fix.nmea"), QStringLiteral("No Fix"));
         },
         QStringLiteral("No Fix.nmea holds no good position fix: there is no track to export."), 2},
        {{},
         "no course over ground worked out, Google Earth Export > Course Over Ground (Current Calculation)",
         {},
         [](NothingToGive& t) { test::chooseMenuItem(*t.window, QStringLiteral("mnuCOGToGoogle")); },
         QStringLiteral("No Course Over Ground has been calculated - nothing to export.")},
        {{{QStringLiteral("frm_cog_export.cpp"), QStringLiteral("Export As Text")},
          {QStringLiteral("frm_chart_menus.cpp"), QStringLiteral("Text Export")}},
         "no course over ground worked out, Text Export > Course Over Ground as Text, Export As Text",
         {},
         [](NothingToGive& t) {
             const bool opened = t.inMenuWindow<FrmCOGexport>("mnuFileCOGExport", [](FrmCOGexport& w) {
                 QTest::mouseClick(w.cmdSaveAsRoute, Qt::LeftButton);
             });
             EXPECT_TRUE(opened);
         },
         QStringLiteral("No Valid COG data exit this screen and Calculate a Leg or Route")},
        {{{QStringLiteral("frm_corvane_tides.cpp"), QStringLiteral("Print")}},
         "no month worked out, the tide window's File > Print > Months Table",
         {},
         [](NothingToGive& t) {
             t.inTideWindow([&](FrmCorvaneTides& w) {
                 t.messages.clear();
                 w.action(QStringLiteral("mnumonthprint"))->trigger();
             });
         },
         QStringLiteral("Calculate a months tides\rbefore choosing this option")},
        {{},
         "no sun times worked out, the tide window's File > Print > Suntimes/Lunar phases",
         {},
         [](NothingToGive& t) {
             t.inTideWindow([&](FrmCorvaneTides& w) {
                 t.messages.clear();
                 w.action(QStringLiteral("mnusunprint"))->trigger();
             });
         },
         QStringLiteral("Calculate suntimes\rbefore choosing this option")},
        {{{QStringLiteral("frm_route_way_points.cpp"), QStringLiteral("Print")}},
         "no route point chosen yet, Route > Create > By Waypoint List, Print",
         {},
         [](NothingToGive& t) {
             const bool opened = t.inMenuWindow<FrmRouteWayPoints>("mnuRouteWaypoints", [](FrmRouteWayPoints& w) {
                 QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
             });
             EXPECT_TRUE(opened);
         },
         QStringLiteral("There is nothing to print: ")},
        {{{QStringLiteral("frm_way_edit.cpp"), QStringLiteral("Print")}},
         "a waypoint file of no waypoint clicked in Waypoints > Waypoint Manager, Print",
         [](NothingToGive& t) { t.noPointsFile(); },
         [](NothingToGive& t) {
             t.inWaypointManager([](FrmWayEdit& w) { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); });
         },
         QStringLiteral("There is nothing to print: ")},
        {{},
         "a waypoint file of no waypoint clicked in Waypoints > Waypoint Manager, File > Print",
         [](NothingToGive& t) { t.noPointsFile(); },
         [](NothingToGive& t) {
             t.inWaypointManager([](FrmWayEdit& w) { NothingToGive::menuItem(w, QStringLiteral("Print"))->trigger(); });
         },
         QStringLiteral("There is nothing to print: ")},
        {{{QStringLiteral("frm_way_edit.cpp"), QStringLiteral("Export To Text as Coordinates")}},
         "a waypoint file of no waypoint clicked in Waypoints > Waypoint Manager, File > Export To Text as Coordinates",
         [](NothingToGive& t) { t.noPointsFile(); },
         [](NothingToGive& t) {
             t.inWaypointManager([](FrmWayEdit& w) {
                 NothingToGive::menuItem(w, QStringLiteral("Export To Text as Coordinates"))->trigger();
             });
         },
         QStringLiteral("Nothing to export")},
        {{{QStringLiteral("frm_way_edit.cpp"), QStringLiteral("Export To Text as Decimal")}},
         "a waypoint file of no waypoint clicked in Waypoints > Waypoint Manager, File > Export To Text as Decimal",
         [](NothingToGive& t) { t.noPointsFile(); },
         [](NothingToGive& t) {
             t.inWaypointManager([](FrmWayEdit& w) {
                 NothingToGive::menuItem(w, QStringLiteral("Export To Text as Decimal"))->trigger();
             });
         },
         QStringLiteral("Nothing to export")},
        {{{QStringLiteral("frm_route_edit.cpp"), QStringLiteral("Print")}},
         "no route loaded, the route editor's Print (the route points)",
         [](NothingToGive& t) { t.noPointsFile(); },
         [](NothingToGive& t) {
             t.inRouteEditor([](FrmRouteEdit& w) { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); });
         },
         QStringLiteral("There is nothing to print: ")},
        {{},
         "a waypoint file of no waypoint, the route editor's File > Print (the waypoints)",
         [](NothingToGive& t) { t.noPointsFile(); },
         [](NothingToGive& t) { t.inRouteEditor([](FrmRouteEdit& w) { w.mnuPrint->trigger(); }); },
         QStringLiteral("There is nothing to print: ")},
        {{{QStringLiteral("frm_route_edit.cpp"), QStringLiteral("Export to Text (Coordinates)")}},
         "no route loaded, the route editor's File > Export to Text (Coordinates)",
         [](NothingToGive& t) { t.noPointsFile(); },
         [](NothingToGive& t) { t.inRouteEditor([](FrmRouteEdit& w) { w.mnuExportCoordinates->trigger(); }); },
         QStringLiteral("Nothing to export")},
        {{{QStringLiteral("frm_route_edit.cpp"), QStringLiteral("Export to Text (Decimal)")}},
         "no route loaded, the route editor's File > Export to Text (Decimal)",
         [](NothingToGive& t) { t.noPointsFile(); },
         [](NothingToGive& t) { t.inRouteEditor([](FrmRouteEdit& w) { w.mnuExportDecimal->trigger(); }); },
         QStringLiteral("Nothing to export")},
        {{{QStringLiteral("frm_opt_results.cpp"), QStringLiteral("Print Results")}},
         "no departure optimised, the optimum results' File > Print Results",
         {},
         [](NothingToGive& t) { t.inOptimumResults([](FrmOptResults& w) { w.mnuPrint->trigger(); }); },
         QStringLiteral("There is nothing to print: ")},
        {{},
         "no departure optimised, the optimum results' toolbar Print",
         {},
         [](NothingToGive& t) { t.inOptimumResults([](FrmOptResults& w) { w.toolbarButton(QStringLiteral("PRINT"))->trigger(); }); },
         QStringLiteral("There is nothing to print: ")},
        {{{QStringLiteral("frm_ais_details.cpp"), QStringLiteral("Print")}},
         "an AIS replay halted while the chart's AIS Target Details shows its target, Print",
         {},
         [](NothingToGive& t) {
             t.inAisDetailsOfAHaltedReplay([](ais::FrmAisDetails& w) { QTest::mouseClick(w.cmdPrint(), Qt::LeftButton); });
         },
         QStringLiteral("There is nothing to print: ")},
    };
}

// The commands whose rows with nothing to give stand in PrintingInProgram.
// APrintWithNothingToPrintSaysSoAndWritesNoFile (the manual viewer, the route and point lists,
// the calculation history, the track table).
const Command kRowsInThePrintingTable[] = {
    {QStringLiteral("frm_pdf_reader.cpp"), QStringLiteral("Print")},
    {QStringLiteral("frm_route_load.cpp"), QStringLiteral("Print")},
    {QStringLiteral("frm_way_point_copy.cpp"), QStringLiteral("Print")},
    {QStringLiteral("frm_route_history.cpp"), QStringLiteral("Print")},
    {QStringLiteral("frm_track_select.cpp"), QStringLiteral("Print")},
};

// Captions with "Print" or "Export" that give no print or export themselves (choices of what a
// Print takes, frames), and commands that always have something to give, each with why.
const Command kNotNothingCommands[] = {
    // what a Print takes, not a Print
    {QStringLiteral("frm_track_select.cpp"), QStringLiteral("Print Options")},
    {QStringLiteral("frm_track_select.cpp"), QStringLiteral("Print all")},
    {QStringLiteral("frm_track_select.cpp"), QStringLiteral("Print selected")},
    {QStringLiteral("frm_route_optimise_results.cpp"), QStringLiteral("Print/Copy All")},
    {QStringLiteral("frm_route_info.cpp"), QStringLiteral("Print/Copy All")},
    {QStringLiteral("frm_route_history.cpp"), QStringLiteral("Copy/Print all")},
    {QStringLiteral("frm_results.cpp"), QStringLiteral("Print Results")},
    // always something to give: the quick instructions are a fixed text
    {QStringLiteral("frm_quick_instructions.cpp"), QStringLiteral("Print")},
    // the stream-rate window opens only on a day with a stream (a day without one is refused
    // before it opens): its graph and its table always hold the day's rows
    {QStringLiteral("frm_dia_rate.cpp"), QStringLiteral("Print")},
    {QStringLiteral("frm_dia_rate.cpp"), QStringLiteral("Export as CSV (Excel compatible)")},
    // Save Current Route is offered only while the route holds points, which its list shows
    {QStringLiteral("frm_route_save.cpp"), QStringLiteral("Print")},
    // Show Last Results opens the results only on a calculation's lines ("No Results to display"
    // before one), and the window's Print prints them all
    {QStringLiteral("frm_results.cpp"), QStringLiteral("Print")},
    // the sun's month window opens on the month just worked out; its Print is the tide
    // window's Print > Suntimes, whose nothing is a row above
    {QStringLiteral("frm_sunrise.cpp"), QStringLiteral("Print")},
    // windows the program keeps switched off (nothing opens them); their Print goes through
    // the results' one printout, which says when no line is chosen
    {QStringLiteral("frm_route_info.cpp"), QStringLiteral("Print")},
    {QStringLiteral("frm_route_optimise_results.cpp"), QStringLiteral("Print")},
};

// Every control and menu item of the program's windows whose caption names a print or an export,
// as the windows' sources build them.
std::vector<Command> printAndExportCommands()
{
    // A control or item built with its caption: a button, a menu item, a menu, a frame, a
    // choice, or a row of the main window's menu table.
    static const QRegularExpression built(QStringLiteral(
        R"re((?:QPushButton|QRadioButton|QGroupBox|addAction|addMenu|addItem|addFileItem|toolButton|button)\(\s*(?:[^,()]*,\s*)?QStringLiteral\("([^"]*)"\))re"));
    static const QRegularExpression menuRow(QStringLiteral(R"re(\{\s*\d+\s*,\s*"\w+"\s*,\s*"([^"]*)"\s*\})re"));
    static const QRegularExpression printOrExport(QStringLiteral(R"(\b(print|export)\b)"), QRegularExpression::CaseInsensitiveOption);
    std::vector<Command> found;
    QDirIterator it(QStringLiteral(CORVANE_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (const QRegularExpression* re : {&built, &menuRow}) {
            auto m = re->globalMatch(text);
            while (m.hasNext()) {
                const QString caption = m.next().captured(1).remove(QLatin1Char('&'));
                if (caption.contains(printOrExport))
                    found.push_back({QFileInfo(path).fileName(), caption});
            }
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

class NothingToGiveRows : public NothingToGive, public ::testing::WithParamInterface<size_t> {};

// The command with nothing to give says so, in one message, and writes no file: neither the PDF
// chosen as the printer nor anything else in the program's folders.
TEST_P(NothingToGiveRows, SaysSoAndWritesNothing)
{
    const NothingRow row = nothingRows()[GetParam()];
    SCOPED_TRACE(row.state);
    const QString pdf = folders->root() + QStringLiteral("/nothing.pdf");
    if (row.prepare)
        row.prepare(*this);
    const QMap<QString, QString> before = filesUnder(folders->root());
    messages.clear();
    test::printInto(pdf, [&] { row.give(*this); });
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(QFile::exists(pdf)) << "a page was printed";
    const QMap<QString, QString> after = filesUnder(folders->root());
    // The settings file keeps the places of the windows that were closed; no command writes it.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!it.key().endsWith(QLatin1String(".ini"))) {
            EXPECT_EQ(before.value(it.key()), it.value()) << "written: " << it.key().toStdString();
        }
    ASSERT_EQ(messages.size(), row.messagesShown) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages.first().contains(row.said)) << messages.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, NothingToGiveRows, ::testing::Range(size_t(0), nothingRows().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return "row" + std::to_string(info.param); });

// The register: every Print and export command the windows build is in a row with nothing to
// give (here or in the printing table), or named as one that always has something to give, or as
// a caption that is no command.
TEST(NothingToGiveRegister, EveryPrintAndExportCommandIsInARow)
{
    QSet<QString> listed;
    for (const NothingRow& row : nothingRows())
        for (const Command& c : row.commands)
            listed << describe(c);
    for (const Command& c : kRowsInThePrintingTable)
        listed << describe(c);
    for (const Command& c : kNotNothingCommands)
        listed << describe(c);
    const std::vector<Command> commands = printAndExportCommands();
    ASSERT_GT(commands.size(), 20u) << "the windows' sources were not read";
    QSet<QString> seen;
    for (const Command& c : commands) {
        seen << describe(c);
        EXPECT_TRUE(listed.contains(describe(c))) << describe(c).toStdString() << " is in no row with nothing to give";
    }
    // A row for a command that is no longer built is a row of nothing.
    for (const QString& name : listed)
        EXPECT_TRUE(seen.contains(name)) << name.toStdString() << " is listed but no window builds it";
}

} // namespace
} // namespace corvane
