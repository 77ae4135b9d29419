#pragma once
// The chart preview of the chart windows: shows a picture file scaled to fit, keeping its aspect.

#include <QImage>
#include <QLabel>

namespace corvane {

class ChartPreview : public QLabel {
    Q_OBJECT
public:
    explicit ChartPreview(QWidget* parent = nullptr);
    // Loads and shows the picture; when it cannot be loaded the preview stands empty (it never
    // goes on showing another chart) and the result is false.
    bool showPicture(const QString& path);
    // No chart chosen: the preview stands empty.
    void clearPicture();
    const QImage& picture() const { return m_image; }
    QString shownPath() const { return m_path; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void refit();
    QImage m_image;
    QString m_path;
};

} // namespace corvane
