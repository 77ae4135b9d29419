// The main window over a chart it cannot place, and at the smallest screen it is made for.
#include "app/loading_chain.h"
#include "app/shell_state.h"
#include "app/shell_text.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "app/windows/shell_wiring.h"
#include "app/windows/status_panel.h"
#include "chart/chart_state.h"
#include "chart/windows/chart_pane.h"
#include "chart/windows/chart_view_state.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "platform/gui/viewer/chart_viewer.h"
#include "support/test_support.h"
#include "support/window_gallery.h"
#include "menu_items.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace corvane;

namespace {

// A main window on a fresh copy of the sample data, its messages recorded.
class WindowFaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders = std::make_unique<test::TempFolders>(true);
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        oldQuestions = setQuestionHandler([](const QString&, const QString&) { return false; });
        SetStartupFolders();
        ResetChartHistory();
        CurrentChartTransform = ChartTransform();
    }
    void TearDown() override
    {
        window.reset();
        setQuestionHandler(oldQuestions);
        setMessageHandler(oldHandler);
        folders.reset();
    }
    FrmChart& open()
    {
        window = std::make_unique<FrmChart>();
        WireMainWindow(*window, parts);
        window->load();
        return *window;
    }
    void moveOverChart(QPoint p)
    {
        QWidget* vp = window->chartPane()->oGdViewer()->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
    }
    QString readout() const { return window->cursorReadoutLabel()->text(); }

    std::unique_ptr<test::TempFolders> folders;
    ProgramParts parts;   // outlives the window
    std::unique_ptr<FrmChart> window;
    QStringList messages;
    MessageHandler oldHandler;
    QuestionHandler oldQuestions;
};

const QRegularExpression kPosition(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d\\d[NS]"));

} // namespace

