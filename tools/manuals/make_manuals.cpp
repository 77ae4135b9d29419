// Turns the Markdown sources of the user manuals into the PDF files the Help menu opens.
//
//   make_manuals <source folder> <output folder>
//
// The source folder holds "manuals.txt": one line per manual, "<source>.md | <output>.pdf",
// in the order of the full manual. A line "*<intro>.md | <output>.pdf" makes the full manual:
// the intro followed by every manual listed before it, each chapter starting on a new page.
//
// Besides the Markdown that QTextDocument reads, a line that holds only a picture,
//   ![Caption under the picture](pictures/FrmWind.png)
// draws that picture (a path relative to the source folder) centred, at its screen size or
// shrunk to the width of the text, with the caption under it. A picture that cannot be read
// is an error: the manual is not written.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <vector>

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

struct Picture {
    QString caption;
    QString path;   // relative to the source folder
};

// The marker a picture line becomes in the Markdown, found again as a block's whole text.
QString pictureMarker(int n) { return QStringLiteral("@@picture-%1@@").arg(n); }

// Replaces each picture line by a paragraph holding only its marker, and lists the pictures.
QString takePictures(const QString& markdown, std::vector<Picture>& pictures)
{
    static const QRegularExpression line(QStringLiteral(R"(^\s*!\[([^\]]*)\]\(([^)\s]+)\)\s*$)"));
    QStringList out;
    for (const QString& l : markdown.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(l);
        if (!m.hasMatch()) {
            out << l;
            continue;
        }
        out << QString() << pictureMarker(static_cast<int>(pictures.size())) << QString();
        pictures.push_back({m.captured(1).trimmed(), m.captured(2)});
    }
    return out.join(QLatin1Char('\n'));
}

// Puts each picture (and its caption under it) where its marker stands. The document is laid
// out on the PDF writer, so lengths are in its pixels, while a picture's size is given at 96 to the
// inch (the layout scales it to the writer): a picture keeps its screen size unless that is wider
// than the text or taller than half the page.
bool placePictures(QTextDocument& doc, const std::vector<Picture>& pictures, const QString& srcFolder,
                   qreal textWidth, qreal pageHeight, qreal deviceDpi)
{
    bool ok = true;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text().trimmed();
        if (!text.startsWith(QLatin1String("@@picture-")))
            continue;
        int n = -1;
        for (int i = 0; i < static_cast<int>(pictures.size()); ++i)
            if (text == pictureMarker(i))
                n = i;
        if (n < 0)
            continue;
        const Picture& pic = pictures[static_cast<size_t>(n)];
        const QImage image(srcFolder + QLatin1Char('/') + pic.path);
        if (image.isNull()) {
            std::fprintf(stderr, "cannot read the picture %s\n", qPrintable(pic.path));
            ok = false;
            continue;
        }
        const QString resource = QStringLiteral("picture:%1").arg(n);
        doc.addResource(QTextDocument::ImageResource, QUrl(resource), image);
        const qreal toScreen = 96.0 / deviceDpi;
        qreal w = image.width();
        qreal h = image.height();
        const qreal shrink = std::min({1.0, textWidth * toScreen / w, pageHeight * toScreen * 0.5 / h});
        w *= shrink;
        h *= shrink;

        QTextCursor c(b);
        QTextBlockFormat centred = b.blockFormat();
        centred.setAlignment(Qt::AlignHCenter);
        centred.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        c.beginEditBlock();
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.setBlockFormat(centred);
        QTextImageFormat img;
        img.setName(resource);
        img.setWidth(w);
        img.setHeight(h);
        c.insertImage(img);
        QTextBlockFormat captionBlock = centred;
        captionBlock.setTopMargin(deviceDpi * 0.04);
        captionBlock.setBottomMargin(deviceDpi * 0.06);
        QTextCharFormat captionText;
        captionText.setFontItalic(true);
        captionText.setFontPointSize(9);
        c.insertBlock(captionBlock, captionText);
        c.insertText(pic.caption, captionText);
        c.endEditBlock();
        b = c.block();
    }
    return ok;
}

bool writePdf(const QString& markdown, const QString& title, const QString& srcFolder, const QString& outPath)
{
    std::vector<Picture> pictures;
    const QString text = takePictures(markdown, pictures);

    // The file is written only when every picture could be read.
    const QString partPath = outPath + QStringLiteral(".part");
    bool ok = true;
    {
        QPdfWriter writer(partPath);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Corvane Vexa manuals"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        writer.setResolution(300);

        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10.5);
        doc.setDefaultFont(font);
        doc.setPageSize(QSizeF(writer.width(), writer.height()));
        doc.setMarkdown(text);
        breakBeforeChapters(doc);
        const qreal margin = doc.documentMargin();
        ok = placePictures(doc, pictures, srcFolder, writer.width() - 2 * margin - 1,
                           writer.height() - 2 * margin, writer.resolution());
        if (ok)
            doc.print(&writer);
    }
    if (!ok) {
        QFile::remove(partPath);
        return false;
    }
    QFile::remove(outPath);
    return QFile::rename(partPath, outPath);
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
        if (!writePdf(markdown, title, src, out + QLatin1Char('/') + pdf)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(pdf));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(pdf));
        }
    }
    return failures == 0 ? 0 : 1;
}
