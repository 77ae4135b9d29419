/*
 * Sets up and drives window runs: files are copied under a temporary root and environment
 * variables point at them, then steps run with modal windows answered from a timer. The variables
 * must be set before the code that reads them runs. Modal handling relies on the nested event loop
 * a modal window runs inside the step.
 */
#include "window_driving.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace corvane::bench {

bool copyFolder(const QString& from, const QString& to)
{
    const QDir source(QFileInfo(from).absoluteFilePath());
    if (!source.exists())
        return false;
    bool ok = true;
    QDirIterator it(source.path(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(f);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // Copying comes first in the && so one failure does not stop the remaining files;
        // QFile::copy also fails if the target exists.
        ok = QFile::copy(f, target) && ok;
        QFile(target).setPermissions(QFile::permissions(target) | QFile::WriteOwner);
    }
    return ok;
}


bool programFolders(const QString& root, const QString& appDir)
{
    const QString app = root + QStringLiteral("/App");
    const QString documents = root + QStringLiteral("/Documents");
    const QString appData = root + QStringLiteral("/AppData");
    QDir().mkpath(documents);
    QDir().mkpath(appData);
    if (!copyFolder(appDir, app) || !QFile::exists(app + QStringLiteral("/Charts/9999-1.cht")))
        return false;
    qputenv("CORVANE_APP_DIR", app.toLocal8Bit());
    qputenv("CORVANE_DOCUMENTS", documents.toLocal8Bit());
    qputenv("CORVANE_APPDATA", appData.toLocal8Bit());
    return true;
}

void withModals(const std::function<void()>& run, const std::function<void(QWidget*)>& withWindow)
{
    QTimer watcher;
    QPointer<QWidget> last;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A window is handled once while it stays the latest; QPointer clears on deletion, so a
        // new window reusing the address still counts.
        if (!modal || modal == last)
            return;
        last = modal;
        // Queued rather than called here, so the watcher can fire again while withWindow runs a
        // nested modal.
        QTimer::singleShot(0, modal, [modal, &withWindow] { withWindow(modal); });
    });
    watcher.start(0);
    run();
    watcher.stop();
}

double timed(const std::function<void()>& step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace corvane::bench
