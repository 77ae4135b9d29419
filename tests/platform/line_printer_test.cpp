#include "platform/gui/line_printer.h"
#include "platform/gui/printer_choice.h"
#include "support/printed_pages.h"
#include "support/test_support.h"

#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace corvane;

namespace {
// The text of a PDF file, page breaks as form feeds, laid out as printed.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }
} // namespace

TEST(LinePrinter, PrintsLinesInOrderWithBoldAndEmptyLines)
{
    if (!havePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    {
        LinePrinter lp(pdf);
        EXPECT_GT(lp.ScaleWidth(), 10000);  // an A4 page is about 11900 twips wide
        EXPECT_GT(lp.ScaleHeight(), 15000);
        lp.setFontSize(14);
        lp.setFontBold(true);
        lp.Print(QStringLiteral("Tidal Diamond Report"));
        const double afterTitle = lp.CurrentY;
        EXPECT_NEAR(afterTitle, lp.TextHeight(), 1e-6);
        EXPECT_EQ(lp.CurrentX, 0);
        lp.setFontBold(false);
        lp.setFontSize(10);
        lp.Print(); // an empty print moves one line down
        EXPECT_NEAR(lp.CurrentY, afterTitle + lp.TextHeight(), 1e-6);
        lp.Line(0, lp.CurrentY, lp.ScaleWidth(), lp.CurrentY);
        lp.CurrentX = 0;
        lp.Print(QStringLiteral("HW+1\t047\t1.2"));
        lp.CurrentX = 2880;
        lp.Print(QStringLiteral("Indented two inches"));
        EXPECT_TRUE(lp.EndDoc());
        EXPECT_EQ(lp.pageCount(), 1);
    }
    const QString text = pdfText(pdf);
    const qsizetype title = text.indexOf(QStringLiteral("Tidal Diamond Report"));
    const qsizetype row = text.indexOf(QStringLiteral("HW+1"));
    const qsizetype indented = text.indexOf(QStringLiteral("Indented two inches"));
    ASSERT_GE(title, 0) << text.toStdString();
    ASSERT_GT(row, title);
    ASSERT_GT(indented, row);
    // the tab stops keep the columns apart
    const QString rowLine = text.mid(row, text.indexOf(QLatin1Char('\n'), row) - row);
    EXPECT_TRUE(rowLine.contains(QRegularExpression(QStringLiteral("HW\\+1\\s{2,}047\\s{2,}1\\.2")))) << rowLine.toStdString();
}

TEST(LinePrinter, LongReportsRunOntoNewPages)
{
    if (!havePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    LinePrinter lp(pdf);
    lp.setFontSize(12);
    const int lines = static_cast<int>(lp.ScaleHeight() / lp.TextHeight()) + 10;
    for (int i = 1; i <= lines; ++i)
        lp.Print(QStringLiteral("Line %1").arg(i));
    ASSERT_TRUE(lp.EndDoc());
    EXPECT_EQ(lp.pageCount(), 2);
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Line %1").arg(lines)));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Line %1").arg(lines)));
}

// A list printed at a margin that runs past the foot of the page goes on at the same margin on
// the next page, not at the paper's edge (the day list of a report that starts low on a page).
TEST(LinePrinter, AListRunningOntoTheNextPageKeepsItsMargin)
{
    if (!havePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("margin.pdf"));
    LinePrinter lp(pdf);
    lp.setFontSize(7);
    const double margin = lp.ScaleWidth() / 14;
    lp.CurrentY = lp.ScaleHeight() - 3 * lp.TextHeight();
    for (int i = 1; i <= 8; ++i) {
        lp.CurrentX = margin;
        lp.Print(QStringLiteral("Slack%1").arg(i));
    }
    lp.CurrentX = margin;
    lp.PrintInline(QStringLiteral("Inline"));
    ASSERT_TRUE(lp.EndDoc());
    EXPECT_EQ(lp.pageCount(), 2);
    QMap<QString, double> left;
    for (const test::PrintedSheet& sheet : test::printedSheets(pdf))
        for (const test::PrintedSheet::Word& w : sheet.words)
            left[w.text] = w.xMin;
    ASSERT_EQ(left.size(), 9);
    for (auto it = left.cbegin(); it != left.cend(); ++it)
        EXPECT_NEAR(it.value(), left.value(QStringLiteral("Slack1")), 0.5) << it.key().toStdString();
    EXPECT_GT(left.value(QStringLiteral("Slack8")), 20.0); // a margin, not the paper's edge
}

