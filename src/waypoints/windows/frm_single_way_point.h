#pragma once
// "Waypoint": one position and a name. Nothing in the program opens it. When mouse input of
// waypoints is switched on, the position boxes show the position it was given; otherwise they
// stay empty. OK and Cancel both close it (nothing takes the name), and so does its close box.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

class FrmSingleWayPoint : public QDialog {
    Q_OBJECT
public:
    // mouseInputOn: the main window's "&Mouse Input of Waypoints" item is checked.
    FrmSingleWayPoint(bool mouseInputOn, float lat, float lon, QWidget* parent = nullptr);

    QLabel* lblLatitude = nullptr;
    QLineEdit* txtLat = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtLong = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;
};

} // namespace corvane
