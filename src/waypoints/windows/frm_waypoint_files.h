#pragma once
// The three small windows that choose the current waypoint file and copy the current list:
//   FrmLoadWay  "Select Waypoint File": a file chosen (or named anew) in the open dialog
//               becomes the current waypoint file;
//   FrmNewWay   "Create A New Waypoint File": an empty file of the typed name in the waypoint
//               folder becomes the current waypoint file;
//   FrmWaySave  "Save the current waypoint file as....": the current list written to a file
//               of the typed name; the current file does not change.
// Every file is written whole and atomically, and a setting names a file only once it is written.

#include "platform/gui/name_label.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {


class WaypointService;

class FrmLoadWay : public QDialog {
    Q_OBJECT
public:
    explicit FrmLoadWay(WaypointService& waypoints, QWidget* parent = nullptr);
    QPushButton* Command2 = nullptr;
    // The choice, run on the first tick after the window shows (tests call it directly).
    void choose();
    bool chosen() const { return m_chosen; }

private:
    WaypointService& m_waypoints;
    bool m_chosen = false;
};

class FrmNewWay : public QDialog {
    Q_OBJECT
public:
    explicit FrmNewWay(WaypointService& waypoints, QWidget* parent = nullptr);
    QLabel* Label3 = nullptr;
    QLineEdit* txtNewWayName = nullptr;
    QListWidget* wayFileBox = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* Command2 = nullptr;
    void ok();

private:
    WaypointService& m_waypoints;
};

class FrmWaySave : public QDialog {
    Q_OBJECT
public:
    explicit FrmWaySave(WaypointService& waypoints, QWidget* parent = nullptr);
    QLineEdit* txtNewRouteName = nullptr;
    QListWidget* routeFileBox = nullptr;
    NameLabel* lblPath = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* Command2 = nullptr;
    void ok();

private:
    WaypointService& m_waypoints;
};

// The typed name checked and made a ".gpx" file name: "Harbour" and "Harbour.old" give
// "Harbour.gpx". Empty when refused, after the window's message.
QString typedWaypointFileName(const QString& typed);

} // namespace corvane
