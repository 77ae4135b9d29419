#pragma once
// The bytes of the files the chart's follow tests change under the program: the area's diamonds
// with their streams turned, and an imported wind over the sample waters.

#include "streams/diamond_record.h"
#include "weather/wind_file.h"

#include <QByteArray>
#include <QDate>

#include <vector>

namespace corvane::test {

// The diamond file's bytes with every direction of every record turned by `degrees`.
inline QByteArray diamondsTurned(const QByteArray& file, int degrees)
{
    QByteArray out;
    for (qsizetype at = 0; at + kDiamondRecordLength <= file.size(); at += kDiamondRecordLength) {
        DiamondRecord d = unpackDiamondRecord(file.mid(at, kDiamondRecordLength));
        for (float& dir : d.Dir)
            if (dir != 0.0f)
                dir = float((int(dir) + degrees) % 360);
        out += packDiamondRecord(d);
    }
    return out;
}

// The wind file as an import leaves it: one wind over the sample waters at every three-hour step
// of 15 June 2026 (the sample forecast's day) and the next.
inline QByteArray windGridFile(float knots, float from)
{
    const int first = int(QDate(2000, 1, 1).daysTo(QDate(2026, 6, 15)));
    std::vector<WindFileRecord> records{{0, 0, 1, 0, 0}};
    for (int day = first; day <= first + 1; ++day)
        for (int slot = 0; slot < 8; ++slot)
            for (float lon = 0.5f; lon <= 2.5f; lon += 0.25f)
                for (float lat = 50.5f; lat <= 51.5f; lat += 0.25f)
                    records.push_back({float(day) + float(slot) / 8.0f, lat, lon, knots, from});
    return PackWindFile(records);
}

} // namespace corvane::test
