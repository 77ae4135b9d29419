#pragma once
// The stream-rate window: the stream at one diamond through one day as a graph of rate against
// time, with a readout under the mouse, a printed page and a comma-separated export.

#include "streams/diamond_record.h"
#include "streams/stream_times.h"

#include <QDialog>
#include <QRectF>
#include <QString>
#include <vector>

class QLabel;
class QAction;
class QPushButton;

namespace corvane {

// What the window shows; the diamond data window fills it before opening the graph.
struct StreamRateGraphData {
    DayStreamRows rows{};          // rows 1..144 filled; row 0 is set from row 1 on opening
    QString dayLine;               // the clicked day line
    DiamondRecord diamond;         // the diamond shown
    QString latText, lonText;      // its position as text
    QString refPortName;           // its reference port's name, empty when not known
    double markedLat = 0;          // the marked point on the chart (the diamond)
    double markedLon = 0;
    bool showThreshold = false;    // "Times above and below" chosen in the data window
    QString thresholdText;         // the data window's threshold box
    bool summerTime = false;       // times carry the summer time correction

    // The threshold as typed, in the person's figures or with "." ("0,6" in de_DE is 0.6 kn):
    // the one reading of it for the screen's line and the printed one.
    double thresholdRate() const;
};

class StreamRateGraph;

class FrmDiaRate : public QDialog {
    Q_OBJECT
public:
    explicit FrmDiaRate(StreamRateGraphData data, QWidget* parent = nullptr);

    const StreamRateGraphData& data() const { return m_data; }
    int graphTop() const { return m_top; }
    QString readoutText() const;
    StreamRateGraph* graph() const { return m_graph; }
    QAction* exportAction() const { return m_export; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* okButton() const { return m_ok; }

    // Print the page on the dialogs' printer; false (after the "printer error" box) on failure.
    bool PrintStreamGraph();
    // The export: clipboard, save dialog, file. Returns the path written, empty when nothing was.
    QString ExportStreamRateCsv();

private:
    void showReadout(double x);

    StreamRateGraphData m_data;
    int m_top = 1;
    StreamRateGraph* m_graph = nullptr;
    QLabel* m_readout = nullptr;
    QAction* m_export = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_ok = nullptr;
};

// The picture of the graph: x from 0 (00:00) to 144 (24:00) in ten-minute units, y from the
// top rate down to 0 knots at the graph's bottom line; under that line a band holds the time
// axis's labels. The mouse or the keys (platform/gui/stepped_keys.h: ten minutes a step, an
// hour with the Page keys) put the cursor line on it.
class StreamRateGraph : public QWidget {
    Q_OBJECT
public:
    StreamRateGraph(const StreamRateGraphData* data, int top, QWidget* parent = nullptr);
    // Graph x of a widget pixel column.
    double unitsAtPixel(double px) const;
    double pixelOfUnits(double x) const;
    double pixelOfRate(double rate) const;
    // The widget row of 0 knots: the graph's bottom line, above the time axis's band.
    double plotBottom() const;
    bool cursorShown() const { return m_cursorShown; }
    double cursorX() const { return m_cursorX; }
    // The cursor line at graph x, the readout following it, as the mouse puts it there.
    void pointAt(double x);
    // The rate labels drawn, bottom first ("1.0kn." ...).
    QStringList rateLabels() const;
    // The time labels as drawn at the widget's present size: "00:00" from the left edge, the
    // others centred on their grid lines, in the band under the graph's bottom line, and the
    // axis caption "TIME" at the right.
    struct PlacedLabel {
        QString text;
        QRectF rect;
    };
    std::vector<PlacedLabel> timeLabels() const;

signals:
    void pointerMoved(double x);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    const StreamRateGraphData* m_data;
    int m_top;
    bool m_cursorShown = false;
    double m_cursorX = 0;
};

} // namespace corvane
