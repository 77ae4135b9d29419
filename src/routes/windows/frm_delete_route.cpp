/*
 * Lets the person pick a GPX file from a list, shows the route points it holds and removes the
 * file after a yes/no question. A click goes through fileClicked, which sets FilePath, has the
 * file followed for changes on the disk and calls readPoints to fill FilePoints and List1 in the
 * same order. FilePath is the state shared by reading, refreshing and deleting, so deleteFile does
 * nothing but ask for a selection until a click has set it. FileChanged renews the same two lists
 * when the follower reports a change.
 */
#include "routes/windows/frm_delete_route.h"

#include "platform/file_writes.h"
#include "platform/gui/name_label.h"
#include "foundation/messages.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/list_choice.h"
#include "routes/route_files.h"
#include "waypoints/point_list.h"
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
#include <QVBoxLayout>

namespace corvane {

FrmDeleteRoute::FrmDeleteRoute(QWidget* parent, const QString& folder)
    : QDialog(parent), m_folder(folder.isEmpty() ? routesFolderIn(documentsFolder()) : folder)
{
    setWindowTitle(QStringLiteral("Delete Route"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    Frame1 = new QGroupBox(QStringLiteral("Click a route file to delete and then click the DELETE button"), this);
    lblFileToUse = new NameLabel(Frame1);
    lblFileToUse->setFrameShape(QFrame::Box);
    File1 = new QListWidget(Frame1);
    listGpxFilesIn(File1, QStringLiteral("Delete Route"), m_folder);
    fitListTo(File1, QStringLiteral("Dover Strait Buoy 20.gpx"));
    List1 = new QListWidget(Frame1);
    useFixedPitch(List1); // the padded names line up
    fitPointList(List1);
    Command2 = new QPushButton(QStringLiteral("Cancel"), Frame1);
    cmdOk = new QPushButton(QStringLiteral("Delete"), Frame1);
    auto* g = new QGridLayout(Frame1);
    g->addWidget(lblFileToUse, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Waypoints in selected file"), Frame1), 0, 1, 1, 2);
    g->addWidget(File1, 1, 0, 2, 1);
    g->addWidget(List1, 1, 1, 1, 2);
    g->addWidget(Command2, 2, 1);
    g->addWidget(cmdOk, 2, 2);
    lblFollowNote = makeFollowNote(Frame1);
    g->addWidget(lblFollowNote, 3, 0, 1, 3);
    (new QVBoxLayout(this))->addWidget(Frame1);
    // The follower is made without a file to watch; fileClicked names one on each click.
    m_follower = new FileFollower(this, QStringLiteral("Delete Route"), [this](const QStringList&) { FileChanged(); });
    onItemChosen(File1, this, [this](QListWidgetItem* item) { fileClicked(item->text()); });
    connect(cmdOk, &QPushButton::clicked, this, &FrmDeleteRoute::deleteFile);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdOk, Command2);
}

void FrmDeleteRoute::fileClicked(const QString& name)
{
    // The clicked file itself: the label names it exactly, and that is the file deleted.
    lblFileToUse->setText(name);
    FilePath = resolveInside(m_folder, name);
    sayFollowNote(lblFollowNote, {});
    m_follower->follow({FilePath});
    readPoints();
}

void FrmDeleteRoute::readPoints()
{
    const GpxReadResult r = readRouteFile(FilePath, QStringLiteral("The gpx file cannot be fully read"));
    // A route file's points are its route points; waypoints kept in the same file are not
    // the route and are not listed.
    FilePoints.clear();
    for (const GpxPoint& p : r.points)
        if (p.Kind == GpxPointKind::Rtept)
            FilePoints.push_back(p);
    // The points that were read stay in FilePoints and are listed below even when the reader has
    // something to report.
    if (!r.message.isEmpty())
        ShowMessage(r.message, ApplicationTitle());
    List1->clear();
    for (const GpxPoint& p : FilePoints)
        List1->addItem(paddedPointListLine(p));
}

void FrmDeleteRoute::FileChanged()
{
    // The choice helper gets two ways to renew the view: one empties FilePoints and List1
    // together, the other reads FilePath again.
    m_choice.refresh(FilePath, List1, FilePoints, lblFollowNote,
                     [this] {
                         FilePoints.clear();
                         List1->clear();
                     },
                     [this] { readPoints(); });
}

void FrmDeleteRoute::deleteFile()
{
    if (lblFileToUse->wholeText().isEmpty() || FilePath.isEmpty()) {
        ShowMessage(QStringLiteral("Select file by clicking a name in the list, followed by the OK button"),
                    QStringLiteral("Corvane"));
        return;
    }
    QFile f(FilePath);
    // Opening the file for reading is a trial before the question is asked; when it fails the
    // dialog closes as cancelled and nothing is deleted.
    if (!f.open(QIODevice::ReadOnly)) {
        ShowMessage(FileProblemText(f.fileName(), f.errorString()), QStringLiteral("Corvane"));
        ShowMessage(QStringLiteral("The file selected has a problem  - it may be in use"), QStringLiteral("Corvane"));
        reject();
        return;
    }
    // The file is closed before the question, so no handle is held while the person decides; f
    // keeps its name for the removal below.
    f.close();
    if (!AskYesNo(QStringLiteral("Are you sure that you want to delete Route File ** %1 **").arg(routeFileTitle(FilePath)),
                  QStringLiteral("Corvane"), this, DefaultButton::No))
        return;
    if (!f.remove())
        ShowMessage(FileProblemText(f.fileName(), f.errorString()), QStringLiteral("Corvane"));
    else
        fileWritten(f.fileName()); // every view of the route hears it is gone
    // The dialog ends as accepted whether or not the removal worked; a failure has been told by
    // its message, and a No above returns earlier with the dialog still open.
    accept();
}

} // namespace corvane
