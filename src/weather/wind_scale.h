#pragma once
// The wind a sailor names rather than measures: the sixteen compass points and the Beaufort
// forces 0 to 7, as the texts the wind windows' option buttons put into their boxes. Every
// window that offers these options takes its texts from here.

#include <QString>

namespace corvane {

// The direction of compass point `index`, 1 (north) to 16 (north-north-west) clockwise, in
// whole degrees: (index - 1) x 22.5 with halves to the even degree ("0", "22", "45", "68" ...
// "338"); empty outside 1 to 16.
QString CompassPointDirectionText(int index);
// The wind speed in knots a force 0 to 7 stands for ("0", "2", "5", "8", "14", "19", "24",
// "29"); empty outside 0 to 7.
QString ForceSpeedText(int index);

} // namespace corvane
