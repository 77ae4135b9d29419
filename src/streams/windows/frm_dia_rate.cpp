#include "streams/windows/frm_dia_rate.h"

#include "foundation/windows/clipboard_copy.h"
#include "foundation/messages.h"
#include "foundation/windows/text_room.h"
#include "platform/folders.h"
#include "platform/number_text.h"
#include "platform/gui/line_printer.h"
#include "platform/gui/printer_choice.h"
#include "platform/gui/stepped_keys.h"
#include "streams/stream_times.h"
#include "streams/windows/streams_dialogs.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"
#include "foundation/program_clock.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

const QColor kCurve(255, 0, 0);
const QColor kGrid(128, 128, 128);
const QColor kThreshold(0, 0, 255);

constexpr int32_t RGBColour(int r, int g, int b) { return r + 256 * g + 65536 * b; }

QString printedOnText()
{
    return QStringLiteral("Printed on ") + ComputerClockNow().toString(QStringLiteral("dd/MM/yyyy  'at' hh:mm"));
}

} // namespace

// ---------------------------------------------------------------------------------------------
StreamRateGraph::StreamRateGraph(const StreamRateGraphData* data, int top, QWidget* parent)
    : QWidget(parent), m_data(data), m_top(top)
{
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setMinimumSize(576, 240);
    setAutoFillBackground(false);
    stepByKeys(this, KeySteps{0, [] { return 144; }, 6, [this] { return int(std::lround(m_cursorX)); },
                              [this](int x) { pointAt(x); }});
}

double StreamRateGraph::unitsAtPixel(double px) const { return std::clamp(px * 144.0 / width(), 0.0, 144.0); }
double StreamRateGraph::pixelOfUnits(double x) const { return x * width() / 144.0; }
double StreamRateGraph::plotBottom() const { return height() - QFontMetricsF(font()).height() - 4.0; }
double StreamRateGraph::pixelOfRate(double rate) const { return plotBottom() - rate * plotBottom() / m_top; }

QStringList StreamRateGraph::rateLabels() const
{
    QStringList out;
    for (int k = m_cursorShown ? 0 : 1; k <= m_top - 1; ++k)
        out << numtext::formatLocale(k, QStringLiteral("0.0")) + QStringLiteral("kn.");
    return out;
}

std::vector<StreamRateGraph::PlacedLabel> StreamRateGraph::timeLabels() const
{
    // Placed from the widget's own size, so a label stays under its line however the window
    // is stretched: in the band under the graph's bottom line, apart from the rate labels drawn
    // above it. The 00:00 label starts at the graph's left edge, its line.
    const QFontMetricsF fm(font());
    const double top = plotBottom() + 2.0;
    std::vector<PlacedLabel> out;
    for (const GraphTimeLabel& l : graphTimeLabels()) {
        const double w = fm.horizontalAdvance(l.text);
        out.push_back({l.text, QRectF(std::max(0.0, pixelOfUnits(l.x) - w / 2.0), top, w, fm.height())});
    }
    const QString caption = QStringLiteral("TIME");
    const double w = fm.horizontalAdvance(caption);
    out.push_back({caption, QRectF(width() - w - 4.0, top, w, fm.height())});
    return out;
}

void StreamRateGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
    const double w = width();
    // The threshold line over the grid, so a threshold of whole knots is not hidden under its
    // grid line: last of all as the graph opens; under the curve once the pointer has moved.
    auto threshold = [&] {
        if (!m_data->showThreshold)
            return;
        const double y = pixelOfRate(m_data->thresholdRate());
        p.setPen(kThreshold);
        p.drawLine(QPointF(0, y), QPointF(w, y));
    };
    auto curve = [&] {
        // Row i (i = 1..144) stands at x = i - 1, its own time of day. Rows without a stream
        // are left out, not drawn as slack water.
        p.setPen(kCurve);
        for (int i = 1; i < 144; ++i)
            if (m_data->rows[i].Known && m_data->rows[i + 1].Known)
                p.drawLine(QPointF(pixelOfUnits(i - 1), pixelOfRate(m_data->rows[i].Rate)),
                           QPointF(pixelOfUnits(i), pixelOfRate(m_data->rows[i + 1].Rate)));
    };
    p.setPen(kGrid);
    const double bottom = plotBottom();
    for (int x = 18; x <= 126; x += 18)
        p.drawLine(QPointF(pixelOfUnits(x), 0), QPointF(pixelOfUnits(x), bottom));
    for (int k = 0; k <= m_top - 1; ++k)
        p.drawLine(QPointF(0, pixelOfRate(k)), QPointF(w, pixelOfRate(k)));
    if (m_cursorShown) {
        threshold();
        curve();
    } else {
        curve();
        threshold();
    }
    // Labels stand 210 twips (14 pixels at 96 dpi) above their line.
    p.setPen(Qt::black);
    const double lift = 210.0 * logicalDpiY() / 1440.0;
    for (int k = m_cursorShown ? 0 : 1; k <= m_top - 1; ++k) {
        const double y = pixelOfRate(k) - lift;
        p.drawText(QPointF(pixelOfUnits(1), y + p.fontMetrics().ascent()),
                   numtext::formatLocale(k, QStringLiteral("0.0")) + QStringLiteral("kn."));
    }
    for (const PlacedLabel& l : timeLabels())
        p.drawText(QPointF(l.rect.left(), l.rect.top() + p.fontMetrics().ascent()), l.text);
    if (m_cursorShown) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawLine(QPointF(pixelOfUnits(m_cursorX), 0), QPointF(pixelOfUnits(m_cursorX), bottom));
    }
}

void StreamRateGraph::mouseMoveEvent(QMouseEvent* e) { pointAt(unitsAtPixel(e->position().x())); }

void StreamRateGraph::pointAt(double x)
{
    m_cursorShown = true;
    m_cursorX = x;
    update();
    emit pointerMoved(m_cursorX);
}

