#include "support/printed_pages.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace corvane::test {

std::vector<PrintedSheet> printedSheets(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<PrintedSheet> sheets;
    static const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    for (const QString& text : boxes.split(QStringLiteral("</page>"))) {
        const auto size = page.match(text);
        if (!size.hasMatch())
            continue;
        PrintedSheet sheet;
        sheet.width = size.captured(1).toDouble();
        sheet.height = size.captured(2).toDouble();
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            sheet.words.push_back({m.captured(5).normalized(QString::NormalizationForm_KC), m.captured(1).toDouble(),
                                   m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
        sheets.push_back(sheet);
    }
    return sheets;
}

std::vector<PrintedLine> printedLines(const QString& pdf)
{
    std::vector<PrintedLine> out;
    int page = 0;
    for (const PrintedSheet& sheet : printedSheets(pdf)) {
        ++page;
        std::map<long, std::vector<PrintedSheet::Word>> rows; // by top, in half points
        for (const PrintedSheet::Word& w : sheet.words)
            rows[std::lround(w.yMin * 2)].push_back(w);
        for (auto& [top, words] : rows) {
            std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
            PrintedLine line{page, words.front().xMin, words.front().yMin, QString(), words};
            for (const PrintedSheet::Word& w : words)
                line.text += (line.text.isEmpty() ? QString() : QStringLiteral(" ")) + w.text;
            out.push_back(line);
        }
    }
    return out;
}

QStringList printedTexts(const QString& pdf)
{
    QStringList out;
    for (const PrintedLine& line : printedLines(pdf))
        out << line.text;
    return out;
}

namespace {

using Word = PrintedSheet::Word;

// How far inside each edge of the paper a printer can print: what lies nearer the edge than
// 6 mm (17.008 pt) is cut off by many printers. Words are read to the hundredth of a point, so a
// word's box stands at or beyond 17.01 pt from each edge.
constexpr double kPaperEdge = 17.01; // points

// A position in hundredths of a point, as the word boxes are read and compared.
long hundredths(double points) { return std::lround(points * 100.0); }

// The area a printer prints on a sheet of this size, in points from the sheet's top left: the
// paper at least kPaperEdge inside each edge, and inside the page rect a PDF printer of that
// paper keeps by itself where that is narrower.
QRectF printableArea(double width, double height)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QPageSize::PageSizeId id =
        QPageSize::id(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Point, QPageSize::FuzzyMatch);
    printer.setPageSize(id == QPageSize::Custom ? QPageSize(QSizeF(width, height), QPageSize::Point) : QPageSize(id));
    printer.setPageOrientation(width > height ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QRectF insideEdges(kPaperEdge, kPaperEdge, width - 2 * kPaperEdge, height - 2 * kPaperEdge);
    return printer.pageRect(QPrinter::Point).intersected(insideEdges);
}

QString place(const Word& w)
{
    return QStringLiteral("\"%1\" (x %2-%3, y %4-%5)")
        .arg(w.text)
        .arg(w.xMin, 0, 'f', 2)
        .arg(w.xMax, 0, 'f', 2)
        .arg(w.yMin, 0, 'f', 2)
        .arg(w.yMax, 0, 'f', 2);
}

// How far two spans overlap (negative: the gap between them).
double overlap(double aMin, double aMax, double bMin, double bMax) { return std::min(aMax, bMax) - std::max(aMin, bMin); }

// The printed pages as pictures, grey levels, `dpi` dots per inch; empty where pdftoppm could
// not draw them.
std::vector<QImage> pagePictures(const QString& pdf, int dpi)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), pdf,
                                         dir.filePath(QStringLiteral("page"))});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    std::vector<QImage> pictures;
    // page-1.pgm .. page-9.pgm, or page-01.pgm .. when there are ten pages or more: by number.
    QStringList files = QDir(dir.path()).entryList({QStringLiteral("page-*.pgm")}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt()
             < b.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt();
    });
    for (const QString& f : files)
        pictures.push_back(QImage(dir.filePath(f)).convertToFormat(QImage::Format_Grayscale8));
    return pictures;
}

// A drawn page read for its straight lines: ink is any dot darker than the paper's white.
class DrawnPage {
public:
    DrawnPage(const QImage& picture, double dotsPerPoint) : m_picture(picture), m_scale(dotsPerPoint) {}

