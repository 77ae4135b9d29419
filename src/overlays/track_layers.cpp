#include "overlays/track_layers.h"

#include "foundation/config.h"
#include "instruments/instrument_service.h"
#include "instruments/track_file_fields.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"
#include "platform/file_writes.h"
#include "platform/gui/drawing.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

namespace corvane {

namespace {
float floatAt(const char* p)
{
    const quint32 bits = qFromLittleEndian<quint32>(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
} // namespace

std::vector<HistoricTrackRecord> parseHistoricTrack(const QByteArray& bytes)
{
    std::vector<HistoricTrackRecord> out;
    const qsizetype n = bytes.size() / HistoricTrackRecordLength;
    out.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        const char* r = bytes.constData() + i * HistoricTrackRecordLength;
        HistoricTrackRecord rec;
        rec.lat = floatAt(r);
        rec.lon = floatAt(r + 4);
        rec.comment = QString::fromLatin1(r + 29, 35);
        // A record whose position is outside its fields' ranges is no point of the track.
        if (!track_file_fields::positionAvailable(rec.lat, rec.lon))
            continue;
        out.push_back(std::move(rec));
    }
    return out;
}

void HistoricTrack::clear()
{
    m_path.clear();
    m_size = -1;
    m_modified = QDateTime();
    m_records.clear();
}

void HistoricTrack::refresh(const QString& path)
{
    if (path.isEmpty()) {
        clear();
        return;
    }
    const QFileInfo info(path);
    if (!info.isFile()) {
        clear();
        return;
    }
    // A rewrite at the same size keeping the time of change is told by the changes heard.
    const uint64_t heard = fileChangesHeard(path);
    if (path == m_path && info.size() == m_size && info.lastModified() == m_modified && heard == m_heard)
        return;
    m_heard = heard;
    m_path = path;
    m_size = info.size();
    m_modified = info.lastModified();
    QFile file(path);
    m_records = file.open(QIODevice::ReadOnly) ? parseHistoricTrack(file.readAll()) : std::vector<HistoricTrackRecord>{};
}

void GpsTrackLayer::draw(QPainter& dc, const OverlayView& view)
{
    const instruments::InstrumentService& s = m_instruments;
    if (s.HistoricTrackMode != 1 && s.OwnBoatPlotOn != -1)
        return;
    QPen keptPen = SelectPen(dc, 1, Config.TrackColour);
    const QPen trackPen = dc.pen();
    // Element 0 holds no point. The track recorded in a log the live link goes on with (1 up to
    // LiveTrackStart) and the live track (from there to the newest) are each drawn in the runs
    // their recording made: joined point to point within a run, never across a break, and never
    // to each other.
    const auto& pts = s.TrackPoints;
    const size_t liveStart = std::clamp<size_t>(s.LiveTrackStart, 1, pts.size());
    for (const auto& [part, partEnd] : {std::pair<size_t, size_t>{1, liveStart}, {liveStart, pts.size()}}) {
        for (const auto& [from, to] : instruments::trackRuns(pts, part, partEnd)) {
            if (to < from + 2)
                continue;
            std::vector<QPoint> line;
            line.reserve(to - from);
            for (size_t i = from; i < to; ++i)
                line.push_back(view.toClient(pts[i].lat, pts[i].lon));
            DrawPolyline(dc, view, line);
        }
    }
    // The comment list keeps an empty element last.
    const auto& comments = s.GpsComments;
    for (size_t i = 0; i + 1 < comments.size(); ++i) {
        const QPoint c = view.toClient(comments[i].lat, comments[i].lon);
        for (int line = 0; line < 5; ++line)
            DrawLabel(dc, view, comments[i].lines[size_t(line)], c.x(), c.y() + 10 * line, OverlayBlack);
        dc.setPen(trackPen);
        dc.setBrush(Qt::NoBrush);
        dc.drawEllipse(QRect(c.x() - 4, c.y() - 4, 8, 8));
    }
    RestorePen(dc, keptPen);
}

void HistoricTrackLayer::draw(QPainter& dc, const OverlayView& view)
{
    const instruments::InstrumentService& s = m_instruments;
    if (s.LogReplayRunning != -1 && s.OwnBoatPlotOn != -1)
        return;
    const auto& recs = m_track.records();
    if (recs.empty())
        return;
    QPen keptPen = SelectPen(dc, 1, Config.TrackColour);
    const int w = view.target.width();
    const int h = view.target.height();
    std::vector<QPoint> line;
    line.reserve(recs.size());
    for (const HistoricTrackRecord& r : recs)
        line.push_back(view.toClient(r.lat, r.lon));
    DrawPolyline(dc, view, line);
    for (size_t i = 0; i < recs.size(); ++i) {
        const QPoint c = line[i];
        if (c.x() >= -19 && c.x() < w && c.y() >= -19 && c.y() < h && !recs[i].comment.trimmed().isEmpty())
            DrawLabel(dc, view, recs[i].comment, c.x(), c.y(), OverlayBlack);
    }
    RestorePen(dc, keptPen);
}

} // namespace corvane
