#pragma once
// "Locate a waypoint": find a waypoint by name in a GPX file of the waypoint folder; "OK" hands
// its position back (LocateLat, LocateLon) and its name for the main window to bring into view.
// A latitude of 90 means nothing was chosen.

#include "platform/gui/name_label.h"
#include "waypoints/gpx_point.h"
#include "waypoints/windows/point_list_view.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace corvane {


class FileFollower;
class WaypointService;

class FrmWayFileLocate : public QDialog {
    Q_OBJECT
public:
    explicit FrmWayFileLocate(WaypointService& waypoints, QWidget* parent = nullptr);

    float LocateLat = 90;
    float LocateLon = 0;
    QString LocateName; // the chosen waypoint's name, for a message about it
    PointList Points;
    int SearchPosition = 0;

    QListWidget* File1 = nullptr;
    QListWidget* List1 = nullptr;
    NameLabel* lblFileName = nullptr;
    QLabel* lblNumPoints = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdArrange = nullptr;
    QRadioButton* optByWayName = nullptr;
    QRadioButton* optByWayDescription = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdcancel = nullptr;
    // What the window says when its file changed under it (the chosen point gone).
    QLabel* lblFollowNote = nullptr;
    QString FilePath; // the file the list was read from
    // The file changed on the disk: the list read again once, in the order it was arranged in,
    // the chosen point chosen again by its name, the search text kept; a chosen point gone is said.
    void FileChanged();

    void readFile(const QString& fileName);
    void fillList();
    void searchAgain();
    void arrange();
    void ok();

private:
    WaypointService& m_waypoints;
    FileFollower* m_follower = nullptr;
    // The point chosen when the file went, chosen again when it is back.
    FollowedPointChoice m_choice;
    // How the list was last arranged: 0 as the file holds it, 1 by name, 2 by description.
    int m_arranged = 0;
};

} // namespace corvane
