#include "tidewindow/windows/tide_printing.h"

#include "tidewindow/windows/tide_graph.h"

#include "platform/gui/line_printer.h"
#include "platform/number_text.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace corvane {

namespace {
// The notice about the predictions: where they come from, and what they may be used for.
QStringList noticeSourceLines()
{
    return {QStringLiteral("Heights and times are predicted from harmonic constants and will differ from the"),
            QStringLiteral("actual tide, most of all in strong winds, surges and changes of air pressure."),
            QStringLiteral("Always check against the official tide tables for the port.")};
}
QStringList noticeUseLines()
{
    return {QStringLiteral("The predictions are for passage planning only and must not be relied on"),
            QStringLiteral("as the sole means of navigation.")};
}
} // namespace

QStringList tideNoticeLines() { return noticeSourceLines() + QStringList{QString()} + noticeUseLines(); }

QStringList tideTableNoticeLines()
{
    return noticeSourceLines() + QStringList{QString(), QString()} +
           QStringList{QStringLiteral("This page may be copied for the crew's own use on board.")} + noticeUseLines();
}

QString tideClosingNotice()
{
    return QStringLiteral("Predicted by Corvane Vexa from the harmonic constants of the port's file.");
}

namespace {
bool finish(LinePrinter& printer, QString* error)
{
    const bool ok = printer.EndDoc() && !printer.hasFailed();
    if (!ok && error)
        *error = printer.errorString().isEmpty() ? QStringLiteral("The printer did not take the page")
                                                 : printer.errorString();
    return ok;
}

QString summerLine(bool summer)
{
    return summer ? QStringLiteral("Times shown are WITH SUMMER TIME CORRECTION")
                  : QStringLiteral("Times from midnight local time - WITHOUT SUMMER TIME CORRECTION");
}

// One line at x. A line that would pass the foot of the page starts the next page, at the
// same x: a table or list that runs on keeps its left margin.
void printLineAt(LinePrinter& p, double x, const QString& text = QString())
{
    if (p.CurrentY > 0 && p.CurrentY + p.TextHeight() > p.ScaleHeight())
        p.NewPage();
    p.CurrentX = x;
    p.Print(text);
}

// The tables' foot: the derived-data line, the time basis, an empty line and the notice.
QStringList footerLines(bool summer)
{
    return QStringList{QStringLiteral("All data are derived and should therefore be considered as approximate"),
                       summerLine(summer), QString()} + tideTableNoticeLines();
}

// The height of `lines` lines at a font size, in twips.
double linesHeight(LinePrinter& p, double size, int lines)
{
    const double was = p.FontSize();
    const bool bold = p.FontBold();
    p.setFontSize(size);
    p.setFontBold(false);
    const double h = p.TextHeight() * lines;
    p.setFontSize(was);
    p.setFontBold(bold);
    return h;
}

// The height of the tables' foot (font size 7, times `scale`), in twips.
double footerHeight(LinePrinter& p, double scale = 1.0)
{
    return linesHeight(p, 7 * scale, int(footerLines(false).size()));
}

// The foot of the tide tables at x, font size 7 (times `scale`), after the table's own `lead`
// lines, whole on one page: when all of it does not fit below the table it goes to the top of
// the next page.
void printTableFooter(LinePrinter& p, double x, bool summer, double scale = 1.0, const QStringList& lead = {})
{
    p.setFontSize(7 * scale);
    p.setFontBold(false);
    p.CurrentX = x;
    p.PrintTogether(lead + footerLines(summer));
    p.setFontSize(9 * scale);
}
// The height `lines` take printed as PrintWrapped prints them from the current position, at a
// font size, in twips.
double wrappedLinesHeight(LinePrinter& p, double size, const QStringList& lines)
{
    const double was = p.FontSize();
    p.setFontSize(size);
    double h = 0;
    for (const QString& line : lines)
        h += p.WrappedHeight(line);
    p.setFontSize(was);
    return h;
}

// The curve's heading: the port, the day, the heights' basis and a blank line.
QStringList curveHeadingLines(const TideWindowService& tide)
{
    QStringList heading{tide.portbox.left(5) + tide.portbox.mid(6), tide.tidedatebox};
    heading << printedHeightsLines(tide.settings.displayOption, tide.settings.draught, tide.settings.underKeelClearance);
    heading << QString();
    return heading;
}

// The notice under the curve.
QStringList curveNoticeLines(const TideWindowService& tide)
{
    return QStringList{QStringLiteral("All data are derived and should therefore be considered as approximate"),
                       summerLine(tide.settings.summerTime), QString()}
           + tideNoticeLines() + QStringList{QString(), tideClosingNotice()};
}
} // namespace

