#pragma once
// What the target windows show of a target: the detail lines, the summaries and the target
// list's lines, made from the table's records, the own boat and the time of day.

#include "ais/ais_targets.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace corvane::ais {

// The time of the closest approach as the windows write it: empty while GPS reception is off;
// the hour of day (now + TCPA, wrapped at midnight) when the target closes or its CPA is known;
// "No Closure" otherwise.
QString AisCpaTimeText(const AISTarget& t, bool gpsOn, float nowHours);
// "0.00nm" of a CPA.
QString AisCpaDistanceText(float cpa);

// The 26 or 27 detail lines of a vessel (identity, status, voyage, position, motion, CPA while
// GPS reception is on, six past and six predicted positions); a speed, course or CPA that is not
// available reads "Not available".
QStringList AisVesselLines(const AISTarget& t, bool gpsOn, float nowHours);
// The large-type summary of a vessel (CR LF between lines).
QString AisVesselSummary(const AISTarget& t, bool gpsOn, float nowHours);
// The summary of an aid to navigation (message 21).
QString AisAidSummary(const AISTarget& t, bool gpsOn, float nowHours);

// The name column of the target list: trimmed, padded to 23 when shorter than 20, or
// "* name not received  ".
QString AisListName(const QString& vesselName);
// The own boat as the target list takes it: its last position (0, 0 before any fix) and whether
// that is where the boat is now (a valid fix, not aged, from a source that is running).
struct OwnFix {
    float lat = 0;
    float lon = 0;
    bool current = false;
    bool everKnown() const { return lat != 0 || lon != 0; }
};
// One line of the target list for target `index`: range and bearing from the own boat while its
// fix is current; "Not available" in their place when the boat had a fix that is no longer
// current (aged, or a halted replay's); the target's position before the boat ever had one.
QString AisTargetListLine(int index, const AISTarget& t, const OwnFix& own);
// The target the list opens on: the first with the smallest current TCPA above 0 among those
// whose range is shown; 0 when none is closing (or no CPA is current).
int AisClosingTarget(const std::vector<AISTarget>& targets, const OwnFix& own);

} // namespace corvane::ais
