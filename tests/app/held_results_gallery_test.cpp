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
#include "app/chart_drawing.h"
#include "app/sample_program_fixture.h"
#include "foundation/julian.h"
#include "overlays/overlay_primitives.h"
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

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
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
    void tideHeightsCalculate() { window->runItem(QStringLiteral("mnuTidesCalculate")); }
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
