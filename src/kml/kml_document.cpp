/*
 * Builds a KML document in memory and writes finished bytes to disk. The KmlDocument constructor
 * opens the root elements and writes the shared point style; later calls append to the same
 * buffer, so the order of calls is the order in the file: line styles, placemarks, then finish().
 * Line positions are the exception: they wait until endLine(), because their number decides which
 * element is written. The set of used ids is shared by styles and points. WriteKmlFile() works
 * apart from the builder, and reports each outcome in a KmlWriteResult that ReportKmlFailure() can
 * show.
 */
#include "kml/kml_document.h"

#include "foundation/messages.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace corvane {

namespace {

const QString kNamespace = QStringLiteral("http://www.opengis.net/kml/2.2");
// Used both as the id of the style and, after "#", in each point's styleUrl, so the two cannot
// drift apart.
const QString kPointStyle = QStringLiteral("sn_donut1");

// A text as a document carries it: one line (line breaks and tabs become blanks), without the
// characters XML 1.0 cannot hold (other control characters, unpaired surrogates, U+FFFE/FFFF).
QString documentText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == u'\r' || u == u'\n' || u == u'\t') {
            // CR LF is one break, one blank
            if (u == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += QLatin1Char(' ');
        } else if (u < 0x20 || u == 0xFFFE || u == 0xFFFF) {
            continue;
        } else if (c.isHighSurrogate()) {
            // Both halves of a pair are taken here and the index moves past the second, so the low
            // surrogate branch below meets only unpaired ones. A high surrogate without its
            // partner adds nothing.
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
            }
        } else if (c.isLowSurrogate()) {
            continue;
        } else {
            out += c;
        }
    }
    return out;
}

// Why a folder could not be made: a file stands where it or a folder above it should be, or
// the nearest folder above it that exists cannot be written in.
QString folderNotMadeText(const QString& folder)
{
    // Climbs from the wanted folder to the nearest path that exists. If "CorvaneVexa" is a file,
    // the climb from "CorvaneVexa/Google Earth" stops there and the message names it. The last
    // test in the loop ends it when a path has no parent left to move to.
    QFileInfo at(QDir::cleanPath(folder));
    while (!at.exists() && !at.isRoot() && at.absolutePath() != at.absoluteFilePath())
        at = QFileInfo(at.absolutePath());
    const QString shown = QDir::toNativeSeparators(folder);
    if (at.exists() && !at.isDir())
        return QStringLiteral("Path not found: %1 cannot be made, %2 is a file")
            .arg(shown, QDir::toNativeSeparators(at.absoluteFilePath()));
    return QStringLiteral("Path not found: %1 cannot be made, no leave to write in %2")
        .arg(shown, QDir::toNativeSeparators(at.absoluteFilePath()));
}

} // namespace

QString CorvaneDocumentsFolder(const QString& documents)
{
    return joinPath(documents, QStringLiteral("CorvaneVexa"));
}

QString GoogleEarthFolder(const QString& corvaneFolder)
{
    return joinPath(corvaneFolder, QStringLiteral("Google Earth"));
}

QString TracksFolder(const QString& corvaneFolder)
{
    return joinPath(corvaneFolder, QStringLiteral("Tracks"));
}

// An empty result means the name can be used; callers test for that and show any other text as it
// stands.
QString KmlNameProblem(const QString& name)
{
    if (name.isEmpty() || name.trimmed().isEmpty())
        return QStringLiteral("Please enter a file name.");
    bool control = false;
    for (const QChar c : name)
        control = control || c.unicode() < 0x20 || c.unicode() == 0x7F;
    // The refused name is cleaned before it is quoted, so a line break in it does not split the
    // message.
    if (control || !isBareFileName(name))
        return QStringLiteral("\"%1\" cannot be used as a file name: give a name without a folder "
                              "(no \"/\", \"\\\" or \"..\").")
            .arg(documentText(name));
    return QString();
}

