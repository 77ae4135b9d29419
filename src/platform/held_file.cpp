#include "platform/held_file.h"

#include "platform/folders.h"

#include <QFile>
#include <QFileInfo>

namespace corvane {

HeldFileWrite changeHeldFile(const QString& path, const std::function<bool(QByteArray& bytes, QString* why)>& change,
                             QString* error, bool mayCreate)
{
    const auto say = [error](const QString& text) {
        if (error)
            *error = text;
    };
    QByteArray bytes;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (!mayCreate) {
            say(QStringLiteral("The file %1 is no longer there (another program may have moved or deleted it); nothing was written.")
                    .arg(path));
            return HeldFileWrite::Gone;
        }
    } else {
        QFile f(path);
        if (info.isDir() || !f.open(QIODevice::ReadOnly)) {
            say(QStringLiteral("The file %1 can no longer be read (%2); nothing was written.")
                    .arg(path, info.isDir() ? QStringLiteral("it is a folder") : f.errorString()));
            return HeldFileWrite::Unreadable;
        }
        bytes = f.readAll();
        if (f.error() != QFileDevice::NoError) {
            say(QStringLiteral("The file %1 can no longer be read (%2); nothing was written.").arg(path, f.errorString()));
            return HeldFileWrite::Unreadable;
        }
    }
    QString why;
    if (!change(bytes, &why)) {
        say(why);
        return HeldFileWrite::Refused;
    }
    QString failure;
    if (!writeFileAtomic(path, bytes, &failure)) {
        say(failure);
        return HeldFileWrite::Failed;
    }
    return HeldFileWrite::Written;
}

} // namespace corvane