// A printout that leaves a top margin on its first page (blank lines above its first text)
// leaves it on the pages it runs on to; a page begun on purpose (NewPage) starts at the top.
TEST(LinePrinter, APageRunOnToStartsAtTheFirstPagesTop)
{
    if (!havePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("top.pdf"));
    LinePrinter lp(pdf);
    lp.setFontSize(10);
    lp.Print();
    lp.Print();
    lp.Print();
    const int lines = static_cast<int>(lp.ScaleHeight() / lp.TextHeight());
    for (int i = 1; i <= lines; ++i)
        lp.Print(QStringLiteral("Row%1").arg(i));
    lp.NewPage();
    lp.Print(QStringLiteral("Fresh"));
    ASSERT_TRUE(lp.EndDoc());
    EXPECT_EQ(lp.pageCount(), 3);
    // The top of each page's first line.
    const std::vector<test::PrintedSheet> sheets = test::printedSheets(pdf);
    ASSERT_EQ(sheets.size(), 3u);
    std::vector<double> tops;
    for (const test::PrintedSheet& sheet : sheets) {
        double top = 1e9;
        for (const test::PrintedSheet::Word& w : sheet.words)
            top = std::min(top, w.yMin);
        tops.push_back(top);
    }
    EXPECT_NEAR(tops[1], tops[0], 0.5) << "the page run on to starts at " << tops[1] << " pt, the first at " << tops[0];
    EXPECT_LT(tops[2], tops[0] - 20) << "a page begun by NewPage starts at the top";
}

TEST(LinePrinter, AnUnwritableFileIsReportedNotCrashed)
{
    LinePrinter lp(QStringLiteral("/nonexistent-folder/x/report.pdf"));
    lp.Print(QStringLiteral("text"));
    lp.Line(0, 0, 100, 100);
    EXPECT_FALSE(lp.EndDoc());
    EXPECT_TRUE(lp.hasFailed());
    EXPECT_FALSE(lp.errorString().isEmpty());
}

TEST(LinePrinter, ColouredLinesLandWhereTheTwipsSay)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        GTEST_SKIP() << "pdftoppm is not installed";
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    double w = 0, h = 0;
    {
        LinePrinter lp(pdf);
        w = lp.ScaleWidth();
        h = lp.ScaleHeight();
        lp.setDrawWidth(2);
        lp.Line(w / 4, h / 2, 3 * w / 4, h / 2, 255);          // red, across the middle
        lp.Line(w / 4, h / 4, w / 4, h / 2, 0xFF0000);         // blue, upright at a quarter
        EXPECT_DOUBLE_EQ(lp.CurrentX, w / 4);
        EXPECT_DOUBLE_EQ(lp.CurrentY, h / 2);
        ASSERT_TRUE(lp.EndDoc());
    }
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    auto reddish = [](QColor c) { return c.red() > 180 && c.green() < 100 && c.blue() < 100; };
    auto bluish = [](QColor c) { return c.blue() > 180 && c.red() < 100 && c.green() < 100; };
    // Find the red line's row and the blue line's column: both lie within the printable area,
    // so close to the middle and a quarter of the page.
    int redRow = -1, blueCol = -1;
    for (int y = 0; y < page.height() && redRow < 0; ++y)
        if (reddish(page.pixelColor(page.width() / 2, y)))
            redRow = y;
    for (int x = 0; x < page.width() && blueCol < 0; ++x)
        if (bluish(page.pixelColor(x, page.height() * 3 / 8)))
            blueCol = x;
    EXPECT_NEAR(redRow, page.height() / 2, page.height() / 20);
    EXPECT_NEAR(blueCol, page.width() / 4, page.width() / 10);
    // nothing red in the top quarter
    for (int y = 0; y < page.height() / 4; ++y)
        ASSERT_FALSE(reddish(page.pixelColor(page.width() / 2, y))) << y;
}

