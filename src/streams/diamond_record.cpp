/*
 * Converts a tidal diamond between its file record and a DiamondRecord, and answers small
 * questions about one in memory. Unpacking and packing walk the same offset table, so a change to
 * a field must be made in both or records no longer read back as written.
 */
#include "streams/diamond_record.h"

#include "platform/record_file.h"
#include "platform/number_text.h"

namespace corvane {

bool DiamondRecord::sameData(const DiamondRecord& o) const
{
    // Exact float comparison, slot 0 included; a NaN in any field makes a record unequal even to
    // itself.
    return ChartNo == o.ChartNo && DiamondNo == o.DiamondNo && RefPortNo == o.RefPortNo && Sprange == o.Sprange
        && Nprange == o.Nprange && Lat == o.Lat && Lon == o.Lon && Dir == o.Dir && SpRate == o.SpRate
        && NpRate == o.NpRate;
}

DiamondRecord unpackDiamondRecord(const QByteArray& bytes, int32_t recordNo)
{
    namespace o = diamond_offsets;
    const RecordReader r(bytes);
    DiamondRecord d;
    d.ChartNo = r.f32(o::ChartNo);
    d.DiamondNo = r.f32(o::DiamondNo);
    d.RefPortNo = r.f32(o::RefPortNo);
    d.Sprange = r.f32(o::Sprange);
    d.Nprange = r.f32(o::Nprange);
    d.Lat = r.f32(o::Lat);
    d.Lon = r.f32(o::Lon);
    for (int s = 0; s < kDiamondSlots; ++s) {
        // Four bytes per slot: slot 13 of Dir starts at 28 + 52 = 80 and ends where SpRate begins,
        // at 84.
        d.Dir[s] = r.f32(o::Dir + 4 * s);
        d.SpRate[s] = r.f32(o::SpRate + 4 * s);
        d.NpRate[s] = r.f32(o::NpRate + 4 * s);
    }
    d.RecordNo = recordNo;
    return d;
}

QByteArray packDiamondRecord(const DiamondRecord& d)
{
    namespace o = diamond_offsets;
    RecordWriter w(kDiamondRecordLength);
    w.f32(o::ChartNo, d.ChartNo);
    w.f32(o::DiamondNo, d.DiamondNo);
    w.f32(o::RefPortNo, d.RefPortNo);
    w.f32(o::Sprange, d.Sprange);
    w.f32(o::Nprange, d.Nprange);
    w.f32(o::Lat, d.Lat);
    w.f32(o::Lon, d.Lon);
    // Slot 0 is written as held, not forced to zero.
    for (int s = 0; s < kDiamondSlots; ++s) {
        w.f32(o::Dir + 4 * s, d.Dir[s]);
        w.f32(o::SpRate + 4 * s, d.SpRate[s]);
        w.f32(o::NpRate + 4 * s, d.NpRate[s]);
    }
    return w.bytes();
}

bool isEmptySlot(const DiamondRecord& d, int slot)
{
    if (slot < 0 || slot >= kDiamondSlots)
        return true;
    // Direction 0 with a rate of 1.5 sums to 1.5, so a stream setting north is not empty.
    const float sum = d.Dir[slot] + d.SpRate[slot] + d.NpRate[slot];
    return sum == 0.0f;
}

bool holdsNoStream(const DiamondRecord& d)
{
    for (int s = 1; s < kDiamondSlots; ++s)
        if (!isEmptySlot(d, s))
            return false;
    return true;
}

QString diamondPositionLabel(const DiamondRecord& d)
{
    return numtext::singleLocaleText(d.ChartNo) + QStringLiteral(", ") + numtext::singleLocaleText(d.DiamondNo);
}

QString diamondTableLabel(const DiamondRecord& d)
{
    const QString s = numtext::singleLocaleText(d.ChartNo) + QLatin1Char('-') + numtext::singleLocaleText(d.DiamondNo);
    // leftJustified only pads, so left(10) must do the cutting.
    return s.left(10).leftJustified(10, QLatin1Char(' '));
}

} // namespace corvane
