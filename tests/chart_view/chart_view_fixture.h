#pragma once
// A chart pane on two generated test charts of a test sea area, with a main window stand-in
// that records what the chart asks of it.

#include "chart/windows/chart_host.h"
#include "chart/windows/chart_pane.h"
#include "support/test_support.h"

#include <QColor>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace corvane::test {

class RecordingHost : public ChartHost {
public:
    void UpdateStatusBar() override { ++statusBarUpdates; }
    void UpdateCaption() override { ++captionUpdates; }
    void UpdateRouteCombo() override { ++routeComboUpdates; }
    void EnableRouteMenus() override { calls << QStringLiteral("EnableRouteMenus"); }
    void DisableRouteMenus() override { calls << QStringLiteral("DisableRouteMenus"); }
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
    void CursorReadout(float lat, float lon) override { readouts << QPointF(lat, lon); }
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
    QColor stripBackground, stripText;
    bool toolsVisible = false, toolbarsVisible = true;
    bool instrumentTimer = false, animationTimer = false, clockTimer = true;
    bool gps = false, ais = false, replay = false;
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
    QStringList messages;
    QStringList questions;
    bool answer = true;
};

} // namespace corvane::test
