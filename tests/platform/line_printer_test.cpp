#include "platform/gui/line_printer.h"
#include "support/test_support.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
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
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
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

TEST(LinePrinter, AnUnwritableFileIsReportedNotCrashed)
{
    LinePrinter lp(QStringLiteral("/nonexistent-folder/x/report.pdf"));
    lp.Print(QStringLiteral("text"));
    lp.Line(0, 0, 100, 100);
    EXPECT_FALSE(lp.EndDoc());
    EXPECT_TRUE(lp.hasFailed());
    EXPECT_FALSE(lp.errorString().isEmpty());
}
