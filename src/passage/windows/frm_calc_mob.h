#pragma once
// "Calculate Course Over Ground" for an object in the water: where a person overboard, a raft
// or a drifting boat goes from a start position at the working time, carried by the tidal
// streams and, with a speed of its own, on a true heading through the water, for a number of
// hours. The drift (passage/mob_drift.h) becomes the computed track the chart draws; the
// window closes (accepted) for the opener to redraw and offer the animation. While a GPS is
// linked its frame shows the fix as it is now, and its two buttons take what the frame shows.

#include "passage/windows/position_boxes.h"

#include <QDialog>

#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

class GpsFixBoxes;
class PassageGps;
class PassageWind;
class PassageService;
class PassageStreams;
class RouteService;

// The man-overboard mark as the main window holds it.
struct MobMark {
    bool active = false;
    float lat = 0;
    float lon = 0;
};

class FrmCalcMOB : public QDialog {
    Q_OBJECT
public:
    FrmCalcMOB(RouteService& routes, PassageService& passage, PassageStreams& streams, PassageGps* gps,
               const MobMark& mark, QWidget* parent = nullptr, PassageWind* wind = nullptr);

    QGroupBox* frmStartConditions = nullptr;
    QLabel* lblInstructions = nullptr;
    QLineEdit* txtstartlat = nullptr;
    QLineEdit* txtstartlon = nullptr;
    QLineEdit* txtDuration = nullptr;
    QLabel* lblNote = nullptr;
    QLineEdit* Txtboatspeed = nullptr;
    QLineEdit* txtBearing = nullptr;
    QGroupBox* frmGPS = nullptr;
    QLineEdit* txtgpsE = nullptr;
    QLineEdit* txtgpsn = nullptr;
    QLabel* lblSOG = nullptr;
    QLineEdit* txtHeading = nullptr;
    QPushButton* Cmdgpstostart = nullptr;
    QPushButton* cmdUseSOG = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    void CopyGpsToStart();
    void UseGpsSpeed();
    void Calculate();

private:
    PositionBoxes m_positions; // the start boxes: a fix, the mark or the route's start as stored
    RouteService& m_routes;
    PassageService& m_passage;
    PassageStreams& m_streams;
    PassageGps* m_gps;
    GpsFixBoxes* m_gpsBoxes = nullptr; // the GPS frame, following the fix
};

} // namespace corvane
