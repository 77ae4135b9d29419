/*
 * Answers wind queries by turning a date and hour into a span of file times, then scanning the
 * records in memory for the nearest usable one inside that span. GribSlotOfTime builds the span on
 * GribTimeSlot, and the free LookupGribWind does the scan. GribWindFile keeps the records, their
 * stamp and a version between queries; its queries go through records(), which turns to the disk
 * only while m_read is false.
 */
#include "weather/wind_lookup.h"

#include "foundation/julian.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"


#include <cmath>

namespace corvane {

void GribTimeSlot(float fraction, float& lower, float& upper)
{
    static const float bounds[] = {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f};
    if (fraction >= 1.0f)
        return;
    lower = 0;
    for (float b : bounds) {
        if (fraction < b) {
            upper = b;
            return;
        }
        lower = b;
    }
    // The last slot ends just below midnight.
    upper = 1.0f - 17.0f * std::ldexp(1.0f, -24);
}

std::optional<GribSlotSpan> GribSlotOfTime(int16_t dayOfYear, int16_t year, float hours)
{
    // The zeros make an empty span when GribTimeSlot leaves them alone, at 24 hours or more. 13.2
    // hours is 0.55 of a day and gives 0.5 to 0.625.
    float lower = 0, upper = 0;
    GribTimeSlot(hours / 24.0f, lower, upper);
    int16_t dayOfMonth = 0, month = 0;
    QString monthName;
    if (!DayOfYearToDate(dayOfYear, year, dayOfMonth, monthName, month))
        return std::nullopt;
    const double d = DaysSince2000(dayOfMonth, month, year);
    return GribSlotSpan{d + lower, d + upper};
}

bool LookupGribWind(const std::vector<WindFileRecord>& records, float lat, float lon, int16_t dayOfYear, int16_t year,
                    float hours, float& speed, float& direction)
{
    const std::optional<GribSlotSpan> slot = GribSlotOfTime(dayOfYear, year, hours);
    if (!slot)
        return false;

    bool found = false;
    float best = 24000;
    for (size_t k = 1; k < records.size(); ++k) {
        const WindFileRecord& r = records[k];
        if (!(slot->holds(r.Time) && WindAvailable(r) && WindPositionAvailable(r)))
            continue;
        // The record's longitude brought within 180 degrees of the place's.
        double dLon = std::fmod(double(r.Lon) - lon, 360.0);
        // For a place at -5 and a record at 350 the difference 355 becomes -5, so the distance is
        // measured to -10.
        if (dLon >= 180)
            dLon -= 360;
        else if (dLon < -180)
            dLon += 360;
        float distance = 0, bearing = 0;
        DistanceAndBearing(lat, lon, r.Lat, float(lon + dLon), distance, bearing);
        if (distance < best) {
            best = distance;
            speed = r.Speed;
            direction = r.Direction;
            // Stays true once set, since a later record replaces this one only at a smaller
            // distance; of equal distances the earlier record is kept.
            if (distance < GribWindReachMiles)
                found = true;
        }
    }
    return found;
}

bool GribWindFile::LookupGribWind(float lat, float lon, int16_t dayOfYear, int16_t year, float hours, float& speed,
                                  float& direction)
{
    return corvane::LookupGribWind(records(), lat, lon, dayOfYear, year, hours, speed, direction);
}

uint64_t GribWindFile::dataVersion()
{
    // Loads first, so that a read still due is counted in the version returned.
    records();
    return m_version;
}

void GribWindFile::lookAtFile()
{
    // Taken before the read, so a change made while reading can still show as a different stamp at
    // the next look.
    const FileStamp stamp = fileStampOf(m_path);
    if (m_read && stamp == m_stamp)
        return;
    m_read = true;
    m_stamp = stamp;
    m_records = stamp.exists ? ReadWindFile(m_path) : std::vector<WindFileRecord>{};
    ++m_version;
}

const std::vector<WindFileRecord>& GribWindFile::records()
{
    if (!m_read)
        lookAtFile();
    return m_records;
}

} // namespace corvane
