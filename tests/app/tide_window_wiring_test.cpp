// The tide window as the running program opens it: from Tide Heights > "Calculate" on the home
// port, from a tide port picked on the chart, and its time moved from outside while it is open.
#include "app/loading_chain.h"
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "foundation/date_entry.h"
#include "foundation/julian.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "platform/gui/printer_choice.h"
#include "sample_program_fixture.h"
#include "support/test_support.h"
#include "tides/port_file.h"
#include "tides/windows/frm_port_name.h"
#include "tides/windows/frm_tides_sea_area.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/frm_sunrise.h"
#include "tidewindow/windows/frm_tide_options.h"
#include "tidewindow/windows/frm_tides_time_date.h"
#include "tidewindow/windows/tide_graph.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace corvane;

namespace {

class TideWindowWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders = std::make_unique<test::TempFolders>(true);
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        oldQuestions = setQuestionHandler([](const QString&, const QString&) { return false; });
        SetStartupFolders();
        window = std::make_unique<FrmChart>();
        WireMainWindow(*window, parts);
        window->load();
        ASSERT_TRUE(window->loadingChain().failedSteps().isEmpty());
        messages.clear();
    }
    void TearDown() override
    {
        window.reset();
        setQuestionHandler(oldQuestions);
        setMessageHandler(oldHandler);
        folders.reset();
    }

    // What a person reads in the tide window that a command opens: its caption, port and date
    // lines. The window is closed afterwards; a command that opens none leaves `seen` empty.
    struct Seen {
        bool opened = false;
        QString caption, port, date;
        bool parentIsMainWindow = false;
    };
    Seen openedBy(const std::function<void()>& command)
    {
        Seen seen;
        QTimer::singleShot(50, [&] {
            auto* tides = qobject_cast<FrmCorvaneTides*>(QApplication::activeModalWidget());
            if (!tides)
                return;
            seen.opened = true;
            seen.caption = tides->windowTitle();
            seen.port = tides->portbox->text();
            seen.date = tides->tidedatebox->text();
            seen.parentIsMainWindow = tides->parentWidget() == window.get();
            tides->reject();
        });
        command();
        // A command that opened nothing has returned at once: let the timer pass.
        QTest::qWait(80);
        return seen;
    }

    // The sample area's ports.
    std::vector<PortRecord> samplePorts() const
    {
        return readPortFile(folders->app() + QStringLiteral("/TS/") + Config.PortsFileName.trimmed());
    }

    std::unique_ptr<test::TempFolders> folders;
    ProgramParts parts;
    std::unique_ptr<FrmChart> window;
    MessageHandler oldHandler;
    QuestionHandler oldQuestions;
    QStringList messages;
};

} // namespace

