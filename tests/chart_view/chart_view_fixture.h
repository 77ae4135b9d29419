#pragma once
// A chart pane on two generated test charts of a test sea area, with a main window stand-in
// that records what the chart asks of it.

#include "chart/windows/chart_host.h"
#include "chart/windows/chart_pane.h"
#include "foundation/messages.h"
#include "support/chart_loads.h"
#include "support/test_support.h"

#include <QColor>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace corvane::test {

// Takes the program's messages and questions while it lives (foundation/messages.h), and puts
// the previous hooks back when it goes.
class MessageRecorder {
public:
    explicit MessageRecorder(MessageHandler onMessage, QuestionHandler onQuestion = {})
        : m_oldMessage(setMessageHandler(std::move(onMessage)))
        , m_oldQuestion(setQuestionHandler(std::move(onQuestion)))
    {
    }
    ~MessageRecorder()
    {
        setQuestionHandler(m_oldQuestion);
        setMessageHandler(m_oldMessage);
    }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

private:
    MessageHandler m_oldMessage;
    QuestionHandler m_oldQuestion;
};

class RecordingHost : public ChartHost {
public:
    void UpdateStatusBar() override { ++statusBarUpdates; }
    void UpdateCaption() override { ++captionUpdates; }
    void UpdateRouteCombo() override { ++routeComboUpdates; }
    void EnableRouteMenus() override { calls << QStringLiteral("EnableRouteMenus"); }
    void DisableRouteMenus() override { calls << QStringLiteral("DisableRouteMenus"); }
    void AnimateMenusEnable() override { calls << QStringLiteral("AnimateMenusEnable"); }
    void AnimateMenusDisable() override { calls << QStringLiteral("AnimateMenusDisable"); }
    void SetCaptionStatusText(const QString& text) override { captionText = text; }
    void RunMenuItem(const QString& name) override { calls << name; }
    bool IsMenuChecked(const QString& name) const override { return checked.value(name); }
    void SetMenuChecked(const QString& name, bool on) override { checked[name] = on; }
    void SetMenuEnabled(const QString& name, bool on) override { enabled[name] = on; }
    bool ToolsMenuVisible() const override { return toolsVisible; }
    void SetToolbarButtonPressed(bool view, const QString& key, bool pressed) override
    {
        buttons[(view ? QStringLiteral("view:") : QStringLiteral("main:")) + key] = pressed;
    }
    void SetToolbarsVisible(bool visible) override { toolbarsVisible = visible; }
    void ShowChartCalibration() override { calls << QStringLiteral("ShowChartCalibration"); }
    void CursorReadout(float lat, float lon) override { readouts << QPointF(lat, lon); }
    void CursorReadoutUncalibrated() override { ++uncalibratedReadouts; }
    void CursorReadoutNoPosition() override { ++noPositionReadouts; }
    void SetStripColours(const QColor& bg, const QColor& fg) override { stripBackground = bg; stripText = fg; }
    void HideRouteList() override { calls << QStringLiteral("HideRouteList"); }
    void SetStatusPanelText(int panel, const QString& text) override { panels[panel] = text; }
    bool InstrumentTimerEnabled() const override { return instrumentTimer; }
    void SetInstrumentTimerEnabled(bool on) override { instrumentTimer = on; }
    void SetAnimationTimerEnabled(bool on) override { animationTimer = on; }
    bool ClockTimerEnabled() const override { return clockTimer; }
    void SetClockTimerEnabled(bool on) override { clockTimer = on; }
    bool GpsOn() const override { return gps; }
    bool AisOn() const override { return ais; }
    bool LogReplayRunning() const override { return replay; }

    int statusBarUpdates = 0, captionUpdates = 0, routeComboUpdates = 0;
    QStringList calls;
    QString captionText;
    QMap<QString, bool> checked, enabled, buttons;
    QMap<int, QString> panels;
    QList<QPointF> readouts;
    int uncalibratedReadouts = 0;
    int noPositionReadouts = 0;
    QColor stripBackground, stripText;
    bool toolsVisible = false, toolbarsVisible = true;
    bool instrumentTimer = false, animationTimer = false, clockTimer = true;
    bool gps = false, ais = false, replay = false;
};

// Tidal streams for the chart: the positions the test gives, its own reaction to the windows'
// operations, and the diamonds copied.
class FakeStreams : public ChartStreams {
public:
    std::vector<ChartPoint> diamondPositions;
    std::vector<SecondDiamondPoint> secondPositions;
    std::function<void()> onShowDiamondInfo, onChooseSecondFile;
    std::vector<int> appended;

    std::vector<ChartPoint> diamonds() const override { return diamondPositions; }
    void showDiamondInfo() override
    {
        if (onShowDiamondInfo)
            onShowDiamondInfo();
    }
    void chooseSecondDiamondFile() override
    {
        if (onChooseSecondFile)
            onChooseSecondFile();
    }
    std::vector<SecondDiamondPoint> secondDiamonds() const override { return secondPositions; }
    void appendSecondDiamond(int index) override { appended.push_back(index); }
};

// The tide window for the chart: the test's own reaction to a port picked for it.
class FakeTideWindow : public ChartTideWindow {
public:
    std::function<void(int16_t pickedPortIndex)> onShow;
    void showTideWindow(int16_t pickedPortIndex) override
    {
        if (onShow)
            onShow(pickedPortIndex);
    }
};

