// Every printout of the program as it comes out of the printer: printed the way a person prints
// it (the window's Print button or menu item, on the sample data, with "Print to File (PDF)" as
// the program's printer) and read back from the PDF's word boxes and its drawn pages. On each
// page every word and every drawn line or picture lies inside the printable area, at least
// 6 mm (each word read to the hundredth of a point: at or beyond 17.01 pt) inside each edge of
// the paper where every printer prints, nothing prints over
// anything else, no drawn line strikes through a word, the heading and the footer stand apart
// from the body, a graph's headings stand outside its frame, printed tables keep their columns,
// and the printout takes the pages it should
// (test::printoutLayoutFaults). The printouts that lay their page out to its size are printed
// again on other paper, chosen as the program's paper (File > Select Printer keeps it), and come
// out on that paper. With CORVANE_PRINTOUT_DIR set, each printout is kept there as <name>.pdf.
#include "app/dialogs/frm_pdf_reader.h"
#include "app/dialogs/frm_quick_instructions.h"
#include "app/sample_program_fixture.h"
#include "ais/windows/frm_ais_details.h"
#include "instruments/windows/frm_track_select.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_results.h"
#include "passage/windows/frm_route_history.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "routes/windows/frm_route_load.h"
#include "routes/windows/frm_route_save.h"
#include "routes/windows/frm_route_way_points.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_dia_rate.h"
#include "support/printed_pages.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "waypoints/windows/frm_way_edit.h"
#include "waypoints/windows/frm_way_point_copy.h"
#include "menu_items.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <iterator>
#include <vector>

using namespace corvane;

namespace {

class PrintoutGallery;

struct PrintoutCase {
    const char* name;
    std::function<void(PrintoutGallery&)> print; // prints once into the program's PDF
    test::PrintoutShape shape;
    int pages; // the pages the printout takes; 0 where the length of its list decides
    QPageSize paper = {}; // the paper chosen; none (the printer's own, A4) unless given
    QString face = {};    // the face the printouts' Arial comes out in, where not the tests' own
    // Where the printout's lines stand against each other, as the screen puts them: faults, one
    // line each (none where the row asks nothing more).
    std::function<QStringList(const std::vector<test::PrintedLine>&)> columns = {};
    // A calendar whose later pages go on with the first page's rows (a week to a column, each
    // weekday at its own height) rather than under its heading.
    bool calendar = false;
};

// A line's first word whose line holds `piece`, or null.
const test::PrintedSheet::Word* wordAfter(const std::vector<test::PrintedLine>& lines, const QString& piece,
                                          const QString& word)
{
    for (const test::PrintedLine& line : lines)
        if (line.text.contains(piece))
            for (const test::PrintedSheet::Word& w : line.words)
                if (w.text == word)
                    return &w;
    return nullptr;
}

// The quick instructions' text column: a line that starts with two tabs (a key's text running
// on) starts under the text of the keys' lines, where the screen puts it, not under the keys.
QStringList quickInstructionColumns(const std::vector<test::PrintedLine>& lines)
{
    const test::PrintedSheet::Word* key = wordAfter(lines, QStringLiteral("Esc Clears Current Route"), QStringLiteral("Esc"));
    const test::PrintedSheet::Word* text = wordAfter(lines, QStringLiteral("Esc Clears Current Route"), QStringLiteral("Clears"));
    if (!key || !text)
        return {QStringLiteral("the line of the Esc key is not printed")};
    QStringList faults;
    for (const char* first : {"the display prints the expected time", "1. Move mouse over route waypoint",
                              "Note : Keys U(p), D(own)"}) {
        const QString piece = QString::fromLatin1(first);
        const test::PrintedSheet::Word* word = wordAfter(lines, piece, piece.section(QLatin1Char(' '), 0, 0));
        if (!word)
            faults << QStringLiteral("\"%1\" is not printed").arg(piece);
        else if (std::abs(word->xMin - text->xMin) > 1)
            faults << QStringLiteral("\"%1\" starts at %2 pt, not under the keys' text at %3 pt (the keys at %4 pt)")
                          .arg(piece)
                          .arg(word->xMin)
                          .arg(text->xMin)
                          .arg(key->xMin);
    }
    return faults;
}

// The footer of the diamond data window's report.
const QStringList kDiamondReportFooter{QStringLiteral("Printed on"), QStringLiteral("All data are derived"),
                                       QStringLiteral("This report may be copied"),
                                       QStringLiteral("It is not an official publication")};
// The foot under the tide tables: the derived-data line, the time basis and the notice.
const QStringList kTideTableFooter{QStringLiteral("All data are derived"), QStringLiteral("Times from midnight local time"),
                                   QStringLiteral("Heights and times are predicted"),
                                   QStringLiteral("Always check against the official tide tables"),
                                   QStringLiteral("This page may be copied"),
                                   QStringLiteral("as the sole means of navigation.")};
// The diamond's slot table: its rows -6 to +6 under the same four columns as on the screen.
const test::PrintoutShape::Table kSlotTable{{QStringLiteral("Slot"), QStringLiteral("Dir"), QStringLiteral("Sp Rate"),
                                             QStringLiteral("Np Rate")},
                                            QStringLiteral("[-+]\\d \\d{3} \\S+ \\S+")};

// The hourly heights: four columns of six hours side by side, each a time and a height under
// its own "Time Height"; a row holds one to four of them.
const test::PrintoutShape::Table kHourlyTable{{QStringLiteral("Time"), QStringLiteral("Height")},
                                              QStringLiteral("\\d\\d:\\d\\d \\S+( \\d\\d:\\d\\d \\S+){0,3}")};

class PrintoutGallery : public test::SampleProgramTest, public ::testing::WithParamInterface<PrintoutCase> {
public:
    using SampleProgramTest::chooseWorkingTime;
    using SampleProgramTest::folders;
    using SampleProgramTest::loadSampleRoute;
    using SampleProgramTest::nextFile;
    using SampleProgramTest::parts;
    using SampleProgramTest::window;
    using SampleProgramTest::withModals;

