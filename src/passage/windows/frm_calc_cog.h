#pragma once
// "Leg Set-up": where the boat goes over the ground holding one heading through the water at
// one speed for a time while the tidal streams carry it. The leg lives in the current route
// (point 1 the start, point 2 the destination); the destination only gives the range and
// bearing of the results and the proposed heading and duration. "Calculate" runs the course
// over ground from the start at the working time, keeps the track as the computed track, writes
// the result lines and closes the window (accepted) for the opener to show the results.

#include "passage/windows/leg_setup_window.h"

namespace corvane {

class FrmCalcCOG : public LegSetupWindow {
    Q_OBJECT
public:
    explicit FrmCalcCOG(const LegSetupContext& context, QWidget* parent = nullptr);

    QLabel* Label9 = nullptr;
    QLineEdit* txtDuration = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* txtBearing = nullptr;

    void CopyGpsToStartClick() override;
    void EnterWindClick() override;
    void CalculateClick() override;

protected:
    void useForStart(const GpxPoint& p) override;
    void useForDest(const GpxPoint& p) override;
    QString waypointLine(const GpxPoint& p) const override;

private:
    // Duration and heading proposed for the route's first leg at the speed in the box.
    void proposeFromRoute();
    // Route point k (1 or 2) set to the position and name, the route made long enough.
    void setRoutePoint(int k, float lat, float lon, const QString& name);
    // A destination chosen before the route had a start joins it as point 2.
    void addPendingDestination();
    bool m_destPending = false; // a destination chosen while the route had no start
    GpxPoint m_pendingDest;
};

} // namespace corvane