// Returns an empty path for any name that KmlNameProblem() refuses, so the result must be tested
// before it is used as a path.
QString KmlOutputPath(const QString& corvaneFolder, const QString& name)
{
    if (!KmlNameProblem(name).isEmpty())
        return QString();
    return joinPath(GoogleEarthFolder(corvaneFolder), name + QStringLiteral(".kml"));
}

QString FormatKmlCoordinate(float value)
{
    // Infinity and NaN would print as words, which are no coordinates; they become zero here. The
    // comparison with zero also catches minus zero.
    if (!std::isfinite(value) || value == 0.0f)
        return QStringLiteral("0.0000000");
    QString text = QString::number(double(value), 'f', 7);
    // A tiny negative value passes the test above but rounds to zero with its sign kept:
    // -0.00000001 gives "-0.0000000", and the sign is removed.
    if (text == QLatin1String("-0.0000000"))
        text.remove(0, 1);
    return text;
}

// Only ASCII letters and digits count as safe, so an accented letter becomes "_". "3 buoys" gives
// "3_buoys" and then, as an id may not start with a digit, "_3_buoys". Different texts can end up
// the same, which uniqueId() sorts out for points.
QString KmlSafeId(const QString& text)
{
    QString id;
    id.reserve(text.size() + 1);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool safe = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
                          || u == u'_' || u == u'-' || u == u'.';
        id += safe ? c : QLatin1Char('_');
    }
    if (id.isEmpty() || !(id.at(0).isLetter() || id.at(0) == QLatin1Char('_')))
        id.prepend(QLatin1Char('_'));
    return id;
}

// ---- KmlDocument

KmlDocument::KmlDocument(const QString& name, const QString& description, const QString& iconColour,
                         const QString& labelColour)
    : m_xml(std::make_unique<QXmlStreamWriter>(&m_bytes)), m_name(documentText(name)),
      m_description(documentText(description))
{
    // Line ends are written by lineEnd(); automatic formatting would add its own breaks and
    // indentation to them.
    m_xml->setAutoFormatting(false);
    m_xml->writeStartDocument();  // <?xml version="1.0" encoding="UTF-8"?>
    lineEnd();
    m_xml->writeStartElement(QStringLiteral("kml"));
    m_xml->writeDefaultNamespace(kNamespace);
    lineEnd();
    m_xml->writeStartElement(QStringLiteral("Document"));
    lineEnd();
    textElement(QStringLiteral("name"), m_name);
    textElement(QStringLiteral("description"), m_description);

    m_xml->writeStartElement(QStringLiteral("Style"));
    m_xml->writeAttribute(QStringLiteral("id"), kPointStyle);
    // Reserved from the start, so a point whose id is also "sn_donut1" becomes "sn_donut1_2" and
    // the style keeps its id to itself.
    m_ids.insert(kPointStyle);
    lineEnd();
    m_xml->writeStartElement(QStringLiteral("IconStyle"));
    lineEnd();
    textElement(QStringLiteral("color"), iconColour);
    textElement(QStringLiteral("scale"), QStringLiteral("0.4"));
    m_xml->writeStartElement(QStringLiteral("Icon"));
    m_xml->writeTextElement(QStringLiteral("href"), kKmlDonutIcon);
    m_xml->writeEndElement();
    lineEnd();
    m_xml->writeEndElement();  // IconStyle
    lineEnd();
    m_xml->writeStartElement(QStringLiteral("LabelStyle"));
    m_xml->writeTextElement(QStringLiteral("color"), labelColour);
    m_xml->writeTextElement(QStringLiteral("scale"), QStringLiteral("0.8"));
    m_xml->writeEndElement();
    lineEnd();
    m_xml->writeEndElement();  // Style
    lineEnd();
}

KmlDocument::~KmlDocument() = default;

void KmlDocument::lineEnd()
{
    // Writing characters also completes an open start tag. Attributes must therefore be written
    // before the first lineEnd() after writeStartElement().
    m_xml->writeCharacters(QStringLiteral("\r\n"));
}

