/*
 * Turns decimal hours into zero-padded hh:mm texts, carrying minutes that round up to 60 into the
 * next hour; only hoursToHHMM turns 24 into 00.
 */
#include "tides/tide_text.h"

#include "platform/vbcompat.h"

#include <cmath>

namespace corvane::tidetext {

namespace {
QString two(int v)
{
    return v < 10 && v >= 0 ? QStringLiteral("0%1").arg(v) : QString::number(v);
}
} // namespace

QString hoursToHHMM(double hours)
{
    int h = int(std::floor(hours));
    int m = int(vb::roundHalfEven((hours - h) * 60.0));
    if (m >= 60) {
        ++h;
        m = 0;
    }
    if (h == 24)
        h = 0;
    return two(h) + QLatin1Char(':') + two(m);
}

QString hoursToClockText(double hours)
{
    int h = vb::toInt16(std::floor(hours + 0.0001));
    // Hundredths are rounded first: 23.999 gives 100 hundredths, hence 60 minutes.
    int m = int(vb::roundHalfEven(vb::roundHalfEven((hours - h) * 100.0) / 100.0 * 60.0));
    if (m >= 60) {
        ++h;
        m -= 60;
    }
    return two(h) + QLatin1Char(':') + two(m);
}

} // namespace corvane::tidetext
