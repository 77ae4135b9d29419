#pragma once
// Modal windows in tests. A modal window runs an event loop of its own, and the command that
// opened it waits in it until the window closes; in a test nothing but the test closes it. A test
// that leaves one open would wait for a person until the watchdog ends it. So:
//  - withModals hands each modal window that opens while a command runs to the test, once each
//    time it is shown; a window the test's hands leave open, with nothing of its own at work that
//    may close it (a timer running, a socket listened to), fails the test at once, named, and is
//    shut, so the command returns and the test ends now;
//  - once the running test has failed, every modal window still open is shut at once with a
//    failure naming it (test_main runs closeModalsOfAFailedTest on a short timer in every loop),
//    so an assertion that fails inside a window ends the test there, whatever helper answered it.

#include <QString>
#include <functional>

class QWidget;

namespace corvane::test {

// Runs `withWindow` on each modal window that opens while `run` runs, innermost last; a window
// is handed over once for each time it is shown. Once `withWindow` has returned, the window must
// close by itself: one that stays open on top with no timer or socket of its own at work fails
// the test and is shut.
void withModals(const std::function<void()>& run, const std::function<void(QWidget*)>& withWindow);

// Hands the next modal window that opens, whenever it comes, to `withWindow`, then shuts it if it
// is still open. For a command run after the call; when no window comes, the watch ends with
// the test or at the next call (never firing into a later test).
void onNextModal(std::function<void(QWidget*)> withWindow);

// Closes a window as a person does: a dialog by its Cancel (Escape), and a dialog whose only way
// out is its own OK all the same; another window by its close box.
void shutWindow(QWidget* w);

// "FrmLoadChart \"Load Chart\" (modal)": a window as a failure message names it.
QString describeWindow(const QWidget* w);

// While the running test has a failure: fails it once more naming the modal windows open, and
// shuts the one on top (the next call shuts the one beneath). Called by the test main's timer.
void closeModalsOfAFailedTest();
// Ends the watch of onNextModal still waiting (the command opened no window); the test main
// calls it as each test ends.
void stopWatchingForNextModal();
// Called by the test main as each test starts.
void modalWindowsTestStarted();

} // namespace corvane::test
