#pragma once
// A page model for the diamond reports: positions in twips (1440 to the inch) from the top
// left of the printable area, a current print position that each printed line moves down,
// font size and weight, coloured lines. Tabs inside a printed line move to the next stop
// (every half inch from the line's start).

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <memory>

class QPagedPaintDevice;

namespace corvane {

class ReportPage {
public:
    // Draws on an open paint device (a QPrinter or a QPdfWriter). The device must outlive the page.
    explicit ReportPage(QPagedPaintDevice* device);
    ~ReportPage();

    bool isActive() const;
    double scaleWidth() const { return m_width; }   // printable width, twips
    double scaleHeight() const { return m_height; } // printable height, twips

    double currentX = 0;
    double currentY = 0;

    void setFontSize(double points);
    void setBold(bool bold);
    void setDrawWidth(int width) { m_drawWidth = width; }
    double textHeight(const QString& text = QStringLiteral("M")) const;

    // Prints the text at the current position and moves one line down, back to x = 0;
    // an empty text only moves down.
    void print(const QString& text = QString());
    // Prints at (x, y) without moving to the next line's start (the current y moves down as print does).
    void printAt(double x, double y, const QString& text);
    void line(double x1, double y1, double x2, double y2, const QColor& colour);
    void newPage();
    // Ends the document. Returns false when the device could not be drawn on.
    bool end();

private:
    double toDevice(double twips) const { return twips * m_dpi / 1440.0; }
    QPagedPaintDevice* m_device;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    double m_dpi = 72;
    double m_width = 0, m_height = 0;
    int m_drawWidth = 1;
};

} // namespace corvane
