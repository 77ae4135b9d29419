// The AIS targets as the running program reaches them: the sentence road filling the target
// table, the AIS menu's target list, a target picked on the chart, the chart's AIS layer.
#include "ais/windows/frm_ais_details.h"
#include "ais/windows/frm_ais_summary.h"
#include "app/shell_state.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "app/loading_chain.h"
#include "chart/windows/chart_pane.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/gui/drawing.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace corvane;

namespace {

class AisWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders = std::make_unique<test::TempFolders>(true);
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        SetStartupFolders();
        window = std::make_unique<FrmChart>();
        WireMainWindow(*window, parts);
        window->load();
        ASSERT_TRUE(window->loadingChain().failedSteps().isEmpty());
        messages.clear();
    }
    void TearDown() override
    {
        parts.instruments.LogReplayRunning = 0;
        window.reset();
        setMessageHandler(oldHandler);
        folders.reset();
    }
    // The AIS sentences of the sample passage through the instruments' sentence road.
    void replaySampleAis()
    {
        QFile log(QStringLiteral(CORVANE_SOURCE_DIR "/data/Logs/Sample Passage.nmea"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        while (!log.atEnd()) {
            const QString line = QString::fromLatin1(log.readLine()).trimmed();
            if (line.startsWith(QLatin1Char('!')))
                parts.instruments.ProcessAISPortSentence(line + QStringLiteral("\r"));
        }
    }
    // Runs `action`, which opens a modal window; `read` sees it before it is closed.
    template <class Dialog>
    bool withModal(const std::function<void()>& action, const std::function<void(Dialog&)>& read)
    {
        bool seen = false;
        // The timer ends with this call, so it never fires into a later one.
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!d || seen)
                return;
            seen = true;
            read(*d);
            d->accept();
        });
        timer.start();
        action();
        QTest::qWait(60);
        return seen;
    }
    int pixelsOf(const QColor& colour) const
    {
        const QImage shot = window->chartPane()->oGdViewer()->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == colour)
                    ++n;
        return n;
    }

    std::unique_ptr<test::TempFolders> folders;
    ProgramParts parts;
    std::unique_ptr<FrmChart> window;
    QStringList messages;
    MessageHandler oldHandler;
};

} // namespace

TEST_F(AisWiringTest, TheSentenceRoadFillsTheTableAndTheTargetListShowsIt)
{
    replaySampleAis();
    ASSERT_EQ(parts.ais.table.count(), 5);
    QAction* list = window->item(QStringLiteral("mnuAISTargetList"));
    list->setEnabled(true); // as AIS reception switches it on
    parts.instruments.ReplayTimer.start(1000);
    QStringList lines;
    ASSERT_TRUE(withModal<ais::FrmAISSummary>([&] { list->trigger(); }, [&](ais::FrmAISSummary& d) {
        for (int i = 0; i < d.lstAISTargets()->count(); ++i)
            lines << d.lstAISTargets()->item(i)->text();
    }));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("NORTHERN SPIRIT")));
    // The list stops a running log replay.
    EXPECT_FALSE(parts.instruments.ReplayTimer.isActive());
}

TEST_F(AisWiringTest, ATargetPickedOnTheChartOpensItsDetails)
{
    replaySampleAis();
    const int index = parts.ais.table.indexOf(244660123);
    ASSERT_GT(index, 0);
    const ais::AISTarget target = parts.ais.AISTargets()[static_cast<size_t>(index)];
    ChartPane* pane = window->chartPane();
    pane->state.CursorLat = target.Lat;
    pane->state.CursorLon = target.Lon + 0.001f;
    // Without AIS reception or a replay the chart's pick does nothing.
    EXPECT_FALSE(withModal<ais::FrmAisDetails>([&] { pane->mnuPUAISDetails_Click(); }, [](ais::FrmAisDetails&) {}));
    parts.instruments.LogReplayRunning = -1;
    QStringList shown;
    const bool opened = withModal<ais::FrmAisDetails>([&] { pane->mnuPUAISDetails_Click(); }, [&](ais::FrmAisDetails& d) {
        shown << d.findChild<QPlainTextEdit*>(QStringLiteral("txtMMSI"))->toPlainText();
    });
    ASSERT_TRUE(opened);
    ASSERT_EQ(shown.size(), 1);
    const QString summary = shown.front();
    EXPECT_EQ(parts.ais.SelectedAISTarget, index);
    EXPECT_TRUE(summary.startsWith(QStringLiteral("MMSI\t : 244660123\nName\t : MAAS TRADER"))) << summary.toStdString();

    // F3..F6 and the toolbar's details switch reach the table's flags.
    parts.programAis.flipAisFlag(index, 2);
    EXPECT_EQ(parts.ais.AISTargets()[static_cast<size_t>(index)].ShowPredictedTrack, -1);
    parts.programAis.SetAllAISDetails(true);
    for (size_t i = 1; i < parts.ais.AISTargets().size(); ++i)
        EXPECT_EQ(parts.ais.AISTargets()[i].ShowDetails, -1);
}

TEST_F(AisWiringTest, TheChartDrawsTargetsWhileAReplayRuns)
{
    replaySampleAis();
    const ais::AISTarget& t = parts.ais.AISTargets()[1];
    window->chartPane()->LocatePoint(t.Lat, t.Lon);
    const QColor classA = colourFromRGB(Config.ClassAColour);
    window->chartPane()->RedrawViewer();
    QTest::qWait(20);
    // Other layers may use the same blue (a waypoint's name): count what the targets add.
    const int withoutTargets = pixelsOf(classA); // neither reception nor a replay
    parts.instruments.LogReplayRunning = -1;
    ShowAISTargets = -1;
    window->chartPane()->RedrawViewer();
    QTest::qWait(20);
    EXPECT_GT(pixelsOf(classA), withoutTargets + 20);
    ShowAISTargets = 0;
    window->chartPane()->RedrawViewer();
    QTest::qWait(20);
    EXPECT_EQ(pixelsOf(classA), withoutTargets);
    ShowAISTargets = -1;
}
