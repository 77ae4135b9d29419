#pragma once
// "Save Route": lists the points of the current route (an unnamed point under the name it will
// be saved with) and writes them as a GPX route file. A save that fails says so and the window
// stays open; OK gives the current route's unnamed points those names.

#include "waypoints/gpx_point.h"

#include <QDialog>

class QGroupBox;
class QListWidget;
class QPushButton;
class QAction;

namespace corvane {

class RouteService;

class FrmRouteSave : public QDialog {
    Q_OBJECT
public:
    explicit FrmRouteSave(RouteService& route, QWidget* parent = nullptr, const QString& folder = QString());

    PointList RoutePointList;
    bool RouteFileSaved = false;
    QString SavedPath;

    QListWidget* lstRoutePoints = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdOK = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuCopyAll = nullptr;

    enum class SaveOutcome { Saved, Cancelled, Declined, Failed };
    // Dialog, overwrite question, atomic write; a failure is reported.
    SaveOutcome SaveRouteGPXFile();
    void SaveAs();
    void OK();
    void CopyAll();
    void Print();

private:
    void fillList();
    RouteService& m_route;
    QString m_folder;
};

} // namespace corvane
