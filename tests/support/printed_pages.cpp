#include "support/printed_pages.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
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

} // namespace corvane::test