    QString pdf;
    QStringList arialFaces; // the faces Arial comes out in before the row

    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        pdf = folders->root() + QStringLiteral("/printout.pdf");
        printing::setPrintToFile(pdf);
        printing::setChosenPaper(GetParam().paper);
        arialFaces = QFont::substitutes(QStringLiteral("Arial"));
        if (!GetParam().face.isEmpty()) {
            QFont::removeSubstitutions(QStringLiteral("Arial"));
            QFont::insertSubstitution(QStringLiteral("Arial"), GetParam().face);
        }
        // A working day of its own, Monday 14 December 2026: the day's list prints at the top
        // row of its page, and the printouts of a month are those of a month of five weeks from
        // a Tuesday.
        chooseWorkingTime(348, 2026, 10.5f);
    }
    void TearDown() override
    {
        printing::setPrintToFile(QString());
        printing::setChosenPaper(QPageSize());
        QFont::removeSubstitutions(QStringLiteral("Arial"));
        QFont::insertSubstitutions(QStringLiteral("Arial"), arialFaces);
        test::SampleProgramTest::TearDown();
    }

    using SampleProgramTest::shut;

    // Runs `run`; `act` is called once on the first window of class T it opens, which is shut
    // after; every other window opened on the way is shut, unless `other` takes it.
    template <class T>
    void inWindow(const std::function<void()>& run, const std::function<void(T&)>& act,
                  const std::function<bool(QWidget*)>& other = {})
    {
        bool done = false;
        withModals(run, [&](QWidget* w) {
            if (auto* target = qobject_cast<T*>(w)) {
                if (done)
                    return;
                done = true;
                act(*target);
                shut(target);
            } else if (!other || !other(w)) {
                shut(w);
            }
        });
        ASSERT_TRUE(done) << T::staticMetaObject.className() << " did not open; " << messages.join(" | ").toStdString();
    }

