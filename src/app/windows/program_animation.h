#pragma once
// The track animation in the program: the Animate menu's commands and the timer that plays the
// computed track on the chart, the chart's T key, and what the main window's own commands do to
// the animation. The stepping and the texts are the passage engine's (passage/track_animation.h);
// this adds the timer, the status bar, the tide summaries, the tide window's year and the chart.

#include "app/windows/shell_seams.h"
#include "chart/windows/chart_seams.h"

#include <QPointer>
#include <QTimer>

#include <cstdint>

namespace corvane {

class FrmChart;
class PassageService;
class RouteService;
class TideWindowService;

class ProgramAnimation final : public ShellAnimation, public ChartAnimation {
public:
    ProgramAnimation(PassageService& passage, RouteService& routes, TideWindowService& tideWindow);
    ProgramAnimation(const ProgramAnimation&) = delete;
    ProgramAnimation& operator=(const ProgramAnimation&) = delete;

    // The main window whose menus, status bar, caption and chart the animation drives.
    void attach(FrmChart* window);

    // The Animate menu: "Forward", "Pause", "Reverse", "Exit Animation".
    void Forward();
    void Pause();
    void Reverse();
    void ExitAnimation();
    // One tick of the timer: the next point of the track shown, or the timer stopped at an end.
    void Tick();
    // The computed track was worked out anew under the animation (a tide step's run again): a
    // step of the track before goes from the status bar, which stands as for the working time
    // until the play shows a step of the new track.
    void FollowHeldTrack();

    // ShellAnimation: every other way out of the animation (Esc or Backspace on the chart, a
    // changed or new route, Route > Clear, a dropped calculation, the main window closing) ends
    // it as "Exit Animation" does: a working time the play or the T key took along the track
    // goes back to the one the person set.
    void StopAnimation() override;
    void SetAnimationTimerEnabled(bool on) override;
    bool HasTrackToSail() const override;
    std::optional<QString> StepShown() const override;
    // ChartAnimation
    void MarkNearestTrackPoint(float lat, float lon) override;

    // TimerAnimate: off at start, every 500 ms while playing.
    QTimer TimerAnimate;

private:
    // The tide windows' date takes the year the working time had before it moved.
    void setTideYear(int16_t year);
    // The reference ports' summaries for the working time (their curves made for its day first
    // when the track has crossed midnight).
    void refreshTideSummaries();
    void setPauseChecked(bool checked);
    // A held track worked out from inputs no longer in force is dropped (true) and not played.
    bool dropOutdated();
    // The one way out: the timer stopped, the animation at rest, the working time put back
    // when the play or the T key moved it (always for "Exit Animation", as its command says),
    // and the status bar as for the working time (showWithoutStep).
    void leave(bool exitCommand);
    // The step of the track shown in the status bar's third panel, from the track held now.
    void showStep(const QString& text);
    // The step shown goes: the status bar stands as it does for the working time with no
    // animation.
    void showWithoutStep();

    PassageService& m_passage;
    RouteService& m_routes;
    TideWindowService& m_tideWindow;
    QPointer<FrmChart> m_window;
    // The play or the T key has taken the working time along the track since the animation
    // was last left.
    bool m_timeTaken = false;
    std::optional<QString> m_stepShown;
    // The generation of the track the step shown came from (PassageService::TrackGeneration).
    uint64_t m_stepTrack = 0;
};

} // namespace corvane
