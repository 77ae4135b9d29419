// The manuals the Help menu opens are shipped, open as PDF documents and start with their title;
// each shows the windows it describes in pictures, and none tells the reader that a window or
// a command is still to come.
#include "app/dialogs/help_texts.h"
#include "dialogs_test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPdfDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

namespace corvane {
namespace {

QString shippedPdf(const QString& name)
{
    return QStringLiteral(CORVANE_SOURCE_DIR "/data/PDF/") + name;
}

const QString kManualSources = QStringLiteral(CORVANE_SOURCE_DIR "/docs/manual/");

// manuals.txt: the PDF each source makes, in the list's order; the full manual's intro is
// marked by its leading "*".
std::vector<std::pair<QString, QString>> manualList()
{
    std::vector<std::pair<QString, QString>> list;
    QFile file(kManualSources + QStringLiteral("manuals.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return list;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        list.emplace_back(line.section(QLatin1Char('|'), 0, 0).trimmed(), line.section(QLatin1Char('|'), 1).trimmed());
    }
    return list;
}

QString sourceText(QString source)
{
    if (source.startsWith(QLatin1Char('*')))
        source = source.mid(1).trimmed();
    QFile file(kManualSources + source);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The pictures a manual source draws: its lines "![caption](path)".
QStringList picturesOf(const QString& markdown)
{
    static const QRegularExpression line(QStringLiteral(R"(^\s*!\[[^\]]*\]\(([^)\s]+)\)\s*$)"),
                                         QRegularExpression::MultilineOption);
    QStringList paths;
    for (auto it = line.globalMatch(markdown); it.hasNext();)
        paths << it.next().captured(1);
    return paths;
}

struct PdfImage {
    int width = 0, height = 0;
};

// The images drawn on a PDF's pages by pdfimages -list; nullopt when the tool is missing.
std::optional<std::vector<PdfImage>> pdfImages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    std::vector<PdfImage> images;
    // "page num type width height color ...", two heading lines first.
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& l : lines.mid(2)) {
        const QStringList f = l.simplified().split(QLatin1Char(' '));
        if (f.size() >= 5 && f[2] == QLatin1String("image"))
            images.push_back({f[3].toInt(), f[4].toInt()});
    }
    return images;
}

// Words that tell a reader a window or command is not there to use.
const char* const kUnbuiltPhrases[] = {
    "being built", "greyed out until", "not yet", "does not exist yet", "not built", "until then",
    "what exists now", "to be built", "coming soon", "will be added", "not implemented",
};

TEST(Manuals, EveryHelpEntryOpensAndStartsWithItsTitle)
{
    const bool canReadText = test::havePdfToText();
    for (const ManualEntry& entry : ManualEntries()) {
        SCOPED_TRACE(entry.documentName.toStdString());
        const QString path = shippedPdf(entry.documentName);
        ASSERT_TRUE(QFile::exists(path));
        QPdfDocument doc;
        ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
        EXPECT_GE(doc.pageCount(), 1);
        if (!canReadText)
            continue;
        // The first heading is the manual's own name.
        QString title = entry.documentName;
        title.chop(4);
        const QString text = test::pdfText(path).simplified();
        EXPECT_TRUE(text.startsWith(title)) << text.left(80).toStdString();
    }
}

TEST(Manuals, FullManualHoldsEveryChapter)
{
    if (!test::havePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const QString full = test::pdfText(shippedPdf(QStringLiteral("Corvane Vexa Manual.pdf"))).simplified();
    for (const ManualEntry& entry : ManualEntries()) {
        QString title = entry.documentName;
        title.chop(4);
        EXPECT_TRUE(full.contains(title)) << title.toStdString();
    }
}

TEST(Manuals, SourceListNamesTheFilesTheMenuOpens)
{
    // docs/manual/manuals.txt makes the PDFs: each file the Help menu opens is made there.
    QFile list(QStringLiteral(CORVANE_SOURCE_DIR "/docs/manual/manuals.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QStringList made;
    for (const QByteArray& raw : list.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        made << line.section(QLatin1Char('|'), 1).trimmed();
    }
    QStringList opened;
    for (const ManualEntry& entry : ManualEntries())
        opened << entry.documentName;
    made.sort();
    opened.sort();
    EXPECT_EQ(made, opened);
}

TEST(Manuals, EveryManualShowsTheWindowsItNames)
{
    const auto list = manualList();
    ASSERT_FALSE(list.empty());
    int allPictures = 0;
    for (const auto& [source, pdf] : list) {
        SCOPED_TRACE(pdf.toStdString());
        const QString text = sourceText(source);
        ASSERT_FALSE(text.isEmpty());
        const QStringList pictures = picturesOf(text);
        // Every picture a source draws is committed beside it and is a real window, not a stub.
        for (const QString& path : pictures) {
            const QImage image(kManualSources + path);
            EXPECT_FALSE(image.isNull()) << path.toStdString();
            EXPECT_GE(image.width(), 120) << path.toStdString();
            EXPECT_GE(image.height(), 60) << path.toStdString();
        }
        const bool full = source.startsWith(QLatin1Char('*'));
        const int expected = static_cast<int>(pictures.size()) + (full ? allPictures : 0);
        if (!full)
            allPictures += static_cast<int>(pictures.size());
        EXPECT_GE(expected, 1) << "a manual without a picture";

        // The shipped PDF draws each of them: fewer images than the source names means it was
        // not made again from the source.
        const auto images = pdfImages(shippedPdf(pdf));
        if (!images) {
            GTEST_SKIP() << "pdfimages is not installed";
        }
        EXPECT_GE(static_cast<int>(images->size()), expected);
        for (const PdfImage& image : *images)
            EXPECT_GE(image.width, 120);
    }
}

TEST(Manuals, NoManualSpeaksOfAWindowAsNotThere)
{
    const bool canReadText = test::havePdfToText();
    for (const auto& [source, pdf] : manualList()) {
        SCOPED_TRACE(pdf.toStdString());
        const QString markdown = sourceText(source).simplified().toLower();
        ASSERT_FALSE(markdown.isEmpty());
        const QString shipped = canReadText ? test::pdfText(shippedPdf(pdf)).simplified().toLower() : QString();
        for (const char* phrase : kUnbuiltPhrases) {
            EXPECT_FALSE(markdown.contains(QLatin1String(phrase))) << source.toStdString() << ": " << phrase;
            EXPECT_FALSE(shipped.contains(QLatin1String(phrase))) << phrase;
        }
    }
}

TEST(Manuals, EveryCommittedPictureIsShownSomewhere)
{
    // A picture left behind after its window went out of a manual is stale: nothing refreshes it.
    QStringList drawn;
    for (const auto& [source, pdf] : manualList())
        for (const QString& path : picturesOf(sourceText(source)))
            drawn << QDir::cleanPath(path);
    const QStringList committed = QDir(kManualSources + QStringLiteral("pictures")).entryList({QStringLiteral("*.png")}, QDir::Files);
    for (const QString& name : committed)
        EXPECT_TRUE(drawn.contains(QStringLiteral("pictures/") + name)) << name.toStdString();
}

} // namespace
} // namespace corvane
