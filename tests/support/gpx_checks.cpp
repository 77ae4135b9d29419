#include "support/gpx_checks.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace corvane::test {

std::vector<XmlElementSeen> xmlElementsOf(const QByteArray& text)
{
    std::vector<XmlElementSeen> out;
    std::vector<size_t> open; // the elements the reader stands in, by index into out
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            XmlElementSeen e;
            e.namespaceUri = xml.namespaceUri().toString();
            e.name = xml.name().toString();
            if (!open.empty()) {
                e.parentNamespaceUri = out[open.back()].namespaceUri;
                e.parentName = out[open.back()].name;
            }
            open.push_back(out.size());
            out.push_back(std::move(e));
        } else if (token == QXmlStreamReader::EndElement && !open.empty()) {
            open.pop_back();
        }
    }
    if (xml.hasError())
        return {};
    return out;
}

std::optional<QStringList> gpsbabelRows(const QString& path, const char* kind)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(program, {QString::fromLatin1(kind), "-i", "gpx", "-f", path, "-o", "unicsv", "-F", "-"});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringList{QStringLiteral("gpsbabel failed: ") + QString::fromUtf8(p.readAllStandardError())};
    QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!rows.isEmpty())
        rows.removeFirst();
    return rows;
}

} // namespace corvane::test