    // Whether a drawn line runs across the whole word and past both its ends (a grid line struck
    // through a label), or down through it from above it to below it.
    bool struckThrough(const Word& w) const
    {
        const double past = 4.0; // points beyond the word's box on either side
        const int left = dot(w.xMin - past), right = dot(w.xMax + past);
        // Across the letters' bodies: a line along the foot of the box (where only the
        // descenders reach) or along its top is one the word stands on or hangs from.
        const double h = w.yMax - w.yMin;
        for (int y = dot(w.yMin + 0.2 * h); y <= dot(w.yMax - 0.27 * h); ++y) {
            bool run = true;
            for (int x = left; x <= right && run; ++x)
                run = inked(x, y);
            if (run)
                return true;
        }
        const int top = dot(w.yMin - past), bottom = dot(w.yMax + past);
        for (int x = dot(w.xMin + 0.5); x <= dot(w.xMax - 0.5); ++x) {
            bool run = true;
            for (int y = top; y <= bottom && run; ++y)
                run = inked(x, y) || inked(x + 1, y);
            if (run)
                return true;
        }
        return false;
    }

    // The boxes (in points) around the long straight lines drawn on the page, lines that meet or
    // cross joined into one box: a graph's frame with its grid.
    std::vector<QRectF> frames() const
    {
        const int longRun = dot(100.0);
        std::vector<QRectF> lines;
        for (int y = 0; y < m_picture.height(); ++y)
            for (int x = 0, start = 0; x <= m_picture.width(); ++x) {
                if (x < m_picture.width() && inked(x, y))
                    continue;
                if (x - start >= longRun)
                    lines.push_back(QRectF(start / m_scale, y / m_scale, (x - start) / m_scale, 1 / m_scale));
                start = x + 1;
            }
        for (int x = 0; x < m_picture.width(); ++x)
            for (int y = 0, start = 0; y <= m_picture.height(); ++y) {
                if (y < m_picture.height() && inked(x, y))
                    continue;
                if (y - start >= longRun)
                    lines.push_back(QRectF(x / m_scale, start / m_scale, 1 / m_scale, (y - start) / m_scale));
                start = y + 1;
            }
        std::vector<QRectF> boxes;
        for (const QRectF& line : lines) {
            QRectF box = line.adjusted(-1, -1, 1, 1);
            for (bool grew = true; grew;) {
                grew = false;
                for (auto it = boxes.begin(); it != boxes.end(); ++it)
                    if (it->intersects(box)) {
                        box = box.united(*it);
                        boxes.erase(it);
                        grew = true;
                        break;
                    }
            }
            boxes.push_back(box);
        }
        return boxes;
    }

    // The ink outside `area` (in points), side by side of the paper: how near the paper's left,
    // top, right and bottom edge the ink beyond that side of the area comes, in points; NaN for a
    // side with no ink beyond it. A drawn line, a dot of a curve or a picture printed there is
    // cut off by a printer as a word is.
    std::array<double, 4> inkNearEdges(const QRectF& area) const
    {
        std::array<double, 4> nearest;
        nearest.fill(std::nan(""));
        const auto nearer = [](double& kept, double distance) {
            distance = std::max(0.0, distance); // a dot on the edge itself
            if (std::isnan(kept) || distance < kept)
                kept = distance;
        };
        const double width = m_picture.width() / m_scale, height = m_picture.height() / m_scale, dotSize = 1.0 / m_scale;
        for (int y = 0; y < m_picture.height(); ++y)
            for (int x = 0; x < m_picture.width(); ++x) {
                if (!inked(x, y))
                    continue;
                // A dot is beyond a side when the whole of it is: the anti-aliased fringe of a
                // line drawn along the area's edge stays inside.
                const double left = x / m_scale, top = y / m_scale, right = left + dotSize, bottom = top + dotSize;
                if (right < area.left())
                    nearer(nearest[0], left);
                if (bottom < area.top())
                    nearer(nearest[1], top);
                if (left > area.right())
                    nearer(nearest[2], width - right);
                if (top > area.bottom())
                    nearer(nearest[3], height - bottom);
            }
        return nearest;
    }

private:
    int dot(double points) const { return int(std::lround(points * m_scale)); }
    bool inked(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_picture.width() || y >= m_picture.height())
            return false;
        return qGray(m_picture.pixel(x, y)) < 245;
    }

    QImage m_picture;
    double m_scale;
};

