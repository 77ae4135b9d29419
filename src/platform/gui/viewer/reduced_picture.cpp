/*
 * Shrinks a picture with a box filter split into two axes. The constructor works out which picture
 * pixels lie under each reduced column and row, and with what weights. draw() then cuts the wanted
 * area into tiles, tile() has reduce() make a missing one and keeps it, and reduce() reads only
 * the converted picture and those weights.
 */
#include "platform/gui/viewer/reduced_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace corvane {

// Equal cache keys mean the same pixels, and QImage shares its data, so borrowing from the sibling
// copies nothing. Alpha is premultiplied so that transparent pixels add no colour to the averages.
ReducedPicture::ReducedPicture(const QImage& picture, double zoom, const ReducedPicture* sibling)
    : m_sourceKey(picture.cacheKey()), m_zoom(zoom)
{
    // Four bytes a pixel, so rows sum byte by byte; a palette picture is converted once.
    if (sibling && sibling->m_sourceKey == m_sourceKey)
        m_source = sibling->m_source;
    else
        m_source = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                     : QImage::Format_RGB32);
    if (m_source.isNull() || !(zoom > 0))
        return;
    // At least one pixel a side, as axis() divides by this: 3 pixels at zoom 0.1 round to 0 and
    // become 1.
    m_size = QSize(std::max(1, int(std::lround(m_source.width() * zoom))),
                   std::max(1, int(std::lround(m_source.height() * zoom))));
    m_cols = axis(m_source.width(), m_size.width());
    m_rows = axis(m_source.height(), m_size.height());
}

// Reduced pixel j covers picture [j * step, (j + 1) * step), step = from / to.
ReducedPicture::Axis ReducedPicture::axis(int from, int to)
{
    Axis a;
    a.spans.resize(size_t(to));
    const double step = double(from) / to;
    for (int j = 0; j < to; ++j) {
        const double lo = j * step;
        // The last span ends exactly at the picture's edge, whatever rounding j * step gathers.
        const double hi = j + 1 == to ? double(from) : (j + 1) * step;
        Span& s = a.spans[size_t(j)];
        s.first = std::min(from - 1, int(std::floor(lo)));
        // The end is exclusive, hence the - 1. From 10 to 4 the step is 2.5, so j = 1 covers 2.5
        // to 5: pixels 2 to 4, weights 128, 256, 256.
        const int last = std::clamp(int(std::ceil(hi)) - 1, s.first, from - 1);
        s.count = last - s.first + 1;
        s.weightsAt = a.weights.size();
        for (int k = s.first; k <= last; ++k) {
            const double part = std::min(double(k + 1), hi) - std::max(double(k), lo);
            const auto w = uint32_t(std::lround(std::max(0.0, part) * 256));
            a.weights.push_back(w);
            s.weightSum += w;
        }
        // reduce() divides by this sum, so it must not stay 0.
        if (s.weightSum == 0) {   // a sliver narrower than 1/512 of a pixel: the pixel itself
            a.weights[s.weightsAt] = 1;
            s.weightSum = 1;
        }
    }
    return a;
}

// One pass down the area: the picture rows under a reduced row are summed byte by byte (the
// four channels of a pixel stay apart), then the columns under each reduced pixel.
QImage ReducedPicture::reduce(const QRect& area) const
{
    QImage out(area.size(), m_source.format());
    if (out.isNull())
        return out;
    // The area must be non-empty and inside m_size, as tile() ensures by clipping.
    const Span& firstCol = m_cols.spans[size_t(area.left())];
    const Span& lastCol = m_cols.spans[size_t(area.right())];
    const int x0 = firstCol.first;
    const size_t bytes = size_t(lastCol.first + lastCol.count - x0) * 4;
    // A picture row adds at most 255 * 256 to an entry, so 32 bits hold about 65,000 full rows;
    // the column sums below need 64.
    std::vector<uint32_t> acc(bytes);
    for (int i = area.top(); i <= area.bottom(); ++i) {
        const Span& r = m_rows.spans[size_t(i)];
        std::fill(acc.begin(), acc.end(), 0u);
        for (int k = 0; k < r.count; ++k) {
            const uint32_t wt = m_rows.weights[r.weightsAt + size_t(k)];
            const uchar* line = m_source.constScanLine(r.first + k) + size_t(x0) * 4;
            uint32_t* a = acc.data();
            for (size_t b = 0; b < bytes; ++b)
                a[b] += wt * line[b];
        }
        uchar* target = out.scanLine(i - area.top());
        for (int j = area.left(); j <= area.right(); ++j, target += 4) {
            const Span& c = m_cols.spans[size_t(j)];
            const uint32_t* cw = m_cols.weights.data() + c.weightsAt;
            const uint32_t* a = acc.data() + size_t(c.first - x0) * 4;
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int x = 0; x < c.count; ++x, a += 4)
                for (int ch = 0; ch < 4; ++ch)
                    sum[ch] += uint64_t(cw[x]) * a[ch];
            // Dividing by the rounded weights' own sum keeps a flat colour exact; half of it is
            // added to round to nearest.
            const uint64_t whole = uint64_t(r.weightSum) * c.weightSum;
            for (int ch = 0; ch < 4; ++ch)
                target[ch] = uchar(std::min<uint64_t>(255, (sum[ch] + whole / 2) / whole));
        }
    }
    return out;
}

const QImage& ReducedPicture::tile(int tx, int ty)
{
    const int64_t key = (int64_t(ty) << 32) | uint32_t(tx);
    auto it = m_tiles.find(key);
    if (it == m_tiles.end()) {
        const QRect area = QRect(tx * kTile, ty * kTile, kTile, kTile) & QRect(QPoint(0, 0), m_size);
        // References to map elements survive later insertions, so the returned tile stays valid as
        // others are made.
        it = m_tiles.emplace(key, area.isEmpty() ? QImage() : reduce(area)).first;
        m_tileBytes += it->second.sizeInBytes();
    }
    return it->second;
}

void ReducedPicture::draw(QPainter& p, QPoint at, const QRect& wanted)
{
    const QRect area = wanted & QRect(QPoint(0, 0), m_size);
    if (area.isEmpty())
        return;
    for (int ty = area.top() / kTile; ty <= area.bottom() / kTile; ++ty) {
        for (int tx = area.left() / kTile; tx <= area.right() / kTile; ++tx) {
            const QRect tileArea = QRect(tx * kTile, ty * kTile, kTile, kTile) & area;
            // With area.left() 300, tile 1 is drawn at at.x() from its own column 44.
            p.drawImage(at + tileArea.topLeft() - area.topLeft(), tile(tx, ty),
                        tileArea.translated(-tx * kTile, -ty * kTile));
        }
    }
}

} // namespace corvane
