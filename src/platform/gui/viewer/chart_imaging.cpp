/*
 * Holds decoded pictures in a map under rising numbers, each as an untouched original beside the
 * copy that is shown. ReadPicture turns a file into an image or a reason for failure, and store
 * enters a new picture, thumbnails included, and makes it current. Size and brightness calls act
 * on that current picture, and a new brightness level recomputes the shown copy from the original.
 * Failures come back as 0 or a null image, with the last status telling more where one is set.
 */
#include "platform/gui/viewer/chart_imaging.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace corvane {

ChartImaging::ChartImaging(QObject* parent) : QObject(parent) {}

// Numbers start at 1 and are not reused after a release, so 0 can stand for no picture and a stale
// number finds nothing rather than a newer picture.
int ChartImaging::store(const QImage& image)
{
    const int id = m_nextId++;
    Entry e;
    e.original = image;
    e.shown = image;
    m_images.emplace(id, std::move(e));
    m_current = id;
    m_lastStatus = Ok;
    return id;
}

QImage ChartImaging::ReadPicture(const QString& path, int* status, QString* why)
{
    const auto fail = [status, why](int code, const QString& words) {
        if (status)
            *status = code;
        if (why)
            *why = words;
        return QImage();
    };
    const QFileInfo info(path);
    // A directory fails this test too and is reported as FileNotFound.
    if (!info.isFile())
        return fail(FileNotFound, QStringLiteral("the file is missing"));
    if (info.size() == 0)
        return fail(CannotDecode, QStringLiteral("the file is empty (0 bytes)"));
    QImageReader reader(path);
    // A turn noted in the file is not applied: width, height and pixel positions are those of the
    // stored raster.
    reader.setAutoTransform(false);
    reader.setAllocationLimit(1024);  // megabytes; chart pictures are far smaller
    QImage image = reader.read();
    if (image.isNull())
        return fail(CannotDecode, QStringLiteral("the picture cannot be read, the file is cut short or damaged (%1)")
                                      .arg(reader.errorString()));
    if (status)
        *status = Ok;
    if (why)
        why->clear();
    return image;
}

int ChartImaging::LoadImageFromFile(const QString& path)
{
    int status = Ok;
    // A successful read clears m_lastError as well. After a failed one the current picture stays
    // selected.
    const QImage image = ReadPicture(path, &status, &m_lastError);
    if (image.isNull()) {
        m_lastStatus = status;
        return 0;
    }
    return store(image);
}

int ChartImaging::AddImage(const QImage& image)
{
    if (image.isNull()) {
        m_lastStatus = CannotDecode;
        return 0;
    }
    return store(image);
}

void ChartImaging::SelectImage(int id)
{
    if (m_images.count(id)) {
        m_current = id;
        m_lastStatus = Ok;
    } else {
        m_lastStatus = UnknownImage;
    }
}

int ChartImaging::ImageWidth() const
{
    auto it = m_images.find(m_current);
    return it == m_images.end() ? 0 : it->second.original.width();
}

int ChartImaging::ImageHeight() const
{
    auto it = m_images.find(m_current);
    return it == m_images.end() ? 0 : it->second.original.height();
}

// Scales the shown pixels, so the brightness is included: a 400 x 200 picture asked to fit 100 x
// 100 gives 100 x 50. A width or height below 1 is answered like an unknown id.
int ChartImaging::CreateThumbnail(int id, int w, int h)
{
    auto it = m_images.find(id);
    if (it == m_images.end() || w < 1 || h < 1) {
        m_lastStatus = UnknownImage;
        return 0;
    }
    // The first call for an id creates an empty slot here, and its null image forces the scaling.
    // There is one slot per picture, so asking for two sizes in turn scales anew each time.
    Thumb& cached = m_thumbs[id];
    if (cached.image.isNull() || cached.level != it->second.level || cached.w != w || cached.h != h) {
        cached.image = it->second.shown.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        cached.level = it->second.level;
        cached.w = w;
        cached.h = h;
    }
    const QImage thumb = cached.image;
    // store makes the thumbnail current, so the selection is put back. Even a cached thumbnail
    // gets a new number on each call, which stays in the map until it is released.
    const int keep = m_current;
    const int tid = store(thumb);
    m_current = keep;
    return tid;
}

void ChartImaging::ReleaseImage(int id)
{
    m_images.erase(id);
    m_thumbs.erase(id);
    if (m_current == id)
        m_current = 0;
}

void ChartImaging::ReleaseAllImages()
{
    m_images.clear();
    m_thumbs.clear();
    m_current = 0;
}

QImage ChartImaging::applyLevel(const QImage& original, int level)
{
    if (level == 0)
        return original;
    // Whole-number division drops the fraction: level 50 adds 127 to each channel, and a channel
    // of 200 then stops at 255.
    const int shift = level * 255 / 100;
    auto adjust = [shift](int c) { return std::clamp(c + shift, 0, 255); };
    if (original.format() == QImage::Format_Indexed8) {
        // Palette pictures (the usual chart picture): only the colour table changes.
        QImage out = original.copy();
        QVector<QRgb> table = out.colorTable();
        for (QRgb& c : table)
            c = qRgba(adjust(qRed(c)), adjust(qGreen(c)), adjust(qBlue(c)), qAlpha(c));
        out.setColorTable(table);
        return out;
    }
    // Neither format is premultiplied, so colours can be shifted without touching alpha, and each
    // pixel is one QRgb for the loop below.
    QImage out = original.convertToFormat(original.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                     : QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgba(adjust(qRed(c)), adjust(qGreen(c)), adjust(qBlue(c)), qAlpha(c));
        }
    }
    return out;
}

void ChartImaging::AdjustBrightness(int deltaPercent)
{
    auto it = m_images.find(m_current);
    if (it == m_images.end()) {
        m_lastStatus = UnknownImage;
        return;
    }
    Entry& e = it->second;
    // The sum is clamped, not the step: from 80, a step of +50 gives 100, and -50 after it gives
    // 50, not 80.
    e.level = std::clamp(e.level + deltaPercent, -100, 100);
    e.shown = applyLevel(e.original, e.level);
    m_lastStatus = Ok;
    // Sent once the new pixels are stored, so a slot that asks for Image gets them.
    emit imageChanged(it->first);
}

int ChartImaging::BrightnessOffset(int id) const
{
    auto it = m_images.find(id);
    return it == m_images.end() ? 0 : it->second.level;
}

QImage ChartImaging::Image(int id) const
{
    auto it = m_images.find(id);
    return it == m_images.end() ? QImage() : it->second.shown;
}

QImage ChartImaging::Original(int id) const
{
    auto it = m_images.find(id);
    return it == m_images.end() ? QImage() : it->second.original;
}

} // namespace corvane
