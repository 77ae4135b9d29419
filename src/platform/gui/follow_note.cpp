/*
 * Makes the one-line note a window shows about a changed file, and words its messages, which name
 * files without their folder.
 */
#include "platform/gui/follow_note.h"

#include <QFileInfo>
#include <QLabel>

namespace corvane {

QLabel* makeFollowNote(QWidget* parent)
{
    auto* note = new QLabel(parent);
    note->setObjectName(QStringLiteral("followNote"));
    note->setWordWrap(true);
    note->hide();
    return note;
}

void sayFollowNote(QLabel* note, const QString& text)
{
    // A window may have no note: refillKeepingChoice passes on whatever its search by object name
    // found, null included.
    if (!note)
        return;
    note->setText(text);
    note->setToolTip(text);
    note->setVisible(!text.isEmpty());
}

QString chosenItemGoneText(const QString& item, const QString& file)
{
    // Both texts go in with one arg call, so a "%2" inside an item's name is printed, not
    // replaced.
    return QStringLiteral("%1 is no longer in %2: nothing is chosen.").arg(item.trimmed(), QFileInfo(file).fileName());
}

QString fileGoneText(const QString& file)
{
    return QStringLiteral("%1 is no longer there.").arg(QFileInfo(file).fileName());
}

QString fileChangedUnderChangesText(const QString& file)
{
    return QStringLiteral("%1 was changed outside this window; your changes to this list are kept (not saved). "
                          "Save them, or choose the file again to see it as it stands.")
        .arg(QFileInfo(file).fileName());
}

} // namespace corvane
