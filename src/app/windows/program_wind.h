#pragma once
// The wind entry in the program: the wind entry window ("Wind Calculation") over the program's
// wind state, routes and polars, for the passage windows that open it (PassageWind) and for the
// Wind menu's "Wind Conditions"; and the start-up load's typed-in wind kept where the polar and
// passage code read it (ShellWind).

#include "app/windows/shell_seams.h"
#include "passage/windows/passage_window_seams.h"
#include "polars/wind_entry.h"
#include "polars/windows/frm_wind.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace corvane {

class FrmChart;
class PolarService;
class ProgramParts;
class RouteService;

class ProgramWind final : public PassageWind, public ShellWind {
public:
    ProgramWind(WindEntryState& state, RouteService& routes, PolarService& polars)
        : m_state(state), m_routes(routes), m_polars(polars)
    {
    }
    // The main window "Wind Conditions" shows the window over.
    void attach(FrmChart* window);

    // The window, modal over `parent`, for the window `callerMode` names; returns what it
    // handed back (see FrmWind). The caller mode becomes the one the Wind menu uses next.
    WindEntryResult showWindow(QWidget* parent, int16_t callerMode);
    // Wind > "Wind Conditions": the window over the main window in the mode the last passage
    // window left (nothing goes back to a window: that one has closed), then the chart redrawn.
    void showWindConditions();

    // PassageWind
    QString showWindEntry(QWidget* parent, int16_t callerMode, int16_t& tackSide, float& trueWindSpeed,
                          float& trueWindDirection) override;
    void setCallerMode(int16_t callerMode) override { m_state.WindCallerMode = callerMode; }
    // ShellWind
    void StartUpWind(const ConfigLoadResult& loaded) override;

    WindEntryState& state() { return m_state; }

private:
    WindEntryState& m_state;
    RouteService& m_routes;
    PolarService& m_polars;
    QPointer<FrmChart> m_window;
};

// Hands the wind entry to the main window and the passage windows and sets Wind > "Wind
// Conditions" (mnuWindEnter).
void WireWind(FrmChart& w, ProgramParts& parts);

} // namespace corvane
