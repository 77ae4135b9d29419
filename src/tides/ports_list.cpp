/*
 * Turns the checked records of the area ports file into PortList, one entry per record, bad ones
 * included, so that a port's record number stays its index. LoadPortsFile empties the list before
 * any step that can fail, so a failed load leaves no ports of an earlier area. Loading does not
 * touch the tide port variables defined here.
 */
#include "tides/ports_list.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "platform/record_file.h"

namespace corvane {

std::vector<PortListEntry> PortList(1);
float TidePortLat = 0;
float TidePortLon = 0;
QString TidePortName;
int16_t ZoneOffsetHours = 0;

std::vector<PortListEntry> portListFrom(const std::vector<PortRecord>& records)
{
    std::vector<PortListEntry> out(1);
    out.reserve(records.size() + 1);
    for (const PortRecord& r : records)
        out.push_back({r.Lat, r.Lon});
    return out;
}

std::vector<PortListEntry> portListFrom(const PortFileLoad<PortRecord>& load)
{
    std::vector<PortListEntry> out = portListFrom(load.records);
    // The lower bound leaves element 0 unmarked and the upper one keeps the write inside the list.
    for (const RecordProblem& p : load.problems.records)
        if (p.record >= 1 && size_t(p.record) < out.size())
            out[size_t(p.record)].usable = false;
    return out;
}

bool LoadPortsFile()
{
    PortList.assign(1, PortListEntry{});
    const QString path = areaPortsFilePath(Config.PortsFileName);
    if (path.isEmpty()) {
        ShowMessage(QStringLiteral("LoadPortsFile\r\nBad ports file name: ")
                    + printableText(Config.PortsFileName.trimmed()));
        return false;
    }
    // A missing ports file reads as an empty one (nothing to show on the chart).
    if (!RecordFile(path, kPortRecordLength).exists())
        return true;
    const PortFileLoad<PortRecord> load = loadPortFile(path);
    if (!load.opened) {
        ShowMessage(QStringLiteral("LoadPortsFile\r\n") + load.error);
        return false;
    }
    PortList = portListFrom(load);
    if (!load.problems.empty())
        ShowMessage(load.problems.text(QStringLiteral("LoadPortsFile")));
    return true;
}

// With a count of 0 the answer is still 1, a record such a file does not hold.
int homePortRecordFor(int homePortIndex, int count)
{
    if (homePortIndex < 1 || homePortIndex > count)
        return 1;
    return homePortIndex;
}

} // namespace corvane
