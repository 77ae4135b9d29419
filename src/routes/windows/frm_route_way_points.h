#pragma once
// "Create Routes From Waypoints": picks waypoints of the waypoint folder's GPX files, one at a
// time or all at once, into a route list; "OK" makes the list the current route. The route list
// can be loaded from a route file, saved as one, copied and printed. Waypoint files are only
// read. Only named points are listed, so every line is one point and no empty entry can be
// added as a point at 0N 0E. A route list that is neither the current route nor saved is not
// dropped without a question: Exit, Cancel, Esc and the close box all pass the window's
// CloseGuard.
// Both lists follow their files on the disk: the waypoint list is read again when its file
// changes (the chosen point kept by its name, one gone said under the list); the route list is
// read again from the route file it was loaded from or saved to, unless it holds points added or
// removed here and not saved: then it is kept and the change said under it.

#include "platform/gui/name_label.h"
#include "waypoints/gpx_point.h"

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace corvane {


class CloseGuard;
class FileFollower;
class FollowedPointChoice;
class RouteService;
struct PointBoxes;

class FrmRouteWayPoints : public QDialog {
    Q_OBJECT
public:
    // waypointFolder and waypointFile: the settings' current waypoint file; routeFolder:
    // <Documents>/CorvaneVexa/Routes unless given.
    FrmRouteWayPoints(RouteService& route, const QString& waypointFolder, const QString& waypointFile,
                      QWidget* parent = nullptr, const QString& routeFolder = QString());
    ~FrmRouteWayPoints() override;

    PointList SourcePointList;  // the waypoints of the file shown (line k is element k)
    PointList RoutePointList;   // the route being built (line k is element k)
    QString SourceFilePath;
    QString DestinationFile;
    int SearchPosition = 0;
    bool RouteChanged = false;  // OK made the list the current route

    QListWidget* File1 = nullptr;
    NameLabel* lblFileName = nullptr;
    QLabel* lblNumPoints = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdArrange = nullptr;
    QRadioButton* optByWayName = nullptr;
    QRadioButton* optByWayDescription = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdAddAll = nullptr;
    QLineEdit* txtLat = nullptr;
    QLineEdit* txtLong = nullptr;
    QLineEdit* txtWayName = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtSymbol = nullptr;
    QListWidget* lstNewPoints = nullptr;
    QPushButton* cmdRemoveRoutePoint = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClearList = nullptr;
    QPushButton* cmdcancel = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdOK = nullptr;
    QAction* mnuLoadRoute = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuCopyAll = nullptr;
    QLabel* lblSourceNote = nullptr; // the waypoint file changed under the list
    QLabel* lblRouteNote = nullptr;  // the route file changed under the list

    void readSource(const QString& fileName);
    void showDetails();
    void search(bool again);
    void arrange();
    void add();
    void addAll();
    void removeSelected();
    void clearList();
    void loadRoute();
    void saveAs();
    void copyAll();
    void print();
    void ok();
    void reject() override;

protected:
    // Enter in the waypoint list adds the selected waypoint (never OK); Ctrl+C copies its lines.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readSourceFile();
    void fillSource();
    void fillRoute();
    void followFiles();
    void filesChanged(const QStringList& changed);
    QString routeFileChanged(); // what the route list's note says; empty for nothing
    enum class SortedBy { File, Name, Description };
    SortedBy m_sortedBy = SortedBy::File;
    FileFollower* m_follower = nullptr;
    std::unique_ptr<FollowedPointChoice> m_sourceChoice;
    PointBoxes pointBoxes() const; // the detail boxes of the waypoint chosen
    RouteService& m_route;
    CloseGuard* m_guard = nullptr;
    PointList m_keptList;       // the route list as last read from or written to a route file
    QString m_waypointFolder;
    QString m_routeFolder;
};

} // namespace corvane