// The lines of one page that hold one of `pieces`.
std::vector<const PrintedLine*> linesHolding(const std::vector<PrintedLine>& lines, int page, const QStringList& pieces)
{
    std::vector<const PrintedLine*> out;
    for (const PrintedLine& line : lines)
        if (line.page == page)
            for (const QString& piece : pieces)
                if (line.text.contains(piece)) {
                    out.push_back(&line);
                    break;
                }
    return out;
}

// The heading's or footer's band on a page: from the top of its first line to the foot of its
// last. Every word in the band belongs to one of its lines, or to a line of its own text running
// on (a wrapped line, starting where the band's lines start).
void checkBand(const std::vector<PrintedLine>& lines, int page, const QStringList& pieces, const QString& what,
               QStringList& faults)
{
    const std::vector<const PrintedLine*> own = linesHolding(lines, page, pieces);
    if (own.empty())
        return;
    double top = 1e9, foot = -1e9, left = 1e9;
    for (const PrintedLine* line : own) {
        left = std::min(left, line->x);
        for (const Word& w : line->words) {
            top = std::min(top, w.yMin);
            foot = std::max(foot, w.yMax);
        }
    }
    for (const PrintedLine& line : lines) {
        if (line.page != page || std::find(own.begin(), own.end(), &line) != own.end())
            continue;
        if (std::abs(line.x - left) <= 1.0 && line.y > top && line.y < foot)
            continue; // the band's own text, wrapped
        for (const Word& w : line.words)
            if (overlap(w.yMin, w.yMax, top, foot) > 0.5) {
                faults << QStringLiteral("page %1: %2 printed within the %3 (y %4-%5)")
                              .arg(page)
                              .arg(place(w), what)
                              .arg(top, 0, 'f', 1)
                              .arg(foot, 0, 'f', 1);
                break;
            }
    }
}

// The footer (or another block that belongs together) whole on one page: a page that holds one
// of its lines holds every one of them.
void checkWhole(const std::vector<PrintedLine>& lines, int page, const QStringList& pieces, const QString& what,
                QStringList& faults)
{
    QStringList held, lacking;
    for (const QString& piece : pieces)
        (linesHolding(lines, page, {piece}).empty() ? lacking : held) << piece;
    if (!held.isEmpty() && !lacking.isEmpty())
        faults << QStringLiteral("page %1: %2 is split across pages: \"%3\" here, without \"%4\"")
                      .arg(page)
                      .arg(what, held.join(QStringLiteral("\", \"")), lacking.join(QStringLiteral("\", \"")));
}

// The words of one printed line stand on one baseline: two words of one size whose letters sit
// side by side at nearly one height (more than half their height shared) stand at exactly one
// height, not a little above or below each other, as the cells of a table's row do.
void checkBaselines(const PrintedSheet& sheet, int page, QStringList& faults)
{
    const double sameSize = 0.2, offBaseline = 0.3; // points
    int off = 0;
    for (size_t i = 0; i < sheet.words.size(); ++i)
        for (size_t j = i + 1; j < sheet.words.size(); ++j) {
            const Word& a = sheet.words[i];
            const Word& b = sheet.words[j];
            const double h = a.yMax - a.yMin;
            if (std::abs(h - (b.yMax - b.yMin)) > sameSize || overlap(a.xMin, a.xMax, b.xMin, b.xMax) > 0)
                continue;
            const double shift = std::abs(a.yMax - b.yMax);
            if (shift > offBaseline && overlap(a.yMin, a.yMax, b.yMin, b.yMax) > h / 2 && ++off <= 12)
                faults << QStringLiteral("page %1: %2 and %3 are %4 pt off one baseline")
                              .arg(page)
                              .arg(place(a), place(b))
                              .arg(shift, 0, 'f', 1);
        }
    if (off > 12)
        faults << QStringLiteral("page %1: %2 more pairs of words off one baseline").arg(page).arg(off - 12);
}

