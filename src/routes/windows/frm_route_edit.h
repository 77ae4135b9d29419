#pragma once
// "Edit Current Route or Open a Route to Edit": the route editor. The waypoints of the current
// waypoint file on the left, the route on the right; waypoints are added at the end or before or
// after the selected route point, typed points inserted, changed or appended, points removed.
// The editor works on a copy: the current route changes only when "OK" applies the copy, and
// "Cancel" (or closing the window) leaves it as it was; while the copy differs from the route,
// every way out (Exit, File > Exit, Esc, the close box) passes the window's CloseGuard first.
// Route files are saved from here too.
// No command of the program opens this window.

#include "platform/gui/name_label.h"
#include "routes/route_editor.h"
#include "waypoints/gpx_point.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace corvane {


class CloseGuard;
class FileFollower;
class RouteService;

class FrmRouteEdit : public QDialog {
    Q_OBJECT
public:
    // waypointFolder and waypointFile: the settings' current waypoint file; routeFolder:
    // <Documents>/CorvaneVexa/Routes unless given.
    FrmRouteEdit(RouteService& route, const QString& waypointFolder, const QString& waypointFile,
                 QWidget* parent = nullptr, const QString& routeFolder = QString());

    PointList EditorWaypoints;    // line k of List1 is element k
    EditorRoute EditorRoutePoints; // line k of lstRoutePoints is element k
    bool RouteChanged = false;    // "OK" made the copy the current route

    QListWidget* List1 = nullptr;
    QPushButton* cmdArrange = nullptr;
    QRadioButton* optByWayName = nullptr;
    QRadioButton* optByWayDescription = nullptr;
    QPushButton* cmdAdd = nullptr;
    QRadioButton* optAddAfter = nullptr;
    QRadioButton* optAddBefore = nullptr;
    QListWidget* lstRoutePoints = nullptr;
    QLineEdit* txtLat = nullptr;
    QLineEdit* txtLong = nullptr;
    QLineEdit* txtWayName = nullptr;
    QLineEdit* txtSpeed = nullptr;
    QRadioButton* optChangeSelected = nullptr;
    QRadioButton* optInsertBefore = nullptr;
    QRadioButton* optInsertAfter = nullptr;
    QRadioButton* optAppend = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QAction* mnuOpenRoute = nullptr;
    QAction* mnuSaveRoute = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuImportText = nullptr;
    QAction* mnuExportCoordinates = nullptr;
    QAction* mnuExportDecimal = nullptr;
    QAction* mnuSortByName = nullptr;
    QAction* mnuOpenWayPoint = nullptr;
    QAction* mnuRouteDelete = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuExit = nullptr;
    QLabel* lblFollowNote = nullptr; // a file shown changed under the window
    QAction* mnuEditSelected = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuCopyAll = nullptr;
    NameLabel* lblFileName = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdClearLat = nullptr;
    QPushButton* cmdClearLon = nullptr;
    QPushButton* cmdClearName = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* Command1 = nullptr;
    // The waypoint last found by "Search Again"; -1 after a search that found nothing.
    int SearchPosition = 0;

    void addWaypoint();
    void change();
    void removeSelected();
    void arrange();
    void openRoute();
    // False when nothing was written (refused, cancelled, declined or failed: the last reported).
    bool saveRoute();
    bool saveWaypointsAsRoute();
    void importText();
    void exportText(bool asDecimal);
    void ok();
    void reject() override;
    void copyRoutePoints();
    void printRoutePoints();
    void printWaypoints();
    void copySelectedWaypoint();
    void copyAllWaypoints();
    void deleteSelectedWaypoint();
    void deleteRouteFile();
    void viewGpxFile();
    void searchTyped();
    void searchAgain();

protected:
    // Ctrl+C in the waypoint list copies its lines; Return adds the selected waypoint.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillWaypoints();
    void fillRoute(int select = -1);
    void showSelectedPoint();
    // The route list now holds another route (a file opened, a text imported): boxes that still
    // show a point of the route before are emptied; an entry typed into them stays.
    void routeReplaced();
    // Asks before the edited route, not yet made current or saved, is replaced (a file opened, a
    // text imported); true when it may go.
    bool mayReplaceRoute();
    QList<QLineEdit*> pointBoxes() const;
    // The waypoint file and the route file shown follow the disk: each is read again when it
    // changed, unless the list holds the person's changes (kept, and the change said).
    void readWaypoints();
    void readRoute(const QString& path);
    void followFiles();
    void filesChanged(const QStringList& changed);
    QString waypointsChanged();
    QString routeFileChanged();
    QStringList m_shownPoint; // the boxes' texts as the chosen route point filled them
    QString chooseFile(bool save, const QString& folder, const QString& filter, const QString& dotExtension);
    bool writeChecked(const QString& path, const PointList& points);
    RouteService& m_route;
    CloseGuard* m_guard = nullptr;
    EditorRoute m_opened;        // the route as kept: the current route at opening, or the route file last read or written
    QString m_waypointFolder;
    QString m_routeFolder;
    QString m_waypointPath;      // the waypoint file listed
    QString m_routePath;         // the route file last opened or saved here
    FileFollower* m_follower = nullptr;
    bool m_waypointsEdited = false; // lines deleted from the waypoint list (never from its file)
    std::optional<GpxPoint> m_waypointGone; // the chosen waypoint while its file was away
    enum class SortedBy { File, Name, Description } m_sortedBy = SortedBy::File;
};

} // namespace corvane
