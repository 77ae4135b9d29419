#pragma once
// "Copy waypoints between files": a source file's points on the left, a destination list
// built from them on the right, saved as a new GPX file. Both lists show every point they hold
// (north or south, near the equator or not) but the empty placeholder, so what is listed is what
// Copy, Print and Save take; every list line knows the point it shows, so view, add and remove
// always act on that point.

#include "platform/gui/name_label.h"
#include "waypoints/gpx_point.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

class QMenuBar;
class QPushButton;

namespace corvane {


class CloseGuard;
class FileFollower;
class WaypointService;

class FrmWayPointCopy : public QDialog {
    Q_OBJECT
public:
    explicit FrmWayPointCopy(WaypointService& waypoints, QWidget* parent = nullptr);

    PointList SourcePoints;
    PointList DestPoints;
    QString DestFilePath; // the file the destination list was opened from, if any
    PointList DestPointsAsRead; // the points DestFilePath held when read or last written
    bool DestChanged = false; // the destination list was changed (added to, removed from, cleared) since it was saved or opened

    QListWidget* File1 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* lstNewPoints = nullptr;
    NameLabel* lblFileName = nullptr;
    QLabel* lblNumPoints = nullptr;
    QLineEdit* txtLat = nullptr;
    QLineEdit* txtLong = nullptr;
    QLineEdit* txtWayName = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtSymbol = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdAddAll = nullptr;
    QPushButton* cmdRemoveRoutePoint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClearList = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdPrint = nullptr;
    QMenuBar* menuBar = nullptr;
    // What the window says when a file it shows changed under it.
    QLabel* lblFollowNote = nullptr;
    QString SourceFilePath; // the file the source list was read from
    bool SourceEdited = false; // points deleted from the source list (not from its file)

    void readSource(const QString& fileName);
    void addOne();
    void addAll();
    void removeSelected();
    // The clear button: the destination emptied, asking first while it holds points not saved.
    void clearDestination();
    bool save(); // true when the destination was written
    // Edit > "Delete Selected": the selected point leaves the source list (not its file).
    void deleteSelectedSource();
    // Edit > "Copy Selected": the selected source point as text, four blanks before the symbol.
    void copySelected();
    // Edit > "Copy All" and the copy button: the destination as text, no symbols.
    void copyAll();
    // File > "Print" and the print button: the destination's points.
    void printDestination();
    // The open button: a destination file chosen and read in place of the destination list.
    void openDestination();
    void ReadDestGPXPoints(const QString& strFile);
    // A file the window shows changed on the disk: each list of it shown anew, read once, its
    // chosen line chosen again by its name; a list holding the person's changes is kept and the
    // change said.
    void FilesChanged(const QStringList& changed);

    // Closing by any way (Exit, the close box, Esc) asks about unsaved changes first.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillSource();
    void fillDest();
    void viewSource();
    WaypointService& m_waypoints;
    CloseGuard* closeGuard_ = nullptr;
    std::vector<size_t> m_sourceRows, m_destRows; // list line -> element
    FileFollower* m_follower = nullptr;
    void followFiles();
};

} // namespace corvane
