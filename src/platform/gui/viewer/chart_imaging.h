#pragma once
// The picture store behind the chart viewers: loads raster pictures from files, hands out
// identities for them, makes thumbnails and keeps each picture's brightness as a display
// level over the untouched original, so a darker step followed by a brighter one gives
// back the very same pixels.

#include <QImage>
#include <QObject>
#include <QString>
#include <map>

namespace corvane {

class ChartImaging : public QObject {
    Q_OBJECT
public:
    explicit ChartImaging(QObject* parent = nullptr);

    // Loads a picture. Returns its identity (also CurrentImageId) or 0 when it cannot be read;
    // LastStatus is 0 on success, otherwise a non-zero error code.
    int LoadImageFromFile(const QString& path);
    // Reads a picture file as LoadImageFromFile does, storing nothing: the picture, or a null
    // image with `status` set and `why` saying what is wrong with the file in words ("the file
    // is missing", "the file is empty (0 bytes)", "the picture cannot be read, the file is cut
    // short or damaged (...)").
    static QImage ReadPicture(const QString& path, int* status = nullptr, QString* why = nullptr);
    // Takes a picture made in memory (tests, generated pictures); returns its identity.
    int AddImage(const QImage& image);

    int LastStatus() const { return m_lastStatus; }
    // What was wrong with the file of the last failed load, in ReadPicture's words.
    const QString& LastError() const { return m_lastError; }
    // Once a failure has been reported, later operations start from a clean status.
    void ClearLastStatus() { m_lastStatus = Ok; }
    int CurrentImageId() const { return m_current; }
    void SelectImage(int id);

    // Size of the current picture; 0 when none is selected.
    int ImageWidth() const;
    int ImageHeight() const;

    // A new picture fitting w x h with the aspect kept; 0 when id is unknown.
    int CreateThumbnail(int id, int w, int h);
    void ReleaseImage(int id);
    void ReleaseAllImages();

    // Changes the current picture's brightness by deltaPercent (cumulative display level).
    void AdjustBrightness(int deltaPercent);
    // Display level in percent of the picture (0 = as loaded).
    int BrightnessOffset(int id) const;

    bool Contains(int id) const { return m_images.count(id) != 0; }
    // The picture as shown (brightness applied); a null image for an unknown id.
    QImage Image(int id) const;
    // The picture as loaded.
    QImage Original(int id) const;

    // Error codes of LastStatus.
    enum Status { Ok = 0, FileNotFound = 2, CannotDecode = 3, UnknownImage = 4 };

signals:
    // The shown pixels of a picture changed (brightness).
    void imageChanged(int id);

private:
    struct Entry {
        QImage original;
        QImage shown;
        int level = 0;
    };
    int store(const QImage& image);
    static QImage applyLevel(const QImage& original, int level);

    std::map<int, Entry> m_images;
    // The last thumbnail made of each picture (same level and size: the same pixels again).
    struct Thumb {
        int level = 0, w = 0, h = 0;
        QImage image;
    };
    std::map<int, Thumb> m_thumbs;
    int m_nextId = 1;
    int m_current = 0;
    int m_lastStatus = 0;
    QString m_lastError;
};

} // namespace corvane
