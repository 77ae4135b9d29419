#pragma once
// "Load Route": opens its file dialog as soon as it is shown, lists the points of the chosen
// route file, copies or prints them, and on "OK" makes them the current route.

#include "platform/gui/name_label.h"
#include "waypoints/gpx_point.h"
#include "waypoints/windows/point_list_view.h"

#include <QDialog>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QAction;

namespace corvane {

class FileFollower;
class RouteService;

class FrmRouteLoad : public QDialog {
    Q_OBJECT
public:
    // folder: <Documents>/CorvaneVexa/Routes unless given.
    explicit FrmRouteLoad(RouteService& route, QWidget* parent = nullptr, const QString& folder = QString());

    // The points of the file read last; no list before a file has been read.
    PointList Points;
    bool PointsRead = false;
    QString FilePath;
    // True once OK made the list the current route.
    bool RouteChanged = false;

    NameFrame* Frame1 = nullptr;   // "Route Contents for : " and the file's name, cut to the frame
    QListWidget* lstNewPoints = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdOK = nullptr;
    QAction* mnuLoadRoute = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuCopyAll = nullptr;

    void Open();
    void ReadDestGPXPoints(const QString& path);
    void CopyAll();
    void Print();
    void OK();
    // The file shown changed on the disk: its route points shown anew, read once; the chosen
    // line chosen again by its name, or said gone.
    void FileChanged();
    QLabel* lblFollowNote = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    RouteService& m_route;
    QString m_folder;
    bool m_opened = false;
    size_t m_refusedCount = 0; // the points of a file refused as longer than a route takes
    FileFollower* m_follower = nullptr;
    // The point chosen when the file went, chosen again when it is back.
    FollowedPointChoice m_choice;
};

} // namespace corvane
