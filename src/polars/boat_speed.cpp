#include "polars/boat_speed.h"

#include "platform/number_text.h"
#include "polars/polar_store.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// The default closest sailing angle of the settings.
constexpr float kDefaultClosestSailingAngle = 40.0f;
// The last row the lookup reads: from 175 to 180 degrees the 175 degree row gives the speed.
constexpr int kLastLookupAngle = 175;
// The least speed below the closest sailing angle.
constexpr float kLeastSpeedBelowClosestAngle = 0.5f;

QString cellError() { return QString::fromLatin1(kPolarCellErrorMessage); }

// One cell of the lookup: a boat speed by the one rule for numbers from outside files, whatever
// the locale; anything else fails the lookup.
bool readCell(const PolarStore& store, int record, float windSpeed, float& value, PolarLookupState& state)
{
    state.PolarLookupError = 0;
    const auto number = store.speed(record, PolarLookupKnots(windSpeed));
    if (!number) {
        state.PolarLookupError = 1;
        return false;
    }
    value = float(*number);
    return true;
}

// A direction not inside 0..360 brought into 0..360 (inside it every value is kept as it is, so the
// tack table decides on its own bounds).
float normalisedDirection(float v)
{
    if (v >= 0.0f && v <= 360.0f)
        return v;
    float r = std::fmod(v, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    return r;
}

} // namespace

QString BoatSpeedFromWindEntryAndSpeed(const PolarStore& store, int16_t& intEntryNo, float sngSpeedIn,
                                       QString& strDataOut, int16_t& PolarLookupError)
{
    PolarLookupError = 0;
    if (intEntryNo > 30)
        intEntryNo = 30;
    const int record = intEntryNo <= 1 ? 1 : intEntryNo;
    const auto text = store.cellText(record, PolarLookupField(sngSpeedIn));
    if (!text) {
        PolarLookupError = 1;
        return cellError();
    }
    strDataOut = *text;
    return QString();
}

QString PolarSpeedAt(const PolarStore& store, float windAngle, float windSpeed, float& speed, PolarLookupState& state)
{
    state.PolarLookupError = 0;
    if (!store.hasTable() || !std::isfinite(windAngle) || !std::isfinite(windSpeed)) {
        state.PolarLookupError = 1;
        return cellError();
    }
    int16_t rowAngle = 0, nextAngle = 0;
    float x = 0;
    calcAngle(windAngle, rowAngle, nextAngle, x);
    // The rows are found by their angle, wherever they stand in the table.
    const int wantedRow = std::min<int>(rowAngle, kLastLookupAngle);
    const int wantedNext = std::min<int>(nextAngle, kLastLookupAngle);
    const int row = store.findRecord(wantedRow);
    const int next = store.findRecord(wantedNext);
    state.PolarRowIndex = int16_t(row);
    state.NextPolarRowIndex = int16_t(next);
    const bool needNext = x != 0.0f && wantedNext != wantedRow;
    if (row == 0 || (needNext && next == 0)) {
        state.PolarLookupError = 1;
        return cellError();
    }

    float nearest = 0, nextWind = 0, d = 0;
    NearestWindSpeed(windSpeed, nearest, nextWind, d);
    const bool needLowerColumn = d != 2.0f;
    const float upperSpeed = windSpeed + 2.0f;

    // a: the lower wind column between the two rows; c: the upper one. A cell whose weight is 0
    // is not read, so an empty cell there cannot fail the estimate.
    float b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    if (needLowerColumn) {
        if (!readCell(store, row, windSpeed, b1, state))
            return cellError();
        b2 = b1;
        if (needNext && !readCell(store, next, windSpeed, b2, state))
            return cellError();
    }
    if (!readCell(store, row, upperSpeed, b3, state))
        return cellError();
    b4 = b3;
    if (needNext && !readCell(store, next, upperSpeed, b4, state))
        return cellError();

    const float step = float(state.PolarAngleStep > 0 ? state.PolarAngleStep : kPolarAngleStep);
    const float c = b3 + (b4 - b3) * x / step;
    if (!needLowerColumn) {
        speed = c;
        return QString();
    }
    const float a = b1 + (b2 - b1) * x / step;
    speed = a + (c - a) * d / 2.0f;
    return QString();
}

BoatSpeedEstimate CalcRouteElement(const PolarStore& store, const QString& selectedSetUp, float WindSpeed,
                                   float WindDir, float VesselHeading, float closestSailingAngle,
                                   PolarLookupState& state)
{
    BoatSpeedEstimate e;
    if (selectedSetUp.trimmed().isEmpty()) {
        e.error = QString::fromLatin1(kSelectASetUpMessage);
        return e;
    }
    if (!std::isfinite(WindDir) || !std::isfinite(VesselHeading)) {
        e.error = QStringLiteral("Check the wind direction and the heading: each must be a number of degrees.");
        return e;
    }

    float angle = 0;
    bool starboard = false;
    WindAngleOffBow(normalisedDirection(WindDir), normalisedDirection(VesselHeading), angle, starboard);
    e.windSide = starboard ? 2 : 1;
    e.windAngle = angle;
    e.sideSet = true;

    if (!std::isfinite(WindSpeed) || WindSpeed < 0.0f) {
        e.error = QStringLiteral("Check the wind speed: it must be 0 kn or more.");
        return e;
    }
    if (!store.hasTable() || store.tableName().compare(selectedSetUp.trimmed(), Qt::CaseInsensitive) != 0) {
        e.error = QStringLiteral("The polar table of the set-up \"%1\" cannot be read.").arg(selectedSetUp.trimmed());
        return e;
    }

    // The polar holds no row below its first angle: a closest sailing angle below it counts as it.
    float closest = std::isfinite(closestSailingAngle) ? closestSailingAngle : kDefaultClosestSailingAngle;
    closest = std::clamp(closest, float(kPolarFirstAngle), float(kPolarLastAngle));

    float speed = 0;
    if (angle >= closest) {
        e.error = PolarSpeedAt(store, angle, WindSpeed, speed, state);
        if (!e.ok())
            return e;
    } else {
        // Closer to the wind than the boat sails: the speed falls in a straight line from the
        // polar's speed at the closest sailing angle to nothing head to wind. The polar's own rows
        // below that angle play no part: they are angles the boat is set not to sail, and a line
        // that followed them would jump where the table ends, at 30 degrees. Never below the
        // least speed, and that never above the speed at the closest angle: in no wind the boat
        // makes no way on any heading.
        float atClosest = 0;
        e.error = PolarSpeedAt(store, closest, WindSpeed, atClosest, state);
        if (!e.ok())
            return e;
        speed = atClosest * angle / closest;
        if (speed < kLeastSpeedBelowClosestAngle)
            speed = std::min(kLeastSpeedBelowClosestAngle, std::max(atClosest, 0.0f));
    }
    e.speed = speed;
    return e;
}

QString BoatSpeedEstimate::speedText() const { return numtext::formatLocale(double(speed), QStringLiteral("0.0")); }

} // namespace corvane
