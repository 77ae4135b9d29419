/*
 * Lets the user pick a waypoint file, shows its points and deletes it after a question. A click
 * sets FilePath, which reading, following and deleting all use, and fills FilePoints and the list
 * from it. While the window is open a follower reports changes to that file, and the view is
 * brought up to date through the same readPoints. Deleting ends the dialog, and a removal that
 * succeeded is announced to the program's other views.
 */
#include "waypoints/windows/frm_delete_way.h"

#include "platform/file_writes.h"
#include "platform/gui/name_label.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/windows/text_room.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/list_choice.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/point_list.h"
#include "waypoints/sample_waypoint_file.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "waypoints/windows/point_list_view.h"
#include "platform/gui/window_keys.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace corvane {

FrmDeleteWay::FrmDeleteWay(QWidget* parent, const QString& folder)
    : QDialog(parent), m_folder(folder.isEmpty() ? waypointsFolderIn(documentsFolder()) : folder)
{
    setWindowTitle(QStringLiteral("Delete Waypoint file"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    auto* frame = new QGroupBox(QStringLiteral("Click on a waypoint file to delete, then press Delete"), this);
    lblFileToUse = new NameLabel(frame);
    lblFileToUse->setFrameShape(QFrame::Box);
    File1 = new QListWidget(frame);
    listGpxFilesIn(File1, QStringLiteral("Delete Waypoint File"), m_folder);
    fitListTo(File1, QStringLiteral("Dover Strait Buoy 20.gpx"));
    List1 = new QListWidget(frame);
    // Fixed pitch keeps the padded columns of the point lines under each other.
    useFixedPitch(List1);
    fitPointList(List1);
    Command2 = new QPushButton(QStringLiteral("Cancel"), frame);
    cmdOk = new QPushButton(QStringLiteral("Delete"), frame);
    auto* g = new QGridLayout(frame);
    g->addWidget(lblFileToUse, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Waypoints in selected file"), frame), 0, 1, 1, 2);
    g->addWidget(File1, 1, 0, 2, 1);
    g->addWidget(List1, 1, 1, 1, 2);
    g->addWidget(Command2, 2, 1);
    g->addWidget(cmdOk, 2, 2);
    lblFollowNote = makeFollowNote(frame);
    g->addWidget(lblFollowNote, 3, 0, 1, 3);
    (new QVBoxLayout(this))->addWidget(frame);
    // The changed paths are ignored because fileClicked gives the follower a single path,
    // FilePath.
    m_follower = new FileFollower(this, QStringLiteral("Delete Waypoint File"), [this](const QStringList&) { FileChanged(); });
    onItemChosen(File1, this, [this](QListWidgetItem* item) { fileClicked(item->text()); });
    connect(cmdOk, &QPushButton::clicked, this, &FrmDeleteWay::deleteFile);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdOk, Command2);
}

// FilePath must be set before the follower and readPoints use it. The note is emptied because it
// spoke of the file chosen before.
void FrmDeleteWay::fileClicked(const QString& name)
{
    // The clicked file itself: the label names it exactly, and that is the file deleted.
    lblFileToUse->setText(name);
    FilePath = joinPath(m_folder, name);
    sayFollowNote(lblFollowNote, {});
    m_follower->follow({FilePath});
    readPoints();
}

// Whatever points the reader returned are shown even when it also has a message, so a file read in
// part still lists those points.
void FrmDeleteWay::readPoints()
{
    const GpxReadResult r = readGpxFile(FilePath, waypointWindowReadOptions());
    FilePoints = r.points;
    if (!r.message.isEmpty())
        ShowMessage(r.message, ApplicationTitle());
    List1->clear();
    for (const GpxPoint& p : FilePoints)
        List1->addItem(paddedPointListLine(p));
}

// Hands m_choice the two ways to update the view, emptying it or reading the file again, along
// with the list and note they concern.
void FrmDeleteWay::FileChanged()
{
    m_choice.refresh(FilePath, List1, FilePoints, lblFollowNote,
                     [this] {
                         // Points and lines are cleared together, since each line stands for one
                         // entry of FilePoints.
                         FilePoints.clear();
                         List1->clear();
                     },
                     [this] { readPoints(); });
}

void FrmDeleteWay::deleteFile()
{
    // An empty label means no file has been clicked yet, so FilePath names nothing; the window
    // stays open for a choice.
    if (lblFileToUse->wholeText().isEmpty()) {
        ShowMessage(QStringLiteral("Select file by clicking a name in the list, followed by the OK button"), QStringLiteral("Corvane"));
        return;
    }
    const QString name = lblFileToUse->wholeText();
    QFile f(FilePath);
    // Opening for reading is a trial made before the question: a file that is gone or unreadable
    // is reported, and the window closes with nothing deleted.
    if (!f.open(QIODevice::ReadOnly)) {
        ShowMessage(FileProblemText(f.fileName(), f.errorString()), QStringLiteral("Corvane"));
        ShowMessage(QStringLiteral("The file selected has a problem  - it may be in use"), QStringLiteral("Corvane"));
        reject();
        return;
    }
    // Closed again so that the window does not hold the file open while the user thinks over the
    // question.
    f.close();
    // No is the default button, and it leaves the window open with the same file chosen.
    if (!AskYesNo(QStringLiteral("Do you want to delete the waypoint file ** %1 **").arg(name), QStringLiteral("Corvane"), this,
                  DefaultButton::No))
        return;
    if (!f.remove())
        ShowMessage(FileProblemText(f.fileName(), f.errorString()), QStringLiteral("Corvane"));
    else
        fileWritten(f.fileName()); // every view of the file hears it is gone
    // Reached after a failed removal as well, so an accepted dialog means that deletion was tried,
    // not that the file is gone.
    accept();
}

} // namespace corvane
