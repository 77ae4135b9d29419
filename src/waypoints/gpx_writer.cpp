#include "waypoints/gpx_writer.h"

#include "platform/folders.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace corvane {

namespace {

// One point's element: `write` writes its content (the reader's start tag is open).
template <class WritePoint>
QByteArray buildDocument(size_t count, const GpxWriteOptions& options, WritePoint writePoint)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(3);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("gpx"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Corvane Vexa"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.topografix.com/GPX/1/1"));
    const QString element = gpxKindName(options.kind);
    if (options.inRte)
        xml.writeStartElement(QStringLiteral("rte"));
    for (size_t i = 0; i < count; ++i)
        writePoint(xml, element, i);
    if (options.inRte)
        xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    buffer.close();
    // An empty element is written as <desc/>; the reader takes both forms, other programs too.
    QByteArray text = out.trimmed();
    if (text.endsWith("/>") && !text.contains("<" + element.toLatin1()))
        text = text.chopped(2) + ">\n</gpx>"; // a file without points still opens and closes its <gpx>
    if (options.inRte)
        text.replace("<rte/>", "<rte>\n   </rte>"); // an empty route still opens and closes its <rte>
    text.replace("\r\n", "\n");
    text.replace("\n", "\r\n");
    text += "\r\n\r\n";
    return text;
}

void writeFields(QXmlStreamWriter& xml, const QString& element, const GpxTextPoint& p, const GpxWriteOptions& options)
{
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("lat"), p.lat);
    xml.writeAttribute(QStringLiteral("lon"), p.lon);
    // Texts hold no line breaks or control characters, so the file is well-formed XML and
    // its CR LF line ends are its only ones.
    xml.writeTextElement(QStringLiteral("name"), cleanPointText(p.name));
    const QString desc = cleanPointText(p.desc);
    const QString sym = cleanPointText(p.sym);
    if (!desc.isEmpty() || options.alwaysDesc)
        xml.writeTextElement(QStringLiteral("desc"), desc);
    if (!sym.isEmpty() || options.alwaysSym)
        xml.writeTextElement(QStringLiteral("sym"), sym);
    xml.writeEndElement();
}

bool onlyBlanks(const QString& text)
{
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

void writeAttributes(QXmlStreamWriter& xml, const std::vector<GpxXmlNode::Attribute>& attributes)
{
    for (const GpxXmlNode::Attribute& a : attributes) {
        if (a.namespaceUri.isEmpty())
            xml.writeAttribute(a.name, a.value);
        else
            xml.writeAttribute(a.namespaceUri, a.name, a.value);
    }
}

void writeNode(QXmlStreamWriter& xml, const GpxXmlNode& node)
{
    switch (node.type) {
    case GpxXmlNode::Type::Element: {
        if (node.namespaceUri.isEmpty())
            xml.writeStartElement(node.name);
        else
            xml.writeStartElement(node.namespaceUri, node.name);
        writeAttributes(xml, node.attributes);
        // Blanks between child elements are the file's layout: the writer lays them out anew.
        bool elements = false;
        for (const GpxXmlNode& c : node.children)
            elements = elements || c.type == GpxXmlNode::Type::Element;
        for (const GpxXmlNode& c : node.children)
            if (!(elements && c.type == GpxXmlNode::Type::Text && onlyBlanks(c.text)))
                writeNode(xml, c);
        xml.writeEndElement();
        break;
    }
    case GpxXmlNode::Type::Text: xml.writeCharacters(node.text); break;
    case GpxXmlNode::Type::CData: xml.writeCDATA(node.text); break;
    case GpxXmlNode::Type::Comment: xml.writeComment(node.text); break;
    case GpxXmlNode::Type::Instruction: xml.writeProcessingInstruction(node.name, node.text); break;
    default: break;
    }
}

// A point read from a file that held more than its fields: its element as read, with what was
// changed since put in. A text left as read is written whole (not cut to its field); a
// position left as read keeps its attribute text.
void writeFromSource(QXmlStreamWriter& xml, const QString& element, const GpxPoint& p, const GpxWriteOptions& options)
{
    const GpxPointSource& s = *p.Source;
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("lat"), p.Lat == s.lat ? s.latText : formatGpxCoordinate(p.Lat));
    xml.writeAttribute(QStringLiteral("lon"), p.Lon == s.lon ? s.lonText : formatGpxCoordinate(p.Lon));
    writeAttributes(xml, s.attributes);
    const auto text = [](const QString& now, const QString& read, const QString& whole) {
        return now == read ? whole : cleanPointText(now);
    };
    const QString name = text(fieldText(p.Name), s.name, s.wholeName);
    const QString desc = text(fieldText(p.Desc), s.desc, s.wholeDesc);
    const QString sym = text(fieldText(p.Sym), s.sym, s.wholeSym);
    bool nameDone = false, descDone = false, symDone = false;
    const auto writeName = [&] {
        if (!nameDone)
            xml.writeTextElement(QStringLiteral("name"), name);
        nameDone = true;
    };
    const auto writeDesc = [&] {
        if (!descDone && (!desc.isEmpty() || options.alwaysDesc))
            xml.writeTextElement(QStringLiteral("desc"), desc);
        descDone = true;
    };
    const auto writeSym = [&] {
        if (!symDone && (!sym.isEmpty() || options.alwaysSym))
            xml.writeTextElement(QStringLiteral("sym"), sym);
        symDone = true;
    };
    bool hadName = false, hadDesc = false;
    for (const GpxXmlNode& n : s.children) {
        hadName = hadName || n.type == GpxXmlNode::Type::Name;
        hadDesc = hadDesc || n.type == GpxXmlNode::Type::Desc;
    }
    if (!hadName)
        writeName();
    for (const GpxXmlNode& n : s.children) {
        switch (n.type) {
        case GpxXmlNode::Type::Name:
            writeName();
            // A text given since that the file did not have goes after the name.
            if (!hadDesc)
                writeDesc();
            break;
        case GpxXmlNode::Type::Desc: writeDesc(); break;
        case GpxXmlNode::Type::Sym: writeSym(); break;
        default: writeNode(xml, n); break;
        }
    }
    writeDesc();
    writeSym();
    xml.writeEndElement();
}

} // namespace

QByteArray buildGpxText(const std::vector<GpxTextPoint>& points, const GpxWriteOptions& options)
{
    return buildDocument(points.size(), options, [&](QXmlStreamWriter& xml, const QString& element, size_t i) {
        const GpxTextPoint& p = points[i];
        if (p.name.isEmpty() && !options.writeUnnamed)
            return;
        writeFields(xml, element, p, options);
    });
}

QByteArray buildGpxText(const PointList& points, const GpxWriteOptions& options)
{
    return buildDocument(points.size(), options, [&](QXmlStreamWriter& xml, const QString& element, size_t i) {
        const GpxPoint& p = points[i];
        const QString name = fieldText(p.Name);
        if (name.isEmpty() && !options.writeUnnamed)
            return;
        if (p.Source)
            writeFromSource(xml, element, p, options);
        else
            writeFields(xml, element, {formatGpxCoordinate(p.Lat), formatGpxCoordinate(p.Lon), name, fieldText(p.Desc), fieldText(p.Sym)},
                        options);
    });
}

bool writeGpxFile(const QString& path, const QByteArray& text, QString* error)
{
    return writeFileAtomic(path, text, error);
}

} // namespace corvane
