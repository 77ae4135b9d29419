#pragma once
// The sea area's ports file as the chart and the tide window see it: every port's position
// (PortList) and the tide port chosen as home port.

#include "tides/port_file.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace corvane {

struct PortListEntry {
    float Lat = 0;
    float Lon = 0;
    // False for a record whose values are out of bounds: it keeps its place (ports are known
    // by record number) but is not drawn or chosen.
    bool usable = true;
};
// Element n is record n of the area ports file; element 0 is empty.
extern std::vector<PortListEntry> PortList;

// The tide port (set by the tide window and the home port window).
extern float TidePortLat;
extern float TidePortLon;
extern QString TidePortName;       // 31-character PortName of its record
// The tide port's offset from UTC in hours, the clock its tide times are on (zoneHoursFromLetter
// of its zone letter: France +1 is "K"); the sun times are given on the same clock.
extern int16_t ZoneOffsetHours;

// Engine: PortList from a ports file's records.
std::vector<PortListEntry> portListFrom(const std::vector<PortRecord>& records);
// The same from a checked load: the bad records' entries are marked unusable.
std::vector<PortListEntry> portListFrom(const PortFileLoad<PortRecord>& load);

// Rebuilds PortList from <App>/TS/Config.PortsFileName. On an unreadable file or a bad name
// shows "LoadPortsFile" + CRLF + the reason and keeps element 0 only. Returns false then.
// A file of the wrong length or with bad records is reported once, in one message naming the
// file and each bad record; the sound records are used.
bool LoadPortsFile();

// The home port's record number to use for a ports file of `count` records: the index, or 1
// when it is 0, negative or past the file's end.
int homePortRecordFor(int homePortIndex, int count);

} // namespace corvane