    template <class T>
    void inWindowOf(const char* item, const std::function<void(T&)>& act, const std::function<bool(QWidget*)>& other = {})
    {
        inWindow<T>([&] { test::chooseMenuItem(*window, QString::fromLatin1(item)); }, act, other);
    }

    // The diamond data window over the diamond nearest the chart's cursor, as a double click on
    // the chart opens it.
    void inDiamondWindow(const std::function<void(FrmDiaInfo&)>& act, const std::function<bool(QWidget*)>& other = {})
    {
        inWindow<FrmDiaInfo>([&] { parts.chartStreams.showDiamondInfo(); }, act, other);
    }

    // The diamond data window over diamond `number` of chart `chart`: the chart's cursor put on
    // it first, as a person points at it.
    void inDiamondWindowOf(int chart, int number, const std::function<void(FrmDiaInfo&)>& act)
    {
        const auto found = std::find_if(Diamond.begin(), Diamond.end(), [&](const DiamondRecord& d) {
            return d.ChartNo == chart && d.DiamondNo == number;
        });
        ASSERT_NE(found, Diamond.end()) << "no diamond " << chart << "-" << number << " in the sample area";
        ChartViewState& view = window->chartPane()->state;
        view.CursorLat = found->Lat;
        view.CursorLon = found->Lon;
        inDiamondWindow(act);
    }

    // The tide window of Tide Heights > "Calculate".
    void inTideWindow(const std::function<void(FrmCorvaneTides&)>& act, const std::function<bool(QWidget*)>& other = {})
    {
        inWindowOf<FrmCorvaneTides>("mnuTidesCalculate", act, other);
    }

    using SampleProgramTest::calculatePassage;