bool printTideCurve(LinePrinter& p, const TideWindowService& tide, QString* error)
{
    const int n = tide.DayCurvePointCount;
    const auto& curve = tide.DayCurve;
    p.Print();
    const double w = p.ScaleWidth(), h = p.ScaleHeight();
    const PrintedCurveScale scale = printedCurveScale(curve, n);
    // The metre scale stands beside the frame, clear of its lines and of the curve: each line's
    // number just left of the frame's left edge, level with its line, and the unit, "Metres",
    // over the column of numbers, above the frame. The frame starts a twentieth of the width in
    // from the printable area's left edge and ends as far from its right, further in only where
    // the numbers need more room; its top stands a fifteenth of the height down, lower only where
    // the unit and the top number need more room above it.
    const double gap = 80; // twips between a label and the frame
    const double lineHeight = p.TextHeight();
    QList<std::pair<int, QString>> metreLabels; // level on the scale, its true height
    for (int v = 0; v <= scale.top; ++v)
        metreLabels.append({v, QString::number(v - scale.shift)});
    double widest = 0;
    for (const auto& label : metreLabels)
        widest = std::max(widest, p.TextWidth(label.second));
    const FrameCorner corner = frameCornerBesideFigures(QSizeF(w, h), widest, lineHeight, gap);
    const double ox = corner.left, oy = corner.top;
    // Under the frame: the hours, then the port heading with the day's tides and the notice. The
    // frame is half the page tall, less on short paper where that text would not all fit below
    // it on the page, down to a third of the page (then the notice goes on to the next page).
    const QStringList heading = curveHeadingLines(tide);
    const QStringList tides = tide.daystide1.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    const QStringList notice = curveNoticeLines(tide);
    const double textBelow = wrappedLinesHeight(p, 9, heading + tides) + wrappedLinesHeight(p, 7, notice);
    const double headingGap = 400; // twips from the frame's foot to the port heading
    const double b = std::clamp(h - oy - headingGap - textBelow, h / 3, h / 2);
    const double plotWidth = 0.95 * w - ox, perHour = plotWidth / 24;
    const double perMetre = b / scale.top;
    auto x = [&](double hours) { return ox + hours * perHour; };
    auto y = [&](double metres) { return oy + b - ((metres + scale.shift) * perMetre + 2); };

    p.setDrawWidth(1);
    for (int d = 2; d <= n - 2; ++d)
        p.Line(x(curve[1][d]), y(curve[2][d]), x(curve[1][d + 1]), y(curve[2][d + 1]), 0);
    if (tide.showsClearanceCurve()) {
        const double less = double(tide.settings.draught) + double(tide.settings.underKeelClearance);
        p.setDrawWidth(5);
        for (int m = 2; m <= n - 2; ++m) {
            const double yy = y(curve[2][m] - less);
            if (yy <= oy + b)
                p.Dot(x(curve[1][m]), yy, 0);
        }
        p.setDrawWidth(1);
    }
    for (int k = 1; k <= 7; ++k)
        p.Line(ox + k * plotWidth / 8, oy, ox + k * plotWidth / 8, oy + b, 0);
    for (int c = 1; c <= 24; ++c) {
        const double xx = ox + c * plotWidth / 24;
        p.Line(xx, oy + b, xx, oy + b - b / 128, 0);
        p.Line(xx, oy, xx, oy + b / 128, 0);
    }
    for (int k = 1; k <= 7; ++k) {
        QString label;
        FormatHourLabel(3 * k, label);
        p.CurrentX = ox + k * plotWidth / 8 - 220;
        p.CurrentY = oy + b + 50;
        p.Print(label);
    }
    for (int v = 0; v < scale.top; ++v) {
        p.Line(ox, oy + b - v * perMetre, ox + plotWidth, oy + b - v * perMetre, 0);
        for (int j = 1; j <= 10; ++j) {
            const double yy = oy + b - (v + j / 10.0) * perMetre;
            p.Line(ox, yy, ox + plotWidth / 256, yy, 0);
            p.Line(ox + plotWidth - plotWidth / 256, yy, ox + plotWidth, yy, 0);
        }
    }
    p.Line(ox, oy, ox + plotWidth, oy, 0);
    p.Line(ox + plotWidth, oy, ox + plotWidth, oy + b, 0);
    p.Line(ox, oy + b, ox + plotWidth, oy + b, 0);
    p.Line(ox, oy, ox, oy + b, 0);
    for (const auto& [level, text] : metreLabels) {
        const QRectF box = figureBesideFrame(ox, oy + b - level * perMetre, p.TextWidth(text), lineHeight, gap);
        p.CurrentX = box.left();
        p.CurrentY = box.top();
        p.Print(text);
    }
    p.CurrentX = std::max(0.0, ox - gap - p.TextWidth(QStringLiteral("Metres")));
    p.CurrentY = oy - lineHeight * 1.5 - gap;
    p.Print(QStringLiteral("Metres"));

    p.setFontSize(9);
    p.CurrentX = 0;
    p.CurrentY = oy + b + headingGap;
    // The port, the day and the heights' basis stand with the day's first tide on one page.
    qsizetype first = 0;
    while (first + 1 < tides.size() && tides[first].trimmed().isEmpty())
        ++first;
    p.PrintTogether(heading + tides.mid(0, first + 1));
    for (const QString& line : tides.mid(first + 1))
        p.PrintWrapped(line);
    // The notice under the curve, whole on one page.
    p.setFontSize(7);
    p.PrintTogether(notice);
    p.setFontSize(9);
    return finish(p, error);
}