// A line printer made without a file prints where the program's printer choice says: here the
// print-to-file switch, as a test or a user's "file copy" sets it.
TEST(LinePrinter, DefaultPrinterIsTheProgramsChoice)
{
    if (!havePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chosen.pdf"));
    printing::setPrintToFile(pdf);
    {
        LinePrinter lp;
        lp.Print(QStringLiteral("Dover HW 10:42"));
        EXPECT_TRUE(lp.EndDoc());
    }
    printing::setPrintToFile(QString());
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Dover HW 10:42")));
}

// Tabbed columns printed from different left edges keep the same spacing, and a short first
// column still leaves a gap before the next one.
TEST(LinePrinter, TabStopsCountFromTheStartOfTheText)
{
    if (!havePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tabs.pdf"));
    const double lefts[] = {0, 2970, 5000};
    {
        LinePrinter lp(pdf);
        lp.TabWidth = 1440;
        for (const double left : lefts) {
            lp.CurrentX = left;
            lp.Print(QStringLiteral("+6\t260"));
        }
        EXPECT_TRUE(lp.EndDoc());
    }
    // Word boxes in points: x of each word, in printing order.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QList<double> starts, tabbed;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        (m.captured(2) == QLatin1String("+6") ? starts : tabbed) << m.captured(1).toDouble();
    }
    ASSERT_EQ(starts.size(), 3) << boxes.toStdString();
    ASSERT_EQ(tabbed.size(), 3) << boxes.toStdString();
    for (int i = 0; i < 3; ++i) {
        // one tab is one inch (72 points) from the text's start
        EXPECT_NEAR(tabbed[i] - starts[i], 72.0, 0.5) << lefts[i];
        EXPECT_NEAR(starts[i] - starts[0], lefts[i] / 20.0, 0.5) << lefts[i];
    }
}

// Leading tabs step one stop each, whatever the tab width: a line that starts with two tabs
// stands two stops in, where the screen puts it.
// Widths such as 597.12 twips from a left edge of an inch put the first stop a hair short of a
// whole stop in doubles; the second tab must still go on to the second stop.
TEST(LinePrinter, EveryLeadingTabStepsOneStop)
{
    if (!havePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    struct Case { double left, tab; };
    const Case cases[] = {{1440, 597.12}, {1440, 612.66}, {1440, 628.2}, {0, 600}, {2970, 1440}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString pdf = dir.filePath(QStringLiteral("leading.pdf"));
        {
            LinePrinter lp(pdf);
            lp.TabWidth = c.tab;
            lp.CurrentX = c.left;
            lp.Print(QStringLiteral("Start"));
            lp.CurrentX = c.left;
            lp.Print(QStringLiteral("\tOne"));
            lp.CurrentX = c.left;
            lp.Print(QStringLiteral("\t\tTwo"));
            lp.CurrentX = c.left;
            lp.Print(QStringLiteral("\t\t\tThree"));
            EXPECT_TRUE(lp.EndDoc());
        }
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        QMap<QString, double> x;
        for (auto it = word.globalMatch(boxes); it.hasNext();) {
            const auto m = it.next();
            x[m.captured(2)] = m.captured(1).toDouble();
        }
        ASSERT_EQ(x.size(), 4) << boxes.toStdString();
        const double stop = c.tab / 20.0; // twips to points
        EXPECT_NEAR(x[QStringLiteral("One")] - x[QStringLiteral("Start")], stop, 0.5) << c.left << " " << c.tab;
        EXPECT_NEAR(x[QStringLiteral("Two")] - x[QStringLiteral("Start")], 2 * stop, 0.5) << c.left << " " << c.tab;
        EXPECT_NEAR(x[QStringLiteral("Three")] - x[QStringLiteral("Start")], 3 * stop, 0.5) << c.left << " " << c.tab;
    }
}

// A table's columns: with stops set, the n-th tab of a line goes to stop n whatever the text
// before it, so a short cell, a long cell and an empty cell all leave the next column in place;
// a tab past the last stop goes on by TabWidth.
TEST(LinePrinter, ColumnStopsPlaceEveryCellOfATable)
{
    if (!havePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("columns.pdf"));
    {
        LinePrinter lp(pdf);
        lp.TabWidth = 1440;
        lp.setTabStops({720, 2160, 2880});
        lp.Print(QStringLiteral("\tA\tB\tC\tD"));
        lp.Print(QStringLiteral("\tWideWide\tE"));
        lp.Print(QStringLiteral("\t\tF\t\tG"));
        lp.setTabStops({});
        lp.Print(QStringLiteral("H\tI"));
        EXPECT_TRUE(lp.EndDoc());
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QMap<QString, double> x;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        x[m.captured(2)] = m.captured(1).toDouble();
    }
    const double left = x.value(QStringLiteral("H"));
    struct Case {
        const char* word;
        double points; // from the left of the text
    } cases[] = {{"A", 36}, {"B", 108}, {"C", 144}, {"D", 216}, {"WideWide", 36}, {"E", 108},
                 {"F", 108}, {"G", 216}, {"I", 72}};
    for (const Case& c : cases) {
        ASSERT_TRUE(x.contains(QLatin1String(c.word))) << c.word << boxes.toStdString();
        EXPECT_NEAR(x.value(QLatin1String(c.word)) - left, c.points, 0.5) << c.word;
    }
}

// A line of words too long for the page goes on below, every piece left of the right edge; the
// tabs before it indent every piece alike; a line with tabs among its cells is printed whole.
TEST(LinePrinter, AWrappedLineKeepsItsIndentInsideTheRightEdge)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("wrapped.pdf"));
    const QString words = QStringLiteral("Sun and moon times are computed, not observed: check them against an official almanac.");
    double indent = 0, right = 0;
    {
        LinePrinter lp(pdf);
        lp.TabWidth = 1440;
        indent = 5000;
        right = lp.TextWidth(QStringLiteral("Sun and moon times are computed")) + 1440 + indent;
        lp.CurrentX = indent - 1440;
        lp.PrintWrapped(QLatin1Char('\t') + words, right);
        lp.PrintWrapped(QStringLiteral("Slot\tDir\tSp Rate"), right);
        EXPECT_TRUE(lp.EndDoc());
    }
    const std::vector<test::PrintedLine> lines = test::printedLines(pdf);
    ASSERT_GE(lines.size(), 4u);
    const double edge = printing::kPaperEdgeMarginPoints; // the printable area's left edge on the paper
    QStringList pieces;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        pieces << lines[i].text;
        EXPECT_NEAR(lines[i].x, edge + indent / 20, 0.5) << lines[i].text.toStdString();
        EXPECT_LE(lines[i].words.back().xMax, edge + right / 20 + 0.5) << lines[i].text.toStdString();
    }
    EXPECT_EQ(pieces.join(QLatin1Char(' ')), words);
    EXPECT_EQ(lines.back().text, QStringLiteral("Slot Dir Sp Rate"));
    EXPECT_NEAR(lines.back().x, edge, 0.5);
}

