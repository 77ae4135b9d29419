/*
 * Runs a dialog that gathers waypoints from GPX files into a destination list and writes that list
 * out as GPX. The source side is filled by readSource, the destination side by points added from
 * the source or by ReadDestGPXPoints. Both list boxes are drawn from a point list, and an index
 * vector (m_sourceRows, m_destRows) leads from a line back to its element, so a changed point list
 * must be drawn anew before a line number is used again. DestChanged decides whether closing,
 * clearing or opening has to ask first. It and SourceEdited also tell FilesChanged to leave a list
 * alone when its file changes on the disk.
 */
#include "waypoints/windows/frm_way_point_copy.h"

#include "platform/gui/name_label.h"
#include "foundation/windows/clipboard_copy.h"
#include "foundation/windows/close_guard.h"

#include "foundation/ask_overwrite.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "platform/file_follow.h"
#include "platform/folders.h"
#include "platform/gui/follow_note.h"
#include "platform/gui/list_choice.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/gpx_writer.h"
#include "waypoints/point_list.h"
#include "waypoints/waypoint_service.h"
#include "waypoints/windows/point_list_view.h"
#include "waypoints/windows/waypoints_dialogs.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace corvane {

namespace {
// Every point held is listed, wherever on the globe it lies; only the empty placeholder of a
// list without points (an entry with no name) is none, as for Copy, Print and Save.
bool listed(const GpxPoint& p) { return p.isPoint(); }
}

