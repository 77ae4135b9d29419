#pragma once
// "Waypoint Edit": the GPX files of the waypoint folder, the points of one of them, and adding,
// changing and deleting points; every change is written to the file at once. Also copies,
// prints, saves a copy, and imports and exports comma-separated text. Works on its own list,
// never on the current waypoints (the main window reloads those when it closes).

#include "platform/gui/name_label.h"
#include "foundation/windows/stored_boxes.h"
#include "waypoints/gpx_point.h"
#include "waypoints/gpx_read_message.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {


class CloseGuard;
class FileFollower;
class WaypointService;

class FrmWayEdit : public QDialog {
    Q_OBJECT
public:
    explicit FrmWayEdit(WaypointService& waypoints, QWidget* parent = nullptr);

    // The window's list and file.
    PointList EditPoints;
    QString EditFilePath;
    // The points as EditFilePath held them when read or last written: each save makes the change
    // from them to EditPoints in the file as it stands.
    PointList EditPointsAsRead;
    // False after a read that did not take the whole file, or a text import that refused lines:
    // the next write over EditFilePath asks first, and No keeps the file as it is.
    bool EditPointsComplete = true;
    // The file the list was read from when not EditFilePath (a text import), for that question.
    QString EditPointsReadFrom;
    // EditFilePath, the current waypoint file, was never there: the list starts empty and its
    // first save makes the file (a file gone since it was read is said, and not written).
    bool EditFileNew = false;
    // The list holds points not in its file: a text import not yet written, or a save that
    // failed. Every way out asks first (the window's close guard).
    bool EditPointsUnsaved = false;
    CloseGuard* guard = nullptr;
    bool ExportAsDecimal = false;

    // Controls, under the names the layout gives them.
    QListWidget* File1 = nullptr;
    QListWidget* List1 = nullptr;
    NameLabel* lblFileName = nullptr;
    QLabel* lblNumPoints = nullptr;
    QLabel* lblSym = nullptr;
    QLineEdit* txtLat = nullptr;
    QLineEdit* txtLong = nullptr;
    QLineEdit* txtWayName = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtSymbol = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdChangeSelected = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdDeleteSelected = nullptr;
    QPushButton* cmdOpenWayFile = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
    // What the window says when its file changed under it (a chosen point gone, unsaved changes kept).
    QLabel* lblFollowNote = nullptr;

    // The commands (also reached from the menus).
    // `how` says whether the person opened the file or a refresh found it changed: a refresh
    // says the reader's message once per state of the file (GpxReadMessage).
    void ReadEditPoints(const QString& path, GpxReadMessage::Read how = GpxReadMessage::Read::Opened);
    // The list's change written into its file as it stands. A point the change edits or deletes
    // that another program has taken out of the file meanwhile refuses the write, said; the list
    // is then read again from the file, with the changes made before the command
    // (`beforeCommand`, the list as the command found it) carried over it, still unsaved.
    bool SaveEditPoints(const PointList* beforeCommand = nullptr);
    void OpenOrCreateWaypointFile();
    void AddWaypoint();
    void ChangeSelected();
    void DeleteSelected();
    void SaveAs();
    void ExportWaypointText();
    void ImportWaypointText();
    void ShowSelectedPoint();
    void CopySelectedPoint();
    void CopyAll();
    void FillPointList();
    // The window's file changed on the disk (another program, another window, a save of this
    // one): the list shows it anew, read once, the chosen point chosen again by its name and the
    // boxes kept as typed; a list holding unsaved points is kept and the change said.
    void FileChanged();

    // Exit, File > Exit, the close box and Esc all pass the close guard.
    void reject() override;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeBoxes(GpxPoint& p);
    // After a write refused for a point another program took out: the list read again (above).
    void readAgainAfterGonePoint(const PointList& beforeCommand, bool earlierUnsaved);
    StoredBoxes m_boxes; // the detail boxes filled from the point shown
    // The list now holds another file's points (or an import's): boxes that still show a point
    // of the list before are emptied; an entry typed into them stays.
    void listReplaced();
    // A command's chosen point no longer in the list: refused and said, nothing chosen.
    void pointGoneFromList(const GpxPoint& chosen);
    void fileClicked(const QString& entry);
    // Before anything replaces a list with unsaved points (another file clicked or opened, a
    // text imported): the guard's question; Yes saves (false when that failed), No drops them,
    // Cancel (false) keeps them and the file shown.
    bool settleUnsavedPoints();
    // The file list's highlight on the file the window works on (none when the list does not
    // hold it), as after a switch to another file was refused.
    void markWorkingFile();
    WaypointService& m_waypoints;
    FileFollower* m_follower = nullptr;
    // The point chosen when the file went: chosen again when the file is there again.
    std::optional<GpxPoint> m_chosenWhenGone;
    GpxReadMessage m_readMessage;
};

} // namespace corvane
