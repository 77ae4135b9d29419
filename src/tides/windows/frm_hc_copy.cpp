/*
 * Lets the user gather port records from several ports files and add them to the end of one
 * destination file. Choosing a source file lists its port names, and each pick copies that port's
 * raw record straight to a scratch file on disk, so the picks outlive a change of source. Save
 * reads the scratch file back and hands its records to the append function, which rewrites the
 * destination as one held change. The scratch file is the state the steps share; the list of picks
 * on screen shows names only and is never read back.
 */
#include "tides/windows/frm_hc_copy.h"

#include "platform/gui/folder_list.h"
#include "foundation/messages.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/list_choice.h"
#include "platform/held_file.h"
#include "platform/record_file.h"
#include "tides/port_file.h"
#include "tides/windows/frm_tides_sea_area.h"
#include "tides/windows/tide_window_services.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace corvane {

namespace {
QString scratchPath() { return joinPath(tidesFolder(), QStringLiteral("scratch.hc")); }
} // namespace

// True only when the change came to Written; any other outcome gives false, with the reason left
// to `error`.
bool appendPortRecords(const QString& path, const std::vector<QByteArray>& records, QString* error)
{
    // Added to the file as it stands (read again just before the write): its records, another
    // program's meanwhile included, stay; a file not there (a new name) is made.
    return changeHeldFile(
               path,
               [&](QByteArray& all, QString*) {
                   // A cut last record is padded to a whole one, as the record reader reads it.
                   const qint64 count = recordCountFor(all.size(), kPortRecordLength);
                   // Keeps the file a whole number of records, so that the appended ones start on
                   // a record boundary. With two and a half records in the file the count is 3,
                   // and zero bytes fill the missing half; an empty file has count 0 and stays
                   // empty.
                   all = all.left(count * kPortRecordLength).leftJustified(count * kPortRecordLength, '\0');
                   // Each record is cut or zero-padded to the exact length, since one of another
                   // size would shift every record after it.
                   for (const QByteArray& r : records)
                       all += r.left(kPortRecordLength).leftJustified(kPortRecordLength, '\0');
                   return true;
               },
               error, true)
        == HeldFileWrite::Written;
}

FrmHCcopy::FrmHCcopy(TideWindowServices* tide, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(" Ports Copy Utility"));
    setModal(true);
    fillist = new QListWidget(this);
    fillist->setObjectName(QStringLiteral("fillist"));
    Label1 = new QLabel(QStringLiteral("Click on flename to display location names"), this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    Label2 = new QLabel(QStringLiteral("Click on an entry to copy to destination file"), this);
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    Label4 = new QLabel(QStringLiteral("To Edit entries use Maintenance -> Correct menu"), this);
    fileDestName = new QListWidget(this);
    fileDestName->setObjectName(QStringLiteral("fileDestName"));
    Label5 = new QLabel(QStringLiteral("Click on a filename to which ports will be added or type a new file name "
                                       "(omit the .HC extension)"),
                        this);
    Label5->setWordWrap(true);
    txtname = new QLineEdit(this);
    txtname->setObjectName(QStringLiteral("txtname"));
    txtname->setMaxLength(35);
    Label3 = new QLabel(QStringLiteral("Save as file name"), this);
    cmdcopy = new QPushButton(QStringLiteral("Save"), this);
    cmdcancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(Label4, 0, 2);
    grid->addWidget(fillist, 1, 0);
    grid->addWidget(List1, 1, 1);
    grid->addWidget(List2, 1, 2);
    grid->addWidget(Label5, 2, 0, 1, 3);
    grid->addWidget(fileDestName, 3, 0);
    grid->addWidget(Label3, 3, 1, Qt::AlignTop);
    grid->addWidget(txtname, 3, 2, Qt::AlignTop);
    grid->addWidget(cmdcopy, 4, 1);
    grid->addWidget(cmdcancel, 4, 2);
    lblFollowNote = makeFollowNote(this);
    grid->addWidget(lblFollowNote, 5, 0, 1, 3);
    // Follows nothing until a source is chosen; fillistClick hands it the path.
    m_follower = new FileFollower(this, QStringLiteral("Ports Copy Utility"), [this](const QStringList&) { sourceChanged(); });

    onItemChosen(fillist, this, [this](QListWidgetItem* i) { fillistClick(i->text()); });
    onLineChosen(List1, this, [this](int) { list1Click(); });
    onItemChosen(fileDestName, this,
            [this](QListWidgetItem* i) { fileDestNameClick(i->text()); });
    connect(cmdcopy, &QPushButton::clicked, this, [this] { cmdcopyClick(); });
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowKeys(this, cmdcopy, cmdcancel);

    if (tide && tide->tideWindow())
        placeWindow(this, WindowPlacement::covering(tide->tideWindow()->geometry()));
    else
        resize(720, 480);
    // Each session starts with an empty "scratch.hc".
    QFile::remove(scratchPath());
    // Both lists follow the tides folder, each keeping its chosen file by its name.
    for (QListWidget* list : {fillist, fileDestName})
        followFolderList(list, QStringLiteral("Ports Copy Utility"), tidesFolder(), [] {
            // The window's own scratch file is its working copy, not a ports file to choose.
            QStringList files = portFilesInTidesFolder();
            // Matched by bare file name, as the folder list holds names without a path.
            files.removeAll(QFileInfo(scratchPath()).fileName());
            return files;
        }, lblFollowNote);
}

