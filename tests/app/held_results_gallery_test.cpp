// A result belongs to what it was worked out from. Every window that copies, prints or saves a
// calculated table is worked as a person works it on the sample program: the table calculated
// for one subject (a port, a month), then the window closed and opened again on another subject
// by a way a person has (the main menu, a double-click on the chart, the chart's pop-up), or the
// subject changed inside the window (a day step into the next month, another port by name). Then
// the table is copied, printed (to PDF, read back with pdftotext) and saved before it is worked
// out again: none of these may give anything of the first subject, and one that gives nothing
// says so in the window's own words. Each reader is compared with what it gave for the first
// subject and with what it gives once the table is calculated for the second: what only the
// first subject's table holds (its days, its events, its port) must not appear.
// The diamond data window (tools mode) is worked the same way: its list worked out for one
// diamond, then the up or down arrow to another record of the area's file, and the list shown,
// copied and printed, then worked out again there; the first diamond's lines must not appear,
// neither before nor after, against what a window opened on the second diamond gives. The same
// holds for the record File > Add Entry appends, and for the chart's mark: it stands on the
// diamond the window shows.
// The route calculation's result is worked the same way with its own table below: the sample
// route calculated, then Route > Results > Clear answered Yes, and each of its readers read (and
// answered No: each reads as before).
#include "app/chart_drawing.h"
#include "app/dialogs/frm_configure.h"
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "foundation/julian.h"
#include "foundation/windows/frm_timdat.h"
#include "instruments/windows/frm_gps_log.h"
#include "instruments/windows/frm_nmea_replay.h"
#include "overlays/overlay_primitives.h"
#include "passage/passage_service.h"
#include "passage/windows/frm_cog_export.h"
#include "passage/windows/frm_cog_to_way_export.h"
#include "passage/windows/frm_opt_results.h"
#include "passage/windows/frm_route_history.h"
#include "passage/windows/frm_route_opt_departure.h"
#include "pty_pair.h"
#include "platform/gui/drawing.h"
#include "support/message_catcher.h"
#include "support/printed_pages.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "tides/port_file.h"
#include "tides/windows/frm_port_name.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/frm_sunrise.h"
#include "menu_items.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace corvane;
using corvane::instruments::test::PtyPair;

namespace {

const QString kOwnText = QStringLiteral("person's own text");

class HeldResultsGallery;

// The tables of the tide window a person calculates and then copies, prints or saves.
enum class Table { MonthTides, SunAndMoon, DiamondDayTimes, DiamondMonthlyReport, DiamondMonthTides };

bool isDiamondTable(Table table)
{
    return table == Table::DiamondDayTimes || table == Table::DiamondMonthlyReport || table == Table::DiamondMonthTides;
}

// One way a table is read: the window's menu item and what it gives (the clipboard, a printed
// PDF, a saved file), or the list the window shows it in; for the diamond data window also the
// mark it puts on the chart.
enum class Way { Shown, Copy, Print, Save, Mark };
struct Reader {
    Way way;
    const char* item;
};

struct TableCommands {
    const char* calculate;           // the menu item that works the table out
    std::vector<Reader> readers;     // every way the table leaves the window
    const char* nothingMessage;      // the window's words when there is no table
};

TableCommands commandsOf(Table table)
{
    if (isDiamondTable(table))
        return {"", {{Way::Shown, "lstTides"}, {Way::Copy, "Copy"}, {Way::Print, "Print"}, {Way::Mark, "chart"}}, nullptr};
    if (table == Table::MonthTides)
        return {"mnumonth",
                {{Way::Shown, "monthspredictions"},
                 {Way::Copy, "mnuCopyMonth"},
                 {Way::Print, "mnumonthprint"},
                 {Way::Save, "mnusavmonth"}},
                "Calculate a months tides"};
    return {"mnusunrise", {{Way::Print, "mnusunprint"}, {Way::Save, "mnusavesun"}}, "suntimes"};
}

const char* wayName(Way way)
{
    switch (way) {
    case Way::Shown: return "the list shown";
    case Way::Copy: return "copy";
    case Way::Print: return "print";
    case Way::Save: return "save";
    case Way::Mark: return "the chart's mark";
    }
    return "";
}

using Step = std::function<void(HeldResultsGallery&)>;
using WindowStep = std::function<void(HeldResultsGallery&, FrmCorvaneTides&)>;
using DiamondStep = std::function<void(FrmDiaInfo&)>;

// One row: the table, how the window is opened for the first subject, and how the subject
// changes: inside the window (`inWindow`), or the window closed by Esc and opened again by
// `reopen`.
struct HeldCase {
    const char* name;
    Table table;
    const char* first;   // the first subject, as a failure names it
    const char* second;  // the second
    Step before;         // the data and working time before the window first opens
    Step open;           // the command that opens the window on the first subject
    WindowStep inWindow = nullptr;
    Step reopen = nullptr;
    // The diamond data window: `open` points at the first diamond, `reopen` at the second, and
    // `stepTo` moves the open window from the first to the second.
    DiamondStep stepTo = nullptr;
};

// What the readers gave: per way, the lines a person reads (whitespace run together), and
// whether there was anything at all.
using Outputs = std::map<Way, QStringList>;

QStringList readLines(const QString& text)
{
    QStringList lines;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (const QString l = QString(line).replace(blanks, QStringLiteral(" ")).trimmed(); !l.isEmpty())
            lines << l;
    return lines;
}

class HeldResultsGallery : public test::SampleProgramTest, public ::testing::WithParamInterface<HeldCase> {
protected:
    void TearDown() override
    {
        printing::setPrintToFile(QString());
        test::SampleProgramTest::TearDown();
    }

public:
    // The working day the user set, 10:00 on `date`: the tide window opens on it.
    void chooseWorkingDay(const QDate& date)
    {
        chooseWorkingTime(int16_t(date.dayOfYear()), int16_t(date.year()), 10.0f);
        SelectedJulianDate = JulianDate(int16_t(date.day()), int16_t(date.month()), int16_t(date.year()), 10, 0, 0);
    }
    using test::SampleProgramTest::pane;
    using test::SampleProgramTest::window;

    // The sample area's port of that name (its record, from 1).
    int portRecord(const QString& name) const
    {
        const std::vector<PortRecord> ports =
            readPortFile(folders->app() + QStringLiteral("/TS/") + Config.PortsFileName.trimmed());
        for (size_t i = 0; i < ports.size(); ++i)
            if (ports[i].PortName.trimmed() == name)
                return int(i) + 1;
        ADD_FAILURE() << "no port " << name.toStdString() << " in the sample ports file";
        return 0;
    }
    const PortRecord port(const QString& name) const
    {
        const std::vector<PortRecord> ports =
            readPortFile(folders->app() + QStringLiteral("/TS/") + Config.PortsFileName.trimmed());
        const int record = portRecord(name);
        return record > 0 ? ports[size_t(record - 1)] : PortRecord{};
    }

    // Tide Heights > Calculate.
    void tideHeightsCalculate() { test::chooseMenuItem(*window, QStringLiteral("mnuTidesCalculate")); }
    // The mouse on the port's tide mark and the chart double-clicked.
    void doubleClickPort(const QString& name)
    {
        const PortRecord p = port(name);
        pane->state.CursorLat = p.Lat;
        pane->state.CursorLon = p.Lon;
        pane->oGdViewer_DblClick();
    }
    // The mouse on the port's tide mark, the chart's pop-up "Tidal Height Prediction".
    void popUpTidalHeights(const QString& name)
    {
        const PortRecord p = port(name);
        pane->state.CursorLat = p.Lat;
        pane->state.CursorLon = p.Lon;
        pane->mnuPUTidalHeights_Click();
    }