    // The sample passage's AIS reports heard, as from a receiver: the program's target table
    // holds the vessels.
    void hearSampleTargets()
    {
        QFile log(parts.instruments.tracksFolder() + QStringLiteral("/Sample Passage.nmea"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        for (const QByteArray& line : lines)
            if (line.startsWith('!'))
                parts.ais.receiveSentence(line.trimmed().toStdString());
        ASSERT_GT(parts.ais.table.count(), 0);
    }

    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

const PrintoutCase kPrintouts[] = {
    // ---- the tidal diamond data window
    {"DiamondDayList",
     [](PrintoutGallery& t) { t.inDiamondWindow([](FrmDiaInfo& w) { PrintoutGallery::click(w.printButton()); }); },
     {{QStringLiteral("Daily Tides"), QStringLiteral("Position "), QStringLiteral("Spring Range")}, kDiamondReportFooter, {}, {}},
     1},
    {"DiamondMonthlyReport",
     [](PrintoutGallery& t) {
         t.inDiamondWindow([](FrmDiaInfo& w) {
             PrintoutGallery::click(w.monthlyButton());
             PrintoutGallery::click(w.printButton());
         });
     },
     {{QStringLiteral("Monthly Tidal Stream Times"), QStringLiteral("Position "), QStringLiteral("Spring Range")},
      kDiamondReportFooter,
      {},
      {}},
     1},
    // Diamond 9999-11 with a threshold of 0.6 kn: its streams cross the threshold often, and
    // some days' blocks run to many lines (a Sunday's, 6 December, the last of its week's column).
    {"DiamondMonthlyReportLongDays",
     [](PrintoutGallery& t) {
         t.inDiamondWindowOf(9999, 11, [](FrmDiaInfo& w) {
             PrintoutGallery::click(w.optAbove());
             w.rateBox()->selectAll();
             QTest::keyClicks(w.rateBox(), QStringLiteral("0.6"));
             PrintoutGallery::click(w.monthlyButton());
             PrintoutGallery::click(w.printButton());
         });
     },
     {{QStringLiteral("Monthly Tidal Stream Times"), QStringLiteral("Position "), QStringLiteral("Spring Range")},
      kDiamondReportFooter,
      {},
      {}},
     0},
    // August 2026 begins on a Saturday: its 31st is a sixth week, on a second page.
    {"DiamondMonthlyReportSixWeeks",
     [](PrintoutGallery& t) {
         PrintoutGallery::chooseWorkingTime(220, 2026, 10.5f);
         t.inDiamondWindow([](FrmDiaInfo& w) {
             PrintoutGallery::click(w.monthlyButton());
             PrintoutGallery::click(w.printButton());
         });
     },
     {{QStringLiteral("Monthly Tidal Stream Times"), QStringLiteral("Position "), QStringLiteral("Spring Range")},
      kDiamondReportFooter,
      {},
      {}},
     2,
     {},
     {},
     {},
     true},
    {"DiamondMonthTides",
     [](PrintoutGallery& t) {
         t.inDiamondWindow([](FrmDiaInfo& w) {
             PrintoutGallery::click(w.monthsTidesButton());
             PrintoutGallery::click(w.printButton());
         });
     },
     {{QStringLiteral("Monthly Tidal Heights"), QStringLiteral("Spring Range")}, kDiamondReportFooter, {}, {}},
     1},
    // The day line clicked: the stream-rate graph of the day, with the diamond's slot table.
    {"StreamRateGraph",
     [](PrintoutGallery& t) {
         t.inDiamondWindow(
             [](FrmDiaInfo& w) {
                 QListWidget* list = w.tidesList();
                 ASSERT_GT(list->count(), 2);
                 QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
             },
             [](QWidget* w) {
                 auto* graph = qobject_cast<FrmDiaRate*>(w);
                 if (!graph)
                     return false;
                 PrintoutGallery::click(graph->printButton());
                 PrintoutGallery::shut(graph);
                 return true;
             });
     },
     {{QStringLiteral("Graph of Time versus Rate"), QStringLiteral("Diamond Referenced to")},
      {QStringLiteral("All data are derived"), QStringLiteral("It is not an official publication")},
      {QStringLiteral("Graph of Time versus Rate"), QStringLiteral("Prediction for Tidal Diamond"),
       QStringLiteral("Diamond Position"), QStringLiteral("Diamond Referenced to"), QStringLiteral("TIDAL DIAMOND DETAILS"),
       QStringLiteral("Slot Dir")},
      {kSlotTable}},
     1},
    // ---- the tide window
    {"TideMonthsTable",
     [](PrintoutGallery& t) {
         t.inTideWindow([](FrmCorvaneTides& w) {
             w.action(QStringLiteral("mnumonth"))->trigger();
             w.action(QStringLiteral("mnumonthprint"))->trigger();
         });
     },
     {{QStringLiteral("Months Predictions")}, kTideTableFooter, {}, {}},
     1},
    {"TideHourlyDetails",
     [](PrintoutGallery& t) { t.inTideWindow([](FrmCorvaneTides& w) { w.action(QStringLiteral("mnuhrprint"))->trigger(); }); },
     {{QStringLiteral("Port : ")},
      QStringList{QStringLiteral("Heights shown in Metres to Chart Datum")} + kTideTableFooter,
      {},
      {kHourlyTable}},
     0},
    {"TideCurve",
     [](PrintoutGallery& t) { t.inTideWindow([](FrmCorvaneTides& w) { w.action(QStringLiteral("mnudayprint"))->trigger(); }); },
     {{QStringLiteral("Port : ")},
      {QStringLiteral("All data are derived"), QStringLiteral("Times from midnight local time"),
       QStringLiteral("Heights and times are predicted"), QStringLiteral("as the sole means of navigation."),
       QStringLiteral("Predicted by Corvane Vexa")},
      // The port line, and the scales: the unit and each line's number (every line holding a
      // figure: the hours under the frame, the metres beside it), clear of the frame's lines and
      // of the curve inside it.
      QStringList{QStringLiteral("Port : "), QStringLiteral("Metres"), QStringLiteral("-")}
          + QString::fromLatin1("0123456789").split(QString(), Qt::SkipEmptyParts),
      {}},
     1},
    // The month's sun and moon worked out first (Suntimes, OK), then printed.
    {"TideSunLunar",
     [](PrintoutGallery& t) {
         t.inTideWindow(
             [](FrmCorvaneTides& w) {
                 w.action(QStringLiteral("mnusunrise"))->trigger();
                 w.action(QStringLiteral("mnusunprint"))->trigger();
             },
             [](QWidget* w) {
                 if (QString::fromLatin1(w->metaObject()->className()).endsWith(QLatin1String("Frmsunrise"))) {
                     if (auto* ok = w->findChild<QAbstractButton*>(QStringLiteral("ok")))
                         PrintoutGallery::click(ok);
                     return true;
                 }
                 return false;
             });
     },
     {{},
      {QStringLiteral("All data are derived"), QStringLiteral("Times from midnight local time"),
       QStringLiteral("Sun and moon times are computed")},
      {},
      {}},
     0},
    // The month's sun and moon worked out (Suntimes, OK) and printed by the Print of the window
    // that shows them.
    {"SunMonthWindowPrint",
     [](PrintoutGallery& t) {
         t.inTideWindow([](FrmCorvaneTides& w) { w.action(QStringLiteral("mnusunrise"))->trigger(); },
                        [](QWidget* w) {
                            const QString name = QString::fromLatin1(w->metaObject()->className());
                            if (name.endsWith(QLatin1String("Frmsunrise"))) {
                                if (auto* ok = w->findChild<QAbstractButton*>(QStringLiteral("ok")))
                                    PrintoutGallery::click(ok);
                                return true;
                            }
                            if (name.endsWith(QLatin1String("Frmriseresults"))) {
                                auto* print = w->findChild<QAbstractButton*>(QStringLiteral("cmdsunprint"));
                                EXPECT_NE(print, nullptr);
                                if (print)
                                    PrintoutGallery::click(print);
                                PrintoutGallery::shut(w);
                                return true;
                            }
                            return false;
                        });
     },
     {{},
      {QStringLiteral("All data are derived"), QStringLiteral("Times from midnight local time"),
       QStringLiteral("Sun and moon times are computed")},
      {},
      {}},
     0},
    // ---- passage results
    {"PassageResults",
     [](PrintoutGallery& t) {
         t.calculatePassage();
         t.inWindowOf<FrmResults>("mnuLastRouteResults", [](FrmResults& w) { PrintoutGallery::click(w.cmdresultsprint); });
     },
     {},
     0},
    {"PassageTidalDetails",
     [](PrintoutGallery& t) {
         t.calculatePassage();
         t.inWindowOf<FrmResults>("mnuLastRouteResults", [](FrmResults& w) {
             PrintoutGallery::click(w.optTidalDetails);
             PrintoutGallery::click(w.chkDisplayAll);
             PrintoutGallery::click(w.chKTidalStreams);
             PrintoutGallery::click(w.cmdresultsprint);
         });
     },
     {},
     0},
    {"CalculationHistory",
     [](PrintoutGallery& t) {
         t.calculatePassage();
         t.inWindowOf<FrmRouteHistory>("mnuRouteResultsReview", [](FrmRouteHistory& w) { PrintoutGallery::click(w.cmdprint); });
     },
     {},
     0},
    {"OptimisationResults",
     [](PrintoutGallery& t) {
         t.loadSampleRoute();
         t.inWindowOf<FrmOptResults>(
             "mnuRouteOptimise", [](FrmOptResults& w) { w.mnuPrint->trigger(); },
             [](QWidget* w) {
                 auto* departure = qobject_cast<FrmRouteOptDeparture*>(w);
                 if (!departure)
                     return false;
                 // The departures are sailed while the window stays open; it closes itself.
                 PrintoutGallery::click(departure->cmdOptimise);
                 if (!departure->running())
                     PrintoutGallery::shut(departure);
                 return true;
             });
     },
     {},
     0},
    // ---- route and waypoint lists
    {"RouteLoadList",
     [](PrintoutGallery& t) {
         t.nextFile = routesFolderIn(t.folders->documents()) + "/Sample Route.gpx";
         t.inWindowOf<FrmRouteLoad>("mnuLoadExistRoute", [](FrmRouteLoad& w) {
             QTRY_VERIFY(w.PointsRead);
             w.mnuPrint->trigger();
         });
     },
     {},
     0},
    {"RouteSaveList",
     [](PrintoutGallery& t) {
         t.loadSampleRoute();
         t.inWindowOf<FrmRouteSave>("mnuRouteSave", [](FrmRouteSave& w) { w.mnuPrint->trigger(); });
     },
     {},
     0},
    {"RouteWaypointsList",
     [](PrintoutGallery& t) {
         t.loadSampleRoute();
         // The waypoint file's points added to the new route's list first: that list prints.
         t.inWindowOf<FrmRouteWayPoints>("mnuRouteWaypoints", [](FrmRouteWayPoints& w) {
             PrintoutGallery::click(w.cmdAddAll);
             ASSERT_FALSE(w.RoutePointList.empty());
             w.mnuPrint->trigger();
         });
     },
     {},
     0},
    {"WaypointEditList",
     [](PrintoutGallery& t) { t.inWindowOf<FrmWayEdit>("mnuwayedit", [](FrmWayEdit& w) { PrintoutGallery::click(w.cmdPrint); }); },
     {},
     0},
    {"WaypointCopyList",
     [](PrintoutGallery& t) {
         t.inWindowOf<FrmWayPointCopy>("mnuwaycopy", [](FrmWayPointCopy& w) {
             PrintoutGallery::click(w.cmdAddAll);
             PrintoutGallery::click(w.cmdPrint);
         });
     },
     {},
     0},
    // ---- on board
    {"AisTargetDetails",
     [](PrintoutGallery& t) {
         t.hearSampleTargets();
         t.inWindow<ais::FrmAisDetails>([&] { t.parts.programAis.showAisDetails(1); },
                                        [](ais::FrmAisDetails& w) { PrintoutGallery::click(w.cmdPrint()); });
     },
     {},
     1},
    // The sample passage's track table, its first three hundred fixes chosen and printed.
    {"HistoricalTrack",
     [](PrintoutGallery& t) {
         t.inWindowOf<instruments::FrmTrackSelect>("mnuhistPlot", [](instruments::FrmTrackSelect& w) {
             const auto found = w.trackFileBox->findItems(QStringLiteral("Sample Passage.nmea"), Qt::MatchExactly);
             ASSERT_EQ(found.size(), 1);
             emit w.trackFileBox->itemClicked(found[0]);
             w.optTable->setChecked(true);
             PrintoutGallery::click(w.cmdOk);
         });
         auto* table = t.window->findChild<instruments::FrmHistTrack*>(QStringLiteral("frmhisttrack"));
         ASSERT_NE(table, nullptr);
         ASSERT_GT(table->List1->count(), 300);
         for (int i = 0; i < 300; ++i)
             table->List1->item(i)->setSelected(true);
         table->Option2->setChecked(true);
         PrintoutGallery::click(table->cmdhistprint);
         table->close();
     },
     {{QStringLiteral("Historical track file")}, {}, {}, {}},
     0},
    // ---- help
    // Help > Toolbar: the manual's pages printed as pictures, one to a page.
    {"ManualPages",
     [](PrintoutGallery& t) {
         test::chooseMenuItem(*t.window, QStringLiteral("mnuHelpToolBar"));
         QPointer<FrmPdfReader> viewer = OpenManualViewer();
         ASSERT_FALSE(viewer.isNull());
         ASSERT_GT(viewer->PageCount(), 0);
         viewer->action(QStringLiteral("mnuPrint"))->trigger();
         viewer->close();
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
     },
     {},
     0},
    {"QuickInstructions",
     [](PrintoutGallery& t) {
         t.inWindowOf<FrmQuickInstructions>("mnuQuickHelp", [](FrmQuickInstructions& w) { PrintoutGallery::click(w.cmdPrint()); });
     },
     {{QStringLiteral("QUICK INSTRUCTIONS")},
      {},
      {},
      {},
      // Each heading with the lines under it.
      {{QStringLiteral("Keyboard Shortcuts"), QStringLiteral("Clears Current Route")},
       {QStringLiteral("To edit a route with the mouse"), QStringLiteral("1. Move mouse over route waypoint")},
       {QStringLiteral("To edit a route using the keyboard."), QStringLiteral("Use the Route Edit menu")}}},
     0, {}, {}, quickInstructionColumns},
};

// The printouts again on other paper, where their layout can differ from A4's: US Letter, wider
// and shorter, for the pages fitted to the page's height (the month's calendar of streams, the
// stream-rate page, the tide month's calendar); A5, half of A4, for those and for the pages of
// long lines and wide tables (the sun and moon month, the passage results and their tidal data).
// The lists that only run on from page to page are laid out alike on any paper. The sun and moon
// month's table is as wide as its figures: on A5 it is printed again in a wider face.
struct OnOtherPaper {
    const char* name;
    const char* printout;
    QPageSize::PageSizeId paper;
    const char* face = nullptr;
    int pages = -1; // the pages it takes on that paper; -1 as on its own paper
};
const OnOtherPaper kOtherPaper[] = {
    {"DiamondMonthlyReportOnLetter", "DiamondMonthlyReport", QPageSize::Letter},
    {"StreamRateGraphOnLetter", "StreamRateGraph", QPageSize::Letter},
    {"TideMonthsTableOnLetter", "TideMonthsTable", QPageSize::Letter},
    {"TideHourlyDetailsOnLetter", "TideHourlyDetails", QPageSize::Letter},
    {"DiamondMonthlyReportOnA5", "DiamondMonthlyReport", QPageSize::A5},
    {"StreamRateGraphOnA5", "StreamRateGraph", QPageSize::A5},
    {"TideMonthsTableOnA5", "TideMonthsTable", QPageSize::A5},
    {"TideHourlyDetailsOnA5", "TideHourlyDetails", QPageSize::A5},
    {"TideSunLunarOnA5", "TideSunLunar", QPageSize::A5},
    {"TideSunLunarOnA5InAWideFace", "TideSunLunar", QPageSize::A5, "DejaVu Sans Mono"},
    {"TideSunLunarOnLetter", "TideSunLunar", QPageSize::Letter},
    // B6: the month's table ends near the page's foot, where the notices under it must move on
    // together.
    {"TideSunLunarOnB6", "TideSunLunar", QPageSize::B6},
    // B6, shorter than A5: the hourly table's four columns still stand side by side on a page.
    {"TideHourlyDetailsOnB6", "TideHourlyDetails", QPageSize::B6},
    {"DiamondMonthlyReportLongDaysOnLetter", "DiamondMonthlyReportLongDays", QPageSize::Letter},
    {"DiamondMonthlyReportLongDaysOnB6", "DiamondMonthlyReportLongDays", QPageSize::B6},
    // B6: the curve's frame is made shorter so that its text stands under it on the page.
    {"TideCurveOnB6", "TideCurve", QPageSize::B6, nullptr, 1},
    // A6: the frame at its shortest, the curve's notice moves on whole to the next page.
    {"TideCurveOnA6", "TideCurve", QPageSize::A6, nullptr, 2},
    // B6: the blocks that belong together (the stream page's foot, the tide tables' foot) move
    // on whole where the page's foot would part them.
    {"QuickInstructionsOnB6", "QuickInstructions", QPageSize::B6},
    {"StreamRateGraphOnB6", "StreamRateGraph", QPageSize::B6, nullptr, 0},
    {"TideMonthsTableOnB6", "TideMonthsTable", QPageSize::B6, nullptr, 1},
    {"DiamondDayListOnB6", "DiamondDayList", QPageSize::B6, nullptr, 0},
    {"PassageResultsOnA5", "PassageResults", QPageSize::A5},
    {"PassageTidalDetailsOnA5", "PassageTidalDetails", QPageSize::A5},
};

std::vector<PrintoutCase> everyPrintout()
{
    std::vector<PrintoutCase> all(std::begin(kPrintouts), std::end(kPrintouts));
    // Every printout on A5 as well, the smallest paper a person is likely to choose.
    for (const PrintoutCase& c : kPrintouts) {
        const QString name = QLatin1String(c.name) + QStringLiteral("OnA5");
        if (std::any_of(std::begin(kOtherPaper), std::end(kOtherPaper),
                        [&](const OnOtherPaper& other) { return name == QLatin1String(other.name); }))
            continue;
        static std::deque<QByteArray> names; // the case names live as long as the cases
        names.push_back(name.toLatin1());
        PrintoutCase again = c;
        again.name = names.back().constData();
        again.paper = QPageSize(QPageSize::A5);
        all.push_back(again);
    }
    for (const OnOtherPaper& other : kOtherPaper)
        for (const PrintoutCase& c : kPrintouts)
            if (QLatin1String(c.name) == QLatin1String(other.printout)) {
                PrintoutCase again = c;
                again.name = other.name;
                again.paper = QPageSize(other.paper);
                again.face = QString::fromLatin1(other.face);
                if (other.pages >= 0)
                    again.pages = other.pages;
                all.push_back(again);
            }
    return all;
}

TEST_P(PrintoutGallery, LiesInsideItsPages)
{
    const PrintoutCase& printout = GetParam();
    if (!printout.face.isEmpty()) {
        ASSERT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), printout.face) << "this machine lacks the face";
    }
    printout.print(*this);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QFile::exists(pdf)) << "nothing printed; messages: " << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    const QStringList faults = test::printoutLayoutFaults(pdf, printout.shape);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n  " << faults.join("\n  ").toStdString();
    if (printout.columns) {
        const QStringList wrong = printout.columns(test::printedLines(pdf));
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n  ").toStdString();
    }
    std::vector<test::PrintedSheet> sheets = test::printedSheets(pdf);
    if (printout.pages > 0) {
        EXPECT_EQ(int(sheets.size()), printout.pages);
    }
    // A printout that runs past its first page keeps the first page's top margin on every page:
    // each page's first line stands as far from the paper's top as the first page's.
    const auto firstLineTop = [](const test::PrintedSheet& sheet) {
        double top = sheet.height;
        for (const test::PrintedSheet::Word& w : sheet.words)
            top = std::min(top, w.yMin);
        return top;
    };
    // A calendar's later page may instead start on one of the first page's rows.
    const auto onFirstPageRow = [&](double top) {
        return printout.calendar && std::any_of(sheets[0].words.begin(), sheets[0].words.end(),
                                                [&](const test::PrintedSheet::Word& w) { return std::abs(w.yMin - top) <= 1.0; });
    };
    for (size_t p = 1; p < sheets.size(); ++p) {
        const double top = firstLineTop(sheets[p]);
        EXPECT_TRUE(std::abs(top - firstLineTop(sheets[0])) <= 1.0 || onFirstPageRow(top))
            << "page " << p + 1 << "'s first line stands " << top << " pt from the top of the paper, page 1's "
            << firstLineTop(sheets[0]) << " pt" << (printout.calendar ? " (and no row of page 1's calendar stands there)" : "");
    }
    if (printout.paper.isValid()) {
        const QSizeF paper = printout.paper.size(QPageSize::Point);
        for (size_t p = 0; p < sheets.size(); ++p)
            EXPECT_TRUE(std::abs(sheets[p].width - paper.width()) < 1 && std::abs(sheets[p].height - paper.height()) < 1)
                << "page " << p + 1 << " is " << sheets[p].width << " x " << sheets[p].height << " points, not "
                << printout.paper.name().toStdString();
    }
    const QString keep = QString::fromLocal8Bit(qgetenv("CORVANE_PRINTOUT_DIR"));
    if (!keep.isEmpty()) {
        const QString copy = keep + QLatin1Char('/') + QLatin1String(printout.name) + QStringLiteral(".pdf");
        QFile::remove(copy);
        QFile::copy(pdf, copy);
    }
}

INSTANTIATE_TEST_SUITE_P(Program, PrintoutGallery, ::testing::ValuesIn(everyPrintout()),
                         [](const ::testing::TestParamInfo<PrintoutCase>& info) { return std::string(info.param.name); });

} // namespace
