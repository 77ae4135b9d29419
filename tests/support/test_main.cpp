// Test entry point: a QApplication on the offscreen platform (windows are tested for real)
// and a fixed C locale unless a test pins another one.
// The windows ask for Arial; which face fontconfig gives for it depends on the fonts a machine
// happens to have, so pictures compared against control images always get DejaVu Sans, which
// the build's own set-up installs.
//
// A failing window test ends at once. A window test waits in the window's own event loop; once
// the running test has failed, a timer that fires in every loop shuts the modal windows still
// open, naming them in one more failure (support/modal_windows.h), so an assertion that fails
// inside a window ends the test there. withModals fails a test at once when a window is left
// open by the hands that answered it.
//
// Every test ends within its time, whatever the program under it does. When a window waits for
// an answer the test no longer gives without any failure recorded (a command caught in a loop,
// a window no helper answers), nothing would end that loop and the test would hold its runner
// until it is killed. So a watchdog thread follows the running test:
//  - after CORVANE_TEST_LIMIT seconds (ctest's time less a minute, which the build hands over:
//    240 of 300 s, 1140 of 1200 s in a build with sanitizers, whose tests run ten to twenty times
//    slower; the same by default when the program is started by hand)
//    the test fails with a message naming the windows left open, and those windows are shut
//    one by one, so the test goes on to its end and the next test runs;
//  - when the test still has not ended 15 seconds later (the program is caught in a loop and
//    the event loop never runs), the program says so on the error stream and ends at once.
// The program's own set-up (setUpProgram, which its main calls: its names, Return and Esc by
// the one rule in every window, a dialog that chooses no place centred on the screen) is the
// tests' too. Only its message boxes and beeps are taken away again: the tests read messages
// and answer questions through their hooks (support/message_catcher.h), and a message no hook
// takes goes to the log, never to a box no one would answer.
// Programs the tests start (and anything those start and leave behind) are ended with the
// test program, so none of them keeps the runner's output open after it.
#include "foundation/messages.h"
#include "foundation/windows/program_start.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/modal_windows.h"

#ifdef __linux__
#include <dirent.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultTestLimit = 1140;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kDefaultTestLimit = 1140;
#else
constexpr int kDefaultTestLimit = 240;
#endif
#else
constexpr int kDefaultTestLimit = 240;
#endif

int testLimitSeconds()
{
    bool ok = false;
    const int limit = qEnvironmentVariableIntValue("CORVANE_TEST_LIMIT", &ok);
    return ok && limit > 0 ? limit : kDefaultTestLimit;
}

// The processes this program started, and theirs, ended (Linux: found through /proc by their
// parent; the program is their subreaper, so those whose parent has gone are its children).
void endChildren()
{
#ifdef __linux__
    std::vector<pid_t> parents{getpid()};
    for (size_t i = 0; i < parents.size() && i < 4096; ++i) {
        DIR* proc = opendir("/proc");
        if (!proc)
            return;
        while (dirent* e = readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(e->d_name, &end, 10);
            if (pid <= 0 || *end != '\0')
                continue;
            const std::string statPath = std::string("/proc/") + e->d_name + "/stat";
            FILE* f = std::fopen(statPath.c_str(), "r");
            if (!f)
                continue;
            char buffer[512] = {};
            const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
            std::fclose(f);
            buffer[n] = '\0';
            // "pid (name) state ppid ...": the name may hold blanks and brackets; the fields
            // follow its last ")".
            const char* close = std::strrchr(buffer, ')');
            char state = 0;
            long ppid = 0;
            if (!close || std::sscanf(close + 1, " %c %ld", &state, &ppid) != 2)
                continue;
            if (ppid == parents[i] && state != 'Z') {
                kill(pid_t(pid), SIGKILL);
                parents.push_back(pid_t(pid));
            }
        }
        closedir(proc);
    }
#endif
}

void endStartedProcesses()
{
    // Twice: what an ended process leaves behind comes to this program.
    endChildren();
    endChildren();
}

