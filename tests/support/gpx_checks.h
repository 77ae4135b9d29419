#pragma once
// GPX files read back as other programs read them: element by element with their namespaces
// (as a namespace-aware XML reader sees them), and through gpsbabel where it is installed.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvane::test {

// An element of an XML text as a namespace-aware reader sees it: its namespace and local
// name, and its parent's (empty for the root).
struct XmlElementSeen {
    QString namespaceUri, name;
    QString parentNamespaceUri, parentName;
};
// Every element of the text in document order; an empty list when the text is not well-formed
// XML or uses a prefix it never declares.
std::vector<XmlElementSeen> xmlElementsOf(const QByteArray& text);

// What keeps a GPX text from being a file of the version its <gpx> element declares, one line
// each (empty when nothing does): a version attribute that is not its namespace's; a point's
// child element that version does not define there or out of the order it gives; an element
// of another namespace where that version allows none (GPX 1.1: only inside <extensions>; GPX
// 1.0: only after a point's own elements). Not well-formed XML is one line too.
QStringList gpxVersionFaults(const QByteArray& text);

// What gpsbabel reads of one kind ("-w" waypoints, "-r" route points, "-t" track points) from
// the GPX file, as unicsv lines without the header; an empty optional when gpsbabel is not
// installed, one line "gpsbabel failed: ..." when it does not run through.
std::optional<QStringList> gpsbabelRows(const QString& path, const char* kind);

} // namespace corvane::test
