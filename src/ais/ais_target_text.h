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
// available reads "Not available", a name no report has brought "Not Received" (as the
// destination, dimensions and ship type of a station not yet heard on them).
QStringList AisVesselLines(const AISTarget& t, bool gpsOn, float nowHours);
// The large-type summary of a vessel (CR LF between lines); its name as in the detail lines.
QString AisVesselSummary(const AISTarget& t, bool gpsOn, float nowHours);
// The summary of an aid to navigation (message 21).
QString AisAidSummary(const AISTarget& t, bool gpsOn, float nowHours);

// The name column of the target list: trimmed, padded to 23 when shorter than 20, or
// "* name not received  ".
QString AisListName(const QString& vesselName);
// The own boat as the target list takes it: her last position and whether that is where she is
// now (a valid fix, not aged, from a source that is running: InstrumentService::ownFixCurrent).
struct OwnFix {
    float lat = 0;
    float lon = 0;
    bool current = false;
};
// One line of the target list for target `index`: range and bearing from the own boat while her
// fix is current; otherwise (no fix yet, the fix lost or aged, GPS off) the target's own
// position, latitude and longitude parted by two blanks.
QString AisTargetListLine(int index, const AISTarget& t, const OwnFix& own);
// The target the list opens on: the first with the smallest current TCPA above 0; 0 when none
// is closing, or when the own fix is not current (no range is shown, nothing is known to close).
int AisClosingTarget(const std::vector<AISTarget>& targets, const OwnFix& own);

} // namespace corvane::ais
