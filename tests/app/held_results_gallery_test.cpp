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
#include "app/sample_program_fixture.h"
#include "foundation/config.h"
#include "foundation/julian.h"
#include "overlays/overlay_primitives.h"
#include "passage/passage_service.h"
#include "passage/windows/frm_cog_export.h"
#include "passage/windows/frm_cog_to_way_export.h"
#include "platform/gui/drawing.h"
#include "support/message_catcher.h"
#include "support/printed_pages.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/streams_dialogs.h"
#include "tides/port_file.h"
#include "tides/windows/frm_port_name.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/frm_sunrise.h"
#include "menu_items.h"

#include <QAction>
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
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace corvane;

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

class ClearedPassageGallery;

struct PassageReader {
    const char* name;
    // What the reader gives of the calculation, as a person reads it; empty: nothing.
    std::function<QStringList(ClearedPassageGallery&)> read;
};

// A colour nothing else on the sample chart has, for the computed track (BGR, as stored).
constexpr int32_t kTrackColourBgr = 0x03FE01;
const QColor kTrackColour(0x01, 0xFE, 0x03);

class ClearedPassageGallery : public test::SampleProgramTest, public ::testing::WithParamInterface<PassageReader> {
protected:
    void TearDown() override
    {
        parts.programAnimation.TimerAnimate.stop();
        test::SampleProgramTest::TearDown();
    }

public:
    using test::SampleProgramTest::answer;
    using test::SampleProgramTest::messages;
    using test::SampleProgramTest::questions;

    // The sample route calculated, its results closed, and T pressed on the track a little past
    // its middle, off the route's line.
    void calculateAndMarkTheTrack()
    {
        Config.PredictedCOGColour = kTrackColourBgr;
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
};

const PassageReader kPassageReaders[] = {
    {"Caption", [](ClearedPassageGallery& t) { return t.caption(); }},
    {"RouteListHeading", [](ClearedPassageGallery& t) { return t.routeListHeading(); }},
    {"DrawnTrack", [](ClearedPassageGallery& t) { return t.drawnTrack(); }},
    {"StatusLineEtaAndCrossTrack", [](ClearedPassageGallery& t) { return t.statusLine(); }},
    {"AnimateForward", [](ClearedPassageGallery& t) { return t.animateForward(); }},
    {"ShowLastResults", [](ClearedPassageGallery& t) { return t.lastResults(); }},
    {"CogExportAsText", [](ClearedPassageGallery& t) { return t.cogTextExport(); }},
    {"CogExportAsWaypoints", [](ClearedPassageGallery& t) { return t.cogWaypointsExport(); }},
    {"CogExportToGoogleEarth", [](ClearedPassageGallery& t) { return t.cogGoogleEarthExport(); }},
};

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

// Answered No, Route > Results > Clear takes nothing: the question comes before anything of the
// calculation is dropped, and each reader gives what it gives of the same calculation made
// again (a reader may move on what it reads, as Animate does, so it is read once on each).
TEST_P(ClearedPassageGallery, ResultsClearAnsweredNoKeepsEverythingOfTheCalculation)
{
    const PassageReader& reader = GetParam();
    ASSERT_NO_FATAL_FAILURE(calculateAndMarkTheTrack());
    answer = false;
    test::chooseMenuItem(*window, "mnurouteresultsclear");
    ASSERT_EQ(questions, QStringList({QStringLiteral("    Clear Results?")}));
    const QStringList after = reader.read(*this);
    messages.clear();
    ASSERT_NO_FATAL_FAILURE(calculateAndMarkTheTrack());
    const QStringList made = reader.read(*this);
    ASSERT_FALSE(made.isEmpty()) << reader.name << " gives nothing of the calculation";
    EXPECT_TRUE(after == made) << reader.name << " lost the calculation kept by No: "
                               << after.mid(0, 4).join(" | ").toStdString() << " where it gives "
                               << made.mid(0, 4).join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(ClearedPassage, ClearedPassageGallery, ::testing::ValuesIn(kPassageReaders),
                         [](const ::testing::TestParamInfo<PassageReader>& info) { return std::string(info.param.name); });
