#pragma once
// High and low waters of one port of a ports file for every day of a month, for the diamond
// data window's "Reference Port Tides". The prediction runs on its own curve: the settings,
// the tide window's day curve and its high and low water table are left as they are.

#include "tides/high_low.h"

#include <QString>
#include <vector>

namespace corvane {

struct PortDayTides {
    int16_t dayOfYear = 0;
    std::vector<HighLowEvent> events; // at most kMaxTideEvents, in time order
    float range = 0;                 // the day's range, metres
};

struct PortMonthTides {
    std::vector<PortDayTides> days; // one per day of the month, the first day first; none when
                                    // the port cannot be predicted
    QString error;                  // why the port cannot be predicted; empty when it was
};

// Predicts record `port` (from 1) of the ports file `portsFileName` (a bare name in <App>/TS)
// for each day of `month` of `year`, in the port's zone time (shifted an hour when `summerTime`).
// A file that cannot be read or a record that is not in it (or cannot be predicted) gives no
// days and the reason in `error`. A month outside 1..12 gives no days.
PortMonthTides predictPortMonthTides(const QString& portsFileName, int port, int year, int month, bool summerTime);

} // namespace corvane