    // Runs `command`, works the tide window it opens with `work` and closes it by Esc; the
    // windows the work opens in turn go to `nested`.
    void inTideWindow(const std::function<void()>& command, const std::function<void(FrmCorvaneTides&)>& work)
    {
        QPointer<FrmCorvaneTides> used;
        bool opened = false;
        withModals(command, [&](QWidget* w) {
            auto* tides = qobject_cast<FrmCorvaneTides*>(w);
            if (!tides) {
                if (nested)
                    nested(w);
                else
                    shut(w);
                return;
            }
            if (used == tides)
                return; // on top again after a window it opened
            used = tides;
            opened = true;
            work(*tides);
            QTest::keyClick(tides, Qt::Key_Escape);
        });
        ASSERT_TRUE(opened) << "the tide window did not open";
    }

    // Another port by the window's Select Port > Port by Name.
    void portByName(FrmCorvaneTides& tides, const QString& name)
    {
        const int record = portRecord(name);
        nested = [&](QWidget* w) {
            auto* ports = qobject_cast<FrmPortName*>(w);
            ASSERT_NE(ports, nullptr) << w->metaObject()->className();
            QListWidget* list = ports->portlist2;
            list->scrollToItem(list->item(record - 1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(record - 1)).center());
            QTest::mouseClick(ports->portconfigok, Qt::LeftButton);
        };
        tides.action(QStringLiteral("mnuPortList"))->trigger();
        nested = nullptr;
    }

    // The table worked out as a person does it: the month by its menu item; the sun and moon
    // at the port's own position, Calculate, and the results window's O.K.
    void calculate(FrmCorvaneTides& tides, Table table)
    {
        if (table == Table::SunAndMoon) {
            nested = [](QWidget* w) {
                if (auto* entry = qobject_cast<Frmsunrise*>(w))
                    QTest::mouseClick(entry->ok, Qt::LeftButton);
                else if (auto* results = qobject_cast<Frmriseresults*>(w))
                    QTest::mouseClick(results->cancel, Qt::LeftButton);
            };
        }
        tides.action(QLatin1String(commandsOf(table).calculate))->trigger();
        nested = nullptr;
    }

    // Every reader of the table, each from scratch: the clipboard holding the person's text, a
    // new PDF, a new file. `said` collects the messages each reader showed.
    Outputs read(FrmCorvaneTides& tides, Table table, const QString& stage, std::map<Way, QStringList>* said = nullptr)
    {
        Outputs out;
        for (const Reader& r : commandsOf(table).readers) {
            test::MessageCatcher caught;
            const QString file = folders->root() + QStringLiteral("/%1-%2").arg(stage, QLatin1String(r.item));
            if (r.way == Way::Shown) {
                // The month list beside the graph, as far as it shows.
                if (tides.monthspredictions->isVisible())
                    for (int i = 0; i < tides.monthspredictions->count(); ++i)
                        out[r.way] << readLines(tides.monthspredictions->item(i)->text());
                continue;
            }
            QAction* item = tides.action(QLatin1String(r.item));
            EXPECT_NE(item, nullptr) << r.item;
            if (!item)
                continue;
            switch (r.way) {
            case Way::Copy:
                QGuiApplication::clipboard()->setText(kOwnText);
                item->trigger();
                if (const QString text = QGuiApplication::clipboard()->text(); text != kOwnText)
                    out[r.way] = readLines(text);
                break;
            case Way::Print:
                test::printInto(file + QStringLiteral(".pdf"), [&] { item->trigger(); });
                if (QFile::exists(file + QStringLiteral(".pdf")))
                    for (const QString& line : test::printedTexts(file + QStringLiteral(".pdf")))
                        out[r.way] << readLines(line);
                break;
            case Way::Save:
                tides.chooseSaveFile = [&](const QString&, const QString&, const QString&) { return file + QStringLiteral(".txt"); };
                item->trigger();
                if (QFile::exists(file + QStringLiteral(".txt")))
                    out[r.way] = readLines(QString::fromUtf8(test::readFile(file + QStringLiteral(".txt"))));
                break;
            case Way::Shown: // read from the window above
            case Way::Mark:  // the diamond data window's alone
                break;
            }
            if (said)
                (*said)[r.way] = caught.texts;
        }
        return out;
    }

    // The mouse on diamond `number` of chart `chart` (9999 is the sample area's chart).
    void pointAtDiamond(int number, int chart = 9999)
    {
        const auto found = std::find_if(Diamond.begin(), Diamond.end(), [&](const DiamondRecord& d) {
            return d.ChartNo == chart && d.DiamondNo == number;
        });
        ASSERT_NE(found, Diamond.end()) << "no diamond " << chart << "-" << number << " in the sample area";
        pane->state.CursorLat = found->Lat;
        pane->state.CursorLon = found->Lon;
    }

    // The diamond data window over the diamond under the mouse, as the chart opens it; `work`
    // works it, Esc closes it.
    void inDiamondWindow(const std::function<void(FrmDiaInfo&)>& work)
    {
        // Each window starts its threshold from the settings, as the first opening of a run does.
        FrmDiaInfo::resetFormVariables();
        bool opened = false;
        withModals([&] { parts.chartStreams.showDiamondInfo(); }, [&](QWidget* w) {
            auto* dia = qobject_cast<FrmDiaInfo*>(w);
            if (!dia || opened) {
                shut(w);
                return;
            }
            opened = true;
            work(*dia);
            QTest::keyClick(dia, Qt::Key_Escape);
        });
        ASSERT_TRUE(opened) << "the diamond data window did not open";
    }

    static void calculate(FrmDiaInfo& w, Table table)
    {
        if (table == Table::DiamondMonthlyReport)
            QTest::mouseClick(w.monthlyButton(), Qt::LeftButton);
        else if (table == Table::DiamondMonthTides)
            QTest::mouseClick(w.monthsTidesButton(), Qt::LeftButton); // "Calculate"
        // the day's times are worked out as the window opens
    }

    // The list shown, the clipboard after Copy, the PDF after Print (its "Printed on" line left
    // out: it is of the minute, not of the diamond).
    Outputs read(FrmDiaInfo& w, const QString& stage)
    {
        Outputs out;
        for (const QString& line : w.tidesLines())
            out[Way::Shown] << readLines(line);
        QGuiApplication::clipboard()->setText(kOwnText);
        QTest::mouseClick(w.copyButton(), Qt::LeftButton);
        if (const QString text = QGuiApplication::clipboard()->text(); text != kOwnText)
            out[Way::Copy] = readLines(text);
        const QString pdf = folders->root() + QStringLiteral("/diamond-%1.pdf").arg(stage);
        test::printInto(pdf, [&] { QTest::mouseClick(w.printButton(), Qt::LeftButton); });
        if (QFile::exists(pdf))
            for (const QString& line : test::printedTexts(pdf))
                for (const QString& l : readLines(line))
                    if (!l.startsWith(QLatin1String("Printed on")))
                        out[Way::Print] << l;
        // The mark as the chart draws it behind the window: each red ring, by its place on the
        // chart (counted from a fixed point of it, so that a chart scrolled between two windows
        // reads the same).
        const QPoint origin = viewerPoint(51.0f, 1.0f);
        for (const test::DrawnShape& ring : test::chartDrawing(pane->oGdViewer())->of(test::DrawnShape::Ellipse))
            if (ring.pen == colourFromRGB(OverlayRed) && ring.penWidth == 3) {
                const QPoint at = ring.rect.center().toPoint() - origin;
                out[Way::Mark] << QStringLiteral("ring at %1,%2").arg(at.x()).arg(at.y());
            }
        return out;
    }

