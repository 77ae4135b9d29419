// The stream-rate window driven as a user would: open it, move the mouse over the graph,
// export, print.
#include "support/printed_pages.h"
#include "streams/windows/frm_dia_rate.h"
#include "support/modal_windows.h"
#include "support/test_support.h"
#include "window_test_support.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace corvane {
namespace {

StreamRateGraphData sampleData()
{
    StreamRateGraphData d;
    for (int i = 1; i <= 144; ++i) {
        d.rows[i].Rate = (i % 37) * 0.05f;
        d.rows[i].Dir = static_cast<float>((i * 7) % 360);
    }
    d.rows[40].Rate = 1.25f;
    d.rows[40].Dir = 47.0f;
    d.dayLine = QStringLiteral("11 Dec 2026 (Friday)");
    d.diamond.ChartNo = 1234;
    d.diamond.DiamondNo = 12;
    d.diamond.Lat = 50.5f;
    d.diamond.Lon = -1.25f;
    for (int s = 1; s <= 13; ++s) {
        d.diamond.Dir[s] = static_cast<float>(s * 20);
        d.diamond.SpRate[s] = s * 0.2f;
        d.diamond.NpRate[s] = s * 0.1f;
    }
    d.latText = QStringLiteral("50.30.00N");
    d.lonText = QStringLiteral("001.15.00W");
    d.refPortName = QStringLiteral("DOVER");
    d.markedLat = 50.5;
    d.markedLon = -1.25;
    d.showThreshold = true;
    d.thresholdText = QStringLiteral("0.6");
    return d;
}

// Moves the pointer onto the graph at `units` of its time axis and waits until the graph has
// seen it. A move to the point where the pointer already stands (left there by an earlier window
// of the same size) gives no event at all, so the pointer is first put a few pixels beside it.
void pointAtTime(StreamRateGraph* g, double units)
{
    const QPoint target(qRound(g->pixelOfUnits(units)), g->height() / 2);
    const QPoint beside = target + QPoint(target.x() > 8 ? -7 : 7, 3);
    QTest::mouseMove(g, beside);
    QTest::mouseMove(g, target);
}

TEST(FrmDiaRate, OpensWithCaptionScaleAndReadoutFollowingTheMouse)
{
    FrmDiaRate w(sampleData());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Graph of Time versus Rate 11 Dec 2026 (Friday)"));
    EXPECT_EQ(w.graphTop(), 3); // largest rate 1.8 -> 2 + 1
    EXPECT_EQ(w.data().rows[0].Rate, w.data().rows[1].Rate);
    EXPECT_EQ(w.readoutText(), QStringLiteral("Time"));
    EXPECT_EQ(w.graph()->rateLabels(), (QStringList{QStringLiteral("1.0kn."), QStringLiteral("2.0kn.")}));

    // The pointer at 06:30 of the axis shows the 06:30 row.
    StreamRateGraph* g = w.graph();
    const int px = qRound(g->pixelOfUnits(39.0));
    pointAtTime(g, 39.0);
    QTRY_VERIFY(g->cursorShown());
    EXPECT_EQ(w.readoutText(), streamRateReadout(w.data().rows, g->unitsAtPixel(px)));
    EXPECT_TRUE(w.readoutText().startsWith(QStringLiteral("Time: 06:")));
    // After a move the bottom line is labelled too.
    EXPECT_EQ(g->rateLabels().first(), QStringLiteral("0.0kn."));
}

// A threshold of whole knots lies on its grid line: the blue line is seen over the grey one,
// as the graph opens and after the pointer has moved. The threshold is the rate as typed in the
// data window, in the person's own figures ("1,5" in de_DE), and is drawn at that rate.
TEST(FrmDiaRate, TheThresholdLineIsSeenOverTheGrid)
{
    struct Case {
        const char* locale;
        const char* typed;
        double rate;
    };
    const Case cases[] = {{"en_GB", "1", 1.0}, {"en_GB", "1.5", 1.5}, {"de_DE", "1,5", 1.5}, {"de_DE", "1.5", 1.5}};
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        StreamRateGraphData data = sampleData();
        data.thresholdText = QString::fromLatin1(c.typed);
        FrmDiaRate w(data);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        StreamRateGraph* g = w.graph();
        auto blueAlongTheLine = [&] {
            const QImage picture = g->grab().toImage();
            const int y = qRound(g->pixelOfRate(c.rate) * picture.height() / double(g->height()));
            int blue = 0;
            for (int x = 0; x < picture.width(); ++x)
                for (int dy = -1; dy <= 1; ++dy)
                    if (picture.pixelColor(x, std::clamp(y + dy, 0, picture.height() - 1)) == QColor(0, 0, 255)) {
                        ++blue;
                        break;
                    }
            return double(blue) / picture.width();
        };
        EXPECT_GT(blueAlongTheLine(), 0.9);
        pointAtTime(g, 100.0);
        QTRY_VERIFY(g->cursorShown());
        EXPECT_GT(blueAlongTheLine(), 0.9);
    }
}

