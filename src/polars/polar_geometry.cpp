/*
 * Turns winds, headings, diagram points and cell texts into the values a polar is looked up by. A
 * wind and a heading become an angle off the bow and a tack, calcAngle splits such an angle into a
 * row and a remainder, and a wind speed picks its column name through PolarLookupKnots and
 * PolarWindField. The functions share only a constant table of field names and keep nothing
 * between calls. WindAngleOffBow and RoundToPolarAngle can leave an output untouched, so the
 * caller must give it a value first.
 */
#include "polars/polar_geometry.h"

#include "foundation/plane_sailing.h"

#include <QStringView>

#include <cmath>

namespace corvane {

namespace {

// The index is half the wind speed, so 12 kn is entry 6; reordering the names would read the wrong
// columns.
const char* const kWindFields[16] = {
    "Wind0kn",  "wind2kn",  "wind4kn",  "wind6kn",  "wind8kn",  "wind10kn", "Wind12kn", "wind14kn",
    "wind16kn", "wind18kn", "wind20kn", "Wind22kn", "Wind24kn", "Wind26kn", "Wind28kn", "Wind30kn",
};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The quadrant of a direction: 1 for 0..90, 2 for (90, 180], 3 for (180, 270], 4 for (270, 360],
// 0 for anything else.
int quadrant(float v)
{
    if (v >= 0.0f && v <= 90.0f)
        return 1;
    if (v > 90.0f && v <= 180.0f)
        return 2;
    if (v > 180.0f && v <= 270.0f)
        return 3;
    if (v > 270.0f && v <= 360.0f)
        return 4;
    return 0;
}

} // namespace

QString PolarWindField(int windKnots)
{
    if (windKnots < 0 || windKnots > 30 || windKnots % 2 != 0)
        return QString();
    return QString::fromLatin1(kWindFields[windKnots / 2]);
}

bool IsWritableWindColumn(int windKnots) { return windKnots >= 2 && windKnots <= 30 && windKnots % 2 == 0; }

int PolarLookupKnots(float s)
{
    if (s >= 0.0f && s <= 2.0f)
        return 0;
    // Each band excludes its lower bound and includes its upper one: 4 kn gives 2 and exactly 30
    // kn gives 28. A negative speed or NaN matches no band and falls through to 30.
    for (int k = 1; k <= 14; ++k) {
        if (s > float(2 * k) && s <= float(2 * k + 2))
            return 2 * k;
    }
    return 30;
}

QString PolarLookupField(float s) { return PolarWindField(PolarLookupKnots(s)); }

std::optional<double> PolarSpeedNumber(const QString& text)
{
    return numtext::fieldNumber(text, 0.0, kPolarSpeedMaxKnots);
}

double PolarLeadingNumber(const QString& text, bool* found)
{
    if (found)
        *found = false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') || text[i] == QLatin1Char('\n')
                     || text[i] == QLatin1Char('\r')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    while (i < n && isDigit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    // One flag covers both sides of the point, so ".5" and "5." go on while "." and "-" stop here.
    if (!digits)
        return 0.0;
    // An exponent counts only when digits follow it ("6.5e" is 6.5, "6.5e1" is 65).
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    bool ok = false;
    // QStringView::toDouble reads the C locale's form: "." is the decimal point, always.
    const double v = QStringView(text).mid(start, i - start).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0.0;
    if (found)
        *found = true;
    return v;
}

void WindAngleOffBow(float windDir, float heading, float& angle, bool& starboard)
{
    const float W = windDir;
    const float H = heading;
    starboard = false;
    // Adding 360 keeps D from going negative for directions in 0..360; the ranges then fold it
    // into 0..180. Heading 350 with wind 10 gives 700, hence 20 degrees.
    const float D = H + 360.0f - W;
    if (D >= 0.0f && D <= 180.0f)
        angle = D;
    else if (D > 180.0f && D <= 360.0f)
        angle = 360.0f - D;
    else if (D > 360.0f && D <= 540.0f)
        angle = D - 360.0f;
    else if (D > 540.0f && D <= 720.0f)
        angle = 720.0f - D;

    // Folding loses the side, so the tack comes from the two quadrants: heading 350 with wind 10
    // is starboard, heading 10 with wind 350 is port. A wind equal to the heading counts as port.
    const int qw = quadrant(W);
    const int qh = quadrant(H);
    if (qw == 0 || qh == 0)
        return;
    // Rows: the heading's quadrant; columns: the wind's.
    switch (qh) {
    case 1:
        starboard = qw == 1 ? W > H : qw == 2 ? true : qw == 3 ? W < H + 180.0f : false;
        break;
    case 2:
        starboard = qw == 1 ? false : qw == 2 ? W > H : qw == 3 ? true : W < H + 180.0f;
        break;
    case 3:
        starboard = qw == 1 ? W < H - 180.0f : qw == 2 ? false : qw == 3 ? W > H : true;
        break;
    case 4:
        starboard = qw == 1 ? true : qw == 2 ? W < H - 180.0f : qw == 3 ? false : W > H;
        break;
    }
}

void calcAngle(float sngWindDir, int16_t& intWindDir, int16_t& intNextAngle, float& sngX)
{
    const float step = float(kPolarAngleStep);
    // For 47.5 the row is 45, the next 50 and the remainder 2.5.
    const float row = std::floor(sngWindDir / step) * step;
    intWindDir = int16_t(row);
    sngX = sngWindDir - float(intWindDir);
    intNextAngle = int16_t(intWindDir + kPolarAngleStep);
}

void NearestWindSpeed(float s, float& outNearestWind, float& outNextWind, float& outWindDiff)
{
    // Exact even speeds must be tried first: the closed ranges below would put 12 in the band 10
    // to 12, while here it opens 12 to 14.
    for (int k = 0; k <= 19; ++k) {
        if (s == float(2 * k)) {
            outNearestWind = s;
            outNextWind = s + 2.0f;
            outWindDiff = 2.0f;
            return;
        }
    }
    for (int k = 0; k <= 19; ++k) {
        if (s >= float(2 * k) && s <= float(2 * k + 2)) {
            outNearestWind = float(2 * k);
            outNextWind = float(2 * k + 2);
            outWindDiff = s - float(2 * k);
            return;
        }
    }
    outNearestWind = 40.0f;
    outNextWind = 42.0f;
    outWindDiff = s - 40.0f;
}

void XYToPolar(float y, float x, float& distance, float& angle)
{
    distance = std::sqrt(x * x + y * y);
    // Handled apart because the other branches divide by y. Below the axis half a turn is added to
    // atan: x = 1, y = -1 gives -45 + 180 = 135.
    if (y == 0.0f)
        angle = 90.0f;
    else if (y > 0.0f)
        angle = float(std::atan(double(x) / double(y)) * RadToDeg);
    else
        angle = float((std::atan(double(x) / double(y)) + Pi) * RadToDeg);
}

void RoundToPolarAngle(float a, float& result)
{
    if (a >= 0.0f && a <= 27.5f) {
        result = 30.0f;
        return;
    }
    if (a >= 27.5f && a <= 32.5f) {
        result = 30.0f;
        return;
    }
    // Neighbouring ranges share a bound and the loop runs upwards, so 37.5 gives 35 and not 40.
    for (int c = 35; c <= 175; c += 5) {
        if (a >= float(c) - 2.5f && a <= float(c) + 2.5f) {
            result = float(c);
            return;
        }
    }
    if (a >= 177.5f && a <= 180.5f)
        result = 180.0f;
}

} // namespace corvane
