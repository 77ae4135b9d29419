#include "weather/apparent_wind.h"

#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"

#include <cmath>
#include <optional>

namespace corvane {

namespace {

constexpr float kRadiansPerDegree = float(DegToRad);
constexpr float kDegreesPerRadian = float(RadToDeg);

// The bearing of (x, y): the angle from the y direction turning towards the x direction.
float bearingOf(float x, float y)
{
    if (x == 0.0f && y == 0.0f)
        return 0.0f;
    float degrees = float(std::atan2(x, y)) * kDegreesPerRadian;
    if (degrees < 0.0f)
        degrees += 360.0f;
    if (degrees >= 360.0f)
        degrees -= 360.0f;
    return degrees;
}

WindVector vectorOf(float x, float y)
{
    return {float(std::sqrt(x * x + y * y)), bearingOf(x, y)};
}

QString directionText(float direction)
{
    QString text = numtext::formatLocale(direction, QStringLiteral("000"));
    // Just below 360 rounds to 360, which the direction boxes refuse: it is north.
    if (text == QLatin1String("360"))
        text = QStringLiteral("000");
    return text;
}

// One box of the calculator as the one entry check reads it, against the range the window takes
// in that box (within the range of the field it is kept in): nothing typed is 0; a text the check refuses gives the window's own line (`own`)
// and below it the box named and why, in `message`.
struct WindBox {
    const char* own;
    const FieldRange& range;
    const char* box;
    QString text;
};

std::optional<float> readBox(const WindBox& b, QString& message)
{
    const QString refusal = WindTextRefusal(b.range, QString::fromLatin1(b.box), b.text);
    if (!refusal.isEmpty()) {
        message = QString::fromLatin1(b.own) + QStringLiteral("\r\n") + refusal;
        return std::nullopt;
    }
    if (b.text.trimmed().isEmpty())
        return 0.0f;
    return CheckFieldEntry(b.range, b.text).value;
}

// The boxes one calculation reads: the wind's direction and speed, and the boat's speed.
struct CalculationBoxes {
    WindBox direction;
    WindBox speed;
    WindBox boat;
};

WindCalculation calculate(const CalculationBoxes& boxes, bool toApparent)
{
    WindCalculation result;
    // The boat's speed first: without it there is nothing to work out.
    const std::optional<float> boat = readBox(boxes.boat, result.message);
    if (!boat)
        return result;
    if (*boat == 0.0f) {
        result.message = QString::fromLatin1(boxes.boat.own);
        return result;
    }
    const std::optional<float> direction = readBox(boxes.direction, result.message);
    if (!direction)
        return result;
    const std::optional<float> speed = readBox(boxes.speed, result.message);
    if (!speed)
        return result;
    const WindVector w = toApparent ? ApparentWindFromTrue(*direction, *speed, *boat)
                                    : TrueWindFromApparent(*direction, *speed, *boat);
    result.speedText = numtext::formatLocale(w.speed, QStringLiteral("0.0"));
    // A wind too light to show has no direction worth showing: it is shown from 000.
    result.directionText = numtext::roundHalfAway(w.speed, 1) == 0.0 ? QStringLiteral("000") : directionText(w.direction);
    return result;
}

constexpr const char* kTrueDirectionOwn = "Check True Wind Direction";
constexpr const char* kTrueSpeedOwn = "Check True Wind Speed";
constexpr const char* kApparentDirectionOwn = "Check Apparent Wind Direction";
constexpr const char* kApparentSpeedOwn = "Check Apparent Wind Speed";
constexpr const char* kTrueDirectionBox = "Direction";
constexpr const char* kTrueSpeedBox = "Wind Speed";
constexpr const char* kApparentDirectionBox = "Apparent Wind Direction";
constexpr const char* kApparentSpeedBox = "Apparent Wind Speed";
constexpr const char* kBoatSpeedBox = "Speed Over Ground";

} // namespace

WindVector ApparentWindFromTrue(float trueDirection, float trueSpeed, float boatSpeed)
{
    const float a = trueDirection * kRadiansPerDegree;
    const float x = trueSpeed * float(std::sin(a));
    const float y = boatSpeed + trueSpeed * float(std::cos(a));
    return vectorOf(x, y);
}

WindVector TrueWindFromApparent(float apparentDirection, float apparentSpeed, float boatSpeed)
{
    const float a = apparentDirection * kRadiansPerDegree;
    const float x = apparentSpeed * float(std::sin(a));
    const float y = apparentSpeed * float(std::cos(a)) - boatSpeed;
    return vectorOf(x, y);
}

WindCalculation CalculateApparentWind(const QString& trueDirectionText, const QString& trueSpeedText,
                                      const QString& boatSpeedText)
{
    return calculate({{kTrueDirectionOwn, kTrueAppTrueDirection, kTrueDirectionBox, trueDirectionText},
                      {kTrueSpeedOwn, kWindTrueSpeedText, kTrueSpeedBox, trueSpeedText},
                      {"Set boat speed", config_fields::kBoatSpeed, kBoatSpeedBox, boatSpeedText}},
                     true);
}

WindCalculation CalculateTrueWind(const QString& apparentDirectionText, const QString& apparentSpeedText,
                                  const QString& boatSpeedText)
{
    return calculate({{kApparentDirectionOwn, kTrueAppApparentDirection, kApparentDirectionBox, apparentDirectionText},
                      {kApparentSpeedOwn, kWindApparentSpeedText, kApparentSpeedBox, apparentSpeedText},
                      {"Set Speed Over Ground", config_fields::kBoatSpeed, kBoatSpeedBox, boatSpeedText}},
                     false);
}

QString TrueAppWindEntriesRefusal(const TrueAppWindEntries& entries)
{
    // Each text as its field keeps it, cut to the field's width.
    const WindBox boxes[] = {
        {kTrueDirectionOwn, kTrueAppTrueDirection, kTrueDirectionBox, entries.trueDirectionText.left(3)},
        {kTrueSpeedOwn, kWindTrueSpeedText, kTrueSpeedBox, entries.trueSpeedText.left(4)},
        {kApparentDirectionOwn, kTrueAppApparentDirection, kApparentDirectionBox, entries.apparentDirectionText.left(3)},
        {kApparentSpeedOwn, kWindApparentSpeedText, kApparentSpeedBox, entries.apparentSpeedText.left(4)},
    };
    QString message;
    for (const WindBox& b : boxes)
        if (!readBox(b, message))
            return message;
    return {};
}

void StoreTrueAppWindEntries(WindConfigRecord& settings, const TrueAppWindEntries& entries)
{
    // The texts are kept in the settings file's own form: "7,5" typed in a comma locale is
    // stored as "7.5", so every reader of the file reads it again.
    // The indexes come from option clicks and from the settings as read; one outside its range
    // is written as its default.
    const WindConfigRecord defaults = defaultWindConfig();
    settings.ApparentForceIndex =
        WindIndexToWrite(kWindApparentForceIndex, entries.apparentForceIndex, defaults.ApparentForceIndex);
    settings.ApparentDirectionIndex =
        WindIndexToWrite(kWindApparentDirectionIndex, entries.apparentDirectionIndex, defaults.ApparentDirectionIndex);
    settings.AppWindSpeedText = numtext::typedNumberFileText(entries.apparentSpeedText.left(4));
    settings.AppWindDirectionText = numtext::typedNumberFileText(entries.apparentDirectionText.left(3));
    settings.ForceIndex = WindIndexToWrite(kWindForceIndex, entries.trueForceIndex, defaults.ForceIndex);
    settings.DirectionIndex = WindIndexToWrite(kWindDirectionIndex, entries.trueDirectionIndex, defaults.DirectionIndex);
    settings.TrueWindSpeedText = numtext::typedNumberFileText(entries.trueSpeedText.left(4));
    settings.TrueWindDirectionText = numtext::typedNumberFileText(entries.trueDirectionText.left(3));
}

} // namespace corvane
