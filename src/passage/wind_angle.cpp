/*
 * Takes the clockwise turn from heading to wind, then folds it into an angle off the bow and a
 * side.
 */
#include "passage/wind_angle.h"

#include <cmath>

namespace corvane {

void WindAngleOffBow(float windDirection, float heading, float& angle, bool& starboard)
{
    double clockwise = std::fmod(double(windDirection) - double(heading), 360.0);
    if (clockwise < 0)
        clockwise += 360.0;
    starboard = clockwise > 0 && clockwise < 180;
    // Wind 350 on heading 10 gives 340 clockwise, so 20 degrees on the port side.
    angle = float(clockwise <= 180 ? clockwise : 360.0 - clockwise);
}

} // namespace corvane
