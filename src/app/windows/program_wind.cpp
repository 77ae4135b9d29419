#include "app/windows/program_wind.h"

#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "foundation/config.h"
#include "foundation/program_clock.h"
#include "polars/polar_service.h"
#include "polars/windows/frm_wind.h"
#include "routes/route_service.h"

namespace corvane {

void ProgramWind::attach(FrmChart* window) { m_window = window; }

WindEntryResult ProgramWind::showWindow(QWidget* parent, int16_t callerMode)
{
    m_state.WindCallerMode = callerMode;
    // The working time of each look-up, not of the opening: the clock may run on while the
    // window is open (real time, a live link).
    const WindEntryContext context{m_state, WindSettings, Config, m_routes, m_polars,
                                   [] { return RouteWorkingTime{ProgramDayOfYear, ProgramYear, ProgramHours}; },
                                   QString()};
    FrmWind window(context, callerMode, parent);
    window.exec();
    return window.result();
}

void ProgramWind::showWindConditions()
{
    // No window waits for the results: they stay in the wind state, the route and the settings.
    showWindow(m_window, m_state.WindCallerMode);
    if (m_window)
        m_window->RedrawViewer();
}

QString ProgramWind::showWindEntry(QWidget* parent, int16_t callerMode, int16_t& tackSide, float& trueWindSpeed,
                                   float& trueWindDirection)
{
    // The tack the opening window holds is the last one (its own tack options set it too).
    if (tackSide == 1 || tackSide == 2)
        m_state.LastTackSide = tackSide;
    const WindEntryResult r = showWindow(parent, callerMode);
    trueWindSpeed = m_state.TrueWindSpeed;
    trueWindDirection = m_state.TrueWindDirection;
    if (r.tackSide != 0)
        tackSide = r.tackSide;
    else if (m_state.LastTackSide != 0)
        tackSide = m_state.LastTackSide;
    return r.boatSpeedText;
}

void ProgramWind::StartUpWind(const ConfigLoadResult& loaded)
{
    ApplyStartUpWind(loaded, m_state, m_routes);
}

void WireWind(FrmChart& w, ProgramParts& parts)
{
    ProgramWind* wind = &parts.programWind;
    wind->attach(&w);
    w.seams.wind = wind;
    // Every passage window that opens the wind entry gets this one.
    parts.programPassage.setWind(wind);
    parts.programPassage.setTrueWindDirection(&parts.windEntry.TrueWindDirection);
    w.setCommand(QStringLiteral("mnuWindEnter"), [wind] { wind->showWindConditions(); });
}

} // namespace corvane
