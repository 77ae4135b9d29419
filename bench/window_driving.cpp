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
        ok = QFile::copy(f, target) && ok;
        QFile(target).setPermissions(QFile::permissions(target) | QFile::WriteOwner);
    }
    return ok;
}


void withModals(const std::function<void()>& run, const std::function<void(QWidget*)>& withWindow)
{
    QTimer watcher;
    QPointer<QWidget> last;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last)
            return;
        last = modal;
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
