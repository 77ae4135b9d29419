#pragma once
// The AIS targets for the main window and the chart pane, over the program's AisService: the
// targets the chart picks, the details and summary windows, the display flags. The chart's
// overlays draw the targets (overlays/ais_layer.h).

#include "ais/ais_service.h"
#include "app/windows/shell_seams.h"
#include "chart/windows/chart_seams.h"
#include "instruments/instrument_service.h"

#include <QPointer>

namespace corvane {

class ProgramAis final : public ShellAis, public ChartAis {
public:
    ProgramAis(ais::AisService& ais, instruments::InstrumentService& instruments)
        : m_ais(ais), m_instruments(instruments)
    {
    }
    // The window the target windows are shown over.
    void attach(QWidget* window) { m_window = window; }

    // ShellAis
    void SetAllAISDetails(bool on) override;
    void showAISTargetList(QWidget* parent) override;

    // ChartAis
    std::vector<ChartPoint> aisTargets() const override;
    void showAisDetails(int index) override;
    void flipAisFlag(int index, int flag) override;

private:
    ais::AisService& m_ais;
    instruments::InstrumentService& m_instruments;
    QPointer<QWidget> m_window;
};

} // namespace corvane
