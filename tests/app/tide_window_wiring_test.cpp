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
#include "foundation/messages.h"
#include "foundation/nmea_checksum.h"
#include "foundation/program_clock.h"
#include "foundation/windows/frm_timdat.h"
#include "instruments/windows/frm_gps_log.h"
#include "platform/gui/line_printer.h"
#include "overlays/stream_arrow_layer.h"
#include "platform/gui/printer_choice.h"
#include "pty_pair.h"
#include "sample_program_fixture.h"
#include "support/printed_pages.h"
#include "support/loads.h"
#include "support/modal_windows.h"
#include "streams/stream_results.h"
#include "support/test_support.h"
#include "tides/port_file.h"
#include "tides/reference_ports.h"
#include "tides/windows/frm_port_name.h"
#include "tides/windows/frm_tides_sea_area.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "tidewindow/windows/frm_sunrise.h"
#include "tidewindow/windows/frm_tide_options.h"
#include "tidewindow/windows/frm_tides_time_date.h"
#include "tidewindow/windows/tide_graph.h"
#include "tidewindow/windows/tide_printing.h"
#include "menu_items.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <QRectF>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace corvane;
using corvane::instruments::test::PtyPair;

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
        ASSERT_TRUE(test::programLoads(*window));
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
        test::onNextModal([&](QWidget*) {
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
        // A command that opened nothing has returned at once: the watch ends with it.
        test::stopWatchingForNextModal();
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
    test::onNextModal([&](QWidget*) {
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
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuTidesCalculate")); }, [&](QWidget* w) {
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
    // Port > "Port List": the port of record `record` (from 1) clicked, then OK.
    void choosePort(FrmCorvaneTides& tides, int record)
    {
        answer_ = [&, record](QWidget* w) {
            auto* port = qobject_cast<FrmPortName*>(w);
            ASSERT_NE(port, nullptr) << w->metaObject()->className();
            pick(port->portlist2, record - 1);
            QTest::mouseClick(port->portconfigok, Qt::LeftButton);
        };
        tides.action(QStringLiteral("mnuPortList"))->trigger();
        answer_ = nullptr;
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

    const SunMonthTable& table = parts.tideWindow.sunMonth();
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

namespace {
// Minutes from a "HH:MM" text.
int minutesOf(const QString& hhmm)
{
    const QStringList parts = hhmm.trimmed().split(QLatin1Char(':'));
    return parts.size() == 2 ? parts[0].toInt() * 60 + parts[1].toInt() : -1;
}
// The hours at which the grey sun lines stand in the tide graph, left to right: the columns
// where a fifth of the pixels or more are the lines' grey, each run of them taken at its middle.
std::vector<double> sunLinesShown(FrmCorvaneTides& tides)
{
    const QImage graph = tides.Picture1->grab().toImage();
    std::vector<double> hours;
    int runStart = -1;
    for (int x = 0; x <= graph.width(); ++x) {
        int grey = 0;
        for (int y = 0; x < graph.width() && y < graph.height(); ++y) {
            const QColor c = graph.pixelColor(x, y);
            grey += c.red() == c.green() && c.green() == c.blue() && std::abs(c.red() - 128) <= 16;
        }
        const bool line = grey * 5 >= graph.height();
        if (line && runStart < 0)
            runStart = x;
        if (!line && runStart >= 0) {
            hours.push_back(tides.Picture1->view().hoursAt((runStart + x) / 2.0));
            runStart = -1;
        }
    }
    return hours;
}
} // namespace

// Sunrise and sunset are given on the port's clock, the clock its tide times are on: UTC plus
// the hours of its zone letter. Roscoff ("K", UTC+1) and Dover ("L", UTC) on 14 December 2026,
// read from Clipboard > Copy Sunrise & Sunset, from the grey lines of the tide graph and from
// the sun month window's day.
//
// The times expected are worked by the NOAA solar calculator's method, independently of the
// program's own routine, at the ports' positions in UK.hc, for local noon of the day:
//   Roscoff 48.7184 N 3.9657 W: Julian day 2461388.958 (12:00 UTC+1), century 0.269513;
//     sun's mean longitude 263.138 deg, mean anomaly 10059.737 deg, eccentricity 0.0166973,
//     equation of centre -0.6759, apparent longitude 262.459, corrected obliquity 23.43785,
//     declination -23.2232 deg, equation of time +5.36 min;
//     hour angle of sunrise (zenith 90.833 deg) 62.306 deg = 249.22 min;
//     noon 720 + 4 x 3.9657 - 5.36 + 60 = 790.50 min (13:10.5 UTC+1);
//     sunrise 790.50 - 249.22 = 541.28 min = 09:01, sunset 790.50 + 249.22 = 1039.72 min = 17:20
//     (08:01 and 16:20 UTC).
//   Dover 51.1144 N 1.3225 E: Julian day 2461389.0 (12:00 UTC), declination -23.2256 deg,
//     equation of time +5.34 min, hour angle 59.542 deg = 238.17 min;
//     noon 720 - 4 x 1.3225 - 5.34 = 709.37 min; sunrise 471.20 min = 07:51,
//     sunset 947.54 min = 15:48 (UTC).
// The almanac's own method is good to about two minutes at these latitudes.
TEST_F(TideWindowInProgram, SunTimesAreOnThePortsClock)
{
    struct Case {
        const char* port;
        int record;     // of UK.hc
        char zone;      // its zone letter
        int rise, set;  // minutes from midnight on the port's clock
    } cases[] = {
        {"Roscoff", 41, 'K', 9 * 60 + 1, 17 * 60 + 20},
        {"Dover", 76, 'L', 7 * 60 + 51, 15 * 60 + 48},
    };
    const std::vector<PortRecord> ports = readPortFile(folders->app() + QStringLiteral("/TS/UK.hc"));
    ASSERT_GT(ports.size(), 76u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        ASSERT_TRUE(ports[size_t(c.record - 1)].PortName.startsWith(QLatin1String(c.port)));
        ASSERT_EQ(ports[size_t(c.record - 1)].ZoneLetter, c.zone);
        useTideWindow([&](FrmCorvaneTides& tides) {
            choosePort(tides, c.record);
            chooseDate(tides, 14, 12, QStringLiteral("2026"));
            ASSERT_TRUE(tides.portbox->text().contains(QLatin1String(c.port))) << tides.portbox->text().toStdString();
            ASSERT_FALSE(parts.tideWindow.settings.summerTime);

            tides.action(QStringLiteral("mnuCopySunTimes"))->trigger();
            const QString copied = QApplication::clipboard()->text();
            static const QRegularExpression times(QStringLiteral("Sun rise : (\\d\\d:\\d\\d)\\r\\nSun set  : (\\d\\d:\\d\\d)"));
            const QRegularExpressionMatch m = times.match(copied);
            ASSERT_TRUE(m.hasMatch()) << copied.toStdString();
            EXPECT_NEAR(minutesOf(m.captured(1)), c.rise, 2) << copied.toStdString();
            EXPECT_NEAR(minutesOf(m.captured(2)), c.set, 2) << copied.toStdString();

            const std::vector<double> lines = sunLinesShown(tides);
            ASSERT_EQ(lines.size(), 2u);
            // A pixel of the graph is a few minutes of the day.
            const double pixel = 24.0 * 60 / tides.Picture1->view().area.width();
            EXPECT_NEAR(lines[0] * 60, c.rise, 2 + 2 * pixel);
            EXPECT_NEAR(lines[1] * 60, c.set, 2 + 2 * pixel);

            answer_ = [&](QWidget* w) {
                if (auto* entry = qobject_cast<Frmsunrise*>(w)) {
                    QTest::mouseClick(entry->ok, Qt::LeftButton); // the port's own position
                } else if (auto* results = qobject_cast<Frmriseresults*>(w)) {
                    EXPECT_TRUE(results->risedate->text().contains(QStringLiteral("14 "))) << results->risedate->text().toStdString();
                    EXPECT_NEAR(minutesOf(results->risetime->text()), c.rise, 2) << results->risetime->text().toStdString();
                    EXPECT_NEAR(minutesOf(results->settime->text()), c.set, 2) << results->settime->text().toStdString();
                    QTest::mouseClick(results->cancel, Qt::LeftButton);
                }
            };
            tides.action(QStringLiteral("mnusunrise"))->trigger();
            answer_ = nullptr;
        });
    }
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
// The tide window opens on the working day, the caption's day, however that day was set: by
// Select > Date and Time, or by the computer clock the working time followed while the GPS link
// ran (the link disabled afterwards keeps the clock's day), never on a date chosen before.
TEST_F(TideWindowInProgram, OpensOnTheWorkingDayWhicheverWayItWasSet)
{
    ASSERT_TRUE(PtyPair::available()) << "socat is needed (tools/deps.sh installs it)";
    // The computer clock as the instruments read it while the link runs.
    const QDateTime linkClock(QDate(2026, 12, 16), QTime(13, 44));
    QElapsedTimer sinceStart;
    sinceStart.start();
    parts.instruments.setClock([linkClock] { return linkClock; }, [&sinceStart] { return sinceStart.elapsed(); });

    struct Row {
        const char* how;
        bool gpsAfter;  // GPS Enable, fixes sent, GPS Disable after the date was chosen
        QDate workingDay;
    } rows[] = {
        {"Select > Date and Time", false, QDate(2026, 6, 15)},
        {"the clock followed while the GPS link ran", true, linkClock.date()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        // Select > Date and Time (the caption's TM button): 15 June 2026, 12:00, OK.
        bool chosen = false;
        withModals([&] { window->clickButton(FrmChart::ToolbarId::Main, window->button(FrmChart::ToolbarId::Main, "TIME")->index); },
                   [&](QWidget* w) {
                       if (auto* entry = qobject_cast<FrmTimDat*>(w)) {
                           for (const auto& [list, line] : {std::pair{entry->DayList, QStringLiteral(" 15  ")},
                                                            std::pair{entry->MonthList, QStringLiteral("June")},
                                                            std::pair{entry->YearList, QStringLiteral(" 2026  ")}}) {
                               const QList<QListWidgetItem*> found = list->findItems(line, Qt::MatchExactly);
                               ASSERT_EQ(found.size(), 1) << line.toStdString();
                               list->scrollToItem(found.first());
                               QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                                 list->visualItemRect(found.first()).center());
                           }
                           entry->txtSelTime->selectAll();
                           QTest::keyClicks(entry->txtSelTime, QStringLiteral("12:00"));
                           QTest::mouseClick(entry->date1ok, Qt::LeftButton);
                           chosen = !entry->isVisible();
                       }
                       if (w->isVisible())
                           shut(w);
                   });
        ASSERT_TRUE(chosen) << messages.join(" | ").toStdString();
        ASSERT_EQ(WorkingDate(), QDate(2026, 6, 15));

        if (row.gpsAfter) {
            PtyPair pair;
            ASSERT_TRUE(pair.ready());
            parts.serial.setPortPath(3, pair.link);
            Config.GPSPortIndex = 3;
            Config.GPSBaudCode = 4;
            Config.DataLogging = 0;
            withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuGPSattach")); }, [](QWidget* w) {
                if (auto* d = qobject_cast<instruments::FrmGPSLog*>(w)) {
                    d->txtFileName->setText(QStringLiteral("Day"));
                    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
                }
                if (w->isVisible())
                    shut(w);
            });
            ASSERT_TRUE(window->GpsOn()) << messages.join(" | ").toStdString();
            QSerialPort far(pair.peer);
            ASSERT_TRUE(far.open(QIODevice::ReadWrite));
            far.setBaudRate(4800);
            for (const char* time : {"134400", "134401", "134402"}) {
                const QString body = QStringLiteral("GPRMC,%1,A,5101.200,N,00125.300,E,5.5,045.0,161226,,").arg(QLatin1String(time));
                far.write((QLatin1Char('$') + body + QLatin1Char('*') + NMEAChecksum(body) + QStringLiteral("\r\n")).toLatin1());
                far.waitForBytesWritten(1000);
            }
            // The working time follows the computer clock while the link runs.
            QElapsedTimer waited;
            waited.start();
            while (WorkingDate() != linkClock.date() && waited.elapsed() < 8000)
                QTest::qWait(20);
            ASSERT_EQ(WorkingDate(), linkClock.date());
            test::chooseMenuItem(*window, QStringLiteral("mnuPosGpsDisconnect"));
            ASSERT_FALSE(window->GpsOn());
        }

        // The caption's day (as its next refresh shows it) is the day the window must open on.
        window->UpdateCaption();
        const QString caption = window->windowTitle();
        const QDate captionDay =
            QDate::fromString(caption.section(QStringLiteral("  "), 1, 1).trimmed(), QStringLiteral("d/M/yyyy"));
        ASSERT_EQ(captionDay, row.workingDay) << caption.toStdString();

        TideWindowService fresh;
        fresh.readProgramSettings();
        ASSERT_TRUE(fresh.setUp(captionDay, 9.5));
        useTideWindow([&](FrmCorvaneTides& tides) {
            EXPECT_EQ(tides.tidedatebox->text().toStdString(), fresh.tidedatebox.toStdString());
            EXPECT_EQ(listShown(tides).toStdString(), listFor(captionDay).toStdString());
        });
    }
}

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

// The home port window opens on the home port's record (Dover, 76, not the list's first line),
// with nothing chosen: O.K. before any choice leaves the window open and changes no setting
// and no file, whether it is opened by "Port by Name" or after "Sea Area". The arrow keys
// move on from the home port's line.
TEST_F(TideWindowInProgram, OkBeforeAnyChoiceKeepsTheHomePort)
{
    const std::vector<PortRecord> ports = readPortFile(folders->app() + QStringLiteral("/TS/UK.hc"));
    ASSERT_GT(ports.size(), 77u);
    ASSERT_EQ(Config.HomePortIndex, 76);
    const QString dover = ports[75].PortName.trimmed();
    ASSERT_TRUE(dover.startsWith(QStringLiteral("Dover"))) << dover.toStdString();
    const QString settings = ConfigFilePath();
    const QByteArray settingsBefore = test::readFile(settings);
    ASSERT_FALSE(settingsBefore.isEmpty());

    useTideWindow([&](FrmCorvaneTides& tides) {
        const QString portLine = tides.portbox->text();
        ASSERT_TRUE(portLine.contains(dover)) << portLine.toStdString();
        for (const char* command : {"mnuPortList", "mnuArea"}) {
            SCOPED_TRACE(command);
            bool portWindowSeen = false;
            answer_ = [&](QWidget* w) {
                if (auto* area = qobject_cast<FrmTidesSeaArea*>(w)) {
                    QTest::mouseClick(area->Command2, Qt::LeftButton);
                    return;
                }
                auto* port = qobject_cast<FrmPortName*>(w);
                ASSERT_NE(port, nullptr) << w->metaObject()->className();
                portWindowSeen = true;
                // What the window shows on opening: the home port, no record number chosen.
                EXPECT_EQ(port->portconfigbox->text(), dover);
                EXPECT_TRUE(port->confportnolabel->text().trimmed().isEmpty()) << port->confportnolabel->text().toStdString();
                EXPECT_EQ(port->portlist2->currentRow(), 75);
                // O.K. now: the window stays, nothing is written.
                QTest::mouseClick(port->portconfigok, Qt::LeftButton);
                EXPECT_TRUE(port->isVisible());
                EXPECT_EQ(Config.HomePortIndex, 76);
                EXPECT_EQ(test::readFile(settings), settingsBefore);
                // The arrow keys go on from Dover.
                QTest::keyClick(port->portlist2, Qt::Key_Down);
                EXPECT_EQ(port->confportnolabel->text(), QStringLiteral(" 77"));
                EXPECT_EQ(port->portconfigbox->text(), ports[76].PortName);
                QTest::mouseClick(port->portconfigcancel, Qt::LeftButton);
            };
            tides.action(QLatin1String(command))->trigger();
            answer_ = nullptr;
            EXPECT_TRUE(portWindowSeen);
            EXPECT_EQ(Config.HomePortIndex, 76);
            EXPECT_EQ(test::readFile(settings), settingsBefore);
            EXPECT_EQ(tides.portbox->text(), portLine);
            EXPECT_TRUE(parts.tideWindow.dayPredicted);
        }
    });
}

namespace {
// The graph's vertical grid lines as the window shows them: the columns of the graph where at
// least two thirds of the pixels are black, in the window's own pixels.
std::vector<int> gridLinesShown(const FrmCorvaneTides& tides)
{
    const QImage shot = const_cast<FrmCorvaneTides&>(tides).grab().toImage();
    const QRect graph = tides.Picture1->geometry();
    std::vector<int> lines;
    for (int x = graph.left(); x <= graph.right(); ++x) {
        int dark = 0;
        for (int y = graph.top(); y <= graph.bottom(); ++y)
            dark += qGray(shot.pixel(x, y)) < 64;
        if (dark * 3 >= graph.height() * 2)
            lines.push_back(x);
    }
    return lines;
}
} // namespace

// The hour labels stand under the graph, each with its left edge 200 twips (13 pixels) left
// of the grid line of its hour, whatever the window's width, in the day graph and in the
// constituent view.
TEST_F(TideWindowInProgram, TheHourLabelsStandUnderTheirGridLines)
{
    useTideWindow([&](FrmCorvaneTides& tides) {
        // The time cursor between two grid lines, whatever the clock says.
        parts.tideWindowSeam.setTideTime(10.5);
        const QSize opened = tides.size();
        const QStringList names{"03:00", "06:00", "09:00", "12:00", "15:00", "18:00", "21:00 Hours"};
        for (const bool layers : {false, true}) {
            if (layers)
                tides.action(QStringLiteral("mnuLayersShow"))->trigger();
            for (const int wider : {0, 170}) {
                SCOPED_TRACE((layers ? "constituents, " : "day graph, ") + std::to_string(wider) + " px wider");
                tides.resize(opened.width() + wider, opened.height());
                // The labels follow the graph once its new size has reached it; on a loaded
                // machine that takes more than one turn of the event loop (the checks below
                // say what is wrong when they never get there).
                (void)QTest::qWaitFor([&] {
                    const QRect g = tides.Picture1->geometry();
                    for (QLabel* l : tides.findChildren<QLabel*>())
                        if (l->text() == QLatin1String("12:00"))
                            return l->mapTo(&tides, QPoint(0, 0)).y() >= g.bottom()
                                && std::abs(l->mapTo(&tides, QPoint(0, 0)).x() - (g.left() + g.width() / 2 - 13)) <= 2;
                    return false;
                }, 3000);
                const QRect graph = tides.Picture1->geometry();
                const std::vector<int> lines = gridLinesShown(tides);
                // 0 to 21 hours every 3 hours.
                ASSERT_EQ(lines.size(), 8u) << "graph " << graph.width() << " px wide";
                for (int k = 1; k <= 7; ++k) {
                    const QString text = names[k - 1];
                    const QList<QLabel*> found = tides.findChildren<QLabel*>();
                    const auto it = std::find_if(found.begin(), found.end(), [&](QLabel* l) { return l->text() == text; });
                    ASSERT_NE(it, found.end()) << text.toStdString();
                    const QLabel* label = *it;
                    ASSERT_TRUE(label->isVisible());
                    const QRect at(label->mapTo(&tides, QPoint(0, 0)), label->size());
                    const int line = lines[size_t(k)];
                    // The hours run across the graph's frame, inside the picture's edges.
                    const QRectF frame = tides.Picture1->view().area;
                    EXPECT_NEAR(line - graph.left(), frame.left() + k * frame.width() / 8.0, 1.0) << text.toStdString();
                    EXPECT_NEAR(at.left(), line - 13, 1) << text.toStdString() << " grid line at " << line;
                    // Under the graph, its letters across its line.
                    EXPECT_GE(at.top(), graph.bottom());
                    EXPECT_LT(at.top(), graph.bottom() + 10);
                    EXPECT_GT(at.left() + label->fontMetrics().horizontalAdvance(text), line) << text.toStdString();
                }
            }
            tides.resize(opened);
        }
    });
}

// The texts saved for the user keep every character the window shows: with Polish names of
// days and months, the hourly details and the sun times are written in UTF-8 ("poniedziałek",
// "paź"), never with a character lost to "?".
TEST_F(TideWindowInProgram, SavedTextsKeepTheLocalesDayAndMonthNames)
{
    struct LocaleKept {
        QLocale old = QLocale();
        ~LocaleKept() { QLocale::setDefault(old); }
    } restore;
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    QLocale::setDefault(polish);
    const QString monday = polish.dayName(1, QLocale::LongFormat);
    const QString october = polish.toString(QDate(2026, 10, 1), QStringLiteral("MMM"));
    ASSERT_EQ(monday, QStringLiteral("poniedziałek"));
    // Names the old Latin-1 writing could not keep, so the test shows what it means to.
    ASSERT_NE(QString::fromLatin1(monday.toLatin1()), monday);
    ASSERT_NE(QString::fromLatin1(october.toLatin1()), october) << october.toStdString();

    answer = true;
    const QString hourly = folders->root() + QStringLiteral("/hourly.txt");
    const QString sun = folders->root() + QStringLiteral("/sun.txt");
    QString dateShown;
    useTideWindow([&](FrmCorvaneTides& tides) {
        chooseDate(tides, 5, 10, QStringLiteral("2026")); // Monday 5 October 2026
        dateShown = tides.tidedatebox->text();
        ASSERT_TRUE(dateShown.contains(monday)) << dateShown.toStdString();
        tides.chooseSaveFile = [&](const QString& title, const QString&, const QString&) {
            return title.contains(QStringLiteral("Sun")) ? sun : hourly;
        };
        tides.action(QStringLiteral("mnusaveday"))->trigger();
        answer_ = [&](QWidget* w) {
            if (auto* entry = qobject_cast<Frmsunrise*>(w))
                QTest::mouseClick(entry->ok, Qt::LeftButton);
            else if (auto* results = qobject_cast<Frmriseresults*>(w))
                QTest::mouseClick(results->cancel, Qt::LeftButton);
        };
        tides.action(QStringLiteral("mnusunrise"))->trigger();
        answer_ = nullptr;
        tides.action(QStringLiteral("mnusavesun"))->trigger();
    });
    const QByteArray hourlyBytes = test::readFile(hourly);
    EXPECT_TRUE(hourlyBytes.contains(dateShown.toUtf8())) << hourlyBytes.left(200).toStdString();
    EXPECT_TRUE(hourlyBytes.contains(QByteArray("poniedzia\xc5\x82" "ek"))) << hourlyBytes.left(200).toStdString();
    EXPECT_FALSE(hourlyBytes.contains('?'));
    const QByteArray sunBytes = test::readFile(sun);
    ASSERT_FALSE(sunBytes.isEmpty());
    EXPECT_TRUE(sunBytes.contains((QStringLiteral(" 1 ") + october + QStringLiteral(" 2026")).toUtf8()))
        << sunBytes.left(300).toStdString();
    EXPECT_FALSE(sunBytes.contains('?'));
}

// Refports.hc written in the full form (the form of the area ports files): each name ends
// where the user depth's bytes begin. The diamond window names the reference port without
// them, as the file has it: no NUL, no padding.
TEST_F(TideWindowInProgram, ReferencePortNamesFromAFullFormFileEndAtTheirPadding)
{
    const QString path = folders->app() + QStringLiteral("/Refports.hc");
    const std::vector<RefPortRecord> reference = readRefPortFile(path);
    ASSERT_GT(reference.size(), 2u);
    QByteArray full;
    for (const RefPortRecord& r : reference) {
        PortRecord p;
        static_cast<HarmonicConstants&>(p) = r;
        p.PortNumberText = r.PortNumberText;
        p.PortName = r.PortName;
        p.Lat = r.Lat;
        p.Lon = r.Lon;
        p.ZoneLetter = r.ZoneLetter;
        full += packPortRecord(p);
    }
    ASSERT_TRUE(test::writeFile(path, full));
    ASSERT_EQ(full.mid(36, 4), QByteArray(4, '\0'));
    chooseWorkingTime(ProgramDayOfYear, ProgramYear, ProgramHours);
    ASSERT_GT(RefPortNames.size(), 1u);
    for (size_t j = 1; j < RefPortNames.size(); ++j) {
        EXPECT_FALSE(RefPortNames[j].contains(QChar(u'\0'))) << j;
        EXPECT_EQ(RefPortNames[j], RefPortNames[j].trimmed()) << j;
    }

    QStringList shown;
    withModals([&] { parts.chartStreams.showDiamondInfo(); }, [&](QWidget* w) {
        for (QListWidget* list : w->findChildren<QListWidget*>())
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
        w->close();
    });
    const auto named = std::find_if(shown.begin(), shown.end(),
                                    [](const QString& l) { return l.startsWith(QStringLiteral("Port Name ")); });
    ASSERT_NE(named, shown.end()) << shown.join(" | ").toStdString();
    const QString name = named->mid(10);
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(name, name.trimmed()) << "\"" << name.toStdString() << "\"";
    for (const QString& line : shown)
        EXPECT_FALSE(line.contains(QChar(u'\0'))) << line.toStdString();
}

namespace {
using test::PrintedSheet;
using test::printedSheets;
} // namespace

// The printed month table: every word inside its page, none left of the table's margin (the
// header's "Port"), none over another, a month that runs on to a second page starts it at the
// margin, and each foot whole on one page. A calendar month of 31 days from a Saturday (August
// 2026, Dover; day 31 on a second page) on A4 from the menu and on B5 paper, shorter, where the
// calendar and its foot are set a little smaller to share the page; and a month of double tides
// printed as plain columns (Southampton), whose foot stands under its longest column.
TEST_F(TideWindowInProgram, ThePrintedMonthTableStaysInsideThePageMargins)
{
    struct Case {
        const char* name;
        int port; // record of UK.hc
        bool b5; // printed on B5 paper (else from the menu, on the printer's A4)
    } cases[] = {{"calendar", 76, false}, {"calendar-b5", 76, true}, {"columns", 78, false}};
    answer = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = folders->root() + QStringLiteral("/month-%1.pdf").arg(QLatin1String(c.name));
        printing::setPrintToFile(pdf);
        useTideWindow([&](FrmCorvaneTides& tides) {
            choosePort(tides, c.port);
            chooseDate(tides, 15, 8, QStringLiteral("2026"));
            tides.action(QStringLiteral("mnumonth"))->trigger();
            ASSERT_TRUE(parts.tideWindow.monthCalculated());
            if (!c.b5) {
                tides.action(QStringLiteral("mnumonthprint"))->trigger();
                return;
            }
            LinePrinter b5(pdf);
            b5.setPageSize(QPageSize(QPageSize::B5));
            QString error;
            EXPECT_TRUE(printMonthTable(b5, parts.tideWindow, &error)) << error.toStdString();
        });
        const std::vector<PrintedSheet> sheets = printedSheets(pdf);
        ASSERT_FALSE(sheets.empty());
        ASSERT_FALSE(sheets[0].words.empty());
        const auto portWord = std::find_if(sheets[0].words.begin(), sheets[0].words.end(),
                                           [](const PrintedSheet::Word& w) { return w.text == QStringLiteral("Port"); });
        ASSERT_NE(portWord, sheets[0].words.end());
        const double margin = portWord->xMin - 0.5;
        int feet = 0;
        bool day31 = false;
        for (size_t s = 0; s < sheets.size(); ++s) {
            const PrintedSheet& sheet = sheets[s];
            SCOPED_TRACE("page " + std::to_string(s + 1));
            EXPECT_FALSE(sheet.words.empty());
            bool footStarts = false, footEnds = false;
            for (size_t i = 0; i < sheet.words.size(); ++i) {
                const PrintedSheet::Word& w = sheet.words[i];
                EXPECT_TRUE(w.xMin >= margin && w.xMax <= sheet.width && w.yMin >= 0 && w.yMax <= sheet.height)
                    << w.text.toStdString() << " at " << w.xMin << "," << w.yMin << " on a page of " << sheet.width
                    << "x" << sheet.height << ", margin " << margin;
                for (size_t j = i + 1; j < sheet.words.size(); ++j) {
                    const PrintedSheet::Word& o = sheet.words[j];
                    const double across = std::min(w.xMax, o.xMax) - std::max(w.xMin, o.xMin);
                    const double down = std::min(w.yMax, o.yMax) - std::max(w.yMin, o.yMin);
                    EXPECT_FALSE(across > 1 && down > 1) << w.text.toStdString() << " over " << o.text.toStdString()
                                                         << " at " << w.xMin << "," << w.yMin;
                }
                footStarts |= w.text == QStringLiteral("approximate");
                footEnds |= w.text == QStringLiteral("navigation.");
                day31 |= w.text == QStringLiteral("31");
            }
            EXPECT_EQ(footStarts, footEnds) << "a foot cut across pages";
            feet += footStarts && footEnds;
        }
        EXPECT_GE(feet, 1);
        EXPECT_TRUE(day31);
        if (QLatin1String(c.name) == QLatin1String("calendar")) {
            EXPECT_EQ(sheets.size(), 2u);
        }
    }
}

namespace {
// The printable area of the program's printer, in points from the page's top left.
QRectF printableArea()
{
    QPrinter printer(QPrinter::HighResolution);
    printing::preparePrinter(printer);
    return printer.pageRect(QPrinter::Point);
}
} // namespace

// The tide tables as the program prints them: the month calendar of December 2026 at Dover
// (1 December a Tuesday: 32 cells, one page) with its foot on the same page under the last
// row of cells, on A4 from the menu and on B5, shorter; the hourly details of 14 December with
// the port line two empty lines down the page. Both feet: the derived-data line, the time
// basis, an empty line, then the notice of three lines, two empty lines and three lines, at
// one line's pitch. Every word inside the printable area, none over another.
TEST_F(TideWindowInProgram, ThePrintedTablesKeepTheirHeadAndFootInPlace)
{
    struct Case {
        const char* name;
        const char* command;
        bool month;
        bool b5; // printed on B5 paper, shorter than A4 (else from the menu, on the printer's A4)
    } cases[] = {{"months table", "mnumonthprint", true, false},
                 {"months table on B5", "mnumonthprint", true, true},
                 {"hourly details", "mnuhrprint", false, false}};
    answer = true;
    // Each row checked to its end, whatever an earlier row found.
    for (const Case& c : cases) [&] {
        SCOPED_TRACE(c.name);
        const QString pdf = folders->root() + QStringLiteral("/%1%2.pdf").arg(QLatin1String(c.command), c.b5 ? "-b5" : "");
        QRectF area;
        useTideWindow([&](FrmCorvaneTides& tides) {
            choosePort(tides, 76); // Dover
            chooseDate(tides, 14, 12, QStringLiteral("2026"));
            if (c.month) {
                tides.action(QStringLiteral("mnumonth"))->trigger();
                ASSERT_TRUE(parts.tideWindow.monthCalculated());
            }
            if (c.b5) {
                LinePrinter b5(pdf);
                b5.setPageSize(QPageSize(QPageSize::B5));
                QString error;
                EXPECT_TRUE(printMonthTable(b5, parts.tideWindow, &error)) << error.toStdString();
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setPageSize(QPageSize(QPageSize::B5));
                area = printer.pageRect(QPrinter::Point);
                return;
            }
            test::printInto(pdf, [&] {
                area = printableArea();
                tides.action(QLatin1String(c.command))->trigger();
            });
        });
        const std::vector<PrintedSheet> sheets = printedSheets(pdf);
        ASSERT_FALSE(sheets.empty());
        for (size_t s = 0; s < sheets.size(); ++s) {
            SCOPED_TRACE("page " + std::to_string(s + 1));
            const PrintedSheet& sheet = sheets[s];
            for (size_t i = 0; i < sheet.words.size(); ++i) {
                const PrintedSheet::Word& w = sheet.words[i];
                EXPECT_TRUE(w.xMin >= area.left() - 1 && w.xMax <= area.right() + 1 && w.yMin >= area.top() - 1 &&
                            w.yMax <= area.bottom() + 1)
                    << w.text.toStdString() << " at " << w.xMin << "," << w.yMin << " outside " << area.left() << ","
                    << area.top() << " to " << area.right() << "," << area.bottom();
                for (size_t j = i + 1; j < sheet.words.size(); ++j) {
                    const PrintedSheet::Word& o = sheet.words[j];
                    const double across = std::min(w.xMax, o.xMax) - std::max(w.xMin, o.xMin);
                    const double down = std::min(w.yMax, o.yMax) - std::max(w.yMin, o.yMin);
                    EXPECT_FALSE(across > 1 && down > 1) << w.text.toStdString() << " over " << o.text.toStdString()
                                                         << " at " << w.xMin << "," << w.yMin;
                }
            }
        }

        const std::vector<test::PrintedLine> lines = test::printedLines(pdf);
        const auto foot = std::find_if(lines.begin(), lines.end(), [](const test::PrintedLine& l) {
            return l.text.startsWith(QStringLiteral("All data are derived"));
        });
        ASSERT_NE(foot, lines.end());
        if (c.month) {
            // The month fits its page, and the foot stands under its last row of cells.
            EXPECT_EQ(sheets.size(), 1u);
            EXPECT_EQ(foot->page, 1);
            double lowest = 0;
            for (auto l = lines.begin(); l != foot; ++l)
                for (const PrintedSheet::Word& w : l->words)
                    lowest = l->page == foot->page ? std::max(lowest, w.yMax) : lowest;
            EXPECT_LE(lowest, foot->y + 1);
            EXPECT_TRUE(std::any_of(lines.begin(), foot, [](const test::PrintedLine& l) {
                return l.text.contains(QStringLiteral("31 Dec (Thu)"));
            }));
        } else {
            // The port line two of its lines down the page, the date line under it.
            const auto port = std::find_if(lines.begin(), lines.end(), [](const test::PrintedLine& l) {
                return l.text.startsWith(QStringLiteral("Port : Dover"));
            });
            ASSERT_NE(port, lines.end());
            ASSERT_NE(port + 1, lines.end());
            EXPECT_EQ(port->page, 1);
            EXPECT_TRUE((port + 1)->text.startsWith(QStringLiteral("Date :"))) << (port + 1)->text.toStdString();
            const double line = (port + 1)->y - port->y;
            ASSERT_GT(line, 4.0);
            EXPECT_NEAR((port->y - area.top()) / line, 2.0, 0.15) << port->y << " from " << area.top();
        }

        // The foot's lines, in pitches of its own line from the line before: the time basis,
        // one empty line, three lines, two empty lines, three lines.
        const std::vector<int> steps{1, 2, 1, 1, 3, 1, 1};
        ASSERT_GE(lines.end() - foot, std::ptrdiff_t(steps.size() + 1));
        const double pitch = (foot + 1)->y - foot->y;
        ASSERT_GT(pitch, 4.0);
        for (size_t k = 0; k < steps.size(); ++k) {
            const test::PrintedLine& before = *(foot + std::ptrdiff_t(k));
            const test::PrintedLine& line = *(foot + std::ptrdiff_t(k) + 1);
            EXPECT_EQ(line.page, foot->page) << line.text.toStdString();
            EXPECT_NEAR((line.y - before.y) / pitch, steps[k], 0.1) << line.text.toStdString();
        }
        EXPECT_EQ((foot + std::ptrdiff_t(steps.size()))->text, QStringLiteral("as the sole means of navigation."));
        EXPECT_EQ(foot + std::ptrdiff_t(steps.size()) + 1, lines.end()) << "lines after the foot";
    }();
}

// Summer time ticked in the tide window's Tide Display Options: the chart's stream labels are
// those of the working time on the summer clock as soon as the options are stored, with no
// other command run to redraw them.
TEST_F(TideWindowWiringTest, SummerTimeTickedInTheTideOptionsMovesTheChartsStreamLabels)
{
    ASSERT_TRUE(ChangeConfig([](ConfigRecord& c) { c.PCClockSummerTime = 0; }));
    ASSERT_EQ(Config.StreamDataAvailable, -1);
    ASSERT_EQ(Config.ShowTidalStreams, 1.0f);
    // 13:07 of a day in June, chosen by the user.
    SetProgramDate(170, ProgramYear, 13.0f + 7.0f / 60.0f);
    UserTimeSet = -1;
    RefreshSavedProgramTime();
    window->resize(1100, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->TideSettingsChanged();

    // The labels the chart draws: the layer works the streams out as it paints.
    auto chartLabels = [&] {
        window->chartPane()->oGdViewer()->viewport()->grab();
        QStringList labels;
        for (size_t i = 1; i < StreamResults.size(); ++i)
            labels << (StreamResults[i].Valid ? streamLabel(StreamResults[i].Rate, StreamResults[i].Direction, false).trimmed()
                                              : streamNotAvailableLabel());
        return labels;
    };
    // The labels of the working time worked out afresh on the clock the settings now give.
    auto freshLabels = [] {
        InitialiseTides(0, 0);
        FillPortTideSummaries(UserTimeSet, ProgramHours);
        int16_t n = 0;
        CalculateTidalStreams(n);
        QStringList labels;
        for (size_t i = 1; i < StreamResults.size(); ++i)
            labels << (StreamResults[i].Valid ? streamLabel(StreamResults[i].Rate, StreamResults[i].Direction, false).trimmed()
                                              : streamNotAvailableLabel());
        return labels;
    };
    const QStringList standard = chartLabels();
    ASSERT_GT(standard.size(), 0);

    bool stored = false;
    test::onNextModal([&](QWidget*) {
        auto* tides = qobject_cast<FrmCorvaneTides*>(QApplication::activeModalWidget());
        if (!tides)
            return;
        tides->runDialog = [&](QDialog& d) {
            auto* options = qobject_cast<FrmTideOptions*>(&d);
            if (!options)
                return d.exec();
            QTest::mouseClick(options->optDaylightSavings, Qt::LeftButton, Qt::NoModifier,
                              QPoint(6, options->optDaylightSavings->height() / 2));
            QTest::mouseClick(options->optionsok, Qt::LeftButton);
            stored = options->result() == QDialog::Accepted;
            return options->result();
        };
        tides->action(QStringLiteral("mnuoutputoptions"))->trigger();
        tides->reject();
    });
    test::chooseMenuItem(*window, QStringLiteral("mnuTidesCalculate"));
    ASSERT_TRUE(stored) << messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Config.PCClockSummerTime, -1);

    const QStringList shown = chartLabels();
    const QStringList summer = freshLabels();
    ASSERT_NE(summer, standard) << "the summer clock must move some stream at 13:07";
    EXPECT_EQ(shown, summer);
}

// Months Tide calculated, then a port window left without a choice, by each way the tide
// window offers one: the month list stays as it was, shown, and Copy Months Tides copies it.
TEST_F(TideWindowInProgram, ACancelledPortChoiceKeepsTheMonthsTides)
{
    struct Row {
        const char* what;
        const char* command;
        std::function<void(QWidget*)> answer;
    } rows[] = {
        {"Port by Name, Esc", "mnuPortList",
         [](QWidget* w) {
             if (auto* port = qobject_cast<FrmPortName*>(w))
                 QTest::keyClick(port->portlist2, Qt::Key_Escape);
         }},
        {"Sea Area, Esc in the area list and in the port list", "mnuArea",
         [](QWidget* w) {
             if (auto* area = qobject_cast<FrmTidesSeaArea*>(w))
                 QTest::keyClick(area->FileList, Qt::Key_Escape);
             else if (auto* port = qobject_cast<FrmPortName*>(w))
                 QTest::keyClick(port->portlist2, Qt::Key_Escape);
         }},
        {"Sea Area, both windows' Cancel", "mnuArea",
         [](QWidget* w) {
             if (auto* area = qobject_cast<FrmTidesSeaArea*>(w))
                 QTest::mouseClick(area->Command2, Qt::LeftButton);
             else if (auto* port = qobject_cast<FrmPortName*>(w))
                 QTest::mouseClick(port->portconfigcancel, Qt::LeftButton);
         }},
    };
    useTideWindow([&](FrmCorvaneTides& tides) {
        tides.action(QStringLiteral("mnumonth"))->trigger();
        ASSERT_TRUE(parts.tideWindow.monthCalculated());
        QStringList month;
        for (int i = 0; i < tides.monthspredictions->count(); ++i)
            month << tides.monthspredictions->item(i)->text();
        ASSERT_TRUE(tides.monthspredictions->isVisible());
        const QString port = tides.portbox->text();
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            messages.clear();
            answer_ = row.answer;
            tides.action(QString::fromLatin1(row.command))->trigger();
            answer_ = nullptr;
            QStringList shown;
            for (int i = 0; i < tides.monthspredictions->count(); ++i)
                shown << tides.monthspredictions->item(i)->text();
            EXPECT_EQ(shown, month);
            EXPECT_TRUE(tides.monthspredictions->isVisible());
            EXPECT_EQ(tides.portbox->text(), port);
            tides.action(QStringLiteral("mnuCopyMonth"))->trigger();
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        }
    });
}

// A turning point at midnight is listed once, at 00:00 of the day it begins, never as "00:00"
// closing the day before: Dover's low water at the midnight of 2-3 Nov 2026 and the one that
// ends 2026, in the day list and in the month shown and copied.
TEST_F(TideWindowInProgram, AMidnightTurnIsListedAtTheStartOfTheDayItBegins)
{
    struct Row {
        const char* what;
        int day, month;
        const char* year;
        int nextDay, nextMonth;
        const char* nextYear;
        const char* turn; // as the month lists it
    } rows[] = {
        {"2-3 Nov 2026", 2, 11, "2026", 3, 11, "2026", "00:00   2.26"},
        {"31 Dec 2026 - 1 Jan 2027", 31, 12, "2026", 1, 1, "2027", "00:00   2.13"},
    };
    // The lines of a day's block of a month's lines: from its heading to the blank line.
    auto dayBlock = [](const QStringList& lines, int day) {
        QStringList block;
        const QRegularExpression heading(QStringLiteral("^%1 \\S+ \\(").arg(day));
        qsizetype at = 0;
        while (at < lines.size() && !heading.match(lines[at]).hasMatch())
            ++at;
        for (++at; at < lines.size() && !lines[at].trimmed().isEmpty(); ++at)
            block << lines[at];
        return block;
    };
    // The times of the day list's high and low waters.
    auto listedTimes = [](const FrmCorvaneTides& tides) {
        QStringList times;
        const QRegularExpression event(QStringLiteral("^\\s*(\\d\\d:\\d\\d)\\s"));
        for (const QString& line : listShown(tides).split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
            const auto m = event.match(line);
            if (m.hasMatch())
                times << m.captured(1);
        }
        return times;
    };
    auto copiedMonth = [&](FrmCorvaneTides& tides) {
        QApplication::clipboard()->clear();
        tides.action(QStringLiteral("mnumonth"))->trigger();
        QStringList shown;
        for (int i = 0; i < tides.monthspredictions->count(); ++i)
            shown << tides.monthspredictions->item(i)->text();
        tides.action(QStringLiteral("mnuCopyMonth"))->trigger();
        const QStringList copied = QApplication::clipboard()->text().split(QRegularExpression(QStringLiteral("\r?\n")));
        // The copy holds the month's days as shown (under a heading of its own), from the 1st.
        const qsizetype shownFirst = shown.indexOf(QRegularExpression(QStringLiteral("1 \\S+ \\(.*")));
        const qsizetype copiedFirst = copied.indexOf(QRegularExpression(QStringLiteral("1 \\S+ \\(.*")));
        EXPECT_GE(shownFirst, 0);
        EXPECT_EQ(copied.mid(copiedFirst, shown.size() - shownFirst), shown.mid(shownFirst));
        return copied;
    };
    useTideWindow([&](FrmCorvaneTides& tides) {
        ASSERT_TRUE(tides.portbox->text().endsWith(QStringLiteral("Dover"))) << tides.portbox->text().toStdString();
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            const QString time = QString::fromLatin1(row.turn).left(5);
            chooseDate(tides, 1, row.month, QLatin1String(row.year)); // the month first: its days
            chooseDate(tides, row.day, row.month, QLatin1String(row.year));
            ASSERT_EQ(parts.tideWindow.TideDate, QDate(QString::fromLatin1(row.year).toInt(), row.month, row.day));
            const QStringList dayTimes = listedTimes(tides);
            ASSERT_FALSE(dayTimes.isEmpty());
            EXPECT_NE(dayTimes.last(), time) << dayTimes.join(QLatin1Char(' ')).toStdString();
            const QStringList month = copiedMonth(tides);
            const QStringList before = dayBlock(month, row.day);
            ASSERT_FALSE(before.isEmpty()) << month.join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(before.last().startsWith(time)) << before.join(QLatin1Char('|')).toStdString();

            QTest::mouseClick(tides.findChild<QPushButton*>(QStringLiteral("Nextday")), Qt::LeftButton);
            const QStringList nextTimes = listedTimes(tides);
            ASSERT_FALSE(nextTimes.isEmpty());
            EXPECT_EQ(nextTimes.first(), time) << nextTimes.join(QLatin1Char(' ')).toStdString();
            if (row.nextMonth != row.month)
                chooseDate(tides, row.nextDay, row.nextMonth, QLatin1String(row.nextYear));
            const QStringList after = dayBlock(copiedMonth(tides), row.nextDay);
            ASSERT_FALSE(after.isEmpty());
            EXPECT_EQ(after.first().trimmed(), QString::fromLatin1(row.turn)) << after.join(QLatin1Char('|')).toStdString();
        }
    });
}