bool printHourlyTable(LinePrinter& p, const TideWindowService& tide, QString* error)
{
    QStringList table;
    for (int i = 1; i <= 144; ++i)
        table << TideHoursToHHMM(tide.PlottedDayCurve[1][i]) + QStringLiteral("    ") +
                     numtext::formatLocale(tide.PlottedDayCurve[2][i], QStringLiteral("#,#0.0"));
    const double w = p.ScaleWidth();
    const double m = w / 7, s = w / 5;
    p.setFontSize(9);
    p.setFontBold(true);
    // The port line stands two empty lines down.
    p.Print();
    p.Print();
    p.CurrentX = m;
    p.Print(tide.portbox);
    p.CurrentX = m;
    p.Print(tide.tidedatebox);
    p.Print();
    p.setFontBold(false);
    // The four columns of six hours start at one height, so that the lines across the page
    // stand on one baseline: two lines above the headings, and never up into the port and date.
    const double top = std::max(m / 2, p.CurrentY - 2 * p.TextHeight());
    // A column (two lines, its heading, a line, 36 rows and a line after every six) stands whole
    // on the page: on short paper the table's type is smaller, down to six point, rather than a
    // column's last rows running on to the next page above the heading of the column beside it.
    const int columnLines = 2 + 1 + 1 + 36 + 6;
    double size = 9;
    while (size > 6 && top + linesHeight(p, size, columnLines) > p.ScaleHeight())
        size -= 0.5;
    p.setFontSize(size);
    double offset = 0, bottom = 0;
    for (int i = 1; i <= 144; ++i) {
        if (i == 1 || i == 37 || i == 73 || i == 109) {
            if (i == 37)
                bottom = p.CurrentY;
            p.CurrentY = top;
            offset = s * ((i - 1) / 36);
            p.Print();
            p.Print();
            p.setFontBold(true);
            p.CurrentX = m + offset;
            p.Print(i == 1 ? QStringLiteral("Time Height") : QStringLiteral("Time  Height"));
            p.setFontBold(false);
            p.CurrentX = m + offset;
            p.Print();
        }
        printLineAt(p, m + offset, table[i - 1]);
        if (i % 6 == 0)
            printLineAt(p, m + offset);
    }
    // The foot two lines below the first column: the height datum, then the tables' foot.
    p.CurrentY = bottom;
    p.Print();
    p.Print();
    printTableFooter(p, m, tide.settings.summerTime, 1.0,
                     {tide.settings.displayOption == 1 ? QStringLiteral("Heights shown in Metres to Chart Datum")
                                                       : QStringLiteral("Heights shown in Metres to Chart Datum."),
                      QString()});
    return finish(p, error);
}

