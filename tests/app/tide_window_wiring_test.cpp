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
#include "foundation/julian.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "support/test_support.h"
#include "tides/port_file.h"
#include "tidewindow/windows/frm_corvane_tides.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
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