// A chart picture shown without a usable calibration gives no position anywhere on it: the
// readout says so instead of 00.00.00N 000.00.00E (or another chart's positions).
TEST_F(WindowFaultsTest, ChartWithoutAUsableCalibrationShowsNoPosition)
{
    struct Case { const char* what; QByteArray cht; bool remove; };
    const Case cases[] = {
        {"missing", {}, true},
        {"empty", {}, false},
        {"all zero", QByteArray(64, '\0'), false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        const QString cht = folders->app() + QStringLiteral("/Charts/9999-1.cht");
        if (c.remove) {
            ASSERT_TRUE(QFile::remove(cht));
        } else {
            ASSERT_TRUE(test::writeFile(cht, c.cht));
        }
        FrmChart& w = open();
        ASSERT_TRUE(w.loadingChain().failedSteps().contains(QStringLiteral("ReadChartSettings")));
        ASSERT_GT(w.chartPane()->oGdViewer()->PictureHeight(), 0);   // the picture is shown all the same
        for (QPoint p : {QPoint(10, 10), QPoint(200, 150), QPoint(400, 300)}) {
            moveOverChart(p);
            EXPECT_TRUE(readout().contains(QStringLiteral("No calibration"))) << readout().toStdString();
            EXPECT_FALSE(readout().contains(kPosition)) << readout().toStdString();
        }
        // Over the main toolbar the last position is shown again: there is none.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.toolbar(FrmChart::ToolbarId::Main), &move);
        EXPECT_FALSE(readout().contains(kPosition)) << readout().toStdString();
    }
}

// On a chart whose calibration is zeroed, whatever would lay a point at the mouse says that the
// chart has no calibration and lays nothing: no route of "nan" miles, no dividers' range.
TEST_F(WindowFaultsTest, ChartWithoutAUsableCalibrationLaysNothing)
{
    ASSERT_TRUE(test::writeFile(folders->app() + QStringLiteral("/Charts/9999-1.cht"), QByteArray(64, '\0')));
    FrmChart& w = open();
    ASSERT_FALSE(CurrentChartTransform.calibrated);
    ChartPane* pane = w.chartPane();
    QWidget* vp = pane->oGdViewer()->viewport();
    auto shiftClick = [&](QPoint p, Qt::MouseButton button) {
        moveOverChart(p);
        QTest::mouseClick(vp, button, Qt::ShiftModifier, p);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"two Shift+clicks", [&] { shiftClick(QPoint(200, 150), Qt::LeftButton); shiftClick(QPoint(300, 220), Qt::LeftButton); }},
        {"Shift+click with the middle button", [&] { shiftClick(QPoint(250, 180), Qt::MiddleButton); }},
        {"the pop-up's Add Route Point", [&] {
             moveOverChart(QPoint(220, 160));
             pane->popupItem(QStringLiteral("mnuPURouteAdd"))->trigger();
         }},
        {"the dividers' zero point", [&] {
             test::chooseMenuItem(w, QStringLiteral("mnuDividersOn"));
             shiftClick(QPoint(200, 150), Qt::LeftButton);
             moveOverChart(QPoint(300, 220));
             test::chooseMenuItem(w, QStringLiteral("mnuDividersOn"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        c.act();
        EXPECT_EQ(parts.routes.pointCount(), 0);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().contains(QStringLiteral("no usable calibration"))) << messages.last().toStdString();
        EXPECT_EQ(pane->state.DividersRefLat, 0.0f);
        EXPECT_FALSE(w.windowTitle().contains(QStringLiteral("nan"))) << w.windowTitle().toStdString();
        EXPECT_FALSE(readout().contains(QStringLiteral("nan"))) << readout().toStdString();
        EXPECT_EQ(pane->ChartMouseDown, 0);
    }
}

TEST_F(WindowFaultsTest, CalibratedChartShowsThePositionUnderTheMouse)
{
    open();
    moveOverChart(QPoint(200, 150));
    EXPECT_TRUE(readout().contains(kPosition)) << readout().toStdString();
    EXPECT_FALSE(readout().contains(QStringLiteral("No calibration")));
    EXPECT_FALSE(readout().contains(QStringLiteral("00.00.00N"))) << readout().toStdString();
}

// The five status panels are 30, 25, 15, 10 and 20 per cent of the bar's row, at any window
// width and whatever their texts: short texts leave them as wide as long ones do.
TEST_F(WindowFaultsTest, StatusPanelsKeepTheirSharesWhateverTheirTexts)
{
    FrmChart& w = open();
    w.showNormal();
    const int weights[5] = {30, 25, 15, 10, 20};
    const QString shortTexts[5] = {QStringLiteral("Mode"), QStringLiteral("Chart"), QStringLiteral("W"),
                                   QString(), QStringLiteral("Issued")};
    const QString longTexts[5] = {
        ModePanelText(3, 0, 0, QString()),
        ChartPanelText(QStringLiteral("Dover Strait Western Part with the Approaches to Folkestone")),
        WaypointPanelText(QStringLiteral("Passage Waypoints for the Summer Cruise 2026.gpx")),
        *RoutePanelText(12345.6f),
        ChartIssuedText(12.2015f),
    };
    for (int width : {1024, 1500}) {
        std::vector<int> widthsSeen;
        for (const QString* texts : {shortTexts, longTexts}) {
            SCOPED_TRACE(testing::Message() << width << (texts == shortTexts ? " short texts" : " long texts"));
            for (int n = 1; n <= 5; ++n)
                w.SetStatusPanelText(n, texts[n - 1]);
            w.resize(width, 700);
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            ASSERT_EQ(w.width(), width);
            QLabel* first = w.statusPanel(1);
            QLabel* last = w.statusPanel(5);
            const int row = last->mapTo(&w, QPoint(last->width(), 0)).x() - first->mapTo(&w, QPoint(0, 0)).x();
            int gaps = row;
            std::vector<int> widths;
            for (int n = 1; n <= 5; ++n) {
                widths.push_back(w.statusPanel(n)->width());
                gaps -= widths.back();
            }
            // The row is the whole bar.
            EXPECT_GE(row, width - 60);
            for (int n = 1; n <= 5; ++n)
                EXPECT_NEAR(widths[size_t(n - 1)], (row - gaps) * weights[n - 1] / 100.0, 1.0) << "panel " << n;
            if (widthsSeen.empty())
                widthsSeen = widths;
            else {
                EXPECT_EQ(widths, widthsSeen) << "the panels moved with their texts";
            }
            // Every text is still there whole, on as many lines as its share needs.
            for (int n = 1; n <= 5; ++n) {
                const auto* panel = qobject_cast<const StatusPanel*>(w.statusPanel(n));
                ASSERT_NE(panel, nullptr);
                for (const QString& line : panel->shownLines())
                    EXPECT_LE(panel->fontMetrics().horizontalAdvance(line), panel->contentsRect().width())
                        << "panel " << n << ": " << line.toStdString();
                EXPECT_GE(panel->contentsRect().height(), int(panel->shownLines().size()) * panel->fontMetrics().height())
                    << "panel " << n;
            }
        }
    }
}

// At 1024 x 700, the smallest screen the program is made for, the window keeps that size and
// every status bar text and strip text is shown whole, with the route list up and the longest
// texts the program writes there.
TEST_F(WindowFaultsTest, TextsAreWholeAt1024By700)
{
    FrmChart& w = open();
    // The program opens maximised, which fills the test screen (800 x 800) whatever size is
    // asked for; the window a 1024 x 700 screen would show is the normal window at that size.
    ASSERT_TRUE(w.isMaximized());
    w.showNormal();
    w.resize(1024, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    const QString panelTexts[5] = {
        ModePanelText(3, 0, 0, QString()),
        ChartPanelText(QStringLiteral("Dover and Folkestone")),
        WaypointPanelText(QStringLiteral("Passage Waypoints 2026.gpx")),
        *RoutePanelText(1234.5f),
        ChartIssuedText(12.2015f),
    };
    for (int n = 1; n <= 5; ++n)
        w.SetStatusPanelText(n, panelTexts[n - 1]);
    w.routeDetailsLabel()->show();
    w.routeCombo()->show();
    w.gpsLabel()->setText(QStringLiteral("GPS\n51.06.00N  001.18.00E\nCOG 045 SOG 5.2kn\nTo WP 3.1nm"));
    w.mobLabel()->setText(QStringLiteral("MOB 0.4nm @ 225T"));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    EXPECT_EQ(w.size(), QSize(1024, 700));
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        QLabel* panel = w.statusPanel(n);
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->text(), panelTexts[n - 1]);
        // Inside the window, and each line it draws fits the panel.
        EXPECT_LE(panel->mapTo(&w, QPoint(panel->width(), 0)).x(), w.width());
        const auto* sp = qobject_cast<const StatusPanel*>(panel);
        ASSERT_NE(sp, nullptr);
        const QStringList lines = sp->shownLines();
        EXPECT_EQ(lines.join(QLatin1Char(' ')), panelTexts[n - 1]);
        for (const QString& line : lines)
            EXPECT_LE(panel->fontMetrics().horizontalAdvance(line), panel->contentsRect().width()) << line.toStdString();
        EXPECT_GE(panel->contentsRect().height(), int(lines.size()) * panel->fontMetrics().height());
    }
    for (QWidget* strip : {static_cast<QWidget*>(w.cursorReadoutLabel()), static_cast<QWidget*>(w.gpsLabel()),
                           static_cast<QWidget*>(w.mobLabel()), static_cast<QWidget*>(w.routeCombo())}) {
        SCOPED_TRACE(strip->objectName().toStdString());
        EXPECT_GE(strip->width(), strip->minimumSizeHint().width());
        EXPECT_LE(strip->mapTo(&w, QPoint(strip->width(), 0)).x(), w.width());
    }
    for (QLabel* label : {w.gpsLabel(), w.mobLabel()})
        EXPECT_GE(label->contentsRect().width(), label->sizeHint().width() - 2 * label->frameWidth());

    // Narrower, down to the test screen's width: the texts break, the bar grows to hold them,
    // and the panels share the row to the pixel, none running past its end.
    for (int width : {1003, 913, 857, 800}) {
        w.resize(width, 700);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const QStringList clipped = test::clippedControls(w.statusBar());
        EXPECT_TRUE(clipped.isEmpty()) << width << ":\n" << clipped.join("\n").toStdString();
    }

    // Wide again, every text is back on one line (each panel keeps its share of the bar, so the
    // waypoint file's long name needs a wide window to stand on one line).
    w.resize(2000, 700);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(qobject_cast<const StatusPanel*>(w.statusPanel(n))->shownLines().size(), 1) << n;
}

// Dragged as small as it goes, the window still shows the long texts its status panels are
// given: each breaks only at blanks into lines that fit its panel, the bar grows to hold them
// (the window with it, when the text comes while it is at its smallest) and the chart keeps
// its room. A word longer than its panel on a window as wide as the screen breaks at the
// panel's edge rather than push the window past the screen.
TEST_F(WindowFaultsTest, LongStatusTextsAreWholeAtTheSmallestWindow)
{
    struct Case {
        const char* what;
        int panel;
        QString text;
        bool oneWordTooLong;   // wider than its panel at the widest the screen allows
    };
    const Case cases[] = {
        {"long chart name", 2,
         ChartPanelText(QStringLiteral("Approaches to Portsmouth including Langstone and Chichester Harbours")), false},
        {"stepped diamond position", 1,
         QStringLiteral("No in File 128 : ") + FormatLatitudePrecise(50.7854f) + QStringLiteral(", ")
             + FormatLongitudePrecise(-1.1076f),
         false},
        {"track point off the line", 3, QStringLiteral("ETA : 13:45 Off Line : 12.25 nm"), false},
        {"long waypoint file name", 3,
         WaypointPanelText(QStringLiteral("/home/skipper/Passage Waypoints for the Summer Cruise 2026.gpx")), false},
        {"waypoint file name without blanks", 3,
         WaypointPanelText(QStringLiteral("Solent_Needles_Channel_and_Western_Approaches_Waypoints_2026.gpx")), true},
    };
    bool first = true;
    for (const Case& c : cases)
        for (bool toolbars : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (toolbars ? "" : ", toolbars hidden"));
            if (!first) {
                TearDown();
                SetUp();
            }
            first = false;
            FrmChart& w = open();
            w.showNormal();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            // Without its toolbars (View > Show/Hide Toolbar) the window goes narrower.
            if (!toolbars)
                test::chooseMenuItem(w, QStringLiteral("mnuToolBarVisible"));
            ASSERT_EQ(w.toolbar(FrmChart::ToolbarId::Main)->isVisible(), toolbars);
            const auto settle = [] {
                for (int i = 0; i < 5; ++i) {
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                    QCoreApplication::processEvents();
                }
            };
            const auto dragSmallest = [&] {
                w.resize(test::smallestWindowSize(&w));
                settle();
            };
            dragSmallest();
            // The text comes while the window is at its smallest; then the window is dragged as
            // small as it now goes.
            w.SetStatusPanelText(c.panel, c.text);
            settle();
            for (const char* when : {"text come", "dragged smallest again"}) {
                SCOPED_TRACE(when);
                if (QByteArray(when) != "text come")
                    dragSmallest();
                const auto* panel = qobject_cast<const StatusPanel*>(w.statusPanel(c.panel));
                ASSERT_NE(panel, nullptr);
                ASSERT_EQ(panel->text(), c.text);
                const QStringList lines = panel->shownLines();
                for (const QString& line : lines)
                    EXPECT_LE(panel->fontMetrics().horizontalAdvance(line), panel->contentsRect().width()) << line.toStdString();
                EXPECT_GE(panel->contentsRect().height(), int(lines.size()) * panel->fontMetrics().height());
                const QRect bar(w.statusBar()->mapTo(&w, QPoint(0, 0)), w.statusBar()->size());
                EXPECT_TRUE(QRect(QPoint(0, 0), w.size()).contains(bar));
                EXPECT_TRUE(bar.contains(QRect(panel->mapTo(&w, QPoint(0, 0)), panel->size())));
                EXPECT_GE(w.chartPane()->height(), w.chartPane()->minimumHeight());
                if (c.oneWordTooLong) {
                    // Nothing of the text is lost, and the window stays within its screen.
                    EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')), QString(c.text).remove(QLatin1Char(' ')));
                    ASSERT_NE(w.screen(), nullptr);
                    EXPECT_LE(w.width(), w.screen()->availableGeometry().width());
                } else {
                    EXPECT_EQ(lines.join(QLatin1Char(' ')), c.text);
                    const QStringList faults = test::galleryFaults(&w);
                    EXPECT_TRUE(faults.isEmpty()) << w.width() << "x" << w.height() << ":\n  "
                                                  << faults.join("\n  ").toStdString();
                }
            }
        }
}