    // Works a diamond row: the list of the first diamond, the step, the list read, worked out
    // again and read; then a window opened on the second diamond for the genuine list.
    void diamondRow(const HeldCase& c, Outputs& first, Outputs& stepped, Outputs& again, Outputs& genuine,
                    QString& firstName, QString& secondName)
    {
        const auto clipboard = streamsDialogs().clipboard;
        streamsDialogs().clipboard = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
        const auto diamondName = [](const FrmDiaInfo& w) {
            return w.dataLines().mid(2, 2).join(QStringLiteral(" ")).simplified();
        };
        // Tools mode: the edit row and its arrows are shown.
        window->setItemVisible(QStringLiteral("mnuTools"), true);
        c.open(*this);
        inDiamondWindow([&](FrmDiaInfo& w) {
            ASSERT_TRUE(w.upButton()->isVisible()) << "the arrows are not shown in tools mode";
            firstName = diamondName(w);
            calculate(w, c.table);
            first = read(w, QStringLiteral("first"));
            c.stepTo(w);
            secondName = diamondName(w);
            stepped = read(w, QStringLiteral("stepped"));
            calculate(w, c.table);
            again = read(w, QStringLiteral("again"));
        });
        c.reopen(*this);
        inDiamondWindow([&](FrmDiaInfo& w) {
            calculate(w, c.table);
            genuine = read(w, QStringLiteral("genuine"));
        });
        streamsDialogs().clipboard = clipboard;
    }

    std::function<void(QWidget*)> nested;
};

// The lines of `after` that only the first subject's reading holds.
QStringList leakedLines(const QStringList& first, const QStringList& genuine, const QStringList& after)
{
    QStringList leaked;
    for (const QString& line : after)
        if (first.contains(line) && !genuine.contains(line))
            leaked << line;
    return leaked;
}

// The windows' tables and the ways a person changes what they are of. The working day is 14
// December 2026 (31 December where a day step crosses into the next month); Dover is the home
// port.
const HeldCase kCases[] = {
    // Tide Heights > Calculate (Dover), Calculate > Months Tide, Esc, then Deal Pier's tide mark
    // double-clicked on the chart.
    {"MonthTidesDoverThenDealPierByChartDoubleClick", Table::MonthTides, "Dover, December 2026",
     "Deal Pier, December 2026", [](HeldResultsGallery& t) { t.chooseWorkingDay(QDate(2026, 12, 14)); },
     [](HeldResultsGallery& t) { t.tideHeightsCalculate(); }, nullptr,
     [](HeldResultsGallery& t) { t.doubleClickPort(QStringLiteral("Deal Pier")); }},
    // The same, Deal Pier opened by the chart's pop-up "Tidal Height Prediction".
    {"MonthTidesDoverThenDealPierByChartPopUp", Table::MonthTides, "Dover, December 2026", "Deal Pier, December 2026",
     [](HeldResultsGallery& t) { t.chooseWorkingDay(QDate(2026, 12, 14)); },
     [](HeldResultsGallery& t) { t.tideHeightsCalculate(); }, nullptr,
     [](HeldResultsGallery& t) { t.popUpTidalHeights(QStringLiteral("Deal Pier")); }},
    // December's month, Esc, the working day moved to 14 January 2027, Tide Heights > Calculate.
    {"MonthTidesDecemberThenJanuaryByWorkingDateAndMenu", Table::MonthTides, "Dover, December 2026",
     "Dover, January 2027", [](HeldResultsGallery& t) { t.chooseWorkingDay(QDate(2026, 12, 14)); },
     [](HeldResultsGallery& t) { t.tideHeightsCalculate(); }, nullptr,
     [](HeldResultsGallery& t) {
         t.chooseWorkingDay(QDate(2027, 1, 14));
         t.tideHeightsCalculate();
     }},
    // December's month on 31 December, then "Next day" to 1 January in the window.
    {"MonthTidesDecemberThenJanuaryByNextDay", Table::MonthTides, "Dover, December 2026", "Dover, January 2027",
     [](HeldResultsGallery& t) { t.chooseWorkingDay(QDate(2026, 12, 31)); },
     [](HeldResultsGallery& t) { t.tideHeightsCalculate(); },
     [](HeldResultsGallery&, FrmCorvaneTides& w) { QTest::mouseClick(w.Nextday, Qt::LeftButton); }},
    // The sun and moon of December on 31 December, then "Next day" to 1 January.
    {"SunAndMoonDecemberThenJanuaryByNextDay", Table::SunAndMoon, "Dover, December 2026", "Dover, January 2027",
     [](HeldResultsGallery& t) { t.chooseWorkingDay(QDate(2026, 12, 31)); },
     [](HeldResultsGallery& t) { t.tideHeightsCalculate(); },
     [](HeldResultsGallery&, FrmCorvaneTides& w) { QTest::mouseClick(w.Nextday, Qt::LeftButton); }},
    // The sun and moon at Dover, then Deal Pier by Select Port > Port by Name.
    {"SunAndMoonDoverThenDealPierByPortName", Table::SunAndMoon, "Dover, December 2026", "Deal Pier, December 2026",
     [](HeldResultsGallery& t) { t.chooseWorkingDay(QDate(2026, 12, 14)); },
     [](HeldResultsGallery& t) { t.tideHeightsCalculate(); },
     [](HeldResultsGallery& t, FrmCorvaneTides& w) { t.portByName(w, QStringLiteral("Deal Pier")); }},
    // The diamond data window in tools mode on diamond 9999-3 (reference port 7), the up arrow
    // to the next record, 9999-4 (reference port 1, other ranges and position): its day's
    // times, its Monthly Report, its reference port's month ("Calculate").
    {"DiamondDayTimesThenNextRecordByUpArrow", Table::DiamondDayTimes, "diamond 9999-3", "diamond 9999-4",
     [](HeldResultsGallery& t) { t.chooseWorkingDay(QDate(2026, 12, 14)); },
     [](HeldResultsGallery& t) { t.pointAtDiamond(3); }, nullptr,
     [](HeldResultsGallery& t) { t.pointAtDiamond(4); },
     [](FrmDiaInfo& w) { QTest::mouseClick(w.upButton(), Qt::LeftButton); }},
    {"DiamondMonthlyReportThenNextRecordByUpArrow", Table::DiamondMonthlyReport, "diamond 9999-3", "diamond 9999-4",
     [](HeldResultsGallery& t) { t.chooseWorkingDay(QDate(2026, 12, 14)); },
     [](HeldResultsGallery& t) { t.pointAtDiamond(3); }, nullptr,
     [](HeldResultsGallery& t) { t.pointAtDiamond(4); },
     [](FrmDiaInfo& w) { QTest::mouseClick(w.upButton(), Qt::LeftButton); }},
    // From 9999-4 down to 9999-3.
    {"DiamondMonthTidesThenRecordBeforeByDownArrow", Table::DiamondMonthTides, "diamond 9999-4", "diamond 9999-3",
     [](HeldResultsGallery& t) { t.chooseWorkingDay(QDate(2026, 12, 14)); },
     [](HeldResultsGallery& t) { t.pointAtDiamond(4); }, nullptr,
     [](HeldResultsGallery& t) { t.pointAtDiamond(3); },
     [](FrmDiaInfo& w) { QTest::mouseClick(w.downButton(), Qt::LeftButton); }},
    // On 9999-3, File > Add Entry: the window shows the placeholder record it appended, 999-190
    // (reference port 9, 50 30N 0E). The second window opens on it once the area's diamonds are
    // read again.
    {"DiamondMonthlyReportThenAddedRecordByAddEntry", Table::DiamondMonthlyReport, "diamond 9999-3", "diamond 999-190",
     [](HeldResultsGallery& t) { t.chooseWorkingDay(QDate(2026, 12, 14)); },
     [](HeldResultsGallery& t) { t.pointAtDiamond(3); }, nullptr,
     [](HeldResultsGallery& t) {
         LoadDiamonds();
         t.pointAtDiamond(190, 999);
     },
     [](FrmDiaInfo& w) { w.addEntryAction()->trigger(); }},
};

} // namespace