void KmlDocument::textElement(const QString& tag, const QString& text)
{
    m_xml->writeTextElement(tag, text);
    lineEnd();
}

// The id is recorded but never given a number, because lines refer to the style by exactly this
// id. Styles have to be added before the placemarks, so that point ids are made to avoid them, and
// each style needs an id of its own.
void KmlDocument::addLineStyle(const QString& styleId, const QString& lineColour, const QString& fillColour)
{
    const QString id = KmlSafeId(styleId);
    m_ids.insert(id);
    m_xml->writeStartElement(QStringLiteral("Style"));
    m_xml->writeAttribute(QStringLiteral("id"), id);
    lineEnd();
    m_xml->writeStartElement(QStringLiteral("LineStyle"));
    lineEnd();
    textElement(QStringLiteral("color"), lineColour);
    textElement(QStringLiteral("width"), QStringLiteral("4"));
    m_xml->writeEndElement();
    lineEnd();
    m_xml->writeStartElement(QStringLiteral("PolyStyle"));
    lineEnd();
    textElement(QStringLiteral("color"), fillColour);
    m_xml->writeEndElement();
    lineEnd();
    m_xml->writeEndElement();  // Style
    lineEnd();
}

// Nothing is written yet. Any positions left from a line that was not ended are dropped.
void KmlDocument::beginLine(const QString& styleId)
{
    m_lineStyle = styleId;
    m_vertices.clear();
}

void KmlDocument::addVertex(float lat, float lon)
{
    m_vertices.push_back({lat, lon});
}

// Writes the placemark from the stored positions and then empties them, ready for the next
// beginLine().
void KmlDocument::endLine()
{
    m_xml->writeStartElement(QStringLiteral("Placemark"));
    lineEnd();
    textElement(QStringLiteral("name"), m_name);
    textElement(QStringLiteral("description"), m_description);
    if (m_vertices.size() == 1) {
        // A line is two positions or more: a part of one position is that point, drawn as
        // every other point of the document.
        textElement(QStringLiteral("styleUrl"), QLatin1Char('#') + kPointStyle);
        m_xml->writeStartElement(QStringLiteral("Point"));
        m_xml->writeAttribute(QStringLiteral("id"), uniqueId(m_name));
        lineEnd();
        // KML puts longitude first, the reverse of the argument order of addVertex(): latitude
        // 50.5 and longitude -1.25 give "-1.2500000,50.5000000".
        textElement(QStringLiteral("coordinates"), FormatKmlCoordinate(m_vertices[0].lon) + QLatin1Char(',')
                                                       + FormatKmlCoordinate(m_vertices[0].lat));
        m_xml->writeEndElement();  // Point
        lineEnd();
    } else {
        // The style name passes through KmlSafeId() just as in addLineStyle(); without that, a
        // name with a blank in it would point to a style that does not exist.
        textElement(QStringLiteral("styleUrl"), QLatin1Char('#') + KmlSafeId(m_lineStyle));
        m_xml->writeStartElement(QStringLiteral("LineString"));
        lineEnd();
        textElement(QStringLiteral("extrude"), QStringLiteral("1"));
        textElement(QStringLiteral("tessellate"), QStringLiteral("1"));
        textElement(QStringLiteral("altitudeMode"), QStringLiteral("absolute"));
        m_xml->writeStartElement(QStringLiteral("coordinates"));
        lineEnd();
        // One position a line, each with a fixed altitude of 1, as in "-1.2500000,50.5000000,1".
        for (const Vertex& v : m_vertices)
            m_xml->writeCharacters(FormatKmlCoordinate(v.lon) + QLatin1Char(',') + FormatKmlCoordinate(v.lat)
                                   + QStringLiteral(",1\r\n"));
        m_xml->writeEndElement();  // coordinates
        lineEnd();
        m_xml->writeEndElement();  // LineString
        lineEnd();
    }
    m_xml->writeEndElement();  // Placemark
    lineEnd();
    m_vertices.clear();
}

