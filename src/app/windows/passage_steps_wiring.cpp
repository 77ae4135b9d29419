#include "app/windows/passage_steps_wiring.h"

#include "app/shell_text.h"
#include "app/windows/frm_chart.h"
#include "app/windows/program_parts.h"
#include "chart/windows/chart_pane.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "passage/tide_steps.h"
#include "tides/reference_ports.h"

#include <QTime>

namespace corvane {

namespace {

// The working time a step takes the program clock to: the time stepped from is kept for
// leaving an animation (unless a copy is held), the working time no longer follows the computer
// clock, and the reference ports' curves follow a change of day.
void applyTideStep(const TideStepPlan& plan)
{
    ProgramHours = plan.from.hours;
    SaveProgramTime();
    UserTimeSet = -1;
    SetProgramDate(plan.to.dayOfYear, plan.to.year, plan.to.hours);
    if (plan.dayChanged)
        InitialiseTides(0, 0);
}

// With a route to sail again, the time to return to after an animation is the stepped time.
void keepSteppedTimeToReturnTo()
{
    SavedProgramTime.DayOfYear = ProgramDayOfYear;
    SavedProgramTime.Hours = ProgramHours;
    SavedProgramTime.Year = ProgramYear;
    SavedProgramTime.UserTimeSet = -1;   // a stepped time is a chosen one: the clock leaves it
}

// One half-hour step of the working time, and the stored calculation sailed again from it.
// The rerun runs in one go, so nothing else happens in the window meanwhile; the clock and a
// running play hold still until the step is done, and the messages come when it is.
void runTideStep(FrmChart* window, ProgramParts& parts, TideStepDirection direction)
{
    QTimer& play = parts.programAnimation.TimerAnimate;
    const bool playing = play.isActive();
    play.stop();
    window->SetClockTimerEnabled(false);
    parts.passage.ShowComputedTrack = -1;

    applyTideStep(PlanTideStep({ProgramHours, ProgramDayOfYear, ProgramYear}, UserTimeSet, ComputerClockNow().time(),
                               direction));
    FillPortTideSummaries(-1, ProgramHours);

    TideStepRerun rerun;
    if (parts.routes.pointCount() >= 2) {
        keepSteppedTimeToReturnTo();
        parts.passage.HighlightedTrackPoint = 0;
        TideStepRerunInput in;
        in.departure = {ProgramHours, ProgramDayOfYear, ProgramYear};
        in.settings = PassageSettingsOf(Config);
        in.confirm = [window](const QString& question) {
            return AskYesNo(question, QStringLiteral("Corvane"), window);
        };
        rerun = RerunStoredCalculation(parts.routes, parts.passage, parts.passageStreams, in);
        if (rerun.ran) {
            if (rerun.kind == TideStepRerun::Kind::Route) {
                window->setItemEnabled(QStringLiteral("mnuRouteResults"), true);
                window->SetCaptionStatusText(parts.passage.RouteCaptionText);
            }
            window->AnimateMenusEnable();
            // A step of the track sailed before goes with it (the play, running or paused, goes
            // on over the new track).
            parts.programAnimation.FollowHeldTrack();
        } else if (rerun.kind != TideStepRerun::Kind::None) {
            // Refused or declined: nothing of the run before stays, its passage time in the
            // caption, its lines in the route list and its animation included.
            window->DropCalculationResults();
        }
    }

    window->SetClockTimerEnabled(true);
    window->ShowTidesAtWorkingTime();
    if (!rerun.refusal.isEmpty())
        ShowMessage(rerun.refusal, QStringLiteral("Corvane"), MessageIcon::None, window);
    if (!rerun.notAchievedMessage.isEmpty())
        ShowMessage(rerun.notAchievedMessage, ApplicationTitle(), MessageIcon::Exclamation, window);
    if (playing)
        play.start();
}

} // namespace

void WirePassageSteps(FrmChart& w, ProgramParts& parts)
{
    FrmChart* window = &w;
    ProgramAnimation* animation = &parts.programAnimation;
    animation->attach(window);
    w.seams.animation = animation;
    w.chartPane()->setAnimation(animation);

    w.setCommand(QStringLiteral("mnuTideRollVexa"),
                 [window, &parts] { runTideStep(window, parts, TideStepDirection::Forward); });
    w.setCommand(QStringLiteral("mnuTideRollMinus"),
                 [window, &parts] { runTideStep(window, parts, TideStepDirection::Backward); });

    // The Animate menu; the ANIMATE button runs "Forward" pressed and "Exit Animation" released.
    w.setCommand(QStringLiteral("mnuAnimateStart"), [animation] { animation->Forward(); });
    w.setCommand(QStringLiteral("mnuAnimatePause"), [animation] { animation->Pause(); });
    w.setCommand(QStringLiteral("mnuAnimateReverse"), [animation] { animation->Reverse(); });
    w.setCommand(QStringLiteral("mnuAnimateStop"), [animation] { animation->ExitAnimation(); });
}

} // namespace corvane