// The page rect a printout lays itself out in stands at least 6 mm inside each edge of the paper,
// and inside a printer's own wider margin, in the printer's own dots: read to the hundredth of a
// point, as the printout gallery reads a printed word. A margin of 17 pt, or a printer's own
// margin of a fraction of a point, is rounded by the printer to whole points and then to its
// dots, into the 6 mm or the printer's edge.
TEST(PaperEdges, ThePageRectStandsBeyondSixMillimetresAndThePrintersOwnMarginInItsDots)
{
    const struct {
        int dpi;
        double ownMargin; // points: the printer's own margin on every side
    } cases[] = {
        {1200, 0},    // 17 pt is 283 dots, 16.98 pt
        {360, 0},     // 17 pt is 85 dots, 17.00 pt
        {1200, 17.3}, // held as 17 pt: 16.98 pt
        {1200, 20.4}, // held as 20 pt: 19.98 pt, inside the printer's own edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dots an inch, the printer's own margin " << c.ownMargin << " pt");
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("edges.pdf")));
        printer.setResolution(c.dpi);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(c.ownMargin, c.ownMargin, c.ownMargin, c.ownMargin), QPageLayout::Point);
        printing::keepInsidePaperEdges(printer);
        ASSERT_EQ(printer.resolution(), c.dpi);
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const QRectF page = printer.pageRect(QPrinter::DevicePixel);
        const double pointsPerDot = 72.0 / c.dpi;
        const double edges[] = {(page.left() - paper.left()) * pointsPerDot, (page.top() - paper.top()) * pointsPerDot,
                                (paper.right() - page.right()) * pointsPerDot, (paper.bottom() - page.bottom()) * pointsPerDot};
        const char* sides[] = {"left", "top", "right", "bottom"};
        const double least = std::max(6.0 * 72.0 / 25.4, c.ownMargin);
        for (int s = 0; s < 4; ++s)
            EXPECT_GE(std::lround(edges[s] * 100), std::lround(std::ceil(least * 100 - 1e-6)))
                << "the page rect's " << sides[s] << " edge stands " << QString::number(edges[s], 'f', 2).toStdString()
                << " pt from the paper's, inside " << QString::number(least, 'f', 2).toStdString() << " pt";
    }
}
