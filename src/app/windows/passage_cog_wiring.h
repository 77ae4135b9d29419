#pragma once
// The course over ground in the main window: Route > "Calculate Course Over Ground", the
// man-overboard drift (its menu item and the MOBPLOT button), and the two exports of the
// computed track (File > Text Export > "Course Over Ground as Text", File > "Save Course Over
// Ground (as waypoints)").

namespace corvane {

class FrmChart;
class ProgramParts;

void WirePassageCourseOverGround(FrmChart& w, ProgramParts& parts);

} // namespace corvane