bool printMonthTable(LinePrinter& p, const TideWindowService& tide, QString* error)
{
    const QStringList list = tide.monthLines();
    QStringList lines = list.mid(5); // from the first day heading
    lines << QString();
    const double w = p.ScaleWidth();
    const double col = w / 7;
    auto isSeparator = [](const QString& l) { return l.trimmed().isEmpty(); };

    // Day blocks: heading, events, closing separator.
    std::vector<QStringList> blocks;
    QStringList current;
    for (const QString& l : lines) {
        if (isSeparator(l)) {
            if (!current.isEmpty()) {
                blocks.push_back(current);
                current.clear();
            }
        } else {
            current << l;
        }
    }
    size_t largest = 0;
    for (size_t i = 1; i < blocks.size(); ++i)
        largest = std::max(largest, size_t(blocks[i].size() + 1));

    const int year = tide.TideDate.year();
    const QString header = QStringLiteral("Port : ") + tide.TidePortName + QStringLiteral("   Months Predictions");
    const QString yearLine = QStringLiteral("Year : ") + QString::number(year) +
                             (tide.settings.displayOption == 1 ? QStringLiteral(" - Heights to Chart Datum") : QString());
    // The calendar's page is the header, seven cells of eight lines a column and the foot. Where
    // the printer's font is too tall for a short page to hold them all at sizes 9 and 7, the page
    // is set smaller, down to six tenths (B6 needs that), so the whole month and its foot stand
    // on one page rather than a column to a page.
    double scale = 1.0;
    auto printHeader = [&](bool complex) {
        p.setFontSize(9 * scale);
        p.setFontBold(true);
        p.Print();
        if (!complex)
            p.Print();
        p.CurrentX = col;
        p.Print(header);
        if (complex) {
            p.CurrentX = col;
            p.Print(QStringLiteral("(Complex predictions - print is unformated)"));
        }
        p.CurrentX = col;
        p.Print(yearLine);
        p.Print();
        p.Print();
        p.setFontBold(false);
    };

    if (largest < 7) {
        // Calendar: one cell of 8 lines a day; columns are weeks from Monday at the top. The
        // weekday of the 1st comes from the date itself, so any language prints alike.
        std::vector<QStringList> cells;
        const int blank = QDate(year, tide.TideDate.month(), 1).dayOfWeek() - 1; // 0 for Monday
        for (int i = 0; i < blank; ++i)
            cells.push_back(QStringList());
        for (const QStringList& b : blocks)
            cells.push_back(b);
        auto printCell = [&](const QStringList& cell, double x) {
            for (int k = 0; k < 8; ++k) {
                p.setFontBold(k == 0 && !cell.isEmpty());
                printLineAt(p, x, cell.value(k).trimmed());
            }
            p.setFontBold(false);
        };
        // Measured once the page has begun: only then are the printer's font measures its own.
        p.PrintInline(QString());
        auto pageHeight = [&](double k) { return linesHeight(p, 9 * k, 6 + 7 * 8) + footerHeight(p, k); };
        // Font heights do not scale exactly with their size: step down until the page holds.
        while (scale > 0.6 && pageHeight(scale) > p.ScaleHeight())
            scale = std::max(0.6, scale - 0.01);
        printHeader(false);
        const double y0 = p.CurrentY;
        size_t next = 0;
        for (int c = 1; c <= 5; ++c) {
            p.CurrentY = y0;
            for (int r = 0; r < 7; ++r, ++next)
                printCell(next < cells.size() ? cells[next] : QStringList(), c * col);
        }
        const bool overflow = next < cells.size();
        printTableFooter(p, col, tide.settings.summerTime, scale);
        if (overflow) {
            p.NewPage();
            printHeader(false);
            for (; next < cells.size(); ++next)
                printCell(cells[next], col);
            printTableFooter(p, col, tide.settings.summerTime, scale);
        }
        p.setFontSize(9);
    } else {
        // Five columns of up to 57 lines; a column holds no more lines than the page has room
        // for above the foot, and what five columns do not hold goes on to the next page,
        // under the header again.
        int i = 0;
        const int shown = std::min<int>(int(lines.size()), 285);
        while (i < shown) {
            if (i > 0)
                p.NewPage();
            printHeader(true);
            const double y0 = p.CurrentY;
            const double lineHeight = p.TextHeight();
            const double foot = footerHeight(p);
            const int rows = std::clamp(int((p.ScaleHeight() - y0 - foot) / lineHeight), 1, 57);
            double bottom = y0;
            for (int c = 1; c <= 5 && i < shown; ++c) {
                p.CurrentY = y0;
                for (int r = 0; r < rows && i < shown; ++r, ++i) {
                    p.setFontBold(i == 0 || (i > 0 && isSeparator(lines[i - 1])));
                    printLineAt(p, c * col, lines[i]);
                }
                bottom = std::max(bottom, p.CurrentY);
            }
            p.setFontBold(false);
            // The foot under the longest column, not over the others.
            p.CurrentY = bottom;
            printTableFooter(p, col, tide.settings.summerTime);
        }
    }
    return finish(p, error);
}