TEST_P(HeldResultsGallery, NothingOfTheFirstSubjectIsCopiedPrintedOrSavedUnderTheSecond)
{
    const HeldCase& c = GetParam();
    answer = true;
    if (isDiamondTable(c.table)) {
        c.before(*this);
        // A threshold the sample diamonds' streams cross: at the settings' 3 kn every day of
        // both reads "always below".
        Config.SlackWaterThreshold = 0.6f;
        Outputs first, stepped, again, genuine;
        QString firstName, secondName;
        diamondRow(c, first, stepped, again, genuine, firstName, secondName);
        ASSERT_FALSE(HasFatalFailure());
        for (const Reader& r : commandsOf(c.table).readers) {
            SCOPED_TRACE(std::string("Tidal Diamond Data, ") + wayName(r.way) + " (" + r.item + ") after the "
                         + c.first + " list, stepped to " + c.second);
            ASSERT_FALSE(first[r.way].isEmpty()) << "the first list gave nothing to " << wayName(r.way);
            ASSERT_FALSE(genuine[r.way].isEmpty()) << "the second diamond's list gave nothing to " << wayName(r.way);
            ASSERT_FALSE(leakedLines(first[r.way], genuine[r.way], first[r.way]).isEmpty())
                << "the two diamonds' lists read the same";
            const std::pair<const char*, const QStringList*> readings[] = {
                {"right after the step", &stepped[r.way]}, {"worked out again after the step", &again[r.way]}};
            for (const auto& [when, out] : readings) {
                const QStringList leaked = leakedLines(first[r.way], genuine[r.way], *out);
                EXPECT_TRUE(leaked.isEmpty())
                    << "the window shows " << secondName.toStdString() << " (it showed " << firstName.toStdString()
                    << "), and " << wayName(r.way) << " " << when << " gave " << leaked.size() << " lines of "
                    << c.first << ", the first: " << leaked.mid(0, 4).join(" | ").toStdString();
            }
            EXPECT_FALSE(again[r.way].isEmpty()) << wayName(r.way) << " gave nothing once worked out again on " << c.second;
        }
        return;
    }
    // The tide marks drawn and picked; no diamond stands in for a port at a double-click.
    Config.ShowTidePorts = -1;
    Config.SearchRadius = 1.0f;
    Config.ShowTidalStreams = 0;
    c.before(*this);

    Outputs first, after, genuine;
    std::map<Way, QStringList> said;
    QString firstPort, secondPort;
    const auto onSecondSubject = [&](FrmCorvaneTides& w) {
        secondPort = w.portbox->text();
        after = read(w, c.table, QStringLiteral("after"), &said);
        calculate(w, c.table);
        genuine = read(w, c.table, QStringLiteral("genuine"));
    };
    inTideWindow([&] { c.open(*this); }, [&](FrmCorvaneTides& w) {
        firstPort = w.portbox->text();
        calculate(w, c.table);
        first = read(w, c.table, QStringLiteral("first"));
        if (c.inWindow) {
            c.inWindow(*this, w);
            onSecondSubject(w);
        }
    });
    if (c.reopen)
        inTideWindow([&] { c.reopen(*this); }, onSecondSubject);
    ASSERT_FALSE(HasFatalFailure());

    const TableCommands commands = commandsOf(c.table);
    for (const Reader& r : commands.readers) {
        SCOPED_TRACE(std::string(wayName(r.way)) + " (" + r.item + ") after the " + c.first + " table, on " + c.second);
        // Both subjects' tables were read: the row compares what it means to.
        ASSERT_FALSE(first[r.way].isEmpty()) << "the first table gave nothing to " << wayName(r.way);
        ASSERT_FALSE(genuine[r.way].isEmpty()) << "the second table, calculated, gave nothing to " << wayName(r.way);
        QStringList firstOnly;
        for (const QString& line : std::as_const(first[r.way]))
            if (!genuine[r.way].contains(line))
                firstOnly << line;
        ASSERT_FALSE(firstOnly.isEmpty()) << "the two subjects' tables read the same";
        QStringList leaked;
        for (const QString& line : std::as_const(after[r.way]))
            if (firstOnly.contains(line))
                leaked << line;
        EXPECT_TRUE(leaked.isEmpty()) << "the window shows " << secondPort.simplified().toStdString() << " (it showed "
                                      << firstPort.simplified().toStdString() << "), and " << wayName(r.way)
                                      << " gave " << leaked.size() << " lines of the " << c.first
                                      << " table, the first: " << leaked.mid(0, 4).join(" | ").toStdString();
        if (after[r.way].isEmpty() && r.way != Way::Shown) {
            EXPECT_FALSE(said[r.way].filter(QLatin1String(commands.nothingMessage)).isEmpty())
                << "nothing given, and the window did not say \"" << commands.nothingMessage
                << "\"; it said: " << said[r.way].join(" | ").toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HeldResults, HeldResultsGallery, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

// ---- The route calculation's result after Route > Results > Clear.
//
// The sample route is calculated as a person does it (Load Existing Route, Calculate Course for
// Route, departure 09:40, Calculate, the results closed) and T pressed on the track, so the
// status bar gives a track point's time. Each reader of that calculation is read once before
// Route > Results > Clear (it must give the calculation's figures, or the row proves nothing)
// and once after it is answered Yes: it gives nothing of them.

namespace {

class PassageReaders;

struct PassageReader {
    const char* name;
    // What the reader gives of the calculation, as a person reads it; empty: nothing.
    std::function<QStringList(PassageReaders&)> read;
};

// A colour nothing else on the sample chart has, for the computed track (BGR, as stored).
constexpr int32_t kTrackColourBgr = 0x03FE01;
const QColor kTrackColour(0x01, 0xFE, 0x03);

// The sample program with a passage calculated and every way of reading it.
class PassageReaders : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        test::SampleProgramTest::SetUp();
        waypointsDialogs().clipboard = [this](const QString& text) { clipboard = text; };
    }
    void TearDown() override
    {
        parts.programAnimation.TimerAnimate.stop();
        test::SampleProgramTest::TearDown();
    }

public:
    using test::SampleProgramTest::answer;
    using test::SampleProgramTest::messages;
    using test::SampleProgramTest::questions;
    using test::SampleProgramTest::window;

    // The sample route calculated, its results closed, and T pressed on the track a little past
    // its middle, off the route's line.
    void calculateAndMarkTheTrack()
    {
        // Stored too, so General Settings' OK (which takes the stored record) keeps it.
        Config.PredictedCOGColour = kTrackColourBgr;
        ASSERT_TRUE(WriteConfig());
        ASSERT_NO_FATAL_FAILURE(calculatePassage());
        const std::vector<CogPoint> track = parts.passage.CogPoints;
        ASSERT_GT(track.size(), 10u);
        for (size_t k = track.size() / 2; k < track.size() && !window->statusPanel(3)->text().startsWith("ETA"); ++k) {
            const QPoint p = viewerPoint(track[k].Lat, track[k].Lon);
            QWidget* vp = pane->oGdViewer()->viewport();
            QMouseEvent move(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(vp, &move);
            QTest::keyClick(pane->oGdViewer(), Qt::Key_T);
        }
        ASSERT_TRUE(window->statusPanel(3)->text().startsWith(QStringLiteral("ETA : ")))
            << window->statusPanel(3)->text().toStdString();
        messages.clear();
        questions.clear();
    }

    // Route > Results > Clear, answered Yes.
    void clearResults()
    {
        answer = true;
        questions.clear();
        test::chooseMenuItem(*window, "mnurouteresultsclear");
        ASSERT_EQ(questions, QStringList({QStringLiteral("    Clear Results?")}));
        EXPECT_FALSE(window->item("mnuRouteResults")->isEnabled());
        messages.clear();
    }

    // The caption's passage figures ("Time Taken = 04Hrs 53Min, SOG = 4.3kt").
    QStringList caption() const
    {
        const QString title = window->windowTitle();
        if (title.contains(QLatin1String("Time Taken")) || title.contains(QLatin1String("SOG")))
            return {title};
        return {};
    }

    // The route list's heading and the calculation's lines under it.
    QStringList routeListHeading() const
    {
        QStringList got;
        QComboBox* list = window->routeCombo();
        if (list->isVisible() && list->currentText().startsWith(QLatin1String("Route calculation for ")))
            got << list->currentText();
        for (int i = 0; i < list->count(); ++i)
            if (list->itemText(i).startsWith(QLatin1String("Departing ")) || list->itemText(i).startsWith(QLatin1String("Route calculation")))
                got << list->itemText(i);
        return got;
    }

    // The computed track as drawn: the pixels of its colour on the chart.
    QStringList drawnTrack() const
    {
        window->RedrawViewer();
        QTest::qWait(20);
        const QImage shot = pane->oGdViewer()->viewport()->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == kTrackColour)
                    ++n;
        if (n == 0)
            return {};
        return {QStringLiteral("%1 pixels of the computed track").arg(n)};
    }

    // The status bar's track point: its arrival time and cross-track error.
    QStringList statusLine() const
    {
        QStringList got;
        for (int panel = 1; panel <= 5; ++panel)
            if (const QString text = window->statusPanel(panel)->text();
                text.contains(QLatin1String("ETA")) || text.contains(QLatin1String("Cross Track")) || text.contains(QLatin1String("Off Line")))
                got << text;
        return got;
    }

    // Animate > Forward as offered, clicked, and played for a few of the clock's steps: the
    // menu, its button, and a track point it marks.
    QStringList animateForward()
    {
        QStringList got;
        if (window->item("mnuAnimate")->isVisible())
            got << QStringLiteral("the Animate menu is shown");
        if (window->item("mnuAnimateStart")->isEnabled())
            got << QStringLiteral("Animate > Forward is offered");
        if (window->buttonEnabledState(FrmChart::ToolbarId::Main, QStringLiteral("ANIMATE")))
            got << QStringLiteral("the ANIMATE button is offered");
        if (test::menuItemClickable(*window, "mnuAnimateStart"))
            test::chooseMenuItem(*window, "mnuAnimateStart");
        for (int step = 0; step < 3 && parts.programAnimation.TimerAnimate.isActive(); ++step)
            parts.programAnimation.Tick(); // what the animation's clock does every half second
        if (parts.passage.HighlightedTrackPoint > 0)
            got << QStringLiteral("track point %1 marked: ").arg(parts.passage.HighlightedTrackPoint)
                    + parts.passage.HighlightedTrackLabel;
        if (test::menuItemClickable(*window, "mnuAnimateStop"))
            test::chooseMenuItem(*window, "mnuAnimateStop");
        return got;
    }

    // Show Last Results: the results window's lines. It is asked even while the Results menu is
    // greyed: the lines themselves are gone, not only the way to them.
    QStringList lastResults()
    {
        QStringList shown;
        withModals(
            [&] {
                test::runItemPastGreyedMenu(*window, "mnuLastRouteResults",
                                            "asked past a greyed Results menu on purpose: the lines themselves are gone");
            },
            [&](QWidget* w) {
                if (auto* results = qobject_cast<FrmResults*>(w)) {
                    for (int i = 0; i < results->lstResults->count(); ++i)
                        shown << results->lstResults->item(i)->text();
                    QTest::mouseClick(results->cmdresultsok, Qt::LeftButton);
                } else {
                    shut(w);
                }
            });
        EXPECT_TRUE(!shown.isEmpty() || messages.contains(QStringLiteral("No Results to display")))
            << messages.join(" | ").toStdString();
        return shown;
    }

    // File > COG export: the track's lines listed to be written as text.
    QStringList cogTextExport()
    {
        QStringList lines;
        EXPECT_TRUE(inMenuWindow<FrmCOGexport>("mnuFileCOGExport", [&](FrmCOGexport& d) {
            for (int i = 0; i < d.lstCOG->count(); ++i)
                lines << d.lstCOG->item(i)->text();
        }));
        return lines;
    }

    // The track turned into waypoints: the text view's lines.
    QStringList cogWaypointsExport()
    {
        QStringList lines;
        EXPECT_TRUE(inMenuWindow<FrmCOGToWayExport>("mnuSaveCOG", [&](FrmCOGToWayExport& d) {
            lines = readLines(d.txtResults->toPlainText());
        }));
        return lines;
    }

    // Course Over Ground to Google Earth: asked for a file name only with a passage to write
    // (the question is cancelled here).
    QStringList cogGoogleEarthExport()
    {
        QStringList got;
        withModals([&] { test::chooseMenuItem(*window, "mnuCOGToGoogle"); }, [&](QWidget* w) {
            if (auto* box = qobject_cast<QInputDialog*>(w))
                got << QStringLiteral("asked for the name of the passage's file: ") + box->textValue();
            shut(w);
        });
        EXPECT_TRUE(!got.isEmpty() || messages.filter(QStringLiteral("No Course Over Ground has been calculated")).size() == 1)
            << messages.join(" | ").toStdString();
        return got;
    }

    // Show Last Results, Copy all to Clipboard: the clipboard's lines (nothing when the window
    // does not open, or its Copy says there is nothing to copy).
    QStringList lastResultsCopied()
    {
        clipboard.clear();
        withModals(
            [&] {
                test::runItemPastGreyedMenu(*window, "mnuLastRouteResults",
                                            "asked past a greyed Results menu on purpose: the lines themselves are gone");
            },
            [&](QWidget* w) {
            if (auto* results = qobject_cast<FrmResults*>(w)) {
                QTest::mouseClick(results->cmdClipboardCopy, Qt::LeftButton);
                QTest::mouseClick(results->cmdresultsok, Qt::LeftButton);
            } else {
                shut(w);
            }
        });
        return readLines(clipboard);
    }

    // Show Last Results, Print, to "Print to File (PDF)": the printed lines.
    QStringList lastResultsPrinted()
    {
        const QString pdf = folders->root() + QStringLiteral("/results%1.pdf").arg(++pdfs);
        withModals(
            [&] {
                test::runItemPastGreyedMenu(*window, "mnuLastRouteResults",
                                            "asked past a greyed Results menu on purpose: the lines themselves are gone");
            },
            [&](QWidget* w) {
            if (auto* results = qobject_cast<FrmResults*>(w)) {
                test::printInto(pdf, [&] { QTest::mouseClick(results->cmdresultsprint, Qt::LeftButton); });
                QTest::mouseClick(results->cmdresultsok, Qt::LeftButton);
            } else {
                shut(w);
            }
        });
        if (!QFile::exists(pdf))
            return {};
        return test::printedTexts(pdf);
    }

    // The course-to-steer construction: the VECTORS button offered, and each leg's drift track
    // the layer draws.
    QStringList constructionVectors()
    {
        QStringList got;
        if (window->buttonEnabledState(FrmChart::ToolbarId::View, QStringLiteral("VECTORS")))
            got << QStringLiteral("the VECTORS button is offered");
        for (int k = 1; k <= parts.routes.pointCount(); ++k)
            if (parts.routes.point(k).DriftCount > 0)
                got << QStringLiteral("leg %1 holds %2 construction points").arg(k).arg(parts.routes.point(k).DriftCount);
        return got;
    }

    QString clipboard;
    int pdfs = 0;
};

const PassageReader kPassageReaders[] = {
    {"Caption", [](PassageReaders& t) { return t.caption(); }},
    {"RouteListHeading", [](PassageReaders& t) { return t.routeListHeading(); }},
    {"DrawnTrack", [](PassageReaders& t) { return t.drawnTrack(); }},
    {"StatusLineEtaAndCrossTrack", [](PassageReaders& t) { return t.statusLine(); }},
    {"AnimateForward", [](PassageReaders& t) { return t.animateForward(); }},
    {"ShowLastResults", [](PassageReaders& t) { return t.lastResults(); }},
    {"ShowLastResultsCopy", [](PassageReaders& t) { return t.lastResultsCopied(); }},
    {"ShowLastResultsPrint", [](PassageReaders& t) { return t.lastResultsPrinted(); }},
    {"ConstructionVectors", [](PassageReaders& t) { return t.constructionVectors(); }},
    {"CogExportAsText", [](PassageReaders& t) { return t.cogTextExport(); }},
    {"CogExportAsWaypoints", [](PassageReaders& t) { return t.cogWaypointsExport(); }},
    {"CogExportToGoogleEarth", [](PassageReaders& t) { return t.cogGoogleEarthExport(); }},
};

class ClearedPassageGallery : public PassageReaders, public ::testing::WithParamInterface<PassageReader> {};

} // namespace

TEST_P(ClearedPassageGallery, NothingOfTheClearedCalculationIsGivenAfterResultsClear)
{
    const PassageReader& reader = GetParam();
    ASSERT_NO_FATAL_FAILURE(calculateAndMarkTheTrack());
    const QStringList before = reader.read(*this);
    ASSERT_FALSE(before.isEmpty()) << reader.name << " gave nothing of the calculation before the Clear";
    messages.clear();
    ASSERT_NO_FATAL_FAILURE(clearResults());
    const QStringList after = reader.read(*this);
    EXPECT_TRUE(after.isEmpty()) << reader.name << " still gives the cleared calculation: "
                                 << after.mid(0, 4).join(" | ").toStdString();
}

// A command refused or cancelled after the calculation takes nothing of it: each reader gives
// what it gives of the same calculation made again (a reader may move on what it reads, as
// Animate does, so it is read once on each).
namespace {

struct KeepingWay {
    const char* what;
    std::function<void(PassageReaders&)> run;
};

const KeepingWay kKeepingWays[] = {
    // The question comes before anything of the calculation is dropped.
    {"Route > Results > Clear answered No",
     [](PassageReaders& t) {
         t.answer = false;
         test::chooseMenuItem(*t.window, "mnurouteresultsclear");
         ASSERT_EQ(t.questions, QStringList({QStringLiteral("    Clear Results?")}));
     }},
    // The full day's departures, Cancel once the first of them have been sailed, then Cancel
    // again to close the window.
    {"Route > Calculate Optimum Route Time cancelled part-way",
     [](PassageReaders& t) {
         bool stoppedPartWay = false;
         test::withModals([&] { test::chooseMenuItem(*t.window, "mnuRouteOptimise"); }, [&](QWidget* w) {
             auto* opt = qobject_cast<FrmRouteOptDeparture*>(w);
             if (!opt) {
                 test::shutWindow(w);
                 return;
             }
             opt->Option[4]->setChecked(true);
             QTest::mouseClick(opt->cmdOptimise, Qt::LeftButton);
             // One turn of the event loop at a time: the run's slices go by one by one.
             while (opt->running() && opt->ProgressBar1->value() <= 5)
                 QCoreApplication::processEvents();
             stoppedPartWay = opt->running() && opt->ProgressBar1->value() < 100;
             QTest::mouseClick(opt->cmdrtecancel, Qt::LeftButton);
             QTest::mouseClick(opt->cmdrtecancel, Qt::LeftButton);
         });
         ASSERT_TRUE(stoppedPartWay) << "the run was not cancelled part-way";
     }},
};

} // namespace

TEST_P(ClearedPassageGallery, ARefusedOrCancelledCommandKeepsEverythingOfTheCalculation)
{
    const PassageReader& reader = GetParam();
    for (const KeepingWay& way : kKeepingWays) {
        SCOPED_TRACE(way.what);
        ASSERT_NO_FATAL_FAILURE(calculateAndMarkTheTrack());
        ASSERT_NO_FATAL_FAILURE(way.run(*this));
        const QStringList after = reader.read(*this);
        messages.clear();
        ASSERT_NO_FATAL_FAILURE(calculateAndMarkTheTrack());
        const QStringList made = reader.read(*this);
        ASSERT_FALSE(made.isEmpty()) << reader.name << " gives nothing of the calculation";
        EXPECT_TRUE(after == made) << reader.name << " lost the calculation kept: "
                                   << after.mid(0, 4).join(" | ").toStdString() << " where it gives "
                                   << made.mid(0, 4).join(" | ").toStdString();
        parts.programAnimation.TimerAnimate.stop();
    }
}

INSTANTIATE_TEST_SUITE_P(ClearedPassage, ClearedPassageGallery, ::testing::ValuesIn(kPassageReaders),
                         [](const ::testing::TestParamInfo<PassageReader>& info) { return std::string(info.param.name); });

// ---- The route calculation's result after a setting it was made with changes.
//
// The sample route is calculated as above with the clock in each of the states the program has:
// running on the computer's time, the working time set by hand (Select > Date and Time), a log
// replayed, a live GPS link (over a pseudo-terminal pair) and the track's animation playing.
// Then General Settings' calculation interval is changed from 5 to 10 minutes, OK, and each
// reader is read at once: no clock tick, no mouse move, nothing else that might refresh it. A
// passage worked out in 5-minute steps is no result once the steps are 10 minutes: none may give
// anything of it. (Each setting a passage is worked out with has its own row in the table below.)

namespace {

enum class Clock { Running, SetByHand, LogReplay, LiveLink, Animation };

const char* clockName(Clock c)
{
    switch (c) {
    case Clock::Running: return "ClockRunning";
    case Clock::SetByHand: return "TimeSetByHand";
    case Clock::LogReplay: return "LogReplay";
    case Clock::LiveLink: return "LiveGpsLink";
    case Clock::Animation: return "Animation";
    }
    return "";
}

class HeldPassageClock : public PassageReaders {
public:
    ~HeldPassageClock() override = default;

protected:
    void TearDown() override
    {
        if (window && window->LogReplayRunning())
            test::chooseMenuItem(*window, "mnuGPSReplayHalt");
        if (window && window->GpsOn())
            test::chooseMenuItem(*window, "mnuPosGpsDisconnect");
        pty.reset();
        PassageReaders::TearDown();
    }

    // Select > Date and Time: 16 December 2026, 10:00, OK.
    void selectWorkingTime()
    {
        bool opened = false;
        withModals([&] { test::chooseMenuItem(*window, "mnudate"); }, [&](QWidget* d) {
            if (auto* entry = qobject_cast<FrmTimDat*>(d)) {
                opened = true;
                test::retype(entry->SelectedDay, QStringLiteral("16"));
                test::retype(entry->SelectedMonth, QStringLiteral("December"));
                test::retype(entry->SelectedYear, QStringLiteral("2026"));
                test::retype(entry->txtSelTime, QStringLiteral("10:00"));
                QTest::mouseClick(entry->date1ok, Qt::LeftButton);
            } else {
                shut(d);
            }
        });
        ASSERT_TRUE(opened);
        ASSERT_EQ(UserTimeSet, -1);
    }

    // The clock put in `clock` before the calculation (the working time a person sets) or after it
    // (a replay, a link, a play of the track).
    void clockBeforeCalculation(Clock clock)
    {
        if (clock == Clock::SetByHand) {
            ASSERT_NO_FATAL_FAILURE(selectWorkingTime());
        }
    }
    void clockAfterCalculation(Clock clock)
    {
        switch (clock) {
        case Clock::Running:
        case Clock::SetByHand: break;
        case Clock::LogReplay: {
            withModals([&] { test::chooseMenuItem(*window, "mnuGPSReplay"); }, [&](QWidget* w) {
                if (auto* d = qobject_cast<instruments::FrmNMEAReplay*>(w)) {
                    d->txtFileName->setText("Sample Passage");
                    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
                }
                if (w->isVisible())
                    shut(w);
            });
            ASSERT_TRUE(window->LogReplayRunning()) << messages.join(" | ").toStdString();
            break;
        }
        case Clock::LiveLink: {
            ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
            pty = std::make_unique<PtyPair>();
            ASSERT_TRUE(pty->ready());
            parts.serial.setPortPath(3, pty->link);
            Config.GPSPortIndex = 3;
            Config.GPSBaudCode = 4;
            Config.DataLogging = 0;
            withModals([&] { test::chooseMenuItem(*window, "mnuGPSattach"); }, [&](QWidget* w) {
                if (auto* d = qobject_cast<instruments::FrmGPSLog*>(w)) {
                    d->txtFileName->setText("Held");
                    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
                }
                if (w->isVisible())
                    shut(w);
            });
            ASSERT_TRUE(window->GpsOn()) << messages.join(" | ").toStdString();
            break;
        }
        case Clock::Animation:
            test::chooseMenuItem(*window, "mnuAnimateStart");
            ASSERT_TRUE(parts.programAnimation.TimerAnimate.isActive());
            parts.programAnimation.Tick();
            break;
        }
        messages.clear();
    }

    // Configure > General Settings: `change` made in the window, OK.
    void changeGeneralSettings(const std::function<void(FrmConfigure&)>& change)
    {
        bool done = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuConfigProgram"); }, [&](QWidget* d) {
            auto* settings = qobject_cast<FrmConfigure*>(d);
            if (!settings) {
                shut(d);
                return;
            }
            change(*settings);
            QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
            done = !settings->isVisible();
            if (!done)
                shut(settings);
        });
        ASSERT_TRUE(done) << messages.join(" | ").toStdString();
        messages.clear();
    }
    static void toggleStreams(FrmConfigure& settings)
    {
        auto* use = settings.findChild<QCheckBox*>(QStringLiteral("chkUseTides"));
        ASSERT_TRUE(use);
        use->click();
    }

    static void tenMinuteSteps(FrmConfigure& settings)
    {
        auto* interval = settings.findChild<QLineEdit*>(QStringLiteral("txtCalcInterval"));
        ASSERT_TRUE(interval && interval->text() == QLatin1String("5"));
        interval->selectAll();
        QTest::keyClicks(interval, QStringLiteral("10"));
    }

    std::unique_ptr<PtyPair> pty;
};

