#pragma once
// Clock texts of the tide summaries and lists. Internal to the tides library.

#include <QString>

namespace corvane::tidetext {

// "hh:mm" with the minutes rounded; 24 hours is written 00 (23.999 -> "00:00").
QString hoursToHHMM(double hours);
// "hh:mm" with the minutes taken from hundredths of an hour; no wrap (23.999 -> "24:00").
QString hoursToClockText(double hours);

} // namespace corvane::tidetext
