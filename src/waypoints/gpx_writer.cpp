#include "waypoints/gpx_writer.h"

#include "platform/folders.h"
#include "waypoints/gpx_reader.h"
#include "waypoints/point_change.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <QXmlStreamWriter>

namespace corvane {

namespace {

// Functions, not namespace-scope QStrings: a writer called from another file's static set-up
// must not find them unmade.
QString gpx11Uri() { return QStringLiteral("http://www.topografix.com/GPX/1/1"); }
QString gpx10Uri() { return QStringLiteral("http://www.topografix.com/GPX/1/0"); }

// The GPX version a new file of these points is written in: GPX 1.0 when the points kept from
// files came from GPX 1.0 files alone, so their elements (<url>, <urlname> ...) stand in the
// version that defines them and the copy reads wherever its original did; GPX 1.1 otherwise.
QString gpxDocumentNamespace(const PointList& points)
{
    bool v10 = false;
    for (const GpxPoint& p : points) {
        if (!p.Source)
            continue;
        if (p.Source->gpxNamespace == gpx10Uri())
            v10 = true;
        else if (p.Source->gpxNamespace == gpx11Uri())
            return gpx11Uri();
    }
    return v10 ? gpx10Uri() : gpx11Uri();
}

// What a document holds: waypoints (wpt elements straight under <gpx>), or one route (rtept
// elements inside one <rte>, the only form of a route other programs read as one).
enum class Shape { Waypoints, Route };

// The document of `count` points; `writePoint` writes point i's element.
// `gpxUri`: the GPX namespace of the document, 1.1 or 1.0 (gpxDocumentNamespace).
template <class WritePoint>
QByteArray buildDocument(size_t count, Shape shape, WritePoint writePoint, const QString& gpxUri = gpx11Uri())
{
    const bool route = shape == Shape::Route;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(3);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("gpx"));
    xml.writeAttribute(QStringLiteral("version"), gpxUri == gpx10Uri() ? QStringLiteral("1.0") : QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Corvane Vexa"));
    xml.writeDefaultNamespace(gpxUri);
    const QString element = gpxKindName(route ? GpxPointKind::Rtept : GpxPointKind::Wpt);
    if (route)
        xml.writeStartElement(QStringLiteral("rte"));
    for (size_t i = 0; i < count; ++i)
        writePoint(xml, element, i);
    if (route)
        xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    buffer.close();
    // An empty element is written as <desc/>; the reader takes both forms, other programs too.
    QByteArray text = out.trimmed();
    if (text.endsWith("/>") && !text.contains("<" + element.toLatin1()))
        text = text.chopped(2) + ">\n</gpx>"; // a file without points still opens and closes its <gpx>
    if (route)
        text.replace("<rte/>", "<rte>\n   </rte>"); // an empty route still opens and closes its <rte>
    text.replace("\r\n", "\n");
    text.replace("\n", "\r\n");
    text += "\r\n\r\n";
    return text;
}

// GPX elements are written in `ns`: the namespace of the file's <gpx> element, so a point put
// into a file whose elements carry a prefix takes that prefix. Empty: no namespace of their own
// (inside a <gpx> whose default namespace is GPX, where the writer declared it).
void startElement(QXmlStreamWriter& xml, const QString& ns, const QString& name)
{
    if (ns.isEmpty())
        xml.writeStartElement(name);
    else
        xml.writeStartElement(ns, name);
}

void textElement(QXmlStreamWriter& xml, const QString& ns, const QString& name, const QString& text)
{
    if (ns.isEmpty())
        xml.writeTextElement(name, text);
    else
        xml.writeTextElement(ns, name, text);
}

void writeFields(QXmlStreamWriter& xml, const QString& element, const GpxTextPoint& p, const GpxWriteOptions& options,
                 const QString& ns = QString())
{
    startElement(xml, ns, element);
    xml.writeAttribute(QStringLiteral("lat"), p.lat);
    xml.writeAttribute(QStringLiteral("lon"), p.lon);
    // Texts hold no line breaks or control characters, so the file is well-formed XML and
    // its CR LF line ends are its only ones.
    textElement(xml, ns, QStringLiteral("name"), cleanPointText(p.name));
    const QString desc = cleanPointText(p.desc);
    const QString sym = cleanPointText(p.sym);
    if (!desc.isEmpty() || options.alwaysDesc)
        textElement(xml, ns, QStringLiteral("desc"), desc);
    if (!sym.isEmpty() || options.alwaysSym)
        textElement(xml, ns, QStringLiteral("sym"), sym);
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
    // Each with its prefix as written: the file's own declarations (written with the point) bind
    // it, so an extension's attribute keeps the name the file gives it.
    for (const GpxXmlNode::Attribute& a : attributes)
        xml.writeAttribute(a.prefix.isEmpty() ? a.name : a.prefix + QLatin1Char(':') + a.name, a.value);
}

// Namespace declarations as a start tag held them, written as they stood.
void writeDeclarations(QXmlStreamWriter& xml, const std::vector<std::pair<QString, QString>>& declarations)
{
    for (const auto& [prefix, uri] : declarations)
        xml.writeAttribute(prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix, uri);
}

// Where a kept node is written: GPX elements in `ns` (as startElement takes it), which is the
// namespace `gpxUri` in the text written; `defaultNs` the default namespace in force there.
// Inside an element of another namespace (`asRead`) every element is written with the prefix
// and declarations its file gave it, so an extension reads back as its file held it.
struct NodePlace {
    QString ns, gpxUri, defaultNs;
    bool asRead = false;
};

// A captured node; its GPX elements (those without a namespace of their own) in `ns`.
// `asItStood`: inside an element of text and elements together, everything is written as it
// stood, blanks and all, since its text is all of them run together.
void writeNode(QXmlStreamWriter& xml, const GpxXmlNode& node, NodePlace place, bool asItStood = false)
{
    switch (node.type) {
    case GpxXmlNode::Type::Element: {
        place.asRead = place.asRead || !node.namespaceUri.isEmpty();
        if (place.asRead) {
            xml.writeStartElement(node.prefix.isEmpty() ? node.name : node.prefix + QLatin1Char(':') + node.name);
            writeDeclarations(xml, node.namespaces);
            bool ownDefault = false;
            for (const auto& d : node.namespaces)
                ownDefault = ownDefault || d.first.isEmpty();
            const QString uri = node.namespaceUri.isEmpty() ? place.gpxUri : node.namespaceUri;
            if (ownDefault) {
                for (const auto& d : node.namespaces)
                    if (d.first.isEmpty())
                        place.defaultNs = d.second;
            } else if (node.prefix.isEmpty() && uri != place.defaultNs) {
                // Its file's default namespace came from outside the point: said here.
                xml.writeAttribute(QStringLiteral("xmlns"), uri);
                place.defaultNs = uri;
            }
        } else {
            startElement(xml, place.ns, node.name);
            writeDeclarations(xml, node.namespaces);
            for (const auto& d : node.namespaces)
                if (d.first.isEmpty())
                    place.defaultNs = d.second;
        }
        writeAttributes(xml, node.attributes);
        if (!node.text.isNull())
            xml.writeCharacters(node.text); // its one text
        bool elements = false, words = false;
        for (const GpxXmlNode& c : node.children) {
            elements = elements || c.type == GpxXmlNode::Type::Element;
            words = words || ((c.type == GpxXmlNode::Type::Text || c.type == GpxXmlNode::Type::CData) && !onlyBlanks(c.text));
        }
        // Blanks between child elements are the file's layout, which the writer lays out anew;
        // but a blank added inside text and elements together would be a blank in its text.
        const bool mixed = asItStood || (elements && words);
        const bool formatting = xml.autoFormatting();
        xml.setAutoFormatting(formatting && !mixed);
        for (const GpxXmlNode& c : node.children)
            if (mixed || !(elements && c.type == GpxXmlNode::Type::Text && onlyBlanks(c.text)))
                writeNode(xml, c, place, mixed);
        xml.writeEndElement();
        xml.setAutoFormatting(formatting);
        break;
    }
    case GpxXmlNode::Type::Text: xml.writeCharacters(node.text); break;
    case GpxXmlNode::Type::CData: xml.writeCDATA(node.text); break;
    case GpxXmlNode::Type::Comment: xml.writeComment(node.text); break;
    case GpxXmlNode::Type::Instruction: xml.writeProcessingInstruction(node.name, node.text); break;
    default: break;
    }
}

// The prefixes that elements and attributes written as read use without declaring them
// themselves (`declared`: those declared around them inside the point), added to `used`.
void prefixesUsed(const std::vector<GpxXmlNode>& nodes, bool asRead, const std::vector<QString>& declared,
                  std::vector<QString>& used)
{
    for (const GpxXmlNode& n : nodes) {
        if (n.type != GpxXmlNode::Type::Element)
            continue;
        std::vector<QString> inside = declared;
        for (const auto& d : n.namespaces)
            inside.push_back(d.first);
        const auto note = [&](const QString& prefix) {
            if (!prefix.isEmpty() && prefix != u"xml" && std::find(inside.begin(), inside.end(), prefix) == inside.end()
                && std::find(used.begin(), used.end(), prefix) == used.end())
                used.push_back(prefix);
        };
        const bool literal = asRead || !n.namespaceUri.isEmpty();
        if (literal)
            note(n.prefix);
        for (const GpxXmlNode::Attribute& a : n.attributes)
            note(a.prefix);
        prefixesUsed(n.children, literal, inside, used);
    }
}

// Where a point's element is written: its GPX elements in `ns` (as startElement takes it),
// the namespace `gpxUri` in the text; `defaultNs` the default namespace inside the element;
// `inForce` the prefixes bound where it stands.
struct PointPlace {
    QString ns, gpxUri, defaultNs;
    std::vector<std::pair<QString, QString>> inForce;
    // A waypoint file keeps the texts its positions were read from while they still give the
    // point's position; a route writes every position in the one number form ("0.000000000").
    bool keepPositionTexts = true;
};

// The text of a point's latitude or longitude attribute in `place`.
QString positionAttribute(const GpxPoint& p, bool lat, const PointPlace& place)
{
    return place.keepPositionTexts ? gpxPositionAttribute(p, lat) : formatGpxCoordinate(lat ? p.Lat : p.Lon);
}

// A point's content in file order: its name, description and symbol where they stood (`field`
// 0, 1, 2), the other nodes between them.
struct ContentItem {
    int field = -1;
    GpxXmlNode node;
};

bool isGpxElement(const GpxXmlNode& n, const char* name)
{
    return n.type == GpxXmlNode::Type::Element && n.namespaceUri.isEmpty() && n.name == QLatin1String(name);
}

// The text of a node, its children's text included.
QString textOf(const GpxXmlNode& n)
{
    QString out = n.text;
    for (const GpxXmlNode& c : n.children)
        if (c.type == GpxXmlNode::Type::Text || c.type == GpxXmlNode::Type::CData || c.type == GpxXmlNode::Type::Element)
            out += textOf(c);
    return out;
}

// The node's elements of the GPX namespace put in `uri`: written in that namespace wherever they
// stand (a GPX element of one version kept in a file of the other).
void putInNamespace(GpxXmlNode& n, const QString& uri)
{
    if (n.type != GpxXmlNode::Type::Element)
        return;
    if (n.namespaceUri.isEmpty()) {
        n.namespaceUri = uri;
        n.prefix.clear();
    }
    for (GpxXmlNode& c : n.children)
        putInNamespace(c, uri);
}

// The node's elements of the namespace `uri` made GPX ones (no namespace of their own): in a
// file of that version they are written as its own elements, the same however the file they
// came from bound that namespace.
void makeNative(GpxXmlNode& n, const QString& uri)
{
    if (n.type != GpxXmlNode::Type::Element || uri.isEmpty())
        return;
    if (n.namespaceUri == uri) {
        n.namespaceUri.clear();
        n.prefix.clear();
    }
    for (GpxXmlNode& c : n.children)
        makeNative(c, uri);
}

GpxXmlNode textNode(const QString& name, const QString& text)
{
    GpxXmlNode n;
    n.name = name;
    n.text = text;
    return n;
}

// A GPX 1.0 point's content as GPX 1.1 holds it: its <url> and <urlname> one <link>, and what 1.1
// allows only inside <extensions> (elements of other namespaces, 1.0's course and speed) there,
// after everything else.
std::vector<ContentItem> asGpx11(std::vector<ContentItem> items)
{
    std::vector<ContentItem> out;
    GpxXmlNode extensions = textNode(QStringLiteral("extensions"), QString());
    const auto firstOf = [&items](const char* name) {
        for (size_t i = 0; i < items.size(); ++i)
            if (isGpxElement(items[i].node, name) && items[i].field < 0)
                return std::ptrdiff_t(i);
        return std::ptrdiff_t(-1);
    };
    const std::ptrdiff_t url = firstOf("url"), urlname = firstOf("urlname");
    for (size_t i = 0; i < items.size(); ++i) {
        ContentItem& item = items[i];
        GpxXmlNode& n = item.node;
        if (item.field >= 0 || n.type != GpxXmlNode::Type::Element) {
            out.push_back(std::move(item));
        } else if (std::ptrdiff_t(i) == url) {
            GpxXmlNode link = textNode(QStringLiteral("link"), QString());
            link.attributes.push_back({QString(), QStringLiteral("href"), textOf(n), QString()});
            if (urlname >= 0)
                link.children.push_back(textNode(QStringLiteral("text"), textOf(items[size_t(urlname)].node)));
            out.push_back({-1, std::move(link)});
        } else if (std::ptrdiff_t(i) == urlname && url >= 0) {
            // in the link
        } else if (n.namespaceUri == gpx11Uri()) {
            makeNative(n, gpx11Uri()); // a 1.1 element the point held already: one of the file's own
            out.push_back(std::move(item));
        } else if (!n.namespaceUri.isEmpty()) {
            extensions.children.push_back(std::move(n));
        } else if (isGpxElement(n, "url") || isGpxElement(n, "urlname") || isGpxElement(n, "course")
                   || isGpxElement(n, "speed")) {
            putInNamespace(n, gpx10Uri());
            extensions.children.push_back(std::move(n));
        } else {
            out.push_back(std::move(item));
        }
    }
    if (!extensions.children.empty()) {
        extensions.text = QString();
        out.push_back({-1, std::move(extensions)});
    }
    return out;
}

// Where a point's own element stands among GPX 1.0's (a track point's course and speed taken for
// every point); -1 for an element 1.0 does not define.
qsizetype rankIn10(const QString& name)
{
    static const QStringList order = {"ele",  "time", "course", "speed", "magvar", "geoidheight", "name",
                                      "cmt",  "desc", "src",    "url",   "urlname", "sym",        "type",
                                      "fix",  "sat",  "hdop",   "vdop",  "pdop",    "ageofdgpsdata", "dgpsid"};
    return order.indexOf(name);
}

// A GPX 1.1 point's content as GPX 1.0 holds it: its first <link> of an address and a text its
// <url> and <urlname>; what 1.0 does not define (other links, the content of <extensions>) after
// everything else, as elements of their own namespaces, where 1.0 allows them.
std::vector<ContentItem> asGpx10(std::vector<ContentItem> items)
{
    std::vector<ContentItem> out, after, returning;
    bool urlDone = false;
    const auto plainLink = [](const GpxXmlNode& link, QString& text) {
        if (link.attributes.size() != 1 || !link.attributes[0].namespaceUri.isEmpty()
            || link.attributes[0].name != QLatin1String("href") || !link.text.isEmpty())
            return false;
        int texts = 0;
        for (const GpxXmlNode& c : link.children) {
            if (isGpxElement(c, "text") && c.children.empty() && texts++ == 0)
                text = c.text;
            else if (c.type != GpxXmlNode::Type::Comment && !(c.type == GpxXmlNode::Type::Text && c.text.trimmed().isEmpty()))
                return false;
        }
        return true;
    };
    for (ContentItem& item : items) {
        GpxXmlNode& n = item.node;
        QString text;
        if (item.field >= 0 || n.type != GpxXmlNode::Type::Element) {
            out.push_back(std::move(item));
        } else if (isGpxElement(n, "link") && !urlDone && plainLink(n, text)) {
            urlDone = true;
            out.push_back({-1, textNode(QStringLiteral("url"), n.attributes[0].value)});
            if (!text.isNull())
                out.push_back({-1, textNode(QStringLiteral("urlname"), text)});
        } else if (isGpxElement(n, "extensions")) {
            for (GpxXmlNode& c : n.children) {
                if (c.type == GpxXmlNode::Type::Text && c.text.trimmed().isEmpty())
                    continue;
                if (c.type == GpxXmlNode::Type::Element && c.namespaceUri == gpx10Uri() && rankIn10(c.name) >= 0) {
                    // A 1.0 element a 1.1 file carried (a link text without its address): back
                    // in its own place.
                    std::erase_if(c.namespaces, [](const auto& d) { return d.first.isEmpty() && d.second == gpx10Uri(); });
                    returning.push_back({-1, std::move(c)});
                    continue;
                }
                putInNamespace(c, gpx11Uri());
                after.push_back({-1, std::move(c)});
            }
        } else if (n.namespaceUri == gpx10Uri()) {
            makeNative(n, gpx10Uri()); // a 1.0 element the point held already: one of the file's own
            out.push_back(std::move(item));
        } else if (isGpxElement(n, "link") || !n.namespaceUri.isEmpty()) {
            putInNamespace(n, gpx11Uri());
            after.push_back({-1, std::move(n)});
        } else {
            out.push_back(std::move(item));
        }
    }
    // Each returning element before the first of the point's own that 1.0 puts after it.
    const auto rank = [](const ContentItem& item) {
        static const char* const fields[] = {"name", "desc", "sym"};
        if (item.field >= 0 && item.field < 3)
            return rankIn10(QString::fromLatin1(fields[item.field]));
        const GpxXmlNode& n = item.node;
        return n.type == GpxXmlNode::Type::Element && (n.namespaceUri.isEmpty() || n.namespaceUri == gpx10Uri()) ? rankIn10(n.name)
                                                                                                              : qsizetype(-1);
    };
    for (ContentItem& item : returning) {
        const qsizetype own = rank(item);
        const auto at = std::find_if(out.begin(), out.end(), [&](const ContentItem& o) { return rank(o) > own; });
        out.insert(at, std::move(item));
    }
    for (ContentItem& item : after)
        out.push_back(std::move(item));
    return out;
}

// A point read from a file that held more than its fields: its element as read, with what was
// changed since put in. A text left as read is written whole (not cut to its field); a
// position left as read keeps its attribute text.
void writeFromSource(QXmlStreamWriter& xml, const QString& element, const GpxPoint& p, const GpxWriteOptions& options,
                     const PointPlace& place)
{
    const GpxPointSource& s = *p.Source;
    const QString& ns = place.ns;
    startElement(xml, ns, element);
    xml.writeAttribute(QStringLiteral("lat"), positionAttribute(p, true, place));
    xml.writeAttribute(QStringLiteral("lon"), positionAttribute(p, false, place));
    // The namespaces the element declared (its own namespace is the place's), and those of its
    // file that its content uses and the place does not bind as the file did.
    std::vector<std::pair<QString, QString>> declared;
    std::vector<QString> own;
    for (const auto& d : s.namespaces) {
        own.push_back(d.first);
        if (!d.first.isEmpty())
            declared.push_back(d);
    }
    // The content in file order: the texts in their places, the other nodes between them; in the
    // GPX version of the place it is written, when its own is the other one.
    std::vector<ContentItem> items;
    {
        std::vector<GpxXmlNode> read = gpxPointContent(s);
        const int count = int(read.size()) + (s.nameAt >= 0) + (s.descAt >= 0) + (s.symAt >= 0);
        size_t child = 0;
        for (int k = 0; k < count; ++k) {
            if (k == s.nameAt)
                items.push_back({0, {}});
            else if (k == s.descAt)
                items.push_back({1, {}});
            else if (k == s.symAt)
                items.push_back({2, {}});
            else if (child < read.size())
                items.push_back({-1, std::move(read[child++])});
        }
        if (s.gpxNamespace == gpx10Uri() && place.gpxUri == gpx11Uri())
            items = asGpx11(std::move(items));
        else if (s.gpxNamespace == gpx11Uri() && place.gpxUri == gpx10Uri())
            items = asGpx10(std::move(items));
        for (ContentItem& item : items)
            makeNative(item.node, place.gpxUri);
    }
    std::vector<GpxXmlNode> children;
    for (const ContentItem& item : items)
        if (item.field < 0)
            children.push_back(item.node);
    std::vector<QString> used;
    GpxXmlNode attributes; // the element's own attributes, as a node of the GPX namespace
    attributes.attributes = s.attributes;
    prefixesUsed({attributes}, false, own, used);
    prefixesUsed(children, false, own, used);
    if (!used.empty()) {
        const std::vector<std::pair<QString, QString>> scope = gpxPointScope(s);
        for (const QString& prefix : used) {
            const auto bound = [&prefix](const auto& d) { return d.first == prefix; };
            const auto inFile = std::find_if(scope.rbegin(), scope.rend(), bound);
            if (inFile == scope.rend())
                continue;
            const auto here = std::find_if(place.inForce.rbegin(), place.inForce.rend(), bound);
            if (here == place.inForce.rend() || here->second != inFile->second)
                declared.push_back(*inFile);
        }
    }
    writeDeclarations(xml, declared);
    writeAttributes(xml, s.attributes);
    const NodePlace inside{ns, place.gpxUri, place.defaultNs, false};
    const auto text = [](const QString& now, const QString& read, const QString& whole) {
        return now == read ? whole : cleanPointText(now);
    };
    const QString name = text(fieldText(p.Name), s.name, s.wholeName);
    const QString desc = text(fieldText(p.Desc), s.desc, s.wholeDesc);
    const QString sym = text(fieldText(p.Sym), s.sym, s.wholeSym);
    bool nameDone = false, descDone = false, symDone = false;
    const auto writeName = [&] {
        if (!nameDone)
            textElement(xml, ns, QStringLiteral("name"), name);
        nameDone = true;
    };
    // A description or symbol the element held is written in its place even when empty: a
    // second one kept further on would otherwise read back as the point's.
    const auto writeDesc = [&](bool held = false) {
        if (!descDone && (held || !desc.isEmpty() || options.alwaysDesc))
            textElement(xml, ns, QStringLiteral("desc"), desc);
        descDone = true;
    };
    const auto writeSym = [&](bool held = false) {
        if (!symDone && (held || !sym.isEmpty() || options.alwaysSym))
            textElement(xml, ns, QStringLiteral("sym"), sym);
        symDone = true;
    };
    const bool hadName = s.nameAt >= 0, hadDesc = s.descAt >= 0;
    if (!hadName)
        writeName();
    for (const ContentItem& item : items) {
        if (item.field == 0) {
            writeName();
            // A text given since that the file did not have goes after the name.
            if (!hadDesc)
                writeDesc();
        } else if (item.field == 1) {
            writeDesc(true);
        } else if (item.field == 2) {
            writeSym(true);
        } else {
            writeNode(xml, item.node, inside);
        }
    }
    writeDesc();
    writeSym();
    xml.writeEndElement();
}

} // namespace

namespace {

QByteArray buildText(const std::vector<GpxTextPoint>& points, const GpxWriteOptions& options, Shape shape)
{
    return buildDocument(points.size(), shape, [&](QXmlStreamWriter& xml, const QString& element, size_t i) {
        const GpxTextPoint& p = points[i];
        if (p.name.isEmpty() && !options.writeUnnamed)
            return;
        writeFields(xml, element, p, options);
    });
}

// A route passes every one of its points: an unnamed one too, with an empty name.
GpxWriteOptions routeOptions()
{
    GpxWriteOptions o;
    o.writeUnnamed = true;
    return o;
}

} // namespace

QByteArray buildGpxText(const std::vector<GpxTextPoint>& points, const GpxWriteOptions& options)
{
    return buildText(points, options, Shape::Waypoints);
}

QByteArray buildRouteGpxText(const std::vector<GpxTextPoint>& points)
{
    return buildText(points, routeOptions(), Shape::Route);
}

namespace {

// One point's element, from its source when it has one; its GPX elements in place.ns.
void writePoint(QXmlStreamWriter& xml, const QString& element, const GpxPoint& p, const GpxWriteOptions& options,
                const PointPlace& place)
{
    if (p.Source)
        writeFromSource(xml, element, p, options, place);
    else
        writeFields(xml, element, {positionAttribute(p, true, place), positionAttribute(p, false, place), fieldText(p.Name), fieldText(p.Desc), fieldText(p.Sym)},
                    options, place.ns);
}

} // namespace

namespace {

QByteArray buildText(const PointList& points, const GpxWriteOptions& options, Shape shape)
{
    // Inside the document's <gpx>: its GPX namespace the default, no prefix bound.
    const QString gpxUri = gpxDocumentNamespace(points);
    const PointPlace place{QString(), gpxUri, gpxUri, {}, shape != Shape::Route};
    return buildDocument(
        points.size(), shape,
        [&](QXmlStreamWriter& xml, const QString& element, size_t i) {
            const GpxPoint& p = points[i];
            if (fieldText(p.Name).isEmpty() && !options.writeUnnamed)
                return;
            writePoint(xml, element, p, options, place);
        },
        gpxUri);
}

} // namespace

QByteArray buildGpxText(const PointList& points, const GpxWriteOptions& options)
{
    return buildText(points, options, Shape::Waypoints);
}

QByteArray buildRouteGpxText(const PointList& points)
{
    return buildText(points, routeOptions(), Shape::Route);
}

namespace {

// A waypoint's element for the file of `layout`, its first line at `indent` (its own lines one
// step further in, a step as deep as `indent`), in the file's namespace prefixes and line ends.
QString waypointElementText(const GpxPoint& p, const GpxFileLayout& layout, const QString& indent)
{
    int step = 3;
    if (!indent.isEmpty() && indent.count(u' ') == indent.size())
        step = int(indent.size());
    else if (!indent.isEmpty() && indent.count(u'\t') == indent.size())
        step = -int(indent.size()); // tabs
    QString out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(step);
    // Written inside an element that declares the file's namespaces, so an extension keeps
    // the prefix the file gives it.
    xml.writeStartElement(QStringLiteral("x"));
    for (const auto& [prefix, uri] : layout.namespaces) {
        if (prefix.isEmpty() && layout.foreignDefaultNamespace)
            continue; // declared on the point itself, below
        if (prefix.isEmpty())
            xml.writeDefaultNamespace(uri);
        else
            xml.writeNamespace(uri, prefix);
    }
    // In the namespace of the file's <gpx> element, with the prefix the file gives it there.
    PointPlace place{layout.gpxNamespace, layout.gpxNamespace, QString(), {}};
    for (const auto& d : layout.namespaces) {
        if (d.first.isEmpty())
            place.defaultNs = d.second;
        else
            place.inForce.push_back(d);
    }
    if (layout.foreignDefaultNamespace && layout.gpxNamespace.isEmpty())
        place.gpxUri = place.defaultNs = gpx11Uri(); // declared on the point, below
    writePoint(xml, QStringLiteral("wpt"), p, GpxWriteOptions{}, place);
    xml.writeEndElement();
    const qsizetype from = out.indexOf(u'\n', out.indexOf(u"<x")) + 1; // the line after <x ...>
    const qsizetype to = out.lastIndexOf(u'\n');
    const QString stepText = step > 0 ? QString(step, u' ') : QString(-step, u'\t');
    const QStringList lines = out.mid(from, to - from).split(u'\n');
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line(lines[i]);
        if (line.startsWith(stepText))
            line = line.sliced(stepText.size());
        if (i > 0)
            text += layout.lineEnd + indent;
        text += line;
    }
    // A file whose own elements are in another namespace: the point is a GPX one all the same.
    if (layout.foreignDefaultNamespace && layout.gpxNamespace.isEmpty())
        text.insert(4, QStringLiteral(" xmlns=\"") + gpx11Uri() + QLatin1Char('"')); // after "<wpt"
    return text;
}

} // namespace