TEST(FrmDiaRate, TimeLabelsStayUnderTheirGridLinesAtAnyWidth)
{
    FrmDiaRate w(sampleData());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int width : {700, 1400}) {
        SCOPED_TRACE(width);
        w.resize(width, 560);
        QTRY_VERIFY(w.graph()->width() > width - 60);
        StreamRateGraph* g = w.graph();
        // After a pointer move the bottom line has its rate label too ("0.0kn." at the left).
        pointAtTime(g, 100.0);
        QTRY_VERIFY(g->cursorShown());
        const auto labels = g->timeLabels();
        ASSERT_EQ(labels.size(), 9u); // 00:00 .. 21:00 and the caption
        for (int k = 0; k < 8; ++k) {
            const auto& l = labels[static_cast<size_t>(k)];
            const int hour = 3 * k;
            EXPECT_EQ(l.text, QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
            // Centred on the line of its hour, hour / 24 of the graph's width; 00:00 from the
            // left edge, its line.
            if (hour == 0) {
                EXPECT_EQ(l.rect.left(), 0.0);
            } else {
                EXPECT_NEAR(l.rect.center().x(), g->width() * hour / 24.0, 0.5);
            }
            EXPECT_TRUE(QRectF(g->rect()).contains(l.rect)) << l.text.toStdString();
            // Under the graph's bottom line, clear of the rate labels drawn above it.
            EXPECT_GE(l.rect.top(), g->pixelOfRate(0.0)) << l.text.toStdString();
        }
        EXPECT_EQ(labels.back().text, QStringLiteral("TIME"));
        EXPECT_LE(labels.back().rect.right(), g->width());
        EXPECT_GT(labels.back().rect.left(), labels[7].rect.right());

        // What is drawn: dark text pixels under the 21:00 line, none half an hour either side
        // of it on the same text row.
        const QImage picture = g->grab().toImage();
        auto darkInColumn = [&](double x) {
            const QRect band = labels[7].rect.toAlignedRect();
            int dark = 0;
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int dx = -2; dx <= 2; ++dx) {
                    const QPoint at(qRound(x * picture.width() / double(g->width())) + dx, y * picture.height() / g->height());
                    if (picture.rect().contains(at) && qGray(picture.pixel(at)) < 80)
                        ++dark;
                }
            return dark;
        };
        EXPECT_GT(darkInColumn(labels[7].rect.center().x()), 0);
        EXPECT_GT(darkInColumn(labels[0].rect.center().x()), 0) << "00:00 is drawn";
        EXPECT_EQ(darkInColumn(g->pixelOfUnits(126 - 6 * 1.5)), 0);
    }
}

TEST(FrmDiaRate, RowsWithoutAStreamReadAsNotAvailable)
{
    StreamRateGraphData data = sampleData();
    for (int i = 1; i <= 144; ++i)
        data.rows[i] = DayStreamRow{0.0f, 0.0f, 0, false};
    FrmDiaRate w(data);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.graphTop(), 1);
    StreamRateGraph* g = w.graph();
    pointAtTime(g, 39.0);
    QTRY_VERIFY(g->cursorShown());
    EXPECT_TRUE(w.readoutText().endsWith(QStringLiteral("Rate: n/a    Dir: n/a"))) << w.readoutText().toStdString();
}

// A day with no stream at all: the window says so where the readout stands, and Export writes
// nothing (no file, nothing on the clipboard, no save dialog) and says why.
TEST(FrmDiaRate, ADayWithNoStreamSaysSoAndExportsNothing)
{
    test::TempFolders folders;
    test::FakeDialogs dialogs;
    StreamRateGraphData data = sampleData();
    for (int i = 1; i <= 144; ++i)
        data.rows[i] = DayStreamRow{0.0f, 0.0f, 0, false};
    const QString target = folders.documents() + QStringLiteral("/na.csv");
    dialogs.saveAnswer = target;
    FrmDiaRate w(data);
    EXPECT_EQ(w.readoutText(), streamNotAvailableText());
    w.exportAction()->trigger();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(dialogs.clipboard.isEmpty()) << dialogs.clipboard.toStdString();
    EXPECT_TRUE(dialogs.saveFolder.isEmpty()) << "a save dialog was shown";
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Corvane|An error occurred nothing was saved \n")
                                            + streamNotAvailableText()});
}

