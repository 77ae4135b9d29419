// Turns the Markdown sources of the user manuals into the PDF files the Help menu opens.
//
//   make_manuals <source folder> <output folder>
//
// The source folder holds "manuals.txt": one line per manual, "<source>.md | <output>.pdf",
// in the order of the full manual. A line "*<intro>.md | <output>.pdf" makes the full manual:
// the intro followed by every manual listed before it, each chapter starting on a new page.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <cstdio>

namespace {

bool readText(const QString& path, QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    text = QString::fromUtf8(f.readAll());
    return true;
}

// Every top-level heading after the first starts a new page.
void breakBeforeChapters(QTextDocument& doc)
{
    bool first = true;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() != 1)
            continue;
        if (first) {
            first = false;
            continue;
        }
        QTextCursor c(b);
        QTextBlockFormat f = b.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(f);
    }
}

bool writePdf(const QString& markdown, const QString& title, const QString& outPath)
{
    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setMarkdown(markdown);
    breakBeforeChapters(doc);

    QPdfWriter writer(outPath);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Corvane Vexa manuals"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    writer.setResolution(300);
    doc.print(&writer);
    return QFile::exists(outPath);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_manuals <source folder> <output folder>\n");
        return 2;
    }
    const QString src = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);

    QString list;
    if (!readText(src + QStringLiteral("/manuals.txt"), list))
        return 1;

    QString everything;
    int failures = 0;
    const QStringList lines = list.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() != 2) {
            std::fprintf(stderr, "bad line in manuals.txt: %s\n", qPrintable(line));
            ++failures;
            continue;
        }
        const QString source = parts[0].trimmed();
        const QString pdf = parts[1].trimmed();
        QString markdown;
        if (source.startsWith(QLatin1Char('*'))) {
            if (!readText(src + QLatin1Char('/') + source.mid(1).trimmed(), markdown)) {
                ++failures;
                continue;
            }
            markdown += QStringLiteral("\n\n") + everything;
        } else {
            if (!readText(src + QLatin1Char('/') + source, markdown)) {
                ++failures;
                continue;
            }
            everything += markdown + QStringLiteral("\n\n");
        }
        QString title = pdf;
        title.chop(4);
        if (!writePdf(markdown, title, out + QLatin1Char('/') + pdf)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(pdf));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(pdf));
        }
    }
    return failures == 0 ? 0 : 1;
}
