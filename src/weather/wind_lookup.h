#pragma once
// The wind of the wind file at a place and time: of the records in the same three-hour slot of
// the same day, the one nearest the place. It counts as found only within 40 nautical miles;
// longitudes are compared modulo 360, so a grid written from 0 to 360 answers for places west
// of Greenwich too.

#include "routes/route_service.h"
#include "platform/file_stamp.h"
#include "weather/wind_file.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

// Within this distance (nautical miles) the nearest record counts as the wind at the place.
constexpr float GribWindReachMiles = 40;

// The three-hour slot (fractions of a day) of a time of day given as a fraction of a day.
// Below 0.125 (negative too) the first slot; 1 and more leave lower and upper unchanged.
void GribTimeSlot(float fraction, float& lower, float& upper);

// The wind file's times (days since 1 January 2000) of the three-hour slot holding `hours` on
// day `dayOfYear` of `year`: a record belongs to the slot when from <= its time < to. Both the
// look-up and the chart's wind grid take their records by it. A day that is no date of the year
// has no slot; 24 hours and more give an empty one.
struct GribSlotSpan {
    double from = 0;
    double to = 0;
    bool holds(float time) const { return from <= double(time) && double(time) < to; }
};
std::optional<GribSlotSpan> GribSlotOfTime(int16_t dayOfYear, int16_t year, float hours);

// Looks through records 2 on of `records` (record 1, the header, is element 0), passing over
// those without a wind (WindAvailable). True when the
// nearest record of the slot lies within 40 nautical miles. speed and direction get the nearest
// record's wind whenever there is one in the slot, near or not, and keep the caller's values
// when there is none. `hours` is the time of day, 0 up to but not including 24.
bool LookupGribWind(const std::vector<WindFileRecord>& records, float lat, float lon, int16_t dayOfYear, int16_t year,
                    float hours, float& speed, float& direction);

// The routes' wind source over the wind file: each look-up answers from the file as
// lookAtFile() last found it, asking the disk nothing. lookAtFile() reads the records again only
// when the file's stamp (it came or went, its size or its time of change) differs from the one
// they were read at, or after forget(); dataVersion() moves on with each such read. The first
// look-up of all reads the file once if no reader has looked at it yet.
class GribWindFile final : public RouteWindSource {
public:
    explicit GribWindFile(QString path = WindFilePath()) : m_path(std::move(path)) {}
    bool LookupGribWind(float lat, float lon, int16_t dayOfYear, int16_t year, float hours, float& speed,
                        float& direction) override;
    uint64_t dataVersion() override;
    void lookAtFile() override;
    const QString& path() const { return m_path; }
    // The file was written anew (an import): the next reader reads it, whatever its stamp.
    void forget() { m_read = false; }

private:
    const std::vector<WindFileRecord>& records();
    QString m_path;
    bool m_read = false;
    FileStamp m_stamp; // the file as the records were read from it
    std::vector<WindFileRecord> m_records;
    uint64_t m_version = 0;
};

} // namespace corvane