QList<double> sunMonthTabStops(const LinePrinter& p, const SunMonthTable& t, int days)
{
    // Every column as wide as its widest text and a gap; civil and nautical dawn and dusk
    // share their heading, so each pair is at least as wide as "Nautical Twilights". The date
    // column starts where a plain tab would put it, in line with the other lines of the page.
    const double gap = 2 * p.TextWidth(QStringLiteral("0"));
    double date = p.TextWidth(QStringLiteral("Date"));
    double time = std::max(p.TextWidth(QStringLiteral("Sunrise")), p.TextWidth(QStringLiteral("Sunset")));
    for (int d = 1; d <= std::min(days, 31); ++d) {
        date = std::max(date, p.TextWidth(QStringLiteral(" ") + t.SunMonthTexts[SunColDate][d]));
        for (int c : {SunColSunrise, SunColSunset, SunColCivilDawn, SunColCivilDusk, SunColNautDawn, SunColNautDusk})
            time = std::max(time, p.TextWidth(t.SunMonthTexts[c][d]));
    }
    date += gap;
    time += gap;
    const double pair = std::max(time, (std::max(p.TextWidth(QStringLiteral("Nautical Twilights")),
                                                 p.TextWidth(QStringLiteral("Civil Twilights"))) + gap) / 2);
    double first = p.TabWidth > 0 ? p.TabWidth : 14 * p.TextWidth(QStringLiteral("0"));
    const double width = date + 2 * time + gap + 2 * pair + gap + 2 * pair;
    // A narrow page moves the table left rather than cut its last column.
    first = std::max(0.0, std::min(first, p.ScaleWidth() - width));
    QList<double> stops{first};
    for (double w : {date, time, time, gap, pair, pair, gap, pair, pair})
        stops << stops.last() + w;
    return stops;
}

bool printSunMonth(LinePrinter& p, const TideWindowService& tide, QString* error)
{
    p.setFontSize(9);
    QStringList phases;
    const LunarPhaseTables& moon = tide.sunAndMoon().moon;
    for (int i = 1; i <= moon.LunarPhaseCount; ++i)
        phases << moon.LunarPhaseEntries[size_t(i)];
    const int days = tide.daysInTideMonth();
    const QStringList lines = sunMonthPrintLines(tide.sunMonth(), days, phases, tide.settings.summerTime);
    // The heading and the day lines are a table with columns of their own.
    qsizetype heading = -1;
    for (qsizetype i = 0; i < lines.size() && heading < 0; ++i)
        if (lines[i].startsWith(QStringLiteral("\tDate\t")))
            heading = i;
    // The foot: the notices from "All data are derived" on.
    qsizetype footStart = lines.size();
    for (qsizetype i = heading + 1; i < lines.size() && footStart == lines.size(); ++i)
        if (lines[i].startsWith(QStringLiteral("\tAll data are derived")))
            footStart = i;
    // The moon's phases: the lines after the table's blank lines, up to the foot.
    qsizetype phasesStart = footStart;
    for (qsizetype i = heading + 2 + std::min(days, 31); i < footStart && phasesStart == footStart; ++i)
        if (heading > 0 && !lines[i].trimmed().isEmpty())
            phasesStart = i;
    qsizetype phasesEnd = footStart;
    while (phasesEnd > phasesStart && lines[phasesEnd - 1].trimmed().isEmpty())
        --phasesEnd;
    QList<double> stops;
    double tableSize = 9;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Measured once the page has begun: only then are the printer's font measures its own.
        // A table wider than the page in nine point type prints smaller, down to six point.
        if (i == heading)
            for (;; tableSize -= 0.5) {
                p.setFontSize(tableSize);
                stops = sunMonthTabStops(p, tide.sunMonth(), days);
                if (stops.last() <= p.ScaleWidth() || tableSize <= 6)
                    break;
            }
        const bool table = heading > 0 && i >= heading && i <= heading + 1 + std::min(days, 31);
        p.setFontSize(table ? tableSize : 9);
        p.setTabStops(table ? stops : QList<double>());
        if (i == footStart) {
            // The foot (the notices under the moon's phases) whole on one page.
            p.PrintTogether(lines.mid(i));
            break;
        }
        if (i == heading) {
            // The table's heading, the blank line under it and its first day on one page.
            p.KeepTogether(3 * p.TextHeight());
        } else if (i == phasesStart) {
            // The moon's phases of the month together.
            p.KeepTogether(double(phasesEnd - phasesStart) * p.TextHeight());
        }
        if (table)
            p.Print(lines[i]);
        else
            p.PrintWrapped(lines[i]);
    }
    p.setTabStops({});
    p.setFontSize(9);
    return finish(p, error);
}

} // namespace corvane
