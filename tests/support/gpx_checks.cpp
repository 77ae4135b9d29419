/*
 * Reads GPX text back with a streaming XML reader, and GPX files through an external converter,
 * and hands the results to tests as plain lists. Two of the functions walk the token stream: one
 * flattens it into a list of elements with their parents, the other tracks nesting depth to judge
 * each point's direct children against the order its version gives. The third runs a separate
 * process and returns its output rows. They share no state, so they can be called in any order.
 */
#include "support/gpx_checks.h"

#include <QProcess>

#include <algorithm>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace corvane::test {

std::vector<XmlElementSeen> xmlElementsOf(const QByteArray& text)
{
    std::vector<XmlElementSeen> out;
    // Indexes rather than pointers, because a push_back into out may move its elements.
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
            // Taken before e is appended, so the size is the index e is about to get.
            open.push_back(out.size());
            out.push_back(std::move(e));
        } else if (token == QXmlStreamReader::EndElement && !open.empty()) {
            open.pop_back();
        }
    }
    // The reader also stops at an error, so out may hold a partial list here; it is dropped whole.
    if (xml.hasError())
        return {};
    return out;
}

QStringList gpxVersionFaults(const QByteArray& text)
{
    static const QString gpx10 = QStringLiteral("http://www.topografix.com/GPX/1/0");
    static const QString gpx11 = QStringLiteral("http://www.topografix.com/GPX/1/1");
    // A point's own elements in the order each version gives them (1.0's course and speed are
    // a track point's, taken for every point here).
    static const QStringList order10 = {"ele", "time", "course", "speed", "magvar", "geoidheight", "name", "cmt", "desc", "src",
                                        "url", "urlname", "sym", "type", "fix", "sat", "hdop", "vdop", "pdop",
                                        "ageofdgpsdata", "dgpsid"};
    static const QStringList order11 = {"ele", "time", "magvar", "geoidheight", "name", "cmt", "desc", "src", "link", "sym",
                                        "type", "fix", "sat", "hdop", "vdop", "pdop", "ageofdgpsdata", "dgpsid", "extensions"};
    static const QStringList repeated = {"link"};
    QStringList faults;
    QXmlStreamReader xml(text);
    QString ns;          // the document's GPX namespace
    int depth = 0;
    int pointDepth = -1; // the depth of the point element the reader stands in
    qsizetype last = -1; // the place in the order of the point's last own element
    bool foreignSeen = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // pointDepth holds the depth of the point's parent, so it matches once the point
            // itself has closed. For a wpt under the root it is 1: a closing ele brings depth from
            // 3 to 2, the closing wpt from 2 to 1.
            if (--depth == pointDepth)
                pointDepth = -1;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QString uri = xml.namespaceUri().toString(), name = xml.name().toString();
        if (depth == 1) {
            ns = uri;
            const QString version = xml.attributes().value(QStringLiteral("version")).toString();
            // Each version's namespace and attribute must be both present or both absent; the 1.1
            // namespace with version 1.0 fails both halves but adds one line.
            if ((ns == gpx10) != (version == QStringLiteral("1.0")) || (ns == gpx11) != (version == QStringLiteral("1.1")))
                faults << QStringLiteral("version %1 in the namespace %2").arg(version, ns);
            continue;
        }
        if (pointDepth < 0) {
            if (uri == ns && (name == u"wpt" || name == u"rtept" || name == u"trkpt")) {
                pointDepth = depth - 1;
                last = -1;
                foreignSeen = false;
            }
            continue;
        }
        // For a trkpt at depth 4 pointDepth is 3, so only depth 5 is examined; what lies inside
        // extensions is deeper and passes.
        if (depth != pointDepth + 2)
            continue; // inside one of the point's elements
        const QStringList& order = ns == gpx10 ? order10 : order11;
        if (uri != ns) {
            // In 1.0 a foreign element is no fault by itself, only when one of the point's own
            // follows it.
            if (ns == gpx10)
                foreignSeen = true;
            else
                faults << QStringLiteral("{%1}%2 outside <extensions>").arg(uri, name);
            continue;
        }
        const qsizetype at = order.indexOf(name);
        if (at < 0)
            faults << QStringLiteral("%1 is not an element of a point").arg(name);
        else if (foreignSeen)
            faults << QStringLiteral("%1 after an element of another namespace").arg(name);
        else if (at < last || (at == last && !repeated.contains(name)))
            faults << QStringLiteral("%1 out of its order").arg(name);
        // Keeps the furthest place reached, so one misplaced element gives one fault: in 1.1, name
        // (4), time (1), cmt (5) reports only time.
        last = std::max(last, at);
    }
    // Faults found before the error stay in the list.
    if (xml.hasError())
        faults << QStringLiteral("not well-formed: ") + xml.errorString();
    return faults;
}

std::optional<QStringList> gpsbabelRows(const QString& path, const char* kind)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(program, {QString::fromLatin1(kind), "-i", "gpx", "-f", path, "-o", "unicsv", "-F", "-"});
    // A program that fails to start or runs past 20 seconds ends here too, as does a nonzero exit
    // code.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringList{QStringLiteral("gpsbabel failed: ") + QString::fromUtf8(p.readAllStandardError())};
    QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first row is the header; empty output has none to remove.
    if (!rows.isEmpty())
        rows.removeFirst();
    return rows;
}

} // namespace corvane::test
