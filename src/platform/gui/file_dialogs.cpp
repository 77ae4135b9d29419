#include "platform/gui/file_dialogs.h"

#include "platform/folders.h"
#include "platform/gui/window_keys.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace corvane {

QString fileKindExtension(const QString& filter)
{
    // The first kind's first pattern: "*.gpx" in "GPX file (*.gpx *.GPX);;All files (*)".
    static const QRegularExpression firstPattern(QStringLiteral("^[^;]*?\\*\\.([A-Za-z0-9_]+)(?=[\\s);]|$)"));
    const QRegularExpressionMatch m = firstPattern.match(filter);
    return m.hasMatch() ? QLatin1Char('.') + m.captured(1) : QString();
}

QString askForFile(QWidget* parent, FileAsk ask, const QString& start, const QString& filter, const QString& title)
{
    QFileDialog dialog(parent, title, start, filter);
    const bool open = ask == FileAsk::Open || ask == FileAsk::OpenOrNew;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(ask == FileAsk::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (ask == FileAsk::Save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (ask == FileAsk::OpenOrNew)
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Open"));
    // The dialog gives a typed name the kind's extension before it looks for the file or asks
    // about replacing it. A dialog of the desktop's own may not: the same rule again after it,
    // for a name that is no file as it stands (a file picked in the list is one).
    const QString extension = fileKindExtension(filter);
    dialog.setDefaultSuffix(extension.mid(1));
    // The window it comes over has the keyboard back once it closed, the focus where it was,
    // also where the desktop shows a file window of its own in its stead.
    rememberKeyboard(&dialog);
    const int answer = dialog.exec();
    giveKeyboardBack(&dialog);
    if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().first();
    return QFileInfo::exists(chosen) ? chosen : typedNameWithExtension(chosen, extension);
}

} // namespace corvane