// The AIS targets for the chart: the test's targets and its own reactions.
class FakeAis : public ChartAis {
public:
    std::function<std::vector<ChartPoint>()> onTargets;
    std::function<void(int index)> onShowDetails;
    std::function<void(int index, int flag)> onFlip;
    std::vector<ChartPoint> aisTargets() const override { return onTargets ? onTargets() : std::vector<ChartPoint>{}; }
    void showAisDetails(int index) override
    {
        if (onShowDetails)
            onShowDetails(index);
    }
    void flipAisFlag(int index, int flag) override
    {
        if (onFlip)
            onFlip(index, flag);
    }
};

// The routes seam as the tests set it: each operation calls its function when one is set.
class FakeRoutes : public ChartRoutes {
public:
    std::function<std::vector<ChartPoint>()> onRoutePoints;
    std::function<bool(float lat, float lon)> onAddRoutePoint;
    std::function<void(int index, float lat, float lon)> onDragRoutePoint;
    std::function<void()> onRefreshRouteWindsAfterDrag, onRelinkRouteLegs, onUndoLastRoutePoint, onRefreshRouteWinds,
        onReset;
    std::function<ChartPoint()> onLastPoint;
    std::function<void(float lat, float lon)> onSetLastPoint, onInsertMarkInRoute, onDeleteNearestRoutePoint;
    std::function<float()> onRouteTotalDistance;

    std::vector<ChartPoint> routePoints() const override
    {
        return onRoutePoints ? onRoutePoints() : std::vector<ChartPoint>{};
    }
    bool AddRoutePoint(float lat, float lon) override { return onAddRoutePoint && onAddRoutePoint(lat, lon); }
    void DragRoutePoint(int index, float lat, float lon) override
    {
        if (onDragRoutePoint)
            onDragRoutePoint(index, lat, lon);
    }
    void RefreshRouteWindsAfterDrag() override { run(onRefreshRouteWindsAfterDrag); }
    void RelinkRouteLegs() override { run(onRelinkRouteLegs); }
    ChartPoint lastPoint() const override { return onLastPoint ? onLastPoint() : ChartPoint{}; }
    void setLastPoint(float lat, float lon) override { at(onSetLastPoint, lat, lon); }
    float RouteTotalDistance() override { return onRouteTotalDistance ? onRouteTotalDistance() : 0.0f; }
    void UndoLastRoutePoint() override { run(onUndoLastRoutePoint); }
    void InsertMarkInRoute(float lat, float lon) override { at(onInsertMarkInRoute, lat, lon); }
    void DeleteNearestRoutePoint(float lat, float lon) override { at(onDeleteNearestRoutePoint, lat, lon); }
    void RefreshRouteWinds() override { run(onRefreshRouteWinds); }
    void ResetRouteAndPassageState() override { run(onReset); }

private:
    static void run(const std::function<void()>& f)
    {
        if (f)
            f();
    }
    static void at(const std::function<void(float, float)>& f, float lat, float lon)
    {
        if (f)
            f(lat, lon);
    }
};

class FakeWaypoints : public ChartWaypoints {
public:
    std::vector<ChartPoint> positions;
    std::function<void(float lat, float lon)> onShowMouseInput, onDeleteNearest;
    std::function<void()> onLoad;
    std::vector<std::pair<int, ChartPoint>> moves;

    std::vector<ChartPoint> waypoints() const override { return positions; }
    void MoveWaypoint(int index, float lat, float lon) override { moves.push_back({index, {lat, lon, QString()}}); }
    void showMouseInput(float lat, float lon) override
    {
        if (onShowMouseInput)
            onShowMouseInput(lat, lon);
    }
    void DeleteNearestWaypoint(float lat, float lon) override
    {
        if (onDeleteNearest)
            onDeleteNearest(lat, lon);
    }
    bool LoadCurrentWaypoints() override
    {
        if (onLoad)
            onLoad();
        return true;
    }
};

// The test charts: "TV-1" (1:150 000, 2000 x 1600 pixels, 50.5N..51.5N, 0.5E..2.5E) and the
// larger-scale "TV-10" (1:50 000, 1200 x 1000 pixels, 50.9N..51.1N, 1.2E..1.6E) inside it,
// in the portfolio "Test Area". Returns the chart path of chart number `number`.
struct TestChart {
    QString number;
    QString name;
    float scale;
    float upperLat, lowerLat, leftLon, rightLon;
    int width, height;
};
const std::vector<TestChart>& testCharts();
// The picture drawn for a test chart: a pattern with a grid every 100 pixels.
QImage testChartPicture(int width, int height);
void writeTestCharts(const QString& appFolder);

class ChartPaneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows chart `number` as the program does: settings, calibration, DrawChart.
    void showChart(const QString& number);
    QString chartPath(const QString& number) const;
    // Moves the mouse to a picture pixel of the current view (the view is set so it is shown).
    void moveMouseTo(QPoint clientPoint, Qt::MouseButtons held = Qt::NoButton,
                     Qt::KeyboardModifiers mods = Qt::NoModifier);
    QPoint clientPointOf(float lat, float lon) const;
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void setViewArea(int left, int top, float zoomPercent);

    std::unique_ptr<TempFolders> folders;
    std::unique_ptr<ChartPane> pane;
    RecordingHost host;
    FakeStreams streams;
    FakeWaypoints waypointSeam;
    FakeRoutes routeSeam;
    FakeTideWindow tideWindow;
    FakeAis aisSeam;
    QStringList messages;
    QStringList questions;
    bool answer = true;
    // Answers questions while set; the fixture's own rule (`answer`) otherwise.
    QuestionHandler questionRule;
    std::unique_ptr<MessageRecorder> recorder;
};

} // namespace corvane::test
