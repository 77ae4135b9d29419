#pragma once
// The chart overlays in the program: one overlay pass with every layer, fed from the program's
// state and drawn by the chart pane after every repaint of the chart picture.

#include "app/windows/chart_file_follow.h"
#include "overlays/chart_marks.h"
#include "overlays/overlay_pass.h"
#include "overlays/overlay_view.h"
#include "overlays/track_layers.h"
#include "overlays/wind_layer.h"
#include "platform/file_follow.h"

#include <QPointer>

namespace corvane {

class ChartPane;
class FrmChart;
class ProgramParts;
struct ChartView;

// The chart view's marks (dividers, marked point, course-to-steer flag) read from the pane,
// and the man-overboard mark from the shell.
class PaneChartState final : public OverlayChartState {
public:
    void setPane(ChartPane* pane);
    ChartMarks chartMarks() const override;

private:
    ChartPane* m_pane = nullptr;
    QPointer<QObject> m_alive;  // the pane, while it lives
};

struct ProgramOverlays {
    OverlayPass pass;
    PaneChartState chart;
    HistoricTrack historicTrack;
    WindGrid windGrid;
    // The chart's and the status bar's subscriptions to the files they show (chart_file_follow.h):
    // told at each paint which files it drew from. Made with the main window, gone with it.
    QPointer<FileFollower> chartFollower;
    QPointer<FileFollower> statusFollower;
    std::vector<ChartFile> chartFiles; // what the chart follows now, with each file's kind
};

// The overlay view of the chart pane's viewer as it is painted now.
OverlayView overlayViewOf(const ChartPane& pane, const ChartView& view);

// Builds the pass over the program's state and hands it to the chart pane.
void WireOverlays(FrmChart& w, ProgramParts& parts);

} // namespace corvane
