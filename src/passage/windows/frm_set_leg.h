#pragma once
// "Single Leg Set-up": the course to steer for one leg through the tidal streams, from a start
// to a destination at a boat speed, with leeway when it is in use. The leg lives in the
// current leg only; the route is not changed, apart from the drift of point 1's leg that
// "Calculate" keeps. "Calculate" writes the result lines and the caption's course and closes
// the window (accepted) for the opener to show the results. No command opens this window.

#include "passage/windows/leg_setup_window.h"

#include <cstdint>

namespace corvane {

class FrmSetLeg : public LegSetupWindow {
    Q_OBJECT
public:
    // `ctsVectorsOn` is the chart's course-to-steer vector switch as it stands (-1 on).
    FrmSetLeg(const LegSetupContext& context, int16_t ctsVectorsOn, QWidget* parent = nullptr);

    QGroupBox* frameResults = nullptr;
    QCheckBox* chkWaterTrack = nullptr;
    QCheckBox* chkVectorsOn = nullptr;

    // The vector switch as "Calculate" left it for the opener (-1 on, 0 off).
    int16_t CTSVectorsOn = 0;

    void CopyGpsToStartClick() override;
    void EnterWindClick() override;
    void CalculateClick() override;

protected:
    void useForStart(const GpxPoint& p) override;
    void useForDest(const GpxPoint& p) override;
    QString waypointLine(const GpxPoint& p) const override;
};

} // namespace corvane