// The widgets are made first, then laid out, then connected, and the configured waypoint file is
// read last. The first read must stay at the end: readSource writes to the lists, the labels and
// the note, and calls followFiles, which uses m_follower.
FrmWayPointCopy::FrmWayPointCopy(WaypointService& waypoints, QWidget* parent) : QDialog(parent), m_waypoints(waypoints)
{
    setWindowTitle(QStringLiteral("Copy Waypoints Between Files"));
    // The guard reads DestChanged through the lambda at the moment it asks, not as it stands here.
    // Points deleted from the source list do not count as unsaved changes. The result of save()
    // tells the guard whether the list was really written.
    closeGuard_ = new CloseGuard(this, {[this] { return DestChanged; }, QStringLiteral("Changes have been made, do you wish to Save"),
                                        CloseGuard::Kind::SaveOrDiscard, [this] { return save(); }, QStringLiteral("Corvane")});
    File1 = new QListWidget(this);
    listGpxFilesIn(File1, QStringLiteral("Copy Between Files"), configWaypointFolder(m_waypoints.config()));
    lblFileName = new NameLabel(QStringLiteral("This File"), this);
    lblNumPoints = new QLabel(this);
    List1 = new QListWidget(this);
    lstNewPoints = new QListWidget(this);
    txtLat = new QLineEdit(this);
    txtLong = new QLineEdit(this);
    for (QLineEdit* e : {txtLat, txtLong})
        e->setReadOnly(true); // they only show the viewed point
    txtWayName = new QLineEdit(this);
    txtDescription = new QLineEdit(this);
    txtSymbol = new QLineEdit(this);
    cmdAdd = new QPushButton(QStringLiteral(">"), this);
    cmdAdd->setToolTip(QStringLiteral("Add to new list"));
    cmdAddAll = new QPushButton(QStringLiteral(">>>>"), this);
    cmdAddAll->setToolTip(QStringLiteral("Add all to list"));
    cmdRemoveRoutePoint = new QPushButton(QStringLiteral("Remove Selected"), this);
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setToolTip(QStringLiteral("Save destination file"));
    cmdClearList = new QPushButton(QStringLiteral("Clear"), this);
    cmdClearList->setToolTip(QStringLiteral("Clear destination list"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdOpen = new QPushButton(QStringLiteral("Open"), this);
    cmdOpen->setToolTip(QStringLiteral("Open file for destination list"));
    cmdCopy = new QPushButton(QStringLiteral("Copy"), this);
    cmdCopy->setToolTip(QStringLiteral("Copy new waypoints as text"));
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setToolTip(QStringLiteral("Print destination file"));
    menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("File"));
    // The menu entry and the Save button lead to the same save(), which asks for a file name each
    // time.
    connect(file->addAction(QStringLiteral("Save as ")), &QAction::triggered, this, &FrmWayPointCopy::save);
    connect(file->addAction(QStringLiteral("Print")), &QAction::triggered, this, &FrmWayPointCopy::printDestination);
    connect(file->addAction(QStringLiteral("Exit")), &QAction::triggered, this, &QDialog::close);
    QMenu* edit = menuBar->addMenu(QStringLiteral("Edit"));
    connect(edit->addAction(QStringLiteral("Delete Selected")), &QAction::triggered, this, &FrmWayPointCopy::deleteSelectedSource);
    connect(edit->addAction(QStringLiteral("Copy Selected")), &QAction::triggered, this, &FrmWayPointCopy::copySelected);
    edit->addSeparator();
    connect(edit->addAction(QStringLiteral("Copy All")), &QAction::triggered, this, &FrmWayPointCopy::copyAll);
    fitPointList(List1);
    fitPointList(lstNewPoints);
    fitPositionBox(txtLat, true);
    fitPositionBox(txtLong, false);
    for (QLineEdit* box : {txtWayName, txtDescription, txtSymbol})
        fitNameBox(box);

    auto* fileFrame = new QGroupBox(QStringLiteral("Click on file name"), this);
    auto* fl = new QGridLayout(fileFrame);
    fl->addWidget(new QLabel(QStringLiteral("Current File:"), fileFrame), 0, 0);
    fl->addWidget(lblFileName, 0, 1);
    fl->addWidget(File1, 1, 0, 1, 2);
    fl->addWidget(lblNumPoints, 2, 0, 1, 2);

    auto* sourceFrame = new QGroupBox(QStringLiteral("Waypoints in Source File (Click to view, Double Click to Add)"), this);
    auto* sl = new QGridLayout(sourceFrame);
    sl->addWidget(List1, 0, 0, 3, 1);
    sl->addWidget(cmdAdd, 0, 1);
    sl->addWidget(cmdAddAll, 1, 1);
    // The list spans three rows but the buttons fill just rows 0 and 1; the empty row 2 takes the
    // spare height, so the buttons stay at the top.
    sl->setRowStretch(2, 1);

    auto* destFrame = new QGroupBox(QStringLiteral("Destination file contents"), this);
    auto* dl = new QVBoxLayout(destFrame);
    dl->addWidget(lstNewPoints, 1);
    dl->addWidget(cmdRemoveRoutePoint, 0, Qt::AlignRight);

    auto* details = new QGroupBox(QStringLiteral("Waypoint Details"), this);
    auto* gl = new QGridLayout(details);
    int row = 0;
    // The first entry spells out std::pair so that the element type can be deduced; the braced
    // entries after it convert to that type.
    for (auto [label, box] : {std::pair{"Latitude", txtLat}, {"Longitude", txtLong}, {"Name", txtWayName},
                              {"Description", txtDescription}, {"Symbol", txtSymbol}}) {
        gl->addWidget(new QLabel(QLatin1String(label), details), row, 0);
        // The row is advanced with the box, after the label has used it, so both share a row:
        // Latitude is on 0 and Symbol on 4.
        gl->addWidget(box, row++, 1);
    }

    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdSave, 0, 0);
    buttons->addWidget(cmdClearList, 0, 1);
    buttons->addWidget(cmdExit, 0, 2);
    buttons->addWidget(cmdOpen, 1, 0);
    buttons->addWidget(cmdCopy, 1, 1);
    buttons->addWidget(cmdPrint, 1, 2);

    auto* g = new QGridLayout(this);
    g->setMenuBar(menuBar);
    g->addWidget(fileFrame, 0, 0, 2, 1);
    g->addWidget(sourceFrame, 0, 1);
    g->addWidget(destFrame, 0, 2);
    g->addWidget(details, 1, 1, Qt::AlignTop);
    g->addLayout(buttons, 1, 2, Qt::AlignBottom | Qt::AlignRight);
    lblFollowNote = makeFollowNote(this);
    g->addWidget(lblFollowNote, 2, 0, 1, 3);
    // Row 0 holds the source and destination lists, so they take the height gained when the window
    // grows, not the details or the buttons.
    g->setRowStretch(0, 1);

    // The item's text is used as a bare file name; readSource puts the waypoint folder in front of
    // it.
    onItemChosen(File1, this, [this](QListWidgetItem* item) { readSource(item->text()); });
    // The line number handed over is ignored, since viewSource asks the list for its current row
    // itself.
    onLineChosen(List1, this, [this](int) { viewSource(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, &FrmWayPointCopy::addOne);
    connect(cmdAdd, &QPushButton::clicked, this, &FrmWayPointCopy::addOne);
    connect(cmdAddAll, &QPushButton::clicked, this, &FrmWayPointCopy::addAll);
    connect(cmdRemoveRoutePoint, &QPushButton::clicked, this, &FrmWayPointCopy::removeSelected);
    connect(cmdSave, &QPushButton::clicked, this, &FrmWayPointCopy::save);
    connect(cmdClearList, &QPushButton::clicked, this, &FrmWayPointCopy::clearDestination);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdOpen, &QPushButton::clicked, this, &FrmWayPointCopy::openDestination);
    connect(cmdCopy, &QPushButton::clicked, this, &FrmWayPointCopy::copyAll);
    connect(cmdPrint, &QPushButton::clicked, this, &FrmWayPointCopy::printDestination);
    // Needed for eventFilter to see the keys pressed in the source list; the destination list has
    // no such filter.
    List1->installEventFilter(this);
    m_follower = new FileFollower(this, QStringLiteral("Copy Between Files"),
                                  [this](const QStringList& changed) { FilesChanged(changed); });

    const QString name = configWaypointFileName(m_waypoints.config());
    // A configured name that is more than a bare file name is not looked for in the folder: the
    // window then starts with an empty source name.
    const QString current = isBareFileName(name) ? gpxFileName(name) : QString();
    readSource(current);
    markCurrentLine(File1, current);
}

// Replaces the source list with the points of a file in the waypoint folder. Points deleted from
// the earlier source list are dropped without a question, as they were never meant for its file.
void FrmWayPointCopy::readSource(const QString& fileName)
{
    // An empty name gives an empty path, not the folder's path; FilesChanged takes an empty
    // SourceFilePath to mean that there is no source file to compare.
    const QString path = fileName.isEmpty() ? QString() : joinPath(configWaypointFolder(m_waypoints.config()), fileName);
    const GpxReadResult r = readGpxFile(path, waypointWindowReadOptions());
    SourcePoints = r.points;
    SourceFilePath = path;
    // Must be reset with each new file, or FilesChanged would go on treating the fresh list as
    // edited and never read it again.
    SourceEdited = false;
    if (!r.message.isEmpty())
        ShowMessage(r.message, ApplicationTitle());
    lblFileName->setText(fileName);
    fillSource();
    sayFollowNote(lblFollowNote, {});
    // Comes after SourceFilePath is set, because followFiles hands over the paths as the members
    // hold them.
    followFiles();
}

// Both paths are passed on each call, even when just one of them is new. Either may be empty,
// which is why FilesChanged tests for that.
void FrmWayPointCopy::followFiles()
{
    // The destination file while the list is the one opened from it.
    m_follower->follow({SourceFilePath, DestFilePath});
}

// Handles the source and then the destination in the same three steps: a list with the user's own
// changes is kept, a missing file is reported, and otherwise the file is read again. The two are
// checked separately because the same file may be open on both sides.
void FrmWayPointCopy::FilesChanged(const QStringList& changed)
{
    QString note;
    if (!SourceFilePath.isEmpty() && changed.contains(followedPath(SourceFilePath))) {
        if (SourceEdited)
            note = fileChangedUnderChangesText(SourceFilePath);
        else if (!QFileInfo::exists(SourceFilePath)) {
            // An unedited source list merely mirrors its file, so it is emptied with it; the
            // destination list below is kept instead.
            SourcePoints.clear();
            fillSource();
            note = fileGoneText(SourceFilePath);
        } else {
            // The chosen point is copied out before the file is read again, because the row number
            // and the element index mean nothing once SourcePoints has been replaced.
            const int row = List1->currentRow();
            const std::optional<GpxPoint> chosen =
                row >= 0 && row < static_cast<int>(m_sourceRows.size())
                    ? std::optional(SourcePoints[m_sourceRows[static_cast<size_t>(row)]])
                    : std::nullopt;
            const GpxReadResult r = readGpxFile(SourceFilePath, waypointWindowReadOptions());
            if (!r.message.isEmpty())
                ShowMessage(r.message, ApplicationTitle());
            // A file rewritten with the same points leaves the list as it is, so the chosen line
            // and the viewed details are not disturbed.
            if (!(r.points == SourcePoints)) {
                SourcePoints = r.points;
                // The list is drawn here without fillSource, which would empty the boxes at once;
                // below they are either filled again or cleared.
                m_sourceRows = fillPointListBox(List1, SourcePoints, false, listed);
                lblNumPoints->setText(pointCountText(static_cast<int>(SourcePoints.size())));
                const std::optional<size_t> now = chosen ? samePointIn(SourcePoints, *chosen) : std::nullopt;
                // The point may be found among the elements and still have no line, as the list
                // leaves out entries that are not points; lineOf is then below 0.
                if (now && lineOf(m_sourceRows, *now) >= 0) {
                    List1->setCurrentRow(lineOf(m_sourceRows, *now));
                    // viewSource works from the current row, so the row has to be set first.
                    viewSource();
                } else {
                    clearPointBoxes({txtLat, txtLong, txtWayName, txtDescription, txtSymbol});
                    if (chosen)
                        note = chosenItemGoneText(chosen->Name, SourceFilePath);
                }
            }
        }
    }
    if (!DestFilePath.isEmpty() && changed.contains(followedPath(DestFilePath))) {
        if (DestChanged)
            note = fileChangedUnderChangesText(DestFilePath);
        else if (!QFileInfo::exists(DestFilePath)) {
            // The list stays: it is all there is of the file now, to be saved again.
            DestChanged = !DestPoints.empty();
            note = fileGoneText(DestFilePath);
        } else {
            // As for the source, the choice is kept as a copy of the point, since fillDest gives
            // the lines new indexes.
            const int row = lstNewPoints->currentRow();
            const std::optional<GpxPoint> chosen =
                row >= 0 && row < static_cast<int>(m_destRows.size())
                    ? std::optional(DestPoints[m_destRows[static_cast<size_t>(row)]])
                    : std::nullopt;
            GpxReadOptions options = waypointWindowReadOptions();
            options.failureText = QStringLiteral("The destination gpx file cannot be fully read");
            const GpxReadResult r = readGpxFile(DestFilePath, options);
            if (!r.message.isEmpty())
                ShowMessage(r.message, ApplicationTitle());
            if (!(r.points == DestPoints)) {
                DestPoints = r.points;
                // The baseline moves together with the list, because save() hands both to
                // saveHeldListAs, which needs to know what the file held before the user's
                // changes.
                DestPointsAsRead = r.points;
                fillDest();
                const std::optional<size_t> now = chosen ? samePointIn(DestPoints, *chosen) : std::nullopt;
                if (now && lineOf(m_destRows, *now) >= 0)
                    lstNewPoints->setCurrentRow(lineOf(m_destRows, *now));
                else if (chosen)
                    note = chosenItemGoneText(chosen->Name, DestFilePath);
            }
        }
    }
    sayFollowNote(lblFollowNote, note);
}

// Has to run after each change to SourcePoints outside FilesChanged, since it also renews
// m_sourceRows. The count label shows the size of the point list, not the number of lines.
void FrmWayPointCopy::fillSource()
{
    m_sourceRows = fillPointListBox(List1, SourcePoints, false, listed);
    lblNumPoints->setText(pointCountText(static_cast<int>(SourcePoints.size())));
    // The refilled list has no line chosen: the boxes show no point of it (nor of the file
    // shown before it, nor one deleted from it).
    clearPointBoxes({txtLat, txtLong, txtWayName, txtDescription, txtSymbol});
}

// Renews m_destRows along with the lines. Without it, an erased or added point would leave lines
// that lead to the wrong element.
void FrmWayPointCopy::fillDest()
{
    m_destRows = fillPointListBox(lstNewPoints, DestPoints, false, listed);
}

void FrmWayPointCopy::viewSource()
{
    // With no line chosen the row is -1, and the boxes keep what they show.
    const int row = List1->currentRow();
    if (row < 0 || row >= static_cast<int>(m_sourceRows.size()))
        return;
    showPointInBoxes(SourcePoints[m_sourceRows[static_cast<size_t>(row)]], {txtLat, txtLong, txtWayName, txtDescription, txtSymbol});
}

// Serves the ">" button, a double click and Enter in the source list. The point goes to the end of
// the destination, and nothing checks for duplicates, so adding it twice lists it twice.
void FrmWayPointCopy::addOne()
{
    const int row = List1->currentRow();
    if (row >= 0 && row < static_cast<int>(m_sourceRows.size()))
        DestPoints.push_back(SourcePoints[m_sourceRows[static_cast<size_t>(row)]]);
    fillDest();
    DestChanged = true;
}

// Uses the same test as listed(), so the points copied are those the source list shows, in the
// same order and after what the destination already holds.
void FrmWayPointCopy::addAll()
{
    // Every point is copied, wherever on the globe it lies.
    for (const GpxPoint& p : SourcePoints)
        if (p.isPoint())
            DestPoints.push_back(p);
    fillDest();
    DestChanged = true;
}

void FrmWayPointCopy::removeSelected()
{
    const int row = lstNewPoints->currentRow();
    if (row < 0 || row >= static_cast<int>(m_destRows.size()))
        return;
    // Erasing moves the later elements down by one, so m_destRows is out of date until fillDest
    // has run.
    DestPoints.erase(DestPoints.begin() + static_cast<std::ptrdiff_t>(m_destRows[static_cast<size_t>(row)]));
    fillDest();
    DestChanged = true;
    if (lstNewPoints->count() > 0)
        lstNewPoints->setCurrentRow(std::min(row, lstNewPoints->count() - 1));
}

void FrmWayPointCopy::clearDestination()
{
    // The empty test comes first, so an empty list raises no question.
    if (DestPoints.empty() || !closeGuard_->mayDiscard(closeGuard_->question()))
        return;
    DestPoints.clear();
    fillDest();
    // The list no longer matches what was saved (an opened file's points included).
    DestChanged = true;
}

// Returns false on each path that writes nothing, which lets the close guard keep the window open.
// DestChanged is cleared only after a successful write.
bool FrmWayPointCopy::save()
{
    if (DestPoints.empty()) {
        ShowMessage(QStringLiteral("Nothing to save!"), ApplicationTitle());
        return false;
    }
    const QString chosen = waypointsDialogs().saveFile(this, configWaypointFolder(m_waypoints.config()), QStringLiteral("GPX file (*.gpx)"));
    if (QFileInfo(chosen).fileName().trimmed().isEmpty())
        return false; // cancelled: the list still counts as changed
    // The ending is settled before the overwrite question, so the question and the write concern
    // the same path.
    const QString path = chosenPathWithExtension(chosen, QStringLiteral(".gpx"));
    if (FileCanBeOpened(path) && !AskOverwrite(this))
        return false;
    // The destination file the list was opened from takes the list's change as it stands now
    // (another program's edit meanwhile kept); another file chosen is replaced, and so is one
    // no longer there, since the user named it.
    QString error;
    std::optional<PointList> held;
    // The list as read goes along with the list as it is now; the difference between them is the
    // user's change. DestFilePath lets the call tell the opened file from another one.
    const bool written = saveHeldListAs(path, DestFilePath, DestPointsAsRead, DestPoints, &held, &error);
    if (written && held) {
        // Copied first and moved second: the other way round, DestPoints would be assigned from a
        // list already moved from. Both then hold the same points, so the next change is measured
        // from here.
        DestPoints = *held;
        DestPointsAsRead = std::move(*held);
        fillDest();
    }
    // After a failed write the list and DestChanged stay as they were, so the user can try again
    // with another name.
    if (!written) {
        ShowMessage(QStringLiteral("The destination file could not be written:") + QLatin1Char('\n') + error, ApplicationTitle());
        return false;
    }
    DestChanged = false;
    sayFollowNote(lblFollowNote, {});
    return true;
}

void FrmWayPointCopy::deleteSelectedSource()
{
    const int row = List1->currentRow();
    if (row < 0 || row >= static_cast<int>(m_sourceRows.size()))
        return;
    SourcePoints.erase(SourcePoints.begin() + static_cast<std::ptrdiff_t>(m_sourceRows[static_cast<size_t>(row)]));
    // From here on FilesChanged keeps this list and only reports a change to its file, until
    // readSource loads a source again.
    SourceEdited = true;
    fillSource();
}

void FrmWayPointCopy::copySelected()
{
    if (!pointsToWorkOn(!m_sourceRows.empty(), PointCommand::Copy))
        return;
    // With no source line chosen there is no point to copy.
    const int row = List1->currentRow();
    // Row and index vector are checked here because the lambda below indexes m_sourceRows with the
    // row, which is valid only when chosen is true.
    const bool chosen = row >= 0 && row < static_cast<int>(m_sourceRows.size());
    copyToClipboard(this, chosen, [&] {
        waypointsDialogs().clipboard(selectedPointText(SourcePoints[m_sourceRows[static_cast<size_t>(row)]], 4));
    });
}

// The test counts lines rather than elements: a list holding just the empty placeholder has one
// element but no line, and counts as nothing to copy.
void FrmWayPointCopy::copyAll()
{
    // The lines the list shows are what there is to copy.
    if (pointsToWorkOn(lstNewPoints->count() > 0, PointCommand::Copy))
        copyToClipboard(this, pointsAsText(DestPoints), waypointsDialogs().clipboard);
}

void FrmWayPointCopy::printDestination()
{
    printPoints(DestPoints);
}

// Cancelling the file dialog or declining the question leaves the destination list and
// DestFilePath untouched, as both are changed only in ReadDestGPXPoints.
void FrmWayPointCopy::openDestination()
{
    const QString chosen = waypointsDialogs().openFile(this, configWaypointFolder(m_waypoints.config()), QStringLiteral("GPX file (*.gpx)"));
    if (QFileInfo(chosen).fileName().trimmed().isEmpty())
        return;
    // The path is used as chosen; only a file of another kind is given the GPX ending.
    const QString path = chosenPathWithExtension(chosen, QStringLiteral(".gpx"));
    // The points sent across and not saved are not replaced unasked.
    if (!closeGuard_->mayDiscard(closeGuard_->question()))
        return;
    ReadDestGPXPoints(path);
}

void FrmWayPointCopy::ReadDestGPXPoints(const QString& strFile)
{
    GpxReadOptions options = waypointWindowReadOptions();
    options.failureText = QStringLiteral("The destination gpx file cannot be fully read");
    const GpxReadResult r = readGpxFile(strFile, options);
    // The points are taken even when the read also gave a message, so a file read in part shows
    // what could be read.
    DestPoints = r.points;
    DestPointsAsRead = r.points;
    DestFilePath = strFile;
    DestChanged = false; // the list is the file's
    if (!r.message.isEmpty())
        ShowMessage(r.message, ApplicationTitle());
    fillDest();
    // DestFilePath is set by now, so the follower gets the new destination in place of the earlier
    // one.
    followFiles();
}

// Gives the source list two keys of its own: Enter adds the chosen point and the copy shortcut
// copies lines.
bool FrmWayPointCopy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            addOne();
            // Returning true ends the key press here; passed on, Enter could reach the dialog and
            // press its default button.
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            copyListLines(List1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmWayPointCopy::reject()
{
    // Every way out comes here: Exit, File > Exit and the close box (through closeEvent), and
    // Esc. Unsaved changes: ask, and stay open when the save did not happen.
    if (!closeGuard_->mayClose())
        return;
    // The base class is named, since a plain reject() would call this override again and repeat
    // the question.
    QDialog::reject();
}

} // namespace corvane
