#pragma once
// "Mouse Input": a new waypoint at the position clicked on the chart. "Save" adds it to the
// current waypoint file (the file is written first; the list takes the point once it is).

#include "foundation/windows/stored_boxes.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace corvane {

class WaypointService;

class FrmMouseInput : public QDialog {
    Q_OBJECT
public:
    FrmMouseInput(WaypointService& waypoints, float cursorLat, float cursorLon, QWidget* parent = nullptr);

    QLineEdit* txtLatitude = nullptr;
    QLineEdit* txtLongitude = nullptr;
    QLineEdit* txtWaypointName = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtSymbol = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Save();

private:
    WaypointService& m_waypoints;
    StoredBoxes m_boxes; // the position boxes filled from the clicked position
};

} // namespace corvane
