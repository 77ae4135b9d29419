#include "waypoints/gpx_writer.h"

#include "platform/folders.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace corvane {

QByteArray buildGpxText(const std::vector<GpxTextPoint>& points, const GpxWriteOptions& options)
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
    for (const GpxTextPoint& p : points) {
        if (p.name.isEmpty() && !options.writeUnnamed)
            continue;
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

QByteArray buildGpxText(const PointList& points, const GpxWriteOptions& options)
{
    std::vector<GpxTextPoint> texts;
    texts.reserve(points.size());
    for (const GpxPoint& p : points) {
        texts.push_back({formatGpxCoordinate(p.Lat), formatGpxCoordinate(p.Lon), fieldText(p.Name), fieldText(p.Desc),
                         fieldText(p.Sym)});
    }
    return buildGpxText(texts, options);
}

bool writeGpxFile(const QString& path, const QByteArray& text, QString* error)
{
    return writeFileAtomic(path, text, error);
}

} // namespace corvane
