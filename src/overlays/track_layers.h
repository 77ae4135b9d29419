#pragma once
// The own boat's tracks: the GPS track kept in memory (TrackPoints) with the comments placed on
// it, and a historical track file (64-byte records: latitude, longitude, time, date, comment)
// read into memory beforehand, so drawing never touches a file.

#include "overlays/overlay_layer.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

namespace corvane::instruments {
class InstrumentService;
}

namespace corvane {

// One record of a historical track file.
struct HistoricTrackRecord {
    float lat = 0;
    float lon = 0;
    QString comment;  // 35 characters as stored
};

constexpr int HistoricTrackRecordLength = 64;

// The records of a file's bytes: every whole 64-byte record, in order.
std::vector<HistoricTrackRecord> parseHistoricTrack(const QByteArray& bytes);

// The historical track the chart shows: the records of the file named by HistoricTrackFile,
// read (read-only) when the name, size or time of the file changes. A missing or empty file
// leaves no records. Refreshed outside drawing.
class HistoricTrack {
public:
    // Reads the file again when it is not the one read last or it has changed since.
    void refresh(const QString& path);
    const std::vector<HistoricTrackRecord>& records() const { return m_records; }
    void clear();

private:
    QString m_path;
    qint64 m_size = -1;
    uint64_t m_heard = 0; // the file's changes heard (platform/file_writes.h) when read
    QDateTime m_modified;
    std::vector<HistoricTrackRecord> m_records;
};

// The GPS track and its comments, while a historical track is shown or the boat is plotted.
class GpsTrackLayer final : public OverlayLayer {
public:
    explicit GpsTrackLayer(const instruments::InstrumentService& instruments) : m_instruments(instruments) {}
    void draw(QPainter& painter, const OverlayView& view) override;

private:
    const instruments::InstrumentService& m_instruments;
};

// The historical track, while a log is replayed or the boat is plotted.
class HistoricTrackLayer final : public OverlayLayer {
public:
    HistoricTrackLayer(const instruments::InstrumentService& instruments, const HistoricTrack& track)
        : m_instruments(instruments), m_track(track)
    {
    }
    void draw(QPainter& painter, const OverlayView& view) override;

private:
    const instruments::InstrumentService& m_instruments;
    const HistoricTrack& m_track;
};

} // namespace corvane
