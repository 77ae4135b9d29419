// The one service every view that shows a file follows it through: each way a file changes on
// the disk reaches the views that follow it, once per burst, and no other view.

#include "platform/file_follow.h"
#include "platform/file_stamp.h"
#include "platform/file_writes.h"
#include "platform/folders.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace corvane {
namespace {

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Runs the event loop for `ms`, as a person waits.
void waitMs(int ms)
{
    QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

struct Change {
    const char* name;
    std::function<void(const QString& path)> make;
};

class FollowedFile : public ::testing::TestWithParam<Change> {};

TEST_P(FollowedFile, IsOneRefreshForTheViewThatFollowsItAndNoneForAnother)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shown = dir.filePath(QStringLiteral("shown.gpx"));
    const QString other = dir.filePath(QStringLiteral("other.gpx"));
    writeText(shown, "one");
    writeText(other, "one");

    QObject view, otherView;
    int refreshes = 0, otherRefreshes = 0;
    QStringList told;
    auto* f = new FileFollower(&view, QStringLiteral("view"), [&](const QStringList& changed) {
        ++refreshes;
        told = changed;
    });
    auto* g = new FileFollower(&otherView, QStringLiteral("other view"),
                               [&](const QStringList&) { ++otherRefreshes; });
    f->follow({shown});
    g->follow({other});

    GetParam().make(shown);
    waitMs(FileFollower::kSettleMs + 500);
    EXPECT_EQ(refreshes, 1) << GetParam().name << ": the view that shows the file was not asked for one refresh";
    EXPECT_EQ(told, QStringList{followedPath(shown)});
    EXPECT_EQ(otherRefreshes, 0) << GetParam().name << ": a view that does not show the file was asked to refresh";

    // Still followed after the change: a second change is a second refresh.
    writeText(shown, "again");
    waitMs(FileFollower::kSettleMs + 500);
    EXPECT_EQ(refreshes, 2) << GetParam().name << ": the file is no longer followed after the change";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FollowedFile,
    ::testing::Values(
        Change{"written in place", [](const QString& p) { writeText(p, "two"); }},
        Change{"written in three pieces",
               [](const QString& p) {
                   writeText(p, "t");
                   QThread::msleep(30);
                   writeText(p, "tw");
                   QThread::msleep(30);
                   writeText(p, "two");
               }},
        Change{"renamed over",
               [](const QString& p) {
                   writeText(p + QStringLiteral(".new"), "two");
                   QFile::remove(p);
                   QFile::rename(p + QStringLiteral(".new"), p);
               }},
        Change{"deleted and made anew",
               [](const QString& p) {
                   QFile::remove(p);
                   QThread::msleep(50);
                   writeText(p, "two");
               }},
        Change{"written by this program",
               [](const QString& p) {
                   QString why;
                   ASSERT_TRUE(writeFileAtomic(p, "two", &why)) << why.toStdString();
               }}),
    [](const auto& info) {
        std::string n = info.param.name;
        std::string out;
        bool up = true;
        for (char c : n) {
            if (c == ' ') {
                up = true;
                continue;
            }
            out += up ? char(std::toupper(static_cast<unsigned char>(c))) : c;
            up = false;
        }
        return out;
    });

TEST(FileFollow, AFileNotThereYetIsFollowedUntilItIsMadeAndAnEndedViewIsForgotten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString later = dir.filePath(QStringLiteral("later.dat"));
    int refreshes = 0;
    {
        auto view = std::make_unique<QObject>();
        auto* f = new FileFollower(view.get(), QStringLiteral("view"), [&](const QStringList&) { ++refreshes; });
        f->follow({later, QString()});
        EXPECT_EQ(f->followed(), QStringList{followedPath(later)});
        writeText(later, "made");
        waitMs(FileFollower::kSettleMs + 500);
        EXPECT_EQ(refreshes, 1) << "a file made after it was followed did not reach its view";
        bool listed = false;
        for (const FileFollower* one : fileFollowers())
            listed = listed || one == f;
        EXPECT_TRUE(listed);
        // A file deleted is a change too: the view says it is gone.
        QFile::remove(later);
        waitMs(FileFollower::kSettleMs + 500);
        EXPECT_EQ(refreshes, 2) << "a file deleted did not reach its view";
    }
    // The view is gone: its files are no longer watched, and a change reaches no one.
    EXPECT_FALSE(fileFollowWatched().contains(followedPath(later)));
    writeText(later, "again");
    waitMs(FileFollower::kSettleMs + 300);
    EXPECT_EQ(refreshes, 2);
}

// Runs the event loop until `done` holds, for a generous while at most; false if it never did.
bool waitUntil(const std::function<bool()>& done)
{
    QDeadlineTimer until(20000);
    while (!done() && !until.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// Runs what is queued now, timers due at once included, and waits for nothing more.
void runQueued()
{
    bool reached = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { reached = true; }, Qt::QueuedConnection);
    waitUntil([&] { return reached; });
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A question a command asks holds the refresh of the views of its own window, asked by any
// object inside it, until the command is back in the event loop; a view of another window
// follows meanwhile.
TEST(FileFollow, AQuestionHoldsItsWindowsViewsUntilTheCommandIsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shown = dir.filePath(QStringLiteral("shown.gpx"));
    writeText(shown, "one");
    QObject window, otherWindow;
    QObject* button = new QObject(&window);
    int refreshes = 0, otherRefreshes = 0;
    auto* f = new FileFollower(&window, QStringLiteral("view"), [&](const QStringList&) { ++refreshes; });
    auto* g = new FileFollower(&otherWindow, QStringLiteral("other view"), [&](const QStringList&) { ++otherRefreshes; });
    f->follow({shown});
    g->follow({shown});

    {
        auto question = std::make_unique<FollowHold>(button);
        writeText(shown, "two");
        ASSERT_TRUE(waitUntil([&] { return otherRefreshes == 1 && f->heldBack(); }))
            << "the change reached neither the other window's view nor the held one";
        EXPECT_EQ(refreshes, 0) << "the view refreshed inside the question its own window's command asked";
        question.reset();
        EXPECT_EQ(refreshes, 0) << "the view refreshed inside the command, as its question returned";
        // A second question of the same command, asked before the command is back.
        auto second = std::make_unique<FollowHold>(&window);
        runQueued();
        EXPECT_EQ(refreshes, 0) << "the view refreshed inside the command's second question";
        second.reset();
    }
    EXPECT_TRUE(waitUntil([&] { return refreshes == 1; }))
        << "the change held by the question never reached the view once the command was back";
    EXPECT_FALSE(f->heldBack());
    runQueued();
    EXPECT_EQ(refreshes, 1) << "the held change was given more than once";

    // No question open: the view follows as before.
    writeText(shown, "three");
    EXPECT_TRUE(waitUntil([&] { return refreshes == 2; })) << "the view stopped following after the question";
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// A reader stamps its file by the path it was given; the service hears the file by its own
// spelling. A change heard that a size and a time cannot tell (a rewrite at the same size within
// the file system's tick) reaches the stamp however the two spelled the path.
TEST(FileStamp, AChangeHeardReachesTheStampWhicheverWayThePathIsSpelled)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Tides")));
    const QString path = dir.path() + QStringLiteral("/Tides/Dover.hc");
    writeText(path, "Dover\n");
    const QString oldCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const struct {
        const char* way;
        QString spelled;
    } spellings[] = {
        {"absolute and clean", path},
        {"with a \"./\"", dir.path() + QStringLiteral("/./Tides/Dover.hc")},
        {"through \"..\"", dir.path() + QStringLiteral("/Tides/../Tides/Dover.hc")},
        {"with a doubled \"/\"", dir.path() + QStringLiteral("/Tides//Dover.hc")},
        {"relative to the working folder", QStringLiteral("Tides/Dover.hc")},
    };
    for (const auto& read : spellings)
        for (const auto& heard : spellings) {
            const FileStamp before = fileStampOf(read.spelled);
            fileWatchBegins(heard.spelled);
            fileChangeHeard(heard.spelled);
            EXPECT_NE(fileStampOf(read.spelled), before)
                << "a change heard of the file spelled " << heard.way << " did not reach its stamp spelled " << read.way;
        }
    QDir::setCurrent(oldCurrent);
}

} // namespace
} // namespace corvane
