#pragma once
// The track file a recording or a replay writes (64-byte records, no header): latitude and
// longitude as little-endian singles at 0 and 4, then the time (5 characters), the date (16)
// and a comment (35), single-byte text. Its stored numbers' ranges, defined once beside the
// record: the position list and the chart's track take a record whose position is outside them
// as no position (shown "not available", never drawn).

#include "platform/load_problems.h"

namespace corvane::track_file_fields {

inline constexpr int kRecordLength = 64;
inline constexpr FieldRange kLatitude{"latitude", -90.0, 90.0, "degrees"};
inline constexpr FieldRange kLongitude{"longitude", -180.0, 180.0, "degrees"};
inline constexpr const FieldRange* kRecordFields[] = {&kLatitude, &kLongitude};

inline bool positionAvailable(float lat, float lon)
{
    return kLatitude.contains(lat) && kLongitude.contains(lon);
}

} // namespace corvane::track_file_fields
