#include "platform/folders.h"

#include "platform/file_writes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace corvane {

namespace {
QString fromEnv(const char* name)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? QString() : QDir::cleanPath(QString::fromLocal8Bit(v));
}
} // namespace

QString appFolder()
{
    QString f = fromEnv("CORVANE_APP_DIR");
    if (!f.isEmpty())
        return f;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString appDataFolder()
{
    QString f = fromEnv("CORVANE_APPDATA");
    if (!f.isEmpty())
        return f;
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString documentsFolder()
{
    QString f = fromEnv("CORVANE_DOCUMENTS");
    if (!f.isEmpty())
        return f;
    f = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return f.isEmpty() ? QDir::homePath() : QDir::cleanPath(f);
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    QString a = folder;
    while (a.size() > 1 && (a.endsWith(QLatin1Char('/')) || a.endsWith(QLatin1Char('\\'))))
        a.chop(1);
    QString b = name;
    while (b.startsWith(QLatin1Char('/')) || b.startsWith(QLatin1Char('\\')))
        b.remove(0, 1);
    return a + QLatin1Char('/') + b;
}

bool isBareFileName(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(u'\0'))
           && !name.contains(QLatin1String(".."));
}

QString resolveInside(const QString& folder, const QString& name)
{
    return isBareFileName(name) ? joinPath(folder, name) : QString();
}

QString withExtension(const QString& path, const QString& dotExtension)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > slash + 1) // a leading dot (".profile") is part of the name, not an extension
        return path.left(dot) + dotExtension;
    return path + dotExtension;
}

QString typedNameWithExtension(const QString& path, const QString& dotExtension)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QStringView name = QStringView(path).mid(slash + 1);
    if (dotExtension.isEmpty() || name.trimmed().isEmpty() || name.contains(QLatin1Char('.')))
        return path;
    if (QFileInfo(path).isDir())
        return path; // a folder typed to go into
    return path + dotExtension;
}

bool writeFileAtomic(const QString& path, const QByteArray& contents, QString* error)
{
    QSaveFile f(path);
    // The write may only fill the file's buffer; flushing it is where a full disk or a size
    // limit shows. A flush that fails must stop the save here: commit() would otherwise put the
    // file, cut short, in place of the old one and report success.
    if (!f.open(QIODevice::WriteOnly) || f.write(contents) != contents.size() || !f.flush() || !f.commit()) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    fileWritten(path);
    return true;
}

} // namespace corvane