TEST(FrmDiaRate, ExportWritesTheFileBesideTheChosenNameAndFillsTheClipboard)
{
    test::TempFolders folders;
    test::FakeDialogs dialogs;
    const QString dotted = folders.documents() + QStringLiteral("/my.data");
    QDir().mkpath(dotted);
    dialogs.saveAnswer = dotted + QStringLiteral("/my.day.txt");
    FrmDiaRate w(sampleData());
    w.exportAction()->trigger();

    const QString expectedPath = dotted + QStringLiteral("/my.day.csv");
    const QByteArray golden = test::readFile(test::testDataFolder() + QStringLiteral("/streams/stream_rate.csv"));
    EXPECT_EQ(test::readFile(expectedPath), golden + "\r\n");
    EXPECT_EQ(dialogs.clipboard, QString::fromLatin1(golden));
    EXPECT_EQ(dialogs.saveFolder, folders.documents() + QStringLiteral("/CorvaneVexa"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The name as written, without its ".csv".
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Corvane|File saved to \n") + dotted + QStringLiteral("/my.day"));
}

// A name typed into the save dialog without ".csv" is the ".csv" file the export writes: the
// dialog asks before it replaces that file, and No leaves it as it was.
TEST(FrmDiaRate, ANameTypedWithoutItsExtensionIsAskedAboutAsTheFileItWrites)
{
    test::TempFolders folders;
    test::FakeDialogs dialogs;
    // The program's own save dialog; the messages and the clipboard stay the test's.
    StreamsDialogs fakes = streamsDialogs();
    resetStreamsDialogs();
    fakes.saveFile = streamsDialogs().saveFile;
    streamsDialogs() = fakes;
    const QString folder = folders.documents() + QStringLiteral("/CorvaneVexa");
    QDir().mkpath(folder);
    const QByteArray kept = "the rates of another day\r\n";
    ASSERT_TRUE(test::writeFile(folder + QStringLiteral("/na.csv"), kept));
    FrmDiaRate w(sampleData());
    QStringList asked;
    bool typed = false;
    test::withModals([&] { w.exportAction()->trigger(); }, [&](QWidget* shown) {
        if (auto* box = qobject_cast<QMessageBox*>(shown)) {
            asked << box->text();
            box->button(QMessageBox::No) ? box->button(QMessageBox::No)->click() : box->reject();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(shown)) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            QTest::keyClicks(name, QStringLiteral("na"));
            QTest::keyClick(name, Qt::Key_Return);
            typed = true;
            if (dialog->isVisible())
                dialog->reject(); // No to the question leaves the dialog open: Cancel
        }
    });
    EXPECT_TRUE(typed);
    ASSERT_EQ(asked.size(), 1) << "the file was replaced without a question";
    EXPECT_TRUE(asked[0].contains(QStringLiteral("na.csv"))) << asked[0].toStdString();
    EXPECT_EQ(test::readFile(folder + QStringLiteral("/na.csv")), kept);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/na")));
}

TEST(FrmDiaRate, CancelledOrFailedExportWritesNothing)
{
    test::TempFolders folders;
    test::FakeDialogs dialogs;
    FrmDiaRate w(sampleData());
    dialogs.saveAnswer.clear();
    EXPECT_TRUE(w.ExportStreamRateCsv().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral(".csv")));
    EXPECT_FALSE(dialogs.clipboard.isEmpty()); // the clipboard still has the day

    dialogs.saveAnswer = folders.documents() + QStringLiteral("/no such folder/out.csv");
    EXPECT_TRUE(w.ExportStreamRateCsv().isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Corvane|An error occurred nothing was saved \n")));
}

TEST(FrmDiaRate, PrintedPageCarriesTheDiamondAndItsTable)
{
    test::TempFolders folders;
    test::FakeDialogs dialogs;
    dialogs.pdfPath = folders.root() + QStringLiteral("/rate.pdf");
    FrmDiaRate w(sampleData());
    QTest::mouseClick(w.printButton(), Qt::LeftButton);
    const QString text = test::pdfText(dialogs.pdfPath);
    EXPECT_TRUE(text.contains(QStringLiteral("Graph of Time versus Rate 11 Dec 2026 (Friday)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Prediction for Tidal Diamond Reference: 1234:12")));
    EXPECT_TRUE(text.contains(QStringLiteral("Diamond Position 50.30.00N, 001.15.00W")));
    EXPECT_TRUE(text.contains(QStringLiteral("Diamond Referenced to: DOVER")));
    EXPECT_TRUE(text.contains(QStringLiteral("TIDAL DIAMOND DETAILS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Times from midnight local time - WITHOUT SUMMER TIME CORRECTION")));
    // Slot rows -6 (20 degrees, 0.2, 0.1) and +6 (260 degrees, 2.6, 1.3). The "+" rows have one
    // tab fewer; their direction stands at the next tab stop of the page, which may lie just
    // after the slot label (the text reader then joins the two).
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("-6\\s+020\\s+0\\.2\\s+0\\.1"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\+6\\s*260\\s+2\\.6\\s+1\\.3"))));
    EXPECT_TRUE(text.contains(QStringLiteral("0.0kn")));
    EXPECT_TRUE(text.contains(QStringLiteral("21:00")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

TEST(FrmDiaRatePrinting, APrinterThatCannotStartIsReported)
{
    test::TempFolders folders;
    test::FakeDialogs dialogs;
    dialogs.pdfPath = folders.root() + QStringLiteral("/no such folder/rate.pdf");
    FrmDiaRate w(sampleData());
    EXPECT_FALSE(w.PrintStreamGraph());
    EXPECT_EQ(dialogs.warnings, QStringList{QStringLiteral("Corvane|printer error")});
    EXPECT_EQ(dialogs.messages, dialogs.warnings);
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// One word of a printed page as pdftotext -bbox reads it, in points from the page's top left.
struct PrintedWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};
struct PrintedPages {
    double width = 0, height = 0;
    std::vector<PrintedWord> words;
    int pages = 0;
};

PrintedPages readPrintedWords(const QString& pdf)
{
    PrintedPages out;
    for (const test::PrintedSheet& sheet : test::printedSheets(pdf)) {
        out.width = sheet.width;
        out.height = sheet.height;
        ++out.pages;
        for (const test::PrintedSheet::Word& w : sheet.words)
            out.words.push_back({out.pages, w.xMin, w.yMin, w.xMax, w.yMax, w.text});
    }
    return out;
}

// The printed stream-rate page on the paper sizes a sailor's printer takes: every word stands
// inside the page, the long notice is wrapped within the margins and starts each of its lines
// at the left margin, and the foot of the page stays on the page (no second page holding only
// the last notice).
TEST(FrmDiaRatePrinting, EveryLineStaysInsideThePageOnEachPaperSize)
{
    struct Paper {
        const char* name;
        QPageSize::PageSizeId size;
    };
    for (const Paper& paper : {Paper{"A4", QPageSize::A4}, Paper{"Letter", QPageSize::Letter}, Paper{"B5", QPageSize::B5}, Paper{"Executive", QPageSize::Executive}}) {
        SCOPED_TRACE(paper.name);
        test::TempFolders folders;
        test::FakeDialogs dialogs;
        const QString pdf = folders.root() + QStringLiteral("/rate.pdf");
        streamsDialogs().printer = [&] {
            auto printer = std::make_unique<LinePrinter>(pdf);
            printer->setPageSize(QPageSize(paper.size));
            return printer;
        };
        StreamRateGraphData data = sampleData();
        data.summerTime = true;
        FrmDiaRate w(data);
        QTest::mouseClick(w.printButton(), Qt::LeftButton);
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();

        const PrintedPages printed = readPrintedWords(pdf);
        ASSERT_GT(printed.width, 0);
        EXPECT_EQ(printed.pages, 1);
        ASSERT_FALSE(printed.words.empty());
        for (const PrintedWord& word : printed.words) {
            EXPECT_GE(word.xMin, 0) << word.text.toStdString();
            EXPECT_GE(word.yMin, 0) << word.text.toStdString();
            EXPECT_LE(word.xMax, printed.width) << word.text.toStdString();
            EXPECT_LE(word.yMax, printed.height) << word.text.toStdString();
        }
        // Every word of the foot is printed, in its order, the last notice to its last word.
        QStringList all;
        for (const PrintedWord& word : printed.words)
            all << word.text;
        // The PDF's text sets "ffi" and its kin as one ligature character.
        const QString flat = all.join(QLatin1Char(' '))
                                 .replace(QChar(0xFB00), QStringLiteral("ff"))
                                 .replace(QChar(0xFB01), QStringLiteral("fi"))
                                 .replace(QChar(0xFB02), QStringLiteral("fl"))
                                 .replace(QChar(0xFB03), QStringLiteral("ffi"));
        for (const char* notice :
             {"All data are derived and should therefore be considered as approximate, the user is advised to cross check "
              "with other data and by observation before use.",
              "Times shown are WITH SUMMER TIME CORRECTION",
              "It is not an official publication and does not replace official tidal stream tables."})
            EXPECT_TRUE(flat.contains(QString::fromLatin1(notice))) << notice;
        // The notice that needs two lines starts both at the margin the page's lines start at.
        double margin = -1, before = -1, after = -1;
        for (size_t i = 0; i < printed.words.size(); ++i) {
            const PrintedWord& word = printed.words[i];
            if (word.text == QStringLiteral("TIDAL") && margin < 0)
                margin = word.xMin;
            if (word.text == QStringLiteral("All") && i + 1 < printed.words.size()
                && printed.words[i + 1].text == QStringLiteral("data"))
                before = word.xMin;
            if (before >= 0 && after < 0 && i > 0 && word.yMin > printed.words[i - 1].yMax - 0.5
                && printed.words[i - 1].text != QStringLiteral("use."))
                after = word.xMin;
        }
        ASSERT_GE(margin, 0);
        EXPECT_NEAR(before, margin, 1.0);
        if (after >= 0) {
            EXPECT_NEAR(after, margin, 1.0);
        }
    }
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// The heights on the printed page, in points from its top, of the rows of dots drawn in the
// threshold's blue across a good part of the page's width (the printed threshold line).
std::vector<double> printedBlueLines(const QString& pdf, int dpi)
{
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                         pdf, dir.filePath(QStringLiteral("page"))});
    p.waitForFinished(60000);
    const QImage image(dir.filePath(QStringLiteral("page.png")));
    std::vector<double> out;
    for (int y = 0; y < image.height(); ++y) {
        int blue = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            blue += qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100;
        }
        if (blue > image.width() / 4)
            out.push_back(y * 72.0 / dpi);
    }
    return out;
}

// The printed graph's threshold line stands at the rate typed in the data window, read as the
// screen's line reads it: "0,6" in de_DE is 0.6 kn (never 0 kn, as a reading that stops at the
// comma gives), "0.6" is 0.6 kn in either locale. The line lies 0.6 of the way from the printed
// "0 kn" label up to the "1 kn" one.
TEST(FrmDiaRatePrinting, TheThresholdLineIsPrintedAtTheRateTypedInThePersonsFigures)
{
    struct Case {
        const char* locale;
        const char* typed;
    };
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    for (const Case& c : {Case{"de_DE", "0,6"}, Case{"de_DE", "0.6"}, Case{"en_GB", "0.6"}}) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.typed + "\"");
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        test::TempFolders folders;
        test::FakeDialogs dialogs;
        const QString pdf = folders.root() + QStringLiteral("/rate.pdf");
        streamsDialogs().printer = [&] { return std::make_unique<LinePrinter>(pdf); };
        StreamRateGraphData data = sampleData();
        data.thresholdText = QString::fromLatin1(c.typed);
        FrmDiaRate w(data);
        QTest::mouseClick(w.printButton(), Qt::LeftButton);
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();

        const QString point = QLocale().decimalPoint();
        double zero = -1, one = -1;
        for (const test::PrintedSheet& sheet : test::printedSheets(pdf))
            for (const test::PrintedSheet::Word& word : sheet.words) {
                if (word.text == QStringLiteral("0") + point + QStringLiteral("0kn"))
                    zero = (word.yMin + word.yMax) / 2;
                if (word.text == QStringLiteral("1") + point + QStringLiteral("0kn"))
                    one = (word.yMin + word.yMax) / 2;
            }
        ASSERT_GT(zero, 0) << "no 0 kn label";
        ASSERT_GT(one, 0) << "no 1 kn label";
        ASSERT_GT(zero - one, 20.0) << "the knots stand too close to tell";
        const std::vector<double> blue = printedBlueLines(pdf, 150);
        ASSERT_FALSE(blue.empty()) << "no threshold line printed";
        const double at = (blue.front() + blue.back()) / 2;
        EXPECT_LT(blue.back() - blue.front(), 4.0) << "more than one blue line";
        EXPECT_NEAR((zero - at) / (zero - one), 0.6, 0.1) << "the line at " << at << ", 0 kn at " << zero << ", 1 kn at " << one;
    }
}

} // namespace
} // namespace corvane