class HeldPassageAfterASettingChanges : public HeldPassageClock,
                                        public ::testing::WithParamInterface<std::tuple<PassageReader, Clock>> {};

} // namespace

TEST_P(HeldPassageAfterASettingChanges, NothingOfThePassageIsGivenOnceItsSettingsAreNoLongerInForce)
{
    const auto& [reader, clock] = GetParam();
    ASSERT_NO_FATAL_FAILURE(clockBeforeCalculation(clock));
    ASSERT_NO_FATAL_FAILURE(calculateAndMarkTheTrack());
    const QStringList before = reader.read(*this);
    ASSERT_FALSE(before.isEmpty()) << reader.name << " gave nothing of the calculation";
    ASSERT_NO_FATAL_FAILURE(clockAfterCalculation(clock));
    ASSERT_NO_FATAL_FAILURE(changeGeneralSettings(tenMinuteSteps));
    ASSERT_EQ(Config.CalcInterval, 10.0f);
    const QStringList after = reader.read(*this);
    EXPECT_TRUE(after.isEmpty()) << reader.name << " still gives the passage worked out in 5-minute steps: "
                                 << after.mid(0, 4).join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(HeldPassage, HeldPassageAfterASettingChanges,
                         ::testing::Combine(::testing::ValuesIn(kPassageReaders),
                                            ::testing::Values(Clock::Running, Clock::SetByHand, Clock::LogReplay,
                                                              Clock::LiveLink, Clock::Animation)),
                         [](const ::testing::TestParamInfo<std::tuple<PassageReader, Clock>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + clockName(std::get<1>(info.param));
                         });

// ---- Each setting a passage is worked out with, changed in General Settings.
//
// The working time set by hand (16 December 2026, 10:00, the clock standing), the sample route
// calculated, then one calculation setting changed in General Settings, OK: the caption and Show
// Last Results give nothing of the passage, at once (Show Last Results says there is none). The last row
// is the way back: a passage made in still water is no result once the streams are used again.

namespace {

struct SettingChange {
    const char* name;
    bool streamsOffFirst; // the passage worked out in still water
    std::function<void(FrmConfigure&)> change;
};

void retypeBox(FrmConfigure& settings, const char* box, const QString& text)
{
    auto* edit = settings.findChild<QLineEdit*>(QString::fromLatin1(box));
    ASSERT_TRUE(edit) << box;
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

const SettingChange kSettingChanges[] = {
    {"CalculationInterval", false, [](FrmConfigure& s) { retypeBox(s, "txtCalcInterval", QStringLiteral("10")); }},
    {"ErrorCircle", false, [](FrmConfigure& s) { retypeBox(s, "txtErrorCircle", QStringLiteral("0.5")); }},
    {"Variation", false, [](FrmConfigure& s) { retypeBox(s, "Txtvariation", QStringLiteral("5W")); }},
    {"StreamsUnticked", false, [](FrmConfigure& s) { s.findChild<QCheckBox*>(QStringLiteral("chkUseTides"))->click(); }},
    {"StreamsTickedAgain", true, [](FrmConfigure& s) { s.findChild<QCheckBox*>(QStringLiteral("chkUseTides"))->click(); }},
};

class HeldPassageSettings : public HeldPassageClock, public ::testing::WithParamInterface<SettingChange> {};

} // namespace

TEST_P(HeldPassageSettings, TheCaptionAndTheResultsDropThePassageAtOnce)
{
    const SettingChange& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(selectWorkingTime());
    if (row.streamsOffFirst) {
        ASSERT_NO_FATAL_FAILURE(changeGeneralSettings(toggleStreams));
    }
    ASSERT_NO_FATAL_FAILURE(calculatePassage());
    const QString made = window->windowTitle();
    ASSERT_TRUE(made.contains(QLatin1String("Time Taken"))) << made.toStdString();
    ASSERT_EQ(made.contains(QLatin1String("= 5.0kt")), row.streamsOffFirst) << made.toStdString();
    ASSERT_FALSE(lastResults().isEmpty());

    ASSERT_NO_FATAL_FAILURE(changeGeneralSettings(row.change));
    const QString title = window->windowTitle();
    EXPECT_FALSE(title.contains(QLatin1String("Time Taken")) || title.contains(QLatin1String("SOG"))) << title.toStdString();
    EXPECT_TRUE(title.contains(QStringLiteral("Selected Time = ") + HoursToHHMM(ProgramHours) + QStringLiteral("  16/12/2026")))
        << title.toStdString();
    messages.clear();
    EXPECT_TRUE(lastResults().isEmpty());
    EXPECT_EQ(messages, QStringList{QStringLiteral("No Results to display")});
}

INSTANTIATE_TEST_SUITE_P(HeldPassage, HeldPassageSettings, ::testing::ValuesIn(kSettingChanges),
                         [](const ::testing::TestParamInfo<SettingChange>& info) { return std::string(info.param.name); });

// ---- A passage outdated by a change nothing has refreshed after yet.
//
// The sample route calculated, then the area's diamonds changed in Tools > Edit Tidal Diamonds
// (the first diamond's direction at HW -6, Change Selected), the editor closed; no clock tick,
// no mouse move. Show Last Results (shown, copied or printed) refuses the passage, and with that
// it goes from everywhere it shows: every reader is read after it.

namespace {

const PassageReader kShowLastResultsReaders[] = {
    {"ShowLastResults", [](PassageReaders& t) { return t.lastResults(); }},
    {"ShowLastResultsCopy", [](PassageReaders& t) { return t.lastResultsCopied(); }},
    {"ShowLastResultsPrint", [](PassageReaders& t) { return t.lastResultsPrinted(); }},
};

class OutdatedPassage : public PassageReaders, public ::testing::WithParamInterface<PassageReader> {
protected:
    void TearDown() override
    {
        resetStreamsDialogs();
        PassageReaders::TearDown();
    }
};

} // namespace

TEST_P(OutdatedPassage, ShowLastResultsRefusingItDropsItEverywhere)
{
    const PassageReader& reader = GetParam();
    ASSERT_NO_FATAL_FAILURE(calculateAndMarkTheTrack());
    window->setItemVisible(QStringLiteral("mnuTools"), true);
    streamsDialogs().openFile = [](QWidget*, const QString&, const QString&) { return AreaDiamondFilePath(); };
    bool changed = false;
    ASSERT_TRUE(inMenuWindow<FrmEditDiamond>("mnuDiamondsEdit", [&](FrmEditDiamond& w) {
        w.openAction()->trigger();
        ASSERT_GT(w.diamondList()->count(), 0);
        clickItem(w.diamondList(), w.diamondList()->item(0)->text());
        const float shown = w.dirBox(0)->text().toFloat();
        w.dirBox(0)->selectAll();
        QTest::keyClicks(w.dirBox(0), QString::number(shown < 180 ? shown + 90 : shown - 90));
        QTest::mouseClick(w.changeButton(), Qt::LeftButton);
        changed = w.dirBox(0)->text().toFloat() != shown;
    }));
    ASSERT_TRUE(changed) << messages.join(" | ").toStdString();
    messages.clear();
    const QStringList refused = reader.read(*this);
    EXPECT_TRUE(refused.isEmpty()) << reader.name << " gives the passage worked out with the diamonds as they were: "
                                   << refused.mid(0, 4).join(" | ").toStdString();
    for (const PassageReader& other : kPassageReaders) {
        const QStringList left = other.read(*this);
        EXPECT_TRUE(left.isEmpty()) << other.name << " still gives the passage " << reader.name
                                    << " refused: " << left.mid(0, 4).join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(HeldPassage, OutdatedPassage, ::testing::ValuesIn(kShowLastResultsReaders),
                         [](const ::testing::TestParamInfo<PassageReader>& info) { return std::string(info.param.name); });

// The departure optimisation's result is held like any calculation's: Show Last Results gives
// its departures until a setting it was worked out with changes, in every state of the clock.
namespace {

class HeldOptimisation : public HeldPassageClock, public ::testing::WithParamInterface<Clock> {
public:
    // Route > Optimise Departure Time, Calculate, the Optimum Results closed.
    void optimise()
    {
        ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
        bool shown = false;
        withModals([&] { test::chooseMenuItem(*window, "mnuRouteOptimise"); }, [&](QWidget* w) {
            if (auto* d = qobject_cast<FrmRouteOptDeparture*>(w)) {
                QTest::mouseClick(d->cmdOptimise, Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 60000);
            } else if (auto* r = qobject_cast<FrmOptResults*>(w)) {
                shown = true;
                r->reject();
            } else {
                shut(w);
            }
        });
        ASSERT_TRUE(shown) << messages.join(" | ").toStdString();
    }
};

} // namespace

TEST_P(HeldOptimisation, ShowLastResultsGivesNoDepartureOnceASettingChanged)
{
    const Clock clock = GetParam();
    ASSERT_NO_FATAL_FAILURE(clockBeforeCalculation(clock));
    ASSERT_NO_FATAL_FAILURE(optimise());
    const QStringList before = lastResults();
    ASSERT_FALSE(before.filter(QStringLiteral("Optimum Departure")).isEmpty()) << before.join(" | ").toStdString();
    if (clock != Clock::Animation) { // the optimisation leaves no track to play
        ASSERT_NO_FATAL_FAILURE(clockAfterCalculation(clock));
    }
    ASSERT_NO_FATAL_FAILURE(changeGeneralSettings([](FrmConfigure& s) { retypeBox(s, "txtCalcInterval", QStringLiteral("10")); }));
    messages.clear();
    const QStringList after = lastResults();
    EXPECT_TRUE(after.isEmpty()) << after.mid(0, 4).join(" | ").toStdString();
    EXPECT_FALSE(lastResultsCopied().join(QLatin1Char(' ')).contains(QLatin1String("Optimum Departure")));
}

INSTANTIATE_TEST_SUITE_P(HeldPassage, HeldOptimisation,
                         ::testing::Values(Clock::Running, Clock::SetByHand, Clock::LogReplay, Clock::LiveLink),
                         [](const ::testing::TestParamInfo<Clock>& info) { return std::string(clockName(info.param)); });

// Review Calculation History says of each calculation whether it was made in still water, as
// its results do, on the line under its heading: the route calculated with the streams, then
// without them, then with them.
TEST_F(ClearedPassageGallery, ReviewCalculationHistorySaysWhichCalculationWasMadeInStillWater)
{
    auto toggleStreams = [&] {
        withModals([&] { test::chooseMenuItem(*window, "mnuConfigProgram"); }, [&](QWidget* d) {
            if (auto* s = qobject_cast<FrmConfigure*>(d)) {
                s->findChild<QCheckBox*>(QStringLiteral("chkUseTides"))->click();
                QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("cmdconfigok")), Qt::LeftButton);
            }
            if (d->isVisible())
                shut(d);
        });
    };
    ASSERT_NO_FATAL_FAILURE(calculatePassage());
    toggleStreams();
    ASSERT_EQ(Config.StreamDataAvailable, 0);
    ASSERT_NO_FATAL_FAILURE(calculatePassage());
    toggleStreams();
    ASSERT_EQ(Config.StreamDataAvailable, -1);
    ASSERT_NO_FATAL_FAILURE(calculatePassage());

    const QStringList lines = calculationHistory();
    // Each calculation's entry, from its heading to the next.
    std::vector<QStringList> entries;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("Route calculation for ")))
            entries.emplace_back();
        if (!entries.empty())
            entries.back() << line;
    }
    ASSERT_EQ(entries.size(), 3u) << lines.join(" | ").toStdString();
    const QString stillWater = StreamsNotUsedText();
    EXPECT_FALSE(entries[0].contains(stillWater)) << entries[0].join(" | ").toStdString();
    EXPECT_EQ(entries[1].value(1), stillWater)
        << "the still-water line does not stand under the calculation's heading: " << entries[1].join(" | ").toStdString();
    EXPECT_TRUE(entries[1].filter(QStringLiteral("Speed Over Ground = 5.0kt")).size() == 1) << entries[1].join(" | ").toStdString();
    EXPECT_FALSE(entries[2].contains(stillWater)) << entries[2].join(" | ").toStdString();
}