// The text is cleaned before it is made safe, so a CR LF pair gives one "_" instead of two, and
// control characters vanish instead of turning into "_".
QString KmlDocument::uniqueId(const QString& id)
{
    const QString base = KmlSafeId(documentText(id));
    QString unique = base;
    // Counting starts at 2 and passes over numbers already taken: three points called "WP1" get
    // "WP1", "WP1_2" and "WP1_3". If some other point already holds "WP1_2", the second "WP1" gets
    // "WP1_3".
    for (int n = 2; m_ids.contains(unique); ++n)
        unique = base + QLatin1Char('_') + QString::number(n);
    m_ids.insert(unique);
    return unique;
}

// The label is shown as the user gave it, apart from cleaning, and may repeat; only the id is
// altered to be unique.
void KmlDocument::addPoint(const QString& label, const QString& id, float lat, float lon)
{
    const QString unique = uniqueId(id);

    m_xml->writeStartElement(QStringLiteral("Placemark"));
    lineEnd();
    textElement(QStringLiteral("name"), documentText(label));
    textElement(QStringLiteral("styleUrl"), QLatin1Char('#') + kPointStyle);
    m_xml->writeStartElement(QStringLiteral("Point"));
    m_xml->writeAttribute(QStringLiteral("id"), unique);
    lineEnd();
    textElement(QStringLiteral("coordinates"), FormatKmlCoordinate(lon) + QLatin1Char(',') + FormatKmlCoordinate(lat));
    m_xml->writeEndElement();  // Point
    lineEnd();
    m_xml->writeEndElement();  // Placemark
    lineEnd();
}

// The closing tags are written on the first call only, so a second call returns the same bytes. It
// has to come after the last style or placemark, since later additions would land behind the
// closing kml tag.
QByteArray KmlDocument::finish()
{
    if (!m_finished) {
        m_xml->writeEndElement();  // Document
        lineEnd();
        m_xml->writeEndElement();  // kml
        lineEnd();
        m_finished = true;
    }
    return m_bytes;
}

// ---- writing

QString KmlWriteResult::failureMessage() const
{
    // Gives, for example, "Error - nothing saved 52, " followed by the description.
    return kKmlNothingSaved + QString::number(errorNumber) + QStringLiteral(", ") + errorDescription;
}

KmlWriteResult KmlFailure(int number, const QString& description, const QString& path)
{
    KmlWriteResult r;
    r.success = false;
    r.errorNumber = number;
    r.errorDescription = description;
    r.path = path;
    return r;
}

// Checks run in the order name, folder, file, and the first failure is returned. A refused name
// carries no path in its result, as none can be formed from it; the later failures name the file
// that would have been written.
KmlWriteResult WriteKmlFile(const QString& corvaneFolder, const QString& name, const QByteArray& document)
{
    const QString problem = KmlNameProblem(name);
    if (!problem.isEmpty())
        return KmlFailure(KmlErrorBadFileName, problem);
    const QString folder = GoogleEarthFolder(corvaneFolder);
    const QString path = KmlOutputPath(corvaneFolder, name);
    // The folder is made at start-up; one deleted since is made again, as the user expects of
    // an export. Where it cannot be made, the message says why.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return KmlFailure(KmlErrorPathNotFound, folderNotMadeText(folder), path);
    QString error;
    if (!writeFileAtomic(path, document, &error))
        return KmlFailure(KmlErrorFileAccess,
                          QStringLiteral("Path/File access error: %1 (%2)").arg(QDir::toNativeSeparators(path), error),
                          path);
    KmlWriteResult r;
    r.success = true;
    r.path = path;
    return r;
}

// Does nothing for a success, so a caller can pass on any result without testing it first.
void ReportKmlFailure(const KmlWriteResult& result)
{
    if (!result.success)
        ShowMessage(result.failureMessage(), ApplicationTitle());
}

} // namespace corvane