// Follows the running test from its start to its end.
class Watchdog : public ::testing::EmptyTestEventListener {
public:
    explicit Watchdog(int limitSeconds) : m_limit(limitSeconds), m_thread([this] { watch(); }) {}
    ~Watchdog() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        corvane::test::modalWindowsTestStarted();
        m_name = std::string(test.test_suite_name()) + "." + test.name();
        m_started = Clock::now();
        m_running = true;
        m_serial++;
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        corvane::test::stopWatchingForNextModal();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
    }

private:
    // On the program's own thread, from its event loop: the test fails, naming what is open,
    // and the window on top is shut; the next turn shuts the one under it.
    static void shutWindowOnTop(int limit, bool first)
    {
        QWidget* top = QApplication::activeModalWidget();
        if (!top)
            top = QApplication::activePopupWidget();
        if (first) {
            std::string open;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    open += std::string(open.empty() ? "" : ", ") + w->metaObject()->className() + " \""
                        + w->windowTitle().toStdString() + "\"" + (w->isModal() ? " (modal)" : "");
            ADD_FAILURE() << "The test did not end within " << limit << " s: it waits in a window's own loop. "
                          << "Windows open: " << (open.empty() ? "none" : open) << ". They are shut now.";
        }
        if (!top)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
        else
            top->close();
    }

    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, std::chrono::milliseconds(500));
            if (m_stop || !m_running)
                continue;
            const auto ran = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - m_started).count();
            if (ran < m_limit)
                continue;
            const long serial = m_serial;
            const std::string name = m_name;
            if (ran < m_limit + 15) {
                // Once a second until the test ends or the last turn comes.
                if (m_lastShut != Clock::time_point{} && Clock::now() - m_lastShut < std::chrono::seconds(1))
                    continue;
                const bool first = m_shutSerial != serial;
                m_shutSerial = serial;
                m_lastShut = Clock::now();
                const int limit = m_limit;
                QMetaObject::invokeMethod(qApp, [limit, first] { shutWindowOnTop(limit, first); }, Qt::QueuedConnection);
                continue;
            }
            std::fprintf(stderr,
                         "\n[watchdog] %s did not end within %d s, and its windows could not be shut: the program does "
                         "not return to its event loop. The test program ends here.\n",
                         name.c_str(), m_limit + 15);
            std::fflush(stderr);
            endStartedProcesses();
            std::_Exit(124);
        }
    }

    const int m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_name;
    Clock::time_point m_started;
    Clock::time_point m_lastShut;
    bool m_running = false;
    bool m_stop = false;
    long m_serial = 0;
    long m_shutSerial = -1;
    std::thread m_thread;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef __linux__
    // What the tests start and leave behind stays this program's to end.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
    QApplication app(argc, argv);
    corvane::setUpProgram();
    corvane::setMessagePresenter({});
    corvane::setBeepHandler({});
    // Run on a screen of a given size (CORVANE_TEST_SCREEN=1366x768, the platform told its
    // size): a platform that made another screen would test nothing of what was asked.
    if (const QString asked = qEnvironmentVariable("CORVANE_TEST_SCREEN"); !asked.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QString made = screen ? QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height())
                                    : QStringLiteral("no screen");
        if (made != asked) {
            std::fprintf(stderr, "The tests were to run on a %s screen; the platform made %s.\n", qPrintable(asked),
                         qPrintable(made));
            return 1;
        }
    }
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    ::testing::InitGoogleTest(&argc, argv);
    // The listeners' list owns it and deletes it when the tests are over.
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    auto* watchdog = new Watchdog(testLimitSeconds());
    listeners.Append(watchdog);
    // Fires in whatever loop runs: a window's own, or a test's wait.
    QTimer failedTestWindows;
    QObject::connect(&failedTestWindows, &QTimer::timeout, [] { corvane::test::closeModalsOfAFailedTest(); });
    failedTestWindows.start(50);
    const int result = RUN_ALL_TESTS();
    delete listeners.Release(watchdog);
    endStartedProcesses();
    return result;
}
