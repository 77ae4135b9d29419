#include "app/windows/program_animation.h"

#include "app/windows/frm_chart.h"
#include "foundation/program_clock.h"
#include "passage/passage_service.h"
#include "passage/track_animation.h"
#include "routes/route_service.h"
#include "tides/reference_ports.h"
#include "tidewindow/tide_window_service.h"

#include <QDate>

#include <algorithm>

namespace corvane {

namespace {
const QString kPause = QStringLiteral("mnuAnimatePause");
}

ProgramAnimation::ProgramAnimation(PassageService& passage, RouteService& routes, TideWindowService& tideWindow)
    : m_passage(passage), m_routes(routes), m_tideWindow(tideWindow)
{
    TimerAnimate.setObjectName(QStringLiteral("TimerAnimate"));
    TimerAnimate.setInterval(kAnimationIntervalMs);
    QObject::connect(&TimerAnimate, &QTimer::timeout, &TimerAnimate, [this] { Tick(); });
}

void ProgramAnimation::attach(FrmChart* window)
{
    m_window = window;
}

void ProgramAnimation::setPauseChecked(bool checked)
{
    if (m_window)
        m_window->setItemChecked(kPause, checked);
}

bool ProgramAnimation::dropOutdated()
{
    // A track worked out from inputs no longer in force is not sailed: it goes everywhere.
    if (!m_passage.ResultsOutdated())
        return false;
    if (m_window)
        m_window->DropCalculationResults();
    else
        m_passage.DropRouteResults();
    return true;
}

void ProgramAnimation::Forward()
{
    if (dropOutdated())
        return;
    AnimationForward(m_passage);
    TimerAnimate.setInterval(kAnimationIntervalMs);
    setPauseChecked(false);
    TimerAnimate.start();
}

void ProgramAnimation::Pause()
{
    m_passage.AnimationOn = -1;
    if (m_window && m_window->IsMenuChecked(kPause)) {
        setPauseChecked(false);
        TimerAnimate.start();
    } else {
        setPauseChecked(true);
        TimerAnimate.stop();
    }
}

void ProgramAnimation::Reverse()
{
    if (dropOutdated())
        return;
    AnimationReverse(m_passage);
    setPauseChecked(false);
    TimerAnimate.start();
}

void ProgramAnimation::ExitAnimation()
{
    leave(true);
    // Route points laid from now on get the typed-in wind again where the wind file has none.
    const RoutePointWind manual = m_routes.manualWind();
    m_routes.LastGoodWindSpeed = manual.speed;
    m_routes.LastGoodWindDirection = manual.direction;
    if (m_window)
        m_window->ShowTidesAtWorkingTime();
}

void ProgramAnimation::leave(bool exitCommand)
{
    TimerAnimate.stop();
    setPauseChecked(false);
    const bool timeTaken = m_timeTaken;
    m_timeTaken = false;
    if (!exitCommand && !timeTaken) {
        corvane::StopAnimation(m_passage);
    } else {
        // The working time the person set before the play (or the T key) took it along the
        // track comes back, UserTimeSet with it, so a clock on real time runs on.
        corvane::ExitAnimation(m_passage);
        if (timeTaken && !exitCommand && m_window)
            m_window->ShowTidesAtWorkingTime();
    }
    showWithoutStep();
}

void ProgramAnimation::showWithoutStep()
{
    // The step's "ETA : ..." goes with the play: the status bar stands as it does for the
    // working time with no animation, the waypoint file named again where the step stood.
    const bool shown = m_stepShown.has_value();
    m_stepShown.reset();
    if (shown && m_window)
        m_window->UpdateStatusBar();
}

void ProgramAnimation::FollowHeldTrack()
{
    if (m_stepShown && m_stepTrack != m_passage.TrackGeneration)
        showWithoutStep();
}

void ProgramAnimation::showStep(const QString& text)
{
    m_stepShown = text;
    m_stepTrack = m_passage.TrackGeneration;
    if (m_window)
        m_window->SetStatusPanelText(3, text);
}

void ProgramAnimation::Tick()
{
    const AnimationFrame f = AnimationTick(m_passage, m_routes);
    switch (f.kind) {
    case AnimationFrame::Kind::Idle:
        return;
    case AnimationFrame::Kind::AtEnd:
        TimerAnimate.stop();
        if (m_window)
            m_window->ShowTidesAtWorkingTime();
        return;
    case AnimationFrame::Kind::Shown:
        m_timeTaken = true;
        break;
    }
    setTideYear(f.previousYear);
    refreshTideSummaries();
    if (!m_window)
        return;
    showStep(f.statusText);
    // The caption names the working time the chart is drawn for: the step's, running or paused.
    m_window->UpdateCaption();
    m_window->RedrawViewer();
}

void ProgramAnimation::StopAnimation()
{
    leave(false);
}

std::optional<QString> ProgramAnimation::StepShown() const
{
    // A step of a track no longer held (a calculation made since, a tide step's run again) is
    // no step of the passage the caption gives.
    if (m_stepTrack != m_passage.TrackGeneration)
        return std::nullopt;
    return m_stepShown;
}

bool ProgramAnimation::HasTrackToSail() const
{
    // Index 0 is the empty slot the store always holds; a track of other inputs is none.
    return m_passage.lastCogIndex() >= 1 && m_passage.HoldsCurrentResult();
}

void ProgramAnimation::SetAnimationTimerEnabled(bool on)
{
    if (on)
        TimerAnimate.start();
    else
        TimerAnimate.stop();
}

void ProgramAnimation::MarkNearestTrackPoint(float lat, float lon)
{
    const TrackPointMark m = corvane::MarkNearestTrackPoint(m_passage, m_routes, lat, lon);
    if (!m.marked)
        return;
    m_timeTaken = true;
    setTideYear(m.previousYear);
    if (m.statusText)
        showStep(*m.statusText);
    refreshTideSummaries();
}

void ProgramAnimation::setTideYear(int16_t year)
{
    // A tide window not opened yet has no date; it takes the working date when it opens.
    const QDate d = m_tideWindow.TideDate;
    if (!d.isValid())
        return;
    const int day = std::min(d.day(), QDate(year, d.month(), 1).daysInMonth());
    const QDate moved(year, d.month(), day);
    if (moved.isValid()) {
        m_tideWindow.TideDate = moved;
        m_tideWindow.TideDayOfYear = int16_t(moved.dayOfYear());
    }
}

void ProgramAnimation::refreshTideSummaries()
{
    if (!refPortTidesAreFor(ProgramDayOfYear, ProgramYear))
        InitialiseTides(0, 0);
    FillPortTideSummaries(-1, ProgramHours);
}

} // namespace corvane