namespace {

// The list written into a file's text as laid out by readGpxLayout (ok).
// `fromSlot`, when given: for each point of `points`, the slot whose point it is unchanged (in
// slot order), -1 for a point new or changed; the points are then not matched again.
QByteArray rewriteAround(const GpxFileLayout& layout, const PointList& points,
                         const std::vector<std::ptrdiff_t>* fromSlot = nullptr)
{
    const QString& text = layout.text;
    std::vector<const GpxPoint*> list; // the waypoints to write: named ones (an empty list's placeholder is none)
    list.reserve(points.size());
    const size_t n = layout.waypoints.size();
    std::vector<std::ptrdiff_t> slotOf;
    std::vector<bool> taken(n, false);
    for (size_t i = 0; i < points.size(); ++i) {
        if (fieldText(points[i].Name).isEmpty())
            continue;
        list.push_back(&points[i]);
        if (fromSlot) {
            slotOf.push_back((*fromSlot)[i]);
            if (slotOf.back() >= 0)
                taken[size_t(slotOf.back())] = true;
        }
    }
    if (!fromSlot)
        slotOf.assign(list.size(), -1);
    // The elements by name and position, in file order, so a list of new points is matched in
    // one pass however long the file.
    const auto key = [](const GpxPoint& p) {
        quint32 lat = 0, lon = 0;
        std::memcpy(&lat, &p.Lat, sizeof lat);
        std::memcpy(&lon, &p.Lon, sizeof lon);
        const char16_t bits[] = {char16_t(lat >> 16), char16_t(lat), char16_t(lon >> 16), char16_t(lon)};
        return QString(reinterpret_cast<const QChar*>(bits), 4) + p.Name;
    };
    QHash<QString, std::vector<size_t>> byKey;
    for (size_t k = 0; k < n && !fromSlot; ++k)
        byKey[key(layout.waypoints[k].point)].push_back(k);
    for (size_t i = 0, from = 0; i < list.size() && !fromSlot; ++i) {
        const auto found = byKey.constFind(key(*list[i]));
        if (found == byKey.constEnd())
            continue;
        for (auto k = std::lower_bound(found->begin(), found->end(), from); k != found->end(); ++k) {
            if (layout.waypoints[*k].point == *list[i]) {
                slotOf[i] = std::ptrdiff_t(*k);
                taken[*k] = true;
                from = *k + 1;
                break;
            }
        }
    }
    // What is written where each element stood: its own text, a changed point in the place of
    // an element no longer matched, a new point after the point before it.
    struct Piece {
        std::ptrdiff_t element = -1; // an element kept as the file holds it
        QString text;                // else the point's new text
    };
    std::vector<std::vector<Piece>> at(n);
    std::ptrdiff_t last = -1;
    const auto indentOf = [&](size_t k) { return layout.waypoints[k].indent; };
    for (size_t i = 0; i < list.size(); ++i) {
        if (slotOf[i] >= 0) {
            last = slotOf[i];
            at[size_t(last)].push_back({slotOf[i], {}});
        } else if (n == 0) {
            continue; // written below, before the first route, track or extension
        } else if (size_t(last + 1) < n && !taken[size_t(last + 1)]) {
            taken[size_t(++last)] = true;
            at[size_t(last)].push_back({-1, waypointElementText(*list[i], layout, indentOf(size_t(last)))});
        } else {
            const size_t k = size_t(std::max<std::ptrdiff_t>(last, 0));
            at[k].push_back({-1, waypointElementText(*list[i], layout, indentOf(k))});
        }
    }

    QString out;
    out.reserve(text.size() + 64);
    if (n > 0) {
        qsizetype pos = 0;
        for (size_t k = 0; k < n; ++k) {
            const GpxWaypointSlot& s = layout.waypoints[k];
            const QString indent = indentOf(k);
            if (at[k].empty()) {
                // The element goes, and the line it stood on when it stood alone.
                qsizetype cut = s.start;
                if (!indent.isNull()) {
                    cut -= indent.size();
                    if (cut > 0 && text[cut - 1] == u'\n')
                        --cut;
                    if (cut > 0 && text[cut - 1] == u'\r')
                        --cut;
                }
                out += QStringView(text).sliced(pos, std::max(cut, pos) - pos);
            } else {
                out += QStringView(text).sliced(pos, s.start - pos);
                for (size_t j = 0; j < at[k].size(); ++j) {
                    const Piece& piece = at[k][j];
                    if (j > 0 && !indent.isNull())
                        out += layout.lineEnd + indent;
                    if (piece.element < 0) {
                        out += piece.text;
                    } else {
                        const GpxWaypointSlot& e = layout.waypoints[size_t(piece.element)];
                        out += QStringView(text).sliced(e.start, e.end - e.start);
                    }
                }
            }
            pos = s.end;
        }
        out += QStringView(text).sliced(pos);
    } else if (list.empty()) {
        out = text;
    } else if (layout.rootSelfClosing >= 0) {
        // <gpx .../> opened to hold the points.
        const QString indent = layout.childIndent.isEmpty() ? QStringLiteral("   ") : layout.childIndent;
        out = text.left(layout.rootSelfClosing) + QLatin1Char('>') + layout.lineEnd;
        for (const GpxPoint* p : list)
            out += indent + waypointElementText(*p, layout, indent) + layout.lineEnd;
        out += QStringLiteral("</") + layout.rootName + QLatin1Char('>') + text.mid(layout.rootSelfClosing + 2);
    } else {
        // Before the first element after the metadata, or before </gpx>: on lines of their own
        // at the children's indent when the file has lines.
        const qsizetype anchor = layout.insertAt;
        const QString& anchorIndent = layout.insertIndent;
        const bool closing = QStringView(text).sliced(anchor).startsWith(u"</");
        QString indent = closing ? layout.childIndent : anchorIndent;
        if (indent.isEmpty() && !anchorIndent.isNull())
            indent = anchorIndent + QStringLiteral("   ");
        QString points;
        if (anchorIndent.isNull()) {
            for (const GpxPoint* p : list)
                points += waypointElementText(*p, layout, QString());
            out = text.left(anchor) + points + text.mid(anchor);
        } else {
            for (const GpxPoint* p : list)
                points += indent + waypointElementText(*p, layout, indent) + layout.lineEnd;
            const qsizetype lineStart = anchor - anchorIndent.size();
            out = text.left(lineStart) + points + text.mid(lineStart);
        }
    }
    // The declaration comes before any point, so its place is the same in the new text.
    if (layout.encodingStart >= 0)
        out.replace(layout.encodingStart, layout.encodingEnd - layout.encodingStart, QStringLiteral("UTF-8"));
    return (layout.utf8Mark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + out.toUtf8();
}

} // namespace

QByteArray rewriteGpxText(const QByteArray& existing, const PointList& points)
{
    const GpxFileLayout layout = readGpxLayout(existing);
    return layout.ok ? rewriteAround(layout, points) : buildGpxText(points);
}

bool rewriteGpxFile(const QString& path, const PointList& points, QString* error, bool replaceUnkept)
{
    QFile f(path);
    const QByteArray existing = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    f.close();
    if (existing.isEmpty())
        return writeGpxFile(path, buildGpxText(points), error);
    const GpxFileLayout layout = readGpxLayout(existing);
    if (layout.ok)
        return writeGpxFile(path, rewriteAround(layout, points), error);
    if (!replaceUnkept) {
        if (error)
            *error = QStringLiteral("The file ") + path
                     + QStringLiteral(" holds text this program cannot keep around its waypoints; nothing was written.");
        return false;
    }
    return writeGpxFile(path, buildGpxText(points), error);
}

QString heldPointName(const GpxPoint& point)
{
    const QString name = point.Name.trimmed();
    return name.isEmpty() ? QStringLiteral("waypoint without a name at ") + formatGpxCoordinate(point.Lat)
                                + QStringLiteral(", ") + formatGpxCoordinate(point.Lon)
                          : QStringLiteral("waypoint ") + name;
}

HeldFileWrite changeGpxFile(const QString& path, const PointList& asRead, const PointList& changed, PointList* written,
                            QString* error, bool replaceUnkept, bool mayCreate, bool* pointGone)
{
    PointList result;
    bool gonePoint = false;
    // A point the program edited or deleted that another program has taken out meanwhile is
    // not written back, nor deleted twice: the write is refused, naming it, as a record of a
    // record file no longer found is.
    const auto refusedForGone = [&](const std::vector<size_t>& gone, QString* why) {
        if (gone.empty())
            return false;
        gonePoint = true;
        *why = heldRecordGoneText(path, heldPointName(asRead[gone.front()]));
        return true;
    };
    const HeldFileWrite done = changeHeldFile(
        path,
        [&](QByteArray& bytes, QString* why) {
            std::vector<size_t> gone;
            if (bytes.isEmpty()) {
                result = carryPointChange(asRead, changed, {}, nullptr, &gone);
                if (refusedForGone(gone, why))
                    return false;
                bytes = buildGpxText(result);
                return true;
            }
            const GpxFileLayout layout = readGpxLayout(bytes);
            if (layout.ok) {
                std::vector<const GpxPoint*> now;
                now.reserve(layout.waypoints.size());
                for (const GpxWaypointSlot& s : layout.waypoints)
                    now.push_back(&s.point);
                std::vector<std::ptrdiff_t> fromSlot;
                result = carryPointChange(asRead, changed, now, &fromSlot, &gone);
                if (refusedForGone(gone, why))
                    return false;
                bytes = rewriteAround(layout, result, &fromSlot);
                return true;
            }
            if (!replaceUnkept) {
                *why = QStringLiteral("The file ") + path
                       + QStringLiteral(" holds text this program cannot keep around its waypoints; nothing was written.");
                return false;
            }
            result = changed;
            bytes = buildGpxText(result);
            return true;
        },
        error, mayCreate);
    if (done == HeldFileWrite::Written && written)
        *written = std::move(result);
    if (pointGone)
        *pointGone = done == HeldFileWrite::Refused && gonePoint;
    return done;
}

bool writeGpxFile(const QString& path, const QByteArray& text, QString* error)
{
    return writeFileAtomic(path, text, error);
}

} // namespace corvane

namespace corvane {

bool saveHeldListAs(const QString& path, const QString& heldPath, const PointList& asRead, const PointList& list,
                    std::optional<PointList>* held, QString* error)
{
    const bool own = !heldPath.isEmpty() && QFileInfo::exists(path) && QFileInfo(path) == QFileInfo(heldPath);
    if (!own)
        return writeGpxFile(path, buildGpxText(list), error);
    PointList kept;
    if (changeGpxFile(path, asRead, list, &kept, error, true) != HeldFileWrite::Written)
        return false;
    if (held)
        *held = std::move(kept);
    return true;
}

} // namespace corvane
