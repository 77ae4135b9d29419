#pragma once
// What the port windows use of the tide window (frmCorvaneTides): its place on the screen,
// its day prediction and drawing, its port label, graph and month list, and its date and
// time. The tide window implements this; a window opened without one skips those steps.

#include <QString>
#include <QWidget>
#include <cstdint>

namespace corvane {

class TideWindowServices {
public:
    virtual ~TideWindowServices() = default;
    // The tide window itself (the port windows centre over it or take its geometry).
    virtual QWidget* tideWindow() = 0;
    // Predicts, lists and draws the day intDayNo for record intPortNo of the area ports file.
    virtual void PredictHeights(int16_t& intPortNo, int16_t& intDayNo) = 0;
    virtual void ClrGraphics() {}
    virtual void plotting() {}
    // portbox caption ("Port    : " and the name).
    virtual void setPortBoxCaption(const QString& caption) = 0;
    // Picture1 automatic redraw.
    virtual void setGraphAutoRedraw(bool on) { (void)on; }
    // Empties and hides monthspredictions.
    virtual void clearAndHideMonthsPredictions() {}
    virtual int16_t TideDayOfYear() const = 0;
    virtual void setTideTime(double hours) = 0;
};

} // namespace corvane
