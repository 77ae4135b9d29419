// The manuals the Help menu opens are shipped, open as PDF documents and start with their title.
#include "app/dialogs/help_texts.h"
#include "dialogs_test_support.h"

#include <QFile>
#include <QPdfDocument>
#include <gtest/gtest.h>

namespace corvane {
namespace {

QString shippedPdf(const QString& name)
{
    return QStringLiteral(CORVANE_SOURCE_DIR "/data/PDF/") + name;
}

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
    if (!test::havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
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

} // namespace
} // namespace corvane