// Every row of the table under its heading on the page: each word starting in its column. A
// table may stand side by side with itself (the heading's names again further along its line):
// a row then holds a cell for each column of each copy, left to right.
void checkTable(const std::vector<PrintedLine>& lines, int page, const PrintoutShape::Table& table, QStringList& faults)
{
    const QString headingText = table.columns.join(QLatin1Char(' '));
    const QStringList headingWords = headingText.split(QLatin1Char(' '));
    const QRegularExpression row(QRegularExpression::anchoredPattern(table.rows));
    for (const PrintedLine& heading : lines) {
        if (heading.page != page || !heading.text.contains(headingText))
            continue;
        // Where each column's name starts on the heading line, for each copy of the table.
        std::vector<double> starts;
        for (size_t w = 0; w + size_t(headingWords.size()) <= heading.words.size();) {
            bool copy = true;
            for (qsizetype k = 0; k < headingWords.size() && copy; ++k)
                copy = heading.words[w + size_t(k)].text == headingWords[k];
            if (!copy) {
                ++w;
                continue;
            }
            for (const QString& name : table.columns) {
                starts.push_back(heading.words[w].xMin);
                w += size_t(name.split(QLatin1Char(' ')).size());
            }
        }
        if (starts.empty())
            continue;
        for (const PrintedLine& line : lines) {
            if (line.page != page || !row.match(line.text).hasMatch())
                continue;
            if (line.y < heading.y) {
                // A row over its own heading: rows that ran on from the foot of the page before
                // stand at the top of this one, above the heading of the columns beside them.
                faults << QStringLiteral("page %1: row \"%2\" (y %3) above its table's heading \"%4\" (y %5)")
                              .arg(page)
                              .arg(line.text)
                              .arg(line.y, 0, 'f', 1)
                              .arg(heading.text)
                              .arg(heading.y, 0, 'f', 1);
                continue;
            }
            if (line.y <= heading.y)
                continue;
            if (line.words.size() > starts.size() || line.words.size() % size_t(table.columns.size()) != 0) {
                faults << QStringLiteral("page %1: row \"%2\" has %3 cells under %4 columns")
                              .arg(page)
                              .arg(line.text)
                              .arg(line.words.size())
                              .arg(starts.size());
                continue;
            }
            for (size_t k = 0; k < line.words.size(); ++k) {
                const double from = starts[k] - 2.0;
                const double to = k + 1 < starts.size() ? starts[k + 1] : 1e9;
                if (line.words[k].xMin < from || line.words[k].xMin >= to) {
                    faults << QStringLiteral("page %1: row \"%2\": %3 out of the column \"%4\" (x %5-%6)")
                                  .arg(page)
                                  .arg(line.text, place(line.words[k]), table.columns[int(k % size_t(table.columns.size()))])
                                  .arg(from, 0, 'f', 1)
                                  .arg(to, 0, 'f', 1);
                    break;
                }
            }
        }
    }
}

} // namespace

