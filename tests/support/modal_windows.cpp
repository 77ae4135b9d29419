#include "support/modal_windows.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace corvane::test {

namespace {

// The windows handed to the test, each with the showing it was handed over in. A window that
// hides is forgotten: shown again (a dialog run a second time), it is new to the test. A window
// under another one that closes stays handled, however the timers fall: it is the same showing.
class Showings : public QObject {
public:
    // The showing `w` was handed over in, 0 when it is not handled now.
    long showingOf(const QWidget* w) const
    {
        for (const Entry& e : m_entries)
            if (e.window == w)
                return e.showing;
        return 0;
    }
    long add(QWidget* w)
    {
        m_entries.push_back({w, ++m_serial});
        w->installEventFilter(this);
        return m_serial;
    }
    ~Showings() override
    {
        for (const Entry& e : m_entries)
            if (e.window)
                e.window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            std::erase_if(m_entries, [watched](const Entry& e) { return !e.window || e.window == watched; });
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    struct Entry {
        QPointer<QWidget> window;
        long showing;
    };
    std::vector<Entry> m_entries;
    long m_serial = 0;
};

// A window the test's hands returned from while it was still open: nothing else will close it.
void leftOpen(QWidget* w)
{
    if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << describeWindow(w).toStdString()
                      << " was left open by the failure above: it is shut now, so the test ends here.";
    } else {
        ADD_FAILURE() << describeWindow(w).toStdString()
                      << " was still open when the test's hands for it had returned: a modal window waits for a "
                         "person, so it is shut now and the test fails here.";
    }
    shutWindow(w);
}

// The window has work of its own going on that may close it: a timer of its own running (work
// done in slices), a socket or pipe it listens to. `except` is the test's own look at it.
bool busy(const QWidget* window, const QObject* except)
{
    for (const QTimer* t : window->findChildren<QTimer*>())
        if (t != except && t->isActive())
            return true;
    for (const QSocketNotifier* n : window->findChildren<QSocketNotifier*>())
        if (n->isEnabled())
            return true;
    return false;
}

bool g_reported = false; // the running test's failure has named its open windows
// The watches of onNextModal still waiting for their window; they end with the test.
std::vector<QPointer<QTimer>> g_nextModalWatches;

} // namespace

QString describeWindow(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(a window already gone)");
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + w->windowTitle()
        + QStringLiteral("\"") + (w->isModal() ? QStringLiteral(" (modal)") : QString());
}

void shutWindow(QWidget* w)
{
    if (!w)
        return;
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->reject();
        if (d->isVisible())
            d->done(QDialog::Rejected);
    } else {
        w->close();
    }
}

void withModals(const std::function<void()>& run, const std::function<void(QWidget*)>& withWindow)
{
    // The hand-overs run later, inside the window's loop; they must not outlive this call.
    auto alive = std::make_shared<bool>(true);
    auto showings = std::make_shared<Showings>();
    // A modal window already open when `run` begins (the window under test) is not one it
    // opens: it is handed over only once it has closed and opened again. A slow machine's loop
    // may turn while `run` is busy in it, before its own box shows.
    QPointer<QWidget> openBefore = QApplication::activeModalWidget();
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (openBefore && !openBefore->isVisible())
            openBefore = nullptr;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == openBefore || showings->showingOf(modal) != 0)
            return;
        const long showing = showings->add(modal);
        QPointer<QWidget> window(modal);
        // Later, not in the watcher's own call: a window it opens starts an event loop of its
        // own, in which the watcher must fire again.
        QTimer::singleShot(0, modal, [window, showing, alive, showings, &withWindow] {
            if (!*alive || !window || showings->showingOf(window) != showing)
                return;
            withWindow(window);
            if (!*alive || !window || showings->showingOf(window) != showing)
                return;
            // Still open: it may close by itself, once what the hands set going is done (a close
            // posted for the next turn, the window's own timers at work). It is looked at again
            // while the loop runs; open with nothing of its own at work and no window over it,
            // it waits for a person.
            auto* look = new QTimer(window);
            QObject::connect(look, &QTimer::timeout, look, [look, window, showing, alive, showings] {
                if (!*alive || !window || showings->showingOf(window) != showing) {
                    look->deleteLater();
                    return;
                }
                if (QApplication::activeModalWidget() != window || busy(window, look))
                    return;
                look->deleteLater();
                leftOpen(window);
            });
            look->start(20);
        });
    });
    watcher.start(20);
    run();
    watcher.stop();
    *alive = false;
}

void onNextModal(std::function<void(QWidget*)> withWindow)
{
    // A watch still waiting belonged to a command that opened no window.
    stopWatchingForNextModal();
    auto* watch = new QTimer(qApp);
    g_nextModalWatches.push_back(watch);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, withWindow = std::move(withWindow)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        watch->stop();
        watch->deleteLater();
        QPointer<QWidget> window(modal);
        // Later, not in the watch's own call, as withModals does.
        QTimer::singleShot(0, modal, [window, withWindow] {
            if (!window || !window->isVisible())
                return;
            withWindow(window);
            if (window && window->isVisible() && QApplication::activeModalWidget() == window)
                shutWindow(window);
        });
    });
    watch->start(20);
}

void modalWindowsTestStarted() { g_reported = false; }

void stopWatchingForNextModal()
{
    for (const QPointer<QTimer>& watch : g_nextModalWatches)
        delete watch.data();
    g_nextModalWatches.clear();
}

void closeModalsOfAFailedTest()
{
    if (!::testing::UnitTest::GetInstance()->current_test_info() || !::testing::Test::HasFailure())
        return;
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
        top = QApplication::activePopupWidget();
    if (!top)
        return;
    if (!g_reported) {
        g_reported = true;
        QString open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal())
                open += (open.isEmpty() ? QString() : QStringLiteral(", ")) + describeWindow(w);
        ADD_FAILURE() << "The test failed while modal windows were open (" << open.toStdString()
                      << "): they are shut now, so the test ends here rather than waiting for a person.";
    }
    shutWindow(top);
}

} // namespace corvane::test
