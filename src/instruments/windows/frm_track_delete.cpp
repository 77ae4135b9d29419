/*
 * Deletes one file from the Tracks folder after the user picks it and confirms. Picking a row only
 * copies its name into a label; ok() takes the name from there, rules out the log now being
 * recorded and files that cannot be opened, asks for confirmation, and only then removes the file.
 * The file is removed from disk directly, with no step here that could bring it back.
 */
#include "instruments/windows/frm_track_delete.h"
#include "platform/file_order.h"

#include "platform/file_writes.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/folder_list.h"
#include "platform/gui/name_label.h"
#include "foundation/messages.h"
#include "instruments/instrument_service.h"
#include "platform/gui/list_choice.h"
#include "platform/gui/window_keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::instruments {

FrmTrackDelete::FrmTrackDelete(InstrumentService& service, QWidget* parent) : QDialog(parent), m_service(service)
{
    setObjectName(QStringLiteral("frmTrackDelete"));
    setWindowTitle(QStringLiteral("Delete a Track File"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Click a track to delete followed by OK"), this));
    lblFileToUse = new NameLabel(this);
    lblFileToUse->setObjectName(QStringLiteral("lblFileToUse"));
    lblFileToUse->setFrameShape(QFrame::Box);
    layout->addWidget(lblFileToUse);
    chtFileBox = new QListWidget(this);
    chtFileBox->setObjectName(QStringLiteral("chtFileBox"));
    QLabel* note = makeFollowNote(this);
    const QString tracks = m_service.tracksFolder();
    // The folder path is captured by value, so the listing function stays valid after the
    // constructor's local is gone.
    followFolderList(chtFileBox, QStringLiteral("Delete a Track File"), tracks, [tracks] {
        return folderFileNames(tracks);
    }, note);
    layout->addWidget(chtFileBox, 1);
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(cmdOk);
    buttons->addStretch();
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    resize(280, 240);

    // Replaces the earlier choice, so one file at most is marked for deletion, and nothing happens
    // to it before OK.
    onItemChosen(chtFileBox, this,
            [this](QListWidgetItem* item) { lblFileToUse->setText(item->text()); });
    connect(cmdOk, &QPushButton::clicked, this, &FrmTrackDelete::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdOk, Command2);
}

void FrmTrackDelete::ok()
{
    // The label holds the choice, so the list's current row plays no part. It is empty until a
    // file has been picked.
    const QString name = lblFileToUse->wholeText().trimmed();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("Select file by clicking a name in the list, followed by the OK button"));
        return;
    }
    const QString path = QDir(m_service.tracksFolder()).filePath(name);
    // The log this program is writing now is in use: deleting it would lose the passage being
    // recorded, and Linux would not stop it.
    const bool recording = m_service.DataLoggingOn != 0 && !m_service.NmeaLogName.isEmpty() &&
                           QFileInfo(m_service.logPath(m_service.NmeaLogName)) == QFileInfo(path);
    // Opening for reading is a trial that changes nothing: it shows that the file still exists and
    // can be read. It is skipped for the log being recorded, which is refused in any case.
    QFile test(path);
    bool problem = recording;
    if (!recording && !test.open(QIODevice::ReadOnly)) {
        ShowMessage(FileProblemText(path, test.errorString()));
        problem = true;
    }
    // The trial handle must be closed before the removal below, because Windows does not normally
    // delete a file that is still open. Closing a file that was never opened does nothing.
    test.close();
    // A failed trial has already shown its own reason, so the user sees two messages; a log being
    // recorded gives only this one. Both end the window without deleting.
    if (problem) {
        ShowMessage(QStringLiteral("The file selected has a problem  - it may be in use"));
        reject();
        return;
    }
    // No is the default button, so a stray Return does not delete. Answering No comes back to the
    // window with the name still chosen, and another file can be picked.
    if (!AskYesNo(QStringLiteral("Are you sure that you want to delete Track File ** ") + name + QStringLiteral(" **"),
                  QStringLiteral("Corvane"), this, DefaultButton::No))
        return;
    QFile file(path);
    if (!file.remove())
        ShowMessage(FileProblemText(path, file.errorString()));
    else
        fileWritten(path); // every view of the log hears it is gone
    // Reached whether or not the removal worked, so an accepted result does not tell the caller
    // that the file is gone. Only a successful removal is announced through fileWritten.
    accept();
}

} // namespace corvane::instruments