void FrmHCcopy::fillistClick(const QString& name)
{
    m_sourcePath = resolveInside(tidesFolder(), name.trimmed());
    // A note still showing would be about the source chosen before.
    sayFollowNote(lblFollowNote, {});
    m_follower->follow({m_sourcePath});
    readSource();
}

void FrmHCcopy::readSource()
{
    // Cleared before the path check, so a name that resolves to no path leaves an empty list and
    // not the ports of the previous source.
    List1->clear();
    if (m_sourcePath.isEmpty())
        return;
    for (const PortRecord& p : readPortFile(m_sourcePath))
        List1->addItem(p.shownName().trimmed());
}

void FrmHCcopy::sourceChanged()
{
    // The source's ports as the file now stands; the line last picked stays current by its
    // name, and is said when it is gone. The picks already made are in the work file: they stay.
    if (m_sourcePath.isEmpty())
        return;
    // The text is copied out before readSource, which clears the list and deletes its items;
    // `current` must not be used after that call.
    const QListWidgetItem* current = List1->currentItem();
    const QString chosen = current ? current->text() : QString();
    readSource();
    if (!QFileInfo::exists(m_sourcePath)) {
        sayFollowNote(lblFollowNote, fileGoneText(m_sourcePath));
        return;
    }
    const int row = chosen.isEmpty() ? -1 : markCurrentLine(List1, chosen);
    // Empty text takes the note away, which happens when the line was found again or none had been
    // picked.
    sayFollowNote(lblFollowNote, !chosen.isEmpty() && row < 0 ? chosenItemGoneText(chosen, m_sourcePath) : QString());
}

void FrmHCcopy::list1Click()
{
    const int row = List1->currentRow();
    if (row < 0) {
        ShowMessage(QStringLiteral("No data"), QStringLiteral("Corvane"));
        return;
    }
    // The record is read from the file at the moment of the click, not from the list, which holds
    // only trimmed names. The file may have become shorter since it was listed, hence the check
    // against its count.
    RecordFile source(m_sourcePath, kPortRecordLength);
    if (row + 1 > source.recordCount())
        return;
    // List rows count from 0 and records from 1, so row 0 is record 1.
    const QByteArray record = source.get(row + 1);
    RecordFile scratch(scratchPath(), kPortRecordLength);
    // Writing one past the last record appends: an empty scratch file has count 0, and the first
    // pick becomes record 1.
    if (!scratch.put(scratch.recordCount() + 1, record)) {
        ShowMessage(QStringLiteral("Cannot write ") + scratchPath() + QStringLiteral("\r\n") + scratch.errorString(),
                    QStringLiteral("Corvane"));
        return;
    }
    // Reached only after the record is written, so a failed pick adds no line here.
    List2->addItem(unpackPortRecord(record).shownName().trimmed());
}

void FrmHCcopy::fileDestNameClick(const QString& name)
{
    List2->clear();
    // The file name without its own extension ("area.old.hc" gives "area.old").
    txtname->setText(QFileInfo(name).completeBaseName());
}

void FrmHCcopy::cmdcopyClick()
{
    const QString name = txtname->text().trimmed();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("No file name"), QStringLiteral("Corvane"));
        return;
    }
    // The extension is always added, so the box must hold the name without it: "area.old" becomes
    // "area.old.hc", which undoes what fileDestNameClick took off.
    const QString destination = resolveInside(tidesFolder(), name + QStringLiteral(".hc"));
    if (destination.isEmpty()) {
        ShowMessage(QStringLiteral("Problem with the file name: ") + name, QStringLiteral("Corvane"));
        return;
    }
    // The picks come from the scratch file because it has the full records. If it does not exist,
    // `picked` stays empty.
    RecordFile scratch(scratchPath(), kPortRecordLength);
    std::vector<QByteArray> picked;
    if (scratch.exists())
        picked = scratch.readAll();
    QString error;
    // On failure the window stays open and the scratch file is left alone, so Save can be tried
    // again with the same picks or another name.
    if (!appendPortRecords(destination, picked, &error)) {
        ShowMessage(QStringLiteral("Cannot write ") + destination + QStringLiteral("\r\n") + error,
                    QStringLiteral("Corvane"));
        return;
    }
    hide();
    accept();
}

} // namespace corvane