TEST_F(TideWindowWiringTest, CalculateOpensTheTideWindowOnTheHomePortAndWorkingDay)
{
    QAction* calculate = window->item(QStringLiteral("mnuTidesCalculate"));
    ASSERT_NE(calculate, nullptr);
    EXPECT_TRUE(calculate->isEnabled());
    const QDate working = QDate(ProgramYear, 1, 1).addDays(ProgramDayOfYear - 1);

    const Seen seen = openedBy([&] { calculate->trigger(); });
    ASSERT_TRUE(seen.opened);
    EXPECT_TRUE(seen.caption.startsWith(QStringLiteral("Corvane Tides"))) << seen.caption.toStdString();
    EXPECT_EQ(seen.port, QStringLiteral("Port    : Dover"));
    EXPECT_TRUE(seen.date.startsWith(QStringLiteral("Date   : %1 ").arg(working.day()))) << seen.date.toStdString();
    EXPECT_TRUE(seen.date.contains(QString::number(working.year()))) << seen.date.toStdString();
    EXPECT_TRUE(seen.parentIsMainWindow);
    EXPECT_EQ(parts.tideWindow.TideDate, working);
    EXPECT_EQ(parts.tideWindowSeam.openWindow(), nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_F(TideWindowWiringTest, APortPickedOnTheChartOpensTheWindowOnThatPortThenIsForgotten)
{
    // A port away from Dover with no other port within a few miles, so the pick is that port.
    const std::vector<PortRecord> ports = samplePorts();
    ASSERT_GT(ports.size(), 76u);
    auto roughNm = [](const PortRecord& a, const PortRecord& b) {
        const double dLat = (a.Lat - b.Lat) * 60.0;
        const double dLon = (a.Lon - b.Lon) * 60.0 * std::cos(a.Lat * M_PI / 180.0);
        return std::hypot(dLat, dLon);
    };
    int picked = -1;
    for (int i = 0; i < int(ports.size()) && picked < 0; ++i) {
        if (i == 75 || ports[i].PortName.trimmed().isEmpty())
            continue;
        bool alone = true;
        for (int j = 0; j < int(ports.size()) && alone; ++j)
            alone = j == i || roughNm(ports[i], ports[j]) > 5.0;
        if (alone)
            picked = i;
    }
    ASSERT_GE(picked, 0) << "the sample area has no port standing alone";
    const QString name = ports[picked].PortName.trimmed();

    ChartPane* pane = window->chartPane();
    Config.ShowTidePorts = -1;
    Config.SearchRadius = 1.0f;
    Config.ShowTidalStreams = 0; // the double-click would go on to a diamond near the port
    struct Case {
        const char* how;
        std::function<void()> pick;
    } cases[] = {
        {"Tidal Height Prediction", [pane] { pane->mnuPUTidalHeights_Click(); }},
        {"double-click", [pane] { pane->oGdViewer_DblClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        pane->state.CursorLat = ports[picked].Lat;
        pane->state.CursorLon = ports[picked].Lon;
        const Seen seen = openedBy(c.pick);
        ASSERT_TRUE(seen.opened);
        EXPECT_EQ(seen.port, QStringLiteral("Port    : ") + name);
        EXPECT_EQ(parts.tideWindow.TidePortName, name);
        EXPECT_EQ(pane->state.PickedPortIndex, -1);
    }

    // Away from every port nothing opens.
    pane->state.CursorLat = 0;
    pane->state.CursorLon = -40;
    EXPECT_FALSE(openedBy([pane] { pane->mnuPUTidalHeights_Click(); }).opened);
    EXPECT_EQ(pane->state.PickedPortIndex, -1);
}

TEST_F(TideWindowWiringTest, TheMonthTidesTimeMovesTheOpenWindowsCursorOrWaitsForTheNext)
{
    // While the window is open its cursor and time readout move at once.
    QString readout;
    double stateTime = -1;
    QTimer::singleShot(50, [&] {
        auto* tides = qobject_cast<FrmCorvaneTides*>(QApplication::activeModalWidget());
        if (!tides)
            return;
        EXPECT_EQ(parts.tideWindowSeam.openWindow(), tides);
        parts.tideWindowSeam.setTideTime(14.5);
        readout = tides->timeval->text();
        stateTime = parts.tideWindow.TideTime;
        tides->reject();
    });
    window->item(QStringLiteral("mnuTidesCalculate"))->trigger();
    EXPECT_EQ(readout, QStringLiteral("14:30"));
    EXPECT_DOUBLE_EQ(stateTime, 14.5);

    // With no window open the state keeps the time.
    ASSERT_EQ(parts.tideWindowSeam.openWindow(), nullptr);
    parts.tideWindowSeam.setTideTime(9.25);
    EXPECT_DOUBLE_EQ(parts.tideWindow.TideTime, 9.25);
}

TEST(TideWindowDate, RealTimeUsesTheWorkingDateUserTimeTheChosenDate)
{
    const double newYearsEve2026 = JulianDate(31, 12, 2026, 15, 30, 0);
    struct Case {
        const char* what;
        int16_t userTimeSet, year, dayOfYear;
        double julian;
        QDate expected;
    } cases[] = {
        {"real time", 0, 2027, 32, newYearsEve2026, QDate(2027, 2, 1)},
        {"real time, leap day", 0, 2024, 60, 0, QDate(2024, 2, 29)},
        {"chosen date across the year end", -1, 2027, 5, newYearsEve2026, QDate(2026, 12, 31)},
        {"chosen date outside the prediction years", -1, 2027, 5, 0, QDate(2027, 1, 5)},
        {"chosen date not a number", -1, 2027, 5, std::nan(""), QDate(2027, 1, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tideWindowDate(c.userTimeSet, c.year, c.dayOfYear, c.julian), c.expected);
    }
}

namespace {

// The tide window opened as a person opens it, from Tide Heights > "Calculate" on the sample
// program, with the windows it opens in turn answered by `answer`.
class TideWindowInProgram : public test::SampleProgramTest {
protected:
    void TearDown() override
    {
        printing::setPrintToFile(QString());
        test::SampleProgramTest::TearDown();
    }
    // Runs `inside` on the open tide window, then closes it.
    void useTideWindow(const std::function<void(FrmCorvaneTides&)>& inside)
    {
        QPointer<FrmCorvaneTides> used;
        bool opened = false;
        withModals([&] { window->runItem(QStringLiteral("mnuTidesCalculate")); }, [&](QWidget* w) {
            auto* tides = qobject_cast<FrmCorvaneTides*>(w);
            if (!tides) {
                if (answer_)
                    answer_(w);
                return;
            }
            if (used == tides)
                return; // back on top after a window it opened
            used = tides;
            opened = true;
            inside(*tides);
            tides->reject();
        });
        ASSERT_TRUE(opened);
    }

    static void pick(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // Date > "Select Date": day, December or January from the month list, the year typed.
    void chooseDate(FrmCorvaneTides& tides, int day, int month, const QString& year)
    {
        answer_ = [&, day, month, year](QWidget* w) {
            auto* entry = qobject_cast<FrmTidesTimeDate*>(w);
            ASSERT_NE(entry, nullptr) << w->metaObject()->className();
            pick(entry->daylist, day - 1);
            pick(entry->monthlist, month - 1);
            entry->selectedyear->selectAll();
            QTest::keyClicks(entry->selectedyear, year);
            QTest::mouseClick(entry->date1ok, Qt::LeftButton);
        };
        tides.action(QStringLiteral("mnutidedate"))->trigger();
        answer_ = nullptr;
    }
    // The high and low waters the list shows, as a person reads them.
    static QString listShown(const FrmCorvaneTides& tides) { return tides.daystide1->text(); }
    // The same list worked out afresh for the home port on `date`.
    static QString listFor(const QDate& date)
    {
        TideWindowService fresh;
        fresh.readProgramSettings();
        EXPECT_TRUE(fresh.setUp(date, 9.5));
        return QString(fresh.daystide1).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }

    std::function<void(QWidget*)> answer_;
};

// A word of a printed page as pdftotext places it, in points from the page's top left.
struct PrintedWord {
    QString text;
    double xMin = 0, xMax = 0, yMin = 0;
};
struct PrintedPage {
    double width = 0;
    std::vector<PrintedWord> words;
    // The words of each printed line, top to bottom, each line left to right.
    std::vector<std::vector<PrintedWord>> lines() const
    {
        // pdftotext gives the words in its reading order, which may take a column at a time.
        std::vector<PrintedWord> sorted = words;
        std::stable_sort(sorted.begin(), sorted.end(), [](const PrintedWord& a, const PrintedWord& b) {
            return std::lround(a.yMin) < std::lround(b.yMin);
        });
        std::vector<std::vector<PrintedWord>> out;
        for (const PrintedWord& w : sorted) {
            if (out.empty() || std::abs(out.back().front().yMin - w.yMin) > 1.0)
                out.emplace_back();
            out.back().push_back(w);
        }
        for (auto& line : out)
            std::sort(line.begin(), line.end(), [](const PrintedWord& a, const PrintedWord& b) { return a.xMin < b.xMin; });
        return out;
    }
};
PrintedPage printedPage(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    PrintedPage page;
    static const QRegularExpression size(QStringLiteral("<page width=\"([0-9.]+)\""));
    page.width = size.match(boxes).captured(1).toDouble();
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        page.words.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble()});
    }
    return page;
}

// The dark pixels of a band of the first page (top and bottom as fractions of its height),
// rendered at 150 dots an inch.
int darkPixelsInBand(const QString& pdf, double top, double bottom)
{
    const QString stem = pdf + QStringLiteral("-page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                         pdf, stem});
    p.waitForFinished(60000);
    const QImage image(stem + QStringLiteral(".png"));
    EXPECT_FALSE(image.isNull()) << stem.toStdString();
    int dark = 0;
    for (int y = int(top * image.height()); y < int(bottom * image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

} // namespace

// The printed sun and moon page: every column of every day stands under its own heading, at
// the same place on every line, and all of it on the page.
TEST_F(TideWindowInProgram, ThePrintedSunPageHasEveryColumnUnderItsHeading)
{
    const QString pdf = folders->root() + QStringLiteral("/sun.pdf");
    printing::setPrintToFile(pdf);
    answer = true;
    useTideWindow([&](FrmCorvaneTides& tides) {
        answer_ = [&](QWidget* w) {
            if (auto* entry = qobject_cast<Frmsunrise*>(w))
                QTest::mouseClick(entry->ok, Qt::LeftButton);   // the port's own position
            else if (auto* results = qobject_cast<Frmriseresults*>(w)) {
                QTest::mouseClick(results->cmdsunprint, Qt::LeftButton);
                QTest::mouseClick(results->cancel, Qt::LeftButton);
            }
        };
        tides.action(QStringLiteral("mnusunrise"))->trigger();
        answer_ = nullptr;
    });
    ASSERT_TRUE(QFile::exists(pdf));
    const PrintedPage page = printedPage(pdf);
    ASSERT_GT(page.width, 500.0);
    for (const PrintedWord& w : page.words)
        EXPECT_TRUE(w.xMin >= 0 && w.xMax <= page.width) << w.text.toStdString() << " at " << w.xMin;

    const auto lines = page.lines();
    auto texts = [](const std::vector<PrintedWord>& line) {
        QStringList out;
        for (const PrintedWord& w : line)
            out << w.text;
        return out;
    };
    const auto heading = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return texts(l).contains(QStringLiteral("Sunrise")); });
    ASSERT_NE(heading, lines.end());
    ASSERT_EQ(texts(*heading), (QStringList{QStringLiteral("Date"), QStringLiteral("Sunrise"), QStringLiteral("Sunset"),
                                            QStringLiteral("Civil"), QStringLiteral("Twilights"), QStringLiteral("Nautical"),
                                            QStringLiteral("Twilights")}));
    const std::vector<PrintedWord>& h = *heading;

    const SunMonthTable& table = parts.tideWindow.SunMonth;
    const int days = parts.tideWindow.daysInTideMonth();
    int rows = 0;
    for (auto it = heading + 1; it != lines.end() && rows < days; ++it) {
        const QStringList date = table.SunMonthTexts[SunColDate][rows + 1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (texts(*it).mid(0, date.size()) != date)
            continue;
        ++rows;
        SCOPED_TRACE(date.join(QLatin1Char(' ')).toStdString());
        const std::vector<PrintedWord>& l = *it;
        ASSERT_EQ(int(l.size()), int(date.size()) + 6) << texts(l).join(QLatin1Char('|')).toStdString();
        const PrintedWord* t = &l[size_t(date.size())];
        const int columns[] = {SunColSunrise, SunColSunset, SunColCivilDawn, SunColCivilDusk, SunColNautDawn, SunColNautDusk};
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(t[c].text, table.SunMonthTexts[columns[c]][rows]) << c;
        // The day's number stands under "Date" (days 1 to 9 one blank in).
        EXPECT_NEAR(l[0].xMin, h[0].xMin, 6.0);
        // Each time starts where its heading starts; the dusks follow their dawns, clear of
        // the next heading.
        EXPECT_NEAR(t[0].xMin, h[1].xMin, 0.5);
        EXPECT_NEAR(t[1].xMin, h[2].xMin, 0.5);
        EXPECT_NEAR(t[2].xMin, h[3].xMin, 0.5);
        EXPECT_NEAR(t[4].xMin, h[5].xMin, 0.5);
        EXPECT_GT(t[3].xMin, t[2].xMax);
        EXPECT_LT(t[3].xMax, h[5].xMin);
        EXPECT_GT(t[5].xMin, t[4].xMax);
        EXPECT_GT(t[0].xMin, l[size_t(date.size()) - 1].xMax);
    }
    EXPECT_EQ(rows, days);
}

// Display option 3 prints the curve less draught and clearance as dots: the rendered page has
// them inside the graph's frame, where option 2 has none.
TEST_F(TideWindowInProgram, ThePrintedCurveHasTheClearanceDots)
{
    answer = true;
    int darkWith = 0, darkWithout = 0;
    for (const bool dots : {false, true}) {
        const QString pdf = folders->root() + (dots ? QStringLiteral("/dots.pdf") : QStringLiteral("/plain.pdf"));
        printing::setPrintToFile(pdf);
        useTideWindow([&](FrmCorvaneTides& tides) {
            answer_ = [&](QWidget* w) {
                auto* options = qobject_cast<FrmTideOptions*>(w);
                ASSERT_NE(options, nullptr) << w->metaObject()->className();
                (dots ? options->Option3 : options->Option1)->setChecked(true);
                QTest::mouseClick(options->optionsok, Qt::LeftButton);
            };
            tides.action(QStringLiteral("mnuoutputoptions"))->trigger();
            answer_ = nullptr;
            tides.action(QStringLiteral("mnudayprint"))->trigger();
        });
        ASSERT_TRUE(QFile::exists(pdf));
        // The frame runs from a fifteenth of the page down to about its middle.
        (dots ? darkWith : darkWithout) = darkPixelsInBand(pdf, 0.1, 0.5);
    }
    // 143 dots of at least a few pixels each at 150 dots an inch.
    EXPECT_GT(darkWith - darkWithout, 143 * 2) << darkWith << " against " << darkWithout;
}

// The date entry predicts the day chosen: the list shows that day's high and low waters. The
// day steps keep to the years the entry takes: from 31 Dec 2099 and 1 Jan 1901 they stop with
// the entry's own message and leave the day shown.
TEST_F(TideWindowInProgram, AChosenDateShowsItsTidesAndTheStepsStopAtThePredictionYears)
{
    struct Case {
        int day, month;
        const char* year;
        const char* step; // the button that would leave the years
        QDate date;
    } cases[] = {
        {31, 12, "2099", "Nextday", QDate(2099, 12, 31)},
        {1, 1, "1901", "Previousday", QDate(1901, 1, 1)},
    };
    useTideWindow([&](FrmCorvaneTides& tides) {
        const QString opening = listShown(tides);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.year);
            chooseDate(tides, c.day, c.month, QLatin1String(c.year));
            EXPECT_EQ(parts.tideWindow.TideDate, c.date);
            const QString chosen = listShown(tides);
            EXPECT_EQ(chosen.toStdString(), listFor(c.date).toStdString());
            EXPECT_NE(chosen, opening);
            EXPECT_GE(chosen.count(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d"))), 3) << chosen.toStdString();

            messages.clear();
            const QString dateLine = tides.tidedatebox->text();
            QTest::mouseClick(tides.findChild<QPushButton*>(QLatin1String(c.step)), Qt::LeftButton);
            EXPECT_EQ(messages, QStringList{yearRangeMessage()});
            EXPECT_EQ(parts.tideWindow.TideDate, c.date);
            EXPECT_EQ(tides.tidedatebox->text(), dateLine);
            EXPECT_EQ(listShown(tides), chosen);
        }
    });
}

// The home port's record damaged: the window opens on the day and says why there is nothing,
// naming the record; nothing is drawn, copied, saved or printed as if it were the port's tide.
TEST_F(TideWindowInProgram, AHomePortThatCannotBeReadShowsNoPredictionAndWritesNothing)
{
    const QString ports = folders->app() + QStringLiteral("/TS/UK.hc");
    QByteArray bytes = test::readFile(ports);
    ASSERT_GE(bytes.size(), 76 * kPortRecordLength);
    bytes.replace(75 * kPortRecordLength + 53, 4, QByteArray("\x00\x00\xc0\x7f", 4)); // Dover's M2 phase: NaN
    ASSERT_TRUE(test::writeFile(ports, bytes));
    const QString pdf = folders->root() + QStringLiteral("/printed.pdf");
    printing::setPrintToFile(pdf);
    answer = true;

    useTideWindow([&](FrmCorvaneTides& tides) {
        ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("No prediction for this day:\rPort 76 (Dover) of ")))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].endsWith(QStringLiteral("is not predicted: M2 phase is not a number")))
            << messages[0].toStdString();
        EXPECT_EQ(tides.daystide1->text(), QStringLiteral("  Predictions\n   No prediction\n   for this day\n"));
        // Every line whole in the list at the window's size.
        for (const QString& line : tides.daystide1->text().split(QLatin1Char('\n')))
            EXPECT_LE(tides.daystide1->fontMetrics().horizontalAdvance(line), tides.daystide1->contentsRect().width())
                << line.toStdString();
        EXPECT_EQ(tides.windowTitle(), QStringLiteral("Corvane Tides"));
        EXPECT_TRUE(tides.timeval->text().isEmpty());
        EXPECT_TRUE(tides.hiteval->text().isEmpty());
        EXPECT_TRUE(tides.lblSprings->text().isEmpty());
        EXPECT_TRUE(tides.lblNeap->text().isEmpty());
        EXPECT_EQ(tides.ProgressBar->value(), 0);
        // No sun lines (grey) for a place that is not known, and no cursor (red) on no curve.
        const QImage graph = tides.Picture1->grab().toImage();
        int grey = 0, red = 0;
        for (int y = 0; y < graph.height(); ++y)
            for (int x = 0; x < graph.width(); ++x) {
                const QColor c = graph.pixelColor(x, y);
                grey += c == QColor(128, 128, 128);
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        EXPECT_EQ(grey, 0);
        EXPECT_EQ(red, 0);

        // Every command with nothing to show says so, and writes nothing anywhere.
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        bool askedForAFile = false;
        const QString hourly = folders->root() + QStringLiteral("/hourly.txt");
        tides.chooseSaveFile = [&](const QString&, const QString&, const QString&) {
            askedForAFile = true;
            return hourly;
        };
        for (const char* command : {"mnuCopyDaysTides", "mnuCopySunTimes", "mnusaveday", "mnuhrprint", "mnudayprint",
                                    "mnumonth"}) {
            SCOPED_TRACE(command);
            messages.clear();
            tides.action(QLatin1String(command))->trigger();
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith(QStringLiteral("No prediction for this day:\rPort 76 (Dover)")));
        }
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
        EXPECT_FALSE(askedForAFile);
        EXPECT_FALSE(QFile::exists(hourly));
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_FALSE(tides.monthspredictions->isVisible());
    });
}

// The home port window follows the keyboard as it follows the mouse; a new sea area with the
// home port window cancelled leaves the window on the record number it had, now in the new
// file; a number beyond the new file's records predicts nothing and says so.
TEST_F(TideWindowInProgram, ThePortChosenByKeyboardThenANewAreaWithTheHomePortCancelled)
{
    const std::vector<PortRecord> ports = readPortFile(folders->app() + QStringLiteral("/TS/UK.hc"));
    ASSERT_GT(ports.size(), 7u);
    useTideWindow([&](FrmCorvaneTides& tides) {
        answer_ = [&](QWidget* w) {
            auto* port = qobject_cast<FrmPortName*>(w);
            ASSERT_NE(port, nullptr) << w->metaObject()->className();
            pick(port->portlist2, 4); // record 5, by the mouse
            EXPECT_EQ(port->confportnolabel->text(), QStringLiteral(" 5"));
            QTest::keyClick(port->portlist2, Qt::Key_Down);
            QTest::keyClick(port->portlist2, Qt::Key_Down);
            EXPECT_EQ(port->confportnolabel->text(), QStringLiteral(" 7"));
            EXPECT_EQ(port->portconfigbox->text(), ports[6].PortName);
            QTest::mouseClick(port->portconfigok, Qt::LeftButton);
        };
        tides.action(QStringLiteral("mnuPortList"))->trigger();
        EXPECT_EQ(Config.HomePortIndex, 7);
        EXPECT_EQ(tides.portbox->text(), QStringLiteral("Port    : ") + ports[6].PortName.trimmed());
        EXPECT_TRUE(parts.tideWindow.dayPredicted);

        messages.clear();
        answer_ = [&](QWidget* w) {
            if (auto* area = qobject_cast<FrmTidesSeaArea*>(w)) {
                test::SampleProgramTest::clickItem(area->FileList, QStringLiteral("Refports.hc"));
                QTest::mouseClick(area->cmdOk, Qt::LeftButton);
            } else if (auto* port = qobject_cast<FrmPortName*>(w)) {
                QTest::mouseClick(port->portconfigcancel, Qt::LeftButton);
            }
        };
        tides.action(QStringLiteral("mnuArea"))->trigger();
        answer_ = nullptr;
        EXPECT_EQ(Config.PortsFileName.trimmed(), QStringLiteral("Refports.hc"));
        EXPECT_EQ(Config.HomePortIndex, 7);
        // Record 7 of the new file, not the old file's port.
        const std::vector<PortRecord> reference = readPortFile(folders->app() + QStringLiteral("/TS/Refports.hc"));
        ASSERT_GT(reference.size(), 6u);
        ASSERT_NE(reference[6].PortName.trimmed(), ports[6].PortName.trimmed());
        EXPECT_EQ(tides.portbox->text(), QStringLiteral("Port    : ") + reference[6].PortName.trimmed());
        EXPECT_EQ(parts.tideWindow.TidePortName, reference[6].PortName.trimmed());
        EXPECT_TRUE(parts.tideWindow.dayPredicted);

        // A record number the new file does not hold: no prediction, and the window says why.
        messages.clear();
        answer_ = [&](QWidget* w) {
            if (auto* area = qobject_cast<FrmTidesSeaArea*>(w)) {
                test::SampleProgramTest::clickItem(area->FileList, QStringLiteral("UK.hc"));
                QTest::mouseClick(area->cmdOk, Qt::LeftButton);
            } else if (auto* port = qobject_cast<FrmPortName*>(w)) {
                pick(port->portlist2, int(ports.size()) - 1); // the last of UK.hc, beyond ten
                QTest::mouseClick(port->portconfigok, Qt::LeftButton);
            }
        };
        tides.action(QStringLiteral("mnuArea"))->trigger();
        ASSERT_TRUE(parts.tideWindow.dayPredicted);
        answer_ = [&](QWidget* w) {
            if (auto* area = qobject_cast<FrmTidesSeaArea*>(w)) {
                test::SampleProgramTest::clickItem(area->FileList, QStringLiteral("Refports.hc"));
                QTest::mouseClick(area->cmdOk, Qt::LeftButton);
            } else if (auto* port = qobject_cast<FrmPortName*>(w)) {
                QTest::mouseClick(port->portconfigcancel, Qt::LeftButton);
            }
        };
        messages.clear();
        tides.action(QStringLiteral("mnuArea"))->trigger();
        answer_ = nullptr;
        EXPECT_FALSE(parts.tideWindow.dayPredicted);
        EXPECT_EQ(tides.portbox->text(), QStringLiteral("Port    : "));
        EXPECT_TRUE(tides.daystide1->text().contains(QStringLiteral("No prediction")));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Port %1 is not in the ports file Refports.hc").arg(ports.size())))
            << messages[0].toStdString();
    });
}