QStringList printoutLayoutFaults(const QString& pdf, const PrintoutShape& shape)
{
    QStringList faults;
    const std::vector<PrintedSheet> sheets = printedSheets(pdf);
    if (sheets.empty())
        return {QStringLiteral("no printed page could be read from ") + pdf};
    const std::vector<PrintedLine> lines = printedLines(pdf);
    const int dpi = 100;
    const std::vector<QImage> pictures = pagePictures(pdf, dpi);
    if (pictures.size() != sheets.size())
        faults << QStringLiteral("the pages could not be drawn for their lines");
    const int most = 12; // faults named per page and kind; the rest counted
    for (size_t p = 0; p < sheets.size(); ++p) {
        const PrintedSheet& sheet = sheets[p];
        const int page = int(p) + 1;
        const QString on = QStringLiteral("page %1: ").arg(page);
        const QRectF area = printableArea(sheet.width, sheet.height);
        int outside = 0, over = 0, struck = 0;
        // Words to the hundredth of a point, with no allowance: a word's box at 16.98 pt from an
        // edge is inside the 6 mm.
        for (const Word& w : sheet.words)
            if (hundredths(w.xMin) < hundredths(area.left()) || hundredths(w.xMax) > hundredths(area.right())
                || hundredths(w.yMin) < hundredths(area.top()) || hundredths(w.yMax) > hundredths(area.bottom())) {
                if (++outside <= most)
                    faults << on + place(w)
                                  + QStringLiteral(" outside the printable area (x %1-%2, y %3-%4)")
                                        .arg(area.left(), 0, 'f', 2)
                                        .arg(area.right(), 0, 'f', 2)
                                        .arg(area.top(), 0, 'f', 2)
                                        .arg(area.bottom(), 0, 'f', 2);
            }
        for (size_t i = 0; i < sheet.words.size(); ++i)
            for (size_t j = i + 1; j < sheet.words.size(); ++j) {
                const Word& a = sheet.words[i];
                const Word& b = sheet.words[j];
                if (overlap(a.xMin, a.xMax, b.xMin, b.xMax) > 0.5 && overlap(a.yMin, a.yMax, b.yMin, b.yMax) > 0.75
                    && ++over <= most)
                    faults << on + place(a) + QStringLiteral(" printed over ") + place(b);
            }
        if (p < pictures.size() && !pictures[p].isNull()) {
            const DrawnPage drawn(pictures[p], dpi / 72.0);
            // Words are read from the text; lines, curves and pictures only as ink, from the page
            // drawn at `dpi`: a dot is 0.72 pt, and an anti-aliased line's fringe reaches a dot
            // further, so ink is allowed a point beyond the area.
            const double tolerance = 1.0;
            const QRectF inkArea = area.adjusted(-tolerance, -tolerance, tolerance, tolerance);
            const std::array<double, 4> ink = drawn.inkNearEdges(inkArea);
            const char* sides[] = {"left", "top", "right", "bottom"};
            for (size_t side = 0; side < ink.size(); ++side)
                if (!std::isnan(ink[side]))
                    faults << on
                                  + QStringLiteral("ink drawn %1 pt from the paper's %2 edge, outside the printable area "
                                                   "(x %3-%4, y %5-%6)")
                                        .arg(ink[side], 0, 'f', 1)
                                        .arg(QLatin1String(sides[side]))
                                        .arg(area.left(), 0, 'f', 1)
                                        .arg(area.right(), 0, 'f', 1)
                                        .arg(area.top(), 0, 'f', 1)
                                        .arg(area.bottom(), 0, 'f', 1);
            for (const Word& w : sheet.words)
                if (drawn.struckThrough(w) && ++struck <= most)
                    faults << on + place(w) + QStringLiteral(" struck through by a drawn line");
            if (!shape.outsideFrames.isEmpty()) {
                const std::vector<QRectF> frames = drawn.frames();
                auto inside = [](const PrintedLine& line, const QRectF& frame) {
                    for (const Word& w : line.words)
                        if (overlap(w.xMin, w.xMax, frame.left(), frame.right()) > 0.5
                            && overlap(w.yMin, w.yMax, frame.top(), frame.bottom()) > 0.5)
                            return true;
                    return false;
                };
                for (const PrintedLine* line : linesHolding(lines, page, shape.outsideFrames))
                    for (const QRectF& frame : frames)
                        if (inside(*line, frame)) {
                            faults << on + QStringLiteral("\"%1\" inside the frame drawn at x %2-%3, y %4-%5")
                                               .arg(line->text)
                                               .arg(frame.left(), 0, 'f', 1)
                                               .arg(frame.right(), 0, 'f', 1)
                                               .arg(frame.top(), 0, 'f', 1)
                                               .arg(frame.bottom(), 0, 'f', 1);
                            break;
                        }
            }
        }
        for (const auto& [count, kind] : {std::pair{outside, "outside the printable area"},
                                          std::pair{over, "printed over another"}, std::pair{struck, "struck through"}})
            if (count > most)
                faults << on + QStringLiteral("%1 more words %2").arg(count - most).arg(QLatin1String(kind));
        checkBand(lines, page, shape.heading, QStringLiteral("heading"), faults);
        checkBand(lines, page, shape.footer, QStringLiteral("footer"), faults);
        checkWhole(lines, page, shape.footer, QStringLiteral("the footer"), faults);
        for (const QStringList& block : shape.together)
            checkWhole(lines, page, block, QStringLiteral("a block"), faults);
        checkBaselines(sheet, page, faults);
        for (const PrintoutShape::Table& table : shape.tables)
            checkTable(lines, page, table, faults);
    }
    if (!shape.footer.isEmpty()) {
        bool printed = false;
        for (size_t p = 0; p < sheets.size() && !printed; ++p)
            printed = !linesHolding(lines, int(p) + 1, shape.footer).empty();
        if (!printed)
            faults << QStringLiteral("no page holds the footer (\"%1\")").arg(shape.footer.join(QStringLiteral("\", \"")));
    }
    return faults;
}

} // namespace corvane::test