// ---------------------------------------------------------------------------------------------
FrmDiaRate::FrmDiaRate(StreamRateGraphData data, QWidget* parent)
    : QDialog(parent), m_data(std::move(data))
{
    holdOpeningSizeAsMinimum(this);
    setModal(true);
    setWindowTitle(QStringLiteral("Graph of Time versus Rate ") + m_data.dayLine);
    m_top = graphTopRate(m_data.rows);
    m_data.rows[0].Rate = m_data.rows[1].Rate;

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("File"));
    m_export = file->addAction(QStringLiteral("Export as CSV (Excel compatible)"));
    layout->setMenuBar(menuBar);

    auto* readoutRow = new QHBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Predicted Stream"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // A day without any stream says so where the readout stands: no curve is no slack water.
    m_readout = new QLabel(dayStreamKnown(m_data.rows) ? QStringLiteral("Time") : streamNotAvailableText(m_data.diamond), this);
    m_readout->setObjectName(QStringLiteral("lblstrTime"));
    readoutRow->addWidget(heading);
    readoutRow->addWidget(m_readout, 1);
    layout->addLayout(readoutRow);

    m_graph = new StreamRateGraph(&m_data, m_top, this);
    layout->addWidget(m_graph, 1);

    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    auto* note = new QLabel(QStringLiteral("This graph displays tidal diamond data in a simplified presentation of rate and direction.\r\n"
                                           " Linear interpolation is used between rates and tidal stream direction is preserved until half way between hourly slots whereby it adopts the rate direction of the next slot.\r\n"
                                           "The graph can often look erratic, always refer to the tidal diamond data."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    connect(m_graph, &StreamRateGraph::pointerMoved, this, &FrmDiaRate::showReadout);
    connect(m_print, &QPushButton::clicked, this, [this] { PrintStreamGraph(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    setWindowKeys(this, m_ok);
    connect(m_export, &QAction::triggered, this, [this] { ExportStreamRateCsv(); });

    resize(820, 560);
    placeWindow(this);
}

double StreamRateGraphData::thresholdRate() const { return numtext::typedNumber(thresholdText).value_or(0.0); }

QString FrmDiaRate::readoutText() const { return m_readout->text(); }

void FrmDiaRate::showReadout(double x) { m_readout->setText(streamRateReadout(m_data.rows, x)); }

bool FrmDiaRate::PrintStreamGraph()
{
    std::unique_ptr<LinePrinter> page = streamsDialogs().printer();
    const double W = page->ScaleWidth();
    const double H = page->ScaleHeight();
    const double L = W / 4;
    const DiamondRecord& d = m_data.diamond;
    const int32_t grid = RGBColour(128, 128, 128);

    // Every text line starts at the left margin and is wrapped within the right one, so no line
    // runs off the page.
    const double textRight = W - W / 14;
    auto line = [&](const QString& text = QString()) {
        page->CurrentX = L;
        page->PrintWrapped(text, textRight);
    };
    auto textAt = [&](double x, double y, const QString& text) {
        page->CurrentX = x;
        page->CurrentY = y;
        page->PrintInline(text);
    };

    const QStringList foot{QString(),
                           QString(),
                           printedOnText(),
                           QStringLiteral("All data are derived and should therefore be considered as approximate, the user is advised to cross check with other data and by observation before use."),
                           m_data.summerTime ? QStringLiteral("Times shown are WITH SUMMER TIME CORRECTION")
                                             : QStringLiteral("Times from midnight local time - WITHOUT SUMMER TIME CORRECTION"),
                           QStringLiteral("Tidal streams are worked out from the tidal diamonds of the chart portfolio in use."),
                           QStringLiteral("Rates between the hourly values of a diamond are interpolated by this program."),
                           QString(),
                           QStringLiteral("This page may be copied for the user's own passage planning."),
                           QStringLiteral("It is not an official publication and does not replace official tidal stream tables.")};
    const QStringList heading{windowTitle(),
                              QString(),
                              printedOnText(),
                              QString(),
                              QString(),
                              QString(),
                              QStringLiteral("Prediction for Tidal Diamond Reference: ") + numtext::singleLocaleText(d.ChartNo)
                                  + QLatin1Char(':') + numtext::singleLocaleText(d.DiamondNo),
                              QStringLiteral("Diamond Position ") + m_data.latText + QStringLiteral(", ") + m_data.lonText,
                              QString(),
                              QString(),
                              QStringLiteral("Diamond Referenced to: ") + m_data.refPortName.trimmed()};
    static const char* const hours[] = {"03:00", "06:00", "09:00", "12:00", "15:00", "18:00", "21:00"};

    // The page from the top: the heading from a tenth of the way down; the graph a quarter of
    // the page high from a quarter of the way down, as far as the heading above it and what
    // stands below it leave room; under the graph its time labels, three empty lines, the
    // table's title, an empty line, its heading and its thirteen rows; the foot from seven
    // eighths of the way down, or higher where its lines would not all fit above the bottom
    // edge. Ten point type (the foot in eight) where the graph then keeps a line's height for
    // each rate, its time labels stand apart and its rates fit left of it; smaller type on a
    // page too small for that.
    double lineHeight = 0, footTop = 0, below = 0, top = 0, least = 0;
    QStringList footLines;
    for (double size = 10;; size -= 0.5) {
        page->setFontSize(size * 0.8);
        footLines.clear();
        for (const QString& text : foot)
            footLines << page->wrapped(text, textRight - L);
        footTop = std::min(H / 8 * 7, H - footLines.size() * page->TextHeight());
        page->setFontSize(size);
        lineHeight = page->TextHeight();
        qsizetype headingLines = 0;
        for (const QString& text : heading)
            headingLines += page->wrapped(text, textRight - L).size();
        below = 100 + lineHeight + 19 * lineHeight;
        top = std::max(H / 4, H / 10 + (headingLines + 1) * lineHeight);
        least = std::max(lineHeight, 1.25 * m_top * lineHeight);
        const QString topRate = numtext::formatLocale(std::max(0, m_top - 1), QStringLiteral("0.0")) + QStringLiteral("kn");
        const bool fits = top + least + below <= footTop
                       && page->TextWidth(QStringLiteral("00:00")) + page->TextWidth(QStringLiteral("0")) <= W / 16
                       && 100 + page->TextWidth(topRate) <= L;
        if (fits || size <= 5)
            break;
    }

    page->CurrentY = H / 10;
    for (const QString& text : heading)
        line(text);

    const double bottom = std::max(top + least, std::min(top + H / 4, footTop - below));
    const double right = 3 * W / 4;
    auto yOf = [&](double r) { return bottom - r * (bottom - top) / m_top; };
    page->Line(L, top, right, top, grid);
    page->Line(L, bottom, right, bottom, grid);
    page->Line(L, top, L, bottom, grid);
    page->Line(right, top, right, bottom, grid);
    // The rates stand left of the frame, each level with its grid line, so no line of the graph
    // runs through them.
    for (int b = 0; b <= m_top; ++b) {
        if (b < m_top) {
            const QString label = numtext::formatLocale(b, QStringLiteral("0.0")) + QStringLiteral("kn");
            textAt(L - 100 - page->TextWidth(label), yOf(b) - lineHeight / 2, label);
        }
        page->Line(L, yOf(b), right, yOf(b), grid);
    }
    for (int b = 1; b <= 7; ++b) {
        const double x = L + b * W / 16;
        const QString label = QLatin1String(hours[b - 1]);
        textAt(x - page->TextWidth(label) / 2, bottom + 100, label);
        page->Line(x, bottom, x, top, grid);
    }
    page->setDrawWidth(2);
    // The threshold line at the rate typed; a box that holds no number draws none.
    if (numtext::typedNumber(m_data.thresholdText)) {
        const double v = m_data.thresholdRate();
        page->Line(L, yOf(v), right, yOf(v), RGBColour(0, 0, 255));
    }
    // Row i at (i - 1) x 10 minutes, as on the screen; rows without a stream are left out.
    for (int i = 1; i < 144; ++i)
        if (m_data.rows[i].Known && m_data.rows[i + 1].Known)
            page->Line(L + (i - 1) * (W / 2) / 144, yOf(m_data.rows[i].Rate), L + i * (W / 2) / 144,
                       yOf(m_data.rows[i + 1].Rate), RGBColour(255, 0, 0));

    page->CurrentY = bottom + 100 + lineHeight;
    line();
    line();
    line();
    line(QStringLiteral("TIDAL DIAMOND DETAILS"));
    line();
    // The table in the columns the data window shows it in: every column at its own place,
    // each as wide as its widest heading and a gap, whatever the width of the cells before it.
    const double column = page->TextWidth(QStringLiteral("Np Rate")) + page->TextWidth(QStringLiteral("0000"));
    page->setTabStops({column, 2 * column, 3 * column});
    line(QStringLiteral("Slot\tDir\tSp Rate\tNp Rate"));
    for (int j = 1; j <= 13; ++j)
        line(diamondSlotRow(j, d.Dir[j], d.SpRate[j], d.NpRate[j], false));
    page->setTabStops({});
    // The foot of the page, never over the table, whole on one page.
    page->setFontSize(page->FontSize() * 0.8);
    page->CurrentY = std::max(footTop, page->CurrentY);
    page->CurrentX = L;
    page->PrintTogether(footLines, textRight);
    if (!page->EndDoc() || page->hasFailed()) {
        ShowMessage(printing::printerErrorMessage(QStringLiteral("printer error")), QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return false;
    }
    return true;
}

QString FrmDiaRate::ExportStreamRateCsv()
{
    // A day without any stream has no figures to export: a file of empty rows is no data.
    if (!dayStreamKnown(m_data.rows)) {
        ShowMessage(QStringLiteral("An error occurred nothing was saved \n") + streamNotAvailableText(m_data.diamond),
                    ApplicationTitle(), MessageIcon::Information, this);
        return QString();
    }
    const QByteArray text = streamRateCsv(m_data.rows, m_data.dayLine, m_data.markedLat, m_data.markedLon);
    copyToClipboard(this, QString::fromLatin1(text), streamsDialogs().clipboard);
    const QString chosen = streamsDialogs().saveFile(this, joinPath(documentsFolder(), QStringLiteral("CorvaneVexa")),
                                                     QStringLiteral("*.csv"));
    if (chosen.trimmed().isEmpty())
        return QString(); // cancelled: nothing is written
    const QString target = withExtension(chosen, QStringLiteral(".csv"));
    QString error;
    if (!writeFileAtomic(target, text + "\r\n", &error)) {
        ShowMessage(QStringLiteral("An error occurred nothing was saved \n") + error,
                    ApplicationTitle(), MessageIcon::Information, this);
        return QString();
    }
    // The message names the file without its ".csv".
    ShowMessage(QStringLiteral("File saved to \n") + target.left(target.size() - 4),
                ApplicationTitle(), MessageIcon::Information, this);
    return target;
}

} // namespace corvane
