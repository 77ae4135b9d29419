#include "weather/apparent_wind.h"

#include "foundation/plane_sailing.h"
#include "platform/number_text.h"

#include <cmath>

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
    QString text = numtext::format(direction, QStringLiteral("000"));
    // Just below 360 rounds to 360, which the direction boxes refuse: it is north.
    if (text == QLatin1String("360"))
        text = QStringLiteral("000");
    return text;
}

float number(const QString& text) { return float(numtext::val(text)); }

WindCalculation calculate(const QString& directionBox, const QString& speedBox, const QString& boatBox,
                          const QString& noBoatSpeed, const QString& badDirection, bool toApparent)
{
    const float direction = number(directionBox);
    const float speed = number(speedBox);
    const float boat = number(boatBox);
    WindCalculation result;
    if (boat == 0.0f) {
        result.message = noBoatSpeed;
        return result;
    }
    if (direction > 359.0f) {
        result.message = badDirection;
        return result;
    }
    const WindVector w = toApparent ? ApparentWindFromTrue(direction, speed, boat)
                                    : TrueWindFromApparent(direction, speed, boat);
    result.speedText = numtext::format(w.speed, QStringLiteral("0.0"));
    // A wind too light to show has no direction worth showing: it is shown from 000.
    result.directionText = result.speedText == QLatin1String("0.0") ? QStringLiteral("000") : directionText(w.direction);
    return result;
}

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
    return calculate(trueDirectionText, trueSpeedText, boatSpeedText, QStringLiteral("Set boat speed"),
                     QStringLiteral("Check True Wind Direction"), true);
}

WindCalculation CalculateTrueWind(const QString& apparentDirectionText, const QString& apparentSpeedText,
                                  const QString& boatSpeedText)
{
    return calculate(apparentDirectionText, apparentSpeedText, boatSpeedText, QStringLiteral("Set Speed Over Ground"),
                     QStringLiteral("Check Apparent Wind Direction"), false);
}

QString TrueAppWindEntriesRefusal(const TrueAppWindEntries& entries)
{
    struct Box {
        const char* own;
        const FieldRange& range;
        const char* box;
        QString text;
    };
    const Box boxes[] = {
        {"Check True Wind Direction", kWindTrueDirectionText, "Direction", entries.trueDirectionText.left(3)},
        {"Check True Wind Speed", kWindTrueSpeedText, "Wind Speed", entries.trueSpeedText.left(4)},
        {"Check Apparent Wind Direction", kWindApparentDirectionText, "Apparent Wind Direction",
         entries.apparentDirectionText.left(3)},
        {"Check Apparent Wind Speed", kWindApparentSpeedText, "Apparent Wind Speed", entries.apparentSpeedText.left(4)},
    };
    for (const Box& b : boxes) {
        const QString refusal = WindTextRefusal(b.range, QString::fromLatin1(b.box), b.text);
        if (!refusal.isEmpty())
            return QString::fromLatin1(b.own) + QStringLiteral("\r\n") + refusal;
    }
    return {};
}

void StoreTrueAppWindEntries(WindConfigRecord& settings, const TrueAppWindEntries& entries)
{
    // The indexes come from option clicks and from the settings as read; one outside its range
    // is written as its default.
    const WindConfigRecord defaults = defaultWindConfig();
    settings.ApparentForceIndex =
        WindIndexToWrite(kWindApparentForceIndex, entries.apparentForceIndex, defaults.ApparentForceIndex);
    settings.ApparentDirectionIndex =
        WindIndexToWrite(kWindApparentDirectionIndex, entries.apparentDirectionIndex, defaults.ApparentDirectionIndex);
    settings.AppWindSpeedText = entries.apparentSpeedText.left(4);
    settings.AppWindDirectionText = entries.apparentDirectionText.left(3);
    settings.ForceIndex = WindIndexToWrite(kWindForceIndex, entries.trueForceIndex, defaults.ForceIndex);
    settings.DirectionIndex = WindIndexToWrite(kWindDirectionIndex, entries.trueDirectionIndex, defaults.DirectionIndex);
    settings.TrueWindSpeedText = entries.trueSpeedText.left(4);
    settings.TrueWindDirectionText = entries.trueDirectionText.left(3);
}

} // namespace corvane
