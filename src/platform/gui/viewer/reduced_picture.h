#pragma once
// A chart picture shown below 1:1, reduced by area: each screen pixel is the average of the
// picture area under it, every picture pixel weighed by the part of it that lies there (a box
// filter to the exact zoom). A one-pixel grid line or coast still darkens every screen pixel it
// crosses by its share, where sampling would skip it. The reduction is made in tiles as they
// are first shown, so the first paint at a new zoom costs the screen's worth of picture, not
// the whole chart, and panning reuses what is made.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <unordered_map>
#include <vector>

class QPainter;

namespace corvane {

class ReducedPicture {
public:
    static constexpr int kTile = 256;   // screen pixels a side

    // `picture` at `zoom` (0 < zoom < 1): a picture of size round(picture size x zoom). A
    // reduction of the same picture at another zoom lends its converted copy of the picture.
    ReducedPicture(const QImage& picture, double zoom, const ReducedPicture* sibling = nullptr);

    double zoom() const { return m_zoom; }
    qint64 sourceKey() const { return m_sourceKey; }
    QSize size() const { return m_size; }
    qint64 tileBytes() const { return m_tileBytes; }   // the memory the tiles made so far hold
    // Tile (tx, ty): the reduced pixels from (tx, ty) x kTile, at most kTile a side.
    const QImage& tile(int tx, int ty);
    // Draws the reduced picture's pixels in `area` pixel for pixel with their top-left at `at`.
    void draw(QPainter& painter, QPoint at, const QRect& area);

private:
    struct Span {
        int first = 0;    // the first picture pixel under the reduced pixel
        int count = 0;    // how many
        size_t weightsAt = 0;
        uint32_t weightSum = 0;
    };
    struct Axis {
        std::vector<Span> spans;
        std::vector<uint32_t> weights;   // the part of each picture pixel, in 256ths
    };
    static Axis axis(int from, int to);
    QImage reduce(const QRect& area) const;

    QImage m_source;
    qint64 m_sourceKey = 0;
    double m_zoom = 1;
    QSize m_size;
    Axis m_cols, m_rows;
    std::unordered_map<int64_t, QImage> m_tiles;
    qint64 m_tileBytes = 0;
};

} // namespace corvane
