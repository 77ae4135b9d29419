/*
 * Turns a compass point number or a Beaufort force into fixed text, returning an empty string when
 * the number is out of range.
 */
#include "weather/wind_scale.h"

#include "platform/number_text.h"

namespace corvane {

QString CompassPointDirectionText(int index)
{
    if (index < 1 || index > 16)
        return {};
    return QString::number(int(numtext::roundHalfEven((index - 1) * 22.5)));
}

QString ForceSpeedText(int index)
{
    static const char* const knots[] = {"0", "2", "5", "8", "14", "19", "24", "29"};
    if (index < 0 || index > 7)
        return {};
    return QString::fromLatin1(knots[index]);
}

} // namespace corvane
