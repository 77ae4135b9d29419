#include "waypoints/gpx_reader.h"

#include "platform/number_text.h"
#include "waypoints/legacy_files.h"
#include "waypoints/plain_xml.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvane {

GpxReadOptions currentWaypointReadOptions()
{
    GpxReadOptions o;
    o.noWaypointsMessage = true;
    return o;
}

GpxReadOptions waypointWindowReadOptions() { return GpxReadOptions{}; }

GpxReadOptions allPointsReadOptions()
{
    GpxReadOptions o;
    o.takeRtept = o.takeTrkpt = true;
    return o;
}

QString gpxReadFailureMessage(const QString& firstLine, const QString& detail)
{
    return firstLine + QLatin1Char('\n') + (detail.isEmpty() ? QString() : detail + QLatin1Char('\n'))
           + QStringLiteral("(You could try opening in a text editor to correct the errors).");
}

namespace {

// A tag name against a plain ASCII name, without a call per comparison (it runs for every tag).
template <size_t N>
bool isName(QStringView name, const char (&ascii)[N])
{
    if (name.size() != qsizetype(N - 1))
        return false;
    for (size_t i = 0; i + 1 < N; ++i)
        if (name[qsizetype(i)].unicode() != char16_t(ascii[i]))
            return false;
    return true;
}

bool pointKind(QStringView name, GpxPointKind& kind)
{
    if (isName(name, "wpt"))
        kind = GpxPointKind::Wpt;
    else if (isName(name, "rtept"))
        kind = GpxPointKind::Rtept;
    else if (isName(name, "trkpt"))
        kind = GpxPointKind::Trkpt;
    else
        return false;
    return true;
}

bool takes(const GpxReadOptions& o, GpxPointKind k)
{
    switch (k) {
    case GpxPointKind::Wpt: return o.takeWpt;
    case GpxPointKind::Rtept: return o.takeRtept;
    case GpxPointKind::Trkpt: return o.takeTrkpt;
    }
    return false;
}

// Qt's reader, which reads all of XML; the other is the quick one for plain files (plain_xml.h).
template <class Reader>
constexpr bool kThorough = std::is_same_v<Reader, QXmlStreamReader>;

// A token only Qt's reader gives: an entity reference it could not resolve, or a processing
// instruction (the quick reader leaves files with those to Qt's).
template <class Reader, QXmlStreamReader::TokenType QtToken>
bool isQtOnly(typename Reader::TokenType token)
{
    if constexpr (kThorough<Reader>)
        return token == QtToken;
    else
        return false;
}
template <class Reader>
bool isEntityReference(typename Reader::TokenType token)
{
    return isQtOnly<Reader, QXmlStreamReader::EntityReference>(token);
}
template <class Reader>
bool isInstruction(typename Reader::TokenType token)
{
    return isQtOnly<Reader, QXmlStreamReader::ProcessingInstruction>(token);
}

// The text of the element the reader stands on, its children's text included (as
// readElementText with IncludeChildElements gives it), gathered into `buffer`, which keeps its
// room from one element to the next. The reader ends on the element's end tag.
template <class Reader>
QStringView elementText(Reader& xml, std::u16string& buffer)
{
    buffer.clear();
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == Reader::Characters || isEntityReference<Reader>(token)) {
            const QStringView t = xml.text();
            buffer.append(reinterpret_cast<const char16_t*>(t.utf16()), size_t(t.size()));
        } else if (token == Reader::StartElement) {
            ++depth;
        } else if (token == Reader::EndElement) {
            if (depth-- == 0)
                return QStringView(buffer.data(), qsizetype(buffer.size()));
        } // comments and processing instructions
    }
    return QStringView(buffer.data(), qsizetype(buffer.size()));
}

// A reference the XML reader decodes: "&name;", "&#65;" or "&#x41;".
bool startsReference(const QString& text, qsizetype i)
{
    static const QRegularExpression reference(QStringLiteral("\\G&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z_][A-Za-z0-9._-]*);"));
    return reference.match(text, i).hasMatch();
}

// The text elements older versions wrote on one line each, their text unescaped.
bool textElementStart(const QString& text, qsizetype i, QStringView& tag)
{
    static const char16_t* const names[] = {u"<name>", u"<desc>", u"<cmt>", u"<sym>", u"<type>", u"<time>", u"<ele>"};
    for (const char16_t* n : names) {
        const QStringView candidate(n);
        if (QStringView(text).sliced(i).startsWith(candidate)) {
            tag = candidate;
            return true;
        }
    }
    return false;
}

// The text as older versions meant it: a "<" or "&" inside a one-line text element
// ("<name>Rocks <2m & more</name>") is the character itself, and so is an "&" anywhere that
// starts no reference. Markup, CDATA and elements over several lines are left as they are.
// `changed` tells whether anything was repaired.
QString repairOlderText(const QString& text, bool& changed)
{
    changed = false;
    QString out;
    out.reserve(text.size() + 64);
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        QStringView tag;
        if (c == u'<' && textElementStart(text, i, tag)) {
            const qsizetype from = i + tag.size();
            qsizetype lineEnd = from;
            while (lineEnd < text.size() && text[lineEnd] != u'\n' && text[lineEnd] != u'\r')
                ++lineEnd;
            const QString close = QStringLiteral("</") + tag.sliced(1).toString();
            const QStringView line = QStringView(text).sliced(from, lineEnd - from);
            const qsizetype found = line.indexOf(close);
            const qsizetype end = found < 0 ? -1 : from + found;
            if (end >= 0 && !line.left(found).contains(u"<![CDATA[")) {
                out += tag;
                for (qsizetype k = from; k < end; ++k) {
                    if (text[k] == u'<') {
                        out += QStringLiteral("&lt;");
                        changed = true;
                    } else if (text[k] == u'&' && !startsReference(text, k)) {
                        out += QStringLiteral("&amp;");
                        changed = true;
                    } else {
                        out += text[k];
                    }
                }
                out += close;
                i = end + close.size();
                continue;
            }
        }
        if (c == u'&' && !startsReference(text, i)) {
            out += QStringLiteral("&amp;");
            changed = true;
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

// The longest text read as a number (longer is none).
constexpr qsizetype kNumberTextMax = 80;

// The number of a lat or lon attribute by the one rule for numbers from files, read from the
// attribute's characters without building a string for each.
std::optional<double> attributeNumber(QStringView text, double max)
{
    char buffer[kNumberTextMax];
    if (text.size() >= qsizetype(sizeof buffer))
        return std::nullopt;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t u = text[k].unicode();
        buffer[k] = u < 0x80 ? static_cast<char>(u) : '?';
    }
    return numtext::fieldNumber(std::string_view(buffer, size_t(text.size())), -max, max);
}

// The attribute's text for a message: as written, cut when long.
QString shownText(QStringView text)
{
    return QLatin1Char('"') + (text.size() > 24 ? text.left(24).toString() + QStringLiteral("...") : text.toString())
           + QLatin1Char('"');
}

// Highest elevation taken from a point's <ele>, metres either side of the sea: anything
// beyond it is damage, read as no elevation.
constexpr double kMaxElevationMetres = 100000.0;

bool isGpxNamespace(QStringView uri)
{
    return uri.isEmpty() || uri.startsWith(u"http://www.topografix.com/GPX/");
}

// A name or namespace a file repeats for every point (an extension's element, its namespace):
// the same text is kept once and shared, so a file of many points does not hold a copy of each
// for every point. The last few seen are remembered, on each thread by itself.
QString sharedName(QStringView name)
{
    if (name.isEmpty())
        return name.isNull() ? QString() : QStringLiteral("");
    constexpr size_t kRemembered = 16;
    thread_local std::vector<QString> seen;
    for (const QString& k : seen)
        if (QStringView(k) == name)
            return k;
    if (seen.size() >= kRemembered)
        seen.erase(seen.begin());
    seen.push_back(name.toString());
    return seen.back();
}

// An element's name as a node keeps it: the names a GPX point holds share one text each, so a
// file of many points does not keep a copy of "time" for each.
QString elementName(QStringView name)
{
    static const QString known[] = {QStringLiteral("ele"),  QStringLiteral("time"),       QStringLiteral("cmt"),
                                    QStringLiteral("type"), QStringLiteral("link"),       QStringLiteral("text"),
                                    QStringLiteral("src"),  QStringLiteral("extensions"), QStringLiteral("magvar"),
                                    QStringLiteral("geoidheight"), QStringLiteral("fix"), QStringLiteral("sat"),
                                    QStringLiteral("hdop"), QStringLiteral("vdop"),       QStringLiteral("pdop"),
                                    QStringLiteral("ageofdgpsdata"), QStringLiteral("dgpsid")};
    for (const QString& k : known)
        if (name == k)
            return k;
    return sharedName(name);
}

// The prefix of a qualified name as written, shared; empty without one.
QString prefixOf(QStringView qualified, QStringView name)
{
    return qualified.size() > name.size() ? sharedName(qualified.first(qualified.size() - name.size() - 1)) : QString();
}

// The namespaces a start tag declares, as a node keeps them.
template <class Declarations>
std::vector<std::pair<QString, QString>> declarationsOf(const Declarations& declarations)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& d : declarations)
        out.emplace_back(sharedName(d.prefix()), sharedName(d.namespaceUri()));
    return out;
}

// The element the reader stands on, read whole into a node; the reader ends on its end tag.
template <class Reader>
GpxXmlNode captureElement(Reader& xml, QStringView pointNamespace)
{
    GpxXmlNode node;
    node.type = GpxXmlNode::Type::Element;
    // An element of the point's own GPX namespace (or none) is a GPX one; one of the other GPX
    // version keeps its namespace, so it is written in that version wherever it stands.
    const QStringView uri = xml.namespaceUri();
    if (!isGpxNamespace(uri) || (!uri.isEmpty() && !pointNamespace.isEmpty() && uri != pointNamespace))
        node.namespaceUri = sharedName(uri);
    node.name = elementName(xml.name());
    node.prefix = prefixOf(xml.qualifiedName(), xml.name());
    node.namespaces = declarationsOf(xml.namespaceDeclarations());
    // Read through a const list: a loop over the reader's own would copy it for every element.
    const auto& attributes = xml.attributes();
    for (const auto& a : attributes)
        node.attributes.push_back({sharedName(a.namespaceUri()), sharedName(a.name()), a.value().toString(),
                                   prefixOf(a.qualifiedName(), a.name())});
    // An element that holds one text and nothing else (the common <ele>, <time>) keeps it as its
    // own `text`; once it holds more, that text goes first into its children, in order.
    const auto textToChildren = [&node] {
        if (node.text.isNull())
            return;
        GpxXmlNode t;
        t.type = GpxXmlNode::Type::Text;
        t.text = std::exchange(node.text, QString());
        node.children.push_back(std::move(t));
    };
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == Reader::StartElement || token == Reader::Comment || isInstruction<Reader>(token))
            textToChildren();
        if (token == Reader::StartElement) {
            node.children.push_back(captureElement(xml, pointNamespace));
        } else if (token == Reader::EndElement) {
            return node;
        } else if (token == Reader::Characters || isEntityReference<Reader>(token)) {
            if (!xml.isCDATA() && node.children.empty() && node.text.isNull()) {
                node.text = xml.text().toString();
                continue;
            }
            textToChildren();
            GpxXmlNode t;
            t.type = xml.isCDATA() ? GpxXmlNode::Type::CData : GpxXmlNode::Type::Text;
            t.text = xml.text().toString();
            node.children.push_back(std::move(t));
        } else if (token == Reader::Comment) {
            GpxXmlNode c;
            c.type = GpxXmlNode::Type::Comment;
            c.text = xml.text().toString();
            node.children.push_back(std::move(c));
        } else if constexpr (kThorough<Reader>) {
            if (token == QXmlStreamReader::ProcessingInstruction) {
                GpxXmlNode c;
                c.type = GpxXmlNode::Type::Instruction;
                c.name = xml.processingInstructionTarget().toString();
                c.text = xml.processingInstructionData().toString();
                node.children.push_back(std::move(c));
            }
        }
    }
    return node;
}

// The text of a captured element, its children's text included.
QString nodeText(const GpxXmlNode& node)
{
    QString out = node.text; // an element's one text, when it holds nothing else
    for (const GpxXmlNode& c : node.children) {
        if (c.type == GpxXmlNode::Type::Text || c.type == GpxXmlNode::Type::CData)
            out += c.text;
        else if (c.type == GpxXmlNode::Type::Element)
            out += nodeText(c);
    }
    return out;
}

// The namespace declarations in force where the reader stands, kept as the start tag of an
// element declaring them all: a point's element read again by itself inside it reads as it did
// in its file.
class NamespaceScope {
public:
    static constexpr const char* kName = "scope";

    // The reader entered an element with these declarations of its own.
    template <class Declarations>
    void enter(const Declarations& own)
    {
        levels_.push_back(declarations_.size());
        for (const auto& d : own)
            declarations_.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
        if (!own.empty())
            tag_ = QByteArray();
    }
    // The reader left the element last entered.
    void leave()
    {
        if (levels_.empty())
            return;
        const size_t before = levels_.back();
        levels_.pop_back();
        if (before != declarations_.size()) {
            declarations_.resize(before);
            tag_ = QByteArray();
        }
    }
    // In UTF-8, as the bytes the quick reader reads again.
    const QByteArray& startTag()
    {
        if (!tag_.isNull())
            return tag_;
        QString tag = QLatin1Char('<') + QLatin1String(kName);
        for (size_t i = 0; i < declarations_.size(); ++i) {
            const auto& [prefix, uri] = declarations_[i];
            bool again = false; // the prefix declared again further in
            for (size_t k = i + 1; k < declarations_.size() && !again; ++k)
                again = declarations_[k].first == prefix;
            if (again)
                continue;
            tag += prefix.isEmpty() ? QStringLiteral(" xmlns=\"") : QStringLiteral(" xmlns:") + prefix + QStringLiteral("=\"");
            tag += uri.toHtmlEscaped() + QLatin1Char('"');
        }
        tag += QLatin1Char('>');
        tag_ = tag.toUtf8();
        return tag_;
    }

private:
    std::vector<size_t> levels_;
    std::vector<std::pair<QString, QString>> declarations_;
    QByteArray tag_;
};

// Whether a position's text is the one the writer writes for its value (formatGpxCoordinate):
// then a point need not keep it to write it back as read.
bool isWrittenForm(QStringView text, float value)
{
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0 || text.size() - dot - 1 != 9)
        return false; // the writer's form has nine decimals
    return text == formatGpxCoordinate(value);
}

// What a point read by the quick reader needs to keep its element as bytes: the bytes read,
// and the namespaces in force.
struct KeptBytes {
    const QByteArray& bytes;
    NamespaceScope& scope;
};

// Reads one point element; the reader stands on its start tag and ends on its end tag.
// `fault` tells what makes the point unusable (a lat or lon missing, not a number or out of
// range); the element is read to its end either way. When the element holds more than the
// point's fields keep (a text cut to its field, elements not read, comments), the point keeps
// its element as read in `Source`: Qt's reader as nodes, the quick reader as its place in the
// bytes it reads (`kept`). `buffer` and `content` are room the caller keeps from one point to
// the next, so a file of many points is read without growing them again for each.
template <class Reader>
void readPoint(Reader& xml, GpxPointKind kind, GpxPoint& p, std::u16string& buffer, std::vector<GpxXmlNode>& content,
               QString& fault, const KeptBytes* kept = nullptr, NamespaceScope* scope = nullptr)
{
    p = GpxPoint{};
    p.Kind = kind;
    fault.clear();
    qsizetype elementStart = 0;
    if constexpr (!kThorough<Reader>)
        elementStart = xml.tokenStart();
    // The attributes are read while the reader stands on the start tag, and what is kept of
    // them copied out, so the reader reuses its own list for the next tag (a copy of it held
    // open would make it build a new one for every point).
    std::optional<QStringView> latText, lonText;
    char16_t latCopy[kNumberTextMax], lonCopy[kNumberTextMax]; // the texts of a usable position
    std::vector<GpxXmlNode::Attribute> others;
    bool otherAttributes = false;
    // The namespaces the element declares itself, and its own (the file's GPX version).
    std::vector<std::pair<QString, QString>> declared = declarationsOf(xml.namespaceDeclarations());
    const QStringView elementNamespace = xml.namespaceUri();
    {
    const auto& attributes = xml.attributes();
    for (const auto& a : attributes) {
        const QStringView n = a.qualifiedName();
        if (!latText && isName(n, "lat"))
            latText = a.value();
        else if (!lonText && isName(n, "lon"))
            lonText = a.value();
        else
            otherAttributes = true;
        if (otherAttributes && !isName(n, "lat") && !isName(n, "lon"))
            others.push_back({a.namespaceUri().toString(), a.name().toString(), a.value().toString(),
                              prefixOf(n, a.name())});
    }
    if (!latText) {
        fault = QStringLiteral("no lat");
    } else if (const auto lat = attributeNumber(*latText, numtext::kLatitudeMax)) {
        p.Lat = static_cast<float>(*lat);
    } else {
        fault = QStringLiteral("lat %1 is not a number from -90 to 90").arg(shownText(*latText));
    }
    if (!lonText) {
        fault += (fault.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("no lon");
    } else if (const auto lon = attributeNumber(*lonText, numtext::kLongitudeMax)) {
        p.Lon = static_cast<float>(*lon);
    } else {
        fault += (fault.isEmpty() ? QString() : QStringLiteral(", "))
                 + QStringLiteral("lon %1 is not a number from -180 to 180").arg(shownText(*lonText));
    }
    // A usable position's texts are copied (a longer one is no number: its point is refused).
    const auto keep = [](std::optional<QStringView>& text, char16_t* copy) {
        if (!text || text->size() >= kNumberTextMax) {
            text.reset();
            return;
        }
        std::copy(text->utf16(), text->utf16() + text->size(), copy);
        text = QStringView(copy, text->size());
    };
    keep(latText, latCopy);
    keep(lonText, lonCopy);
    }
    const QString gpxNamespace = isGpxNamespace(elementNamespace) ? sharedName(elementNamespace) : QString();
    // The element's content in order; a source is made only when it holds more than the fields
    // (other attributes or namespaces, elements the program does not read, texts longer than
    // their fields).
    content.clear();
    bool more = otherAttributes || !declared.empty();
    QString wholeName, wholeDesc, wholeSym;
    bool seenName = false, seenDesc = false, seenSym = false, seenTime = false, seenType = false, seenEle = false;
    int nameAt = -1, descAt = -1, symAt = -1, texts = 0; // where each stood, and how many of them came
    int items = 0; // the rest of the content so far
    // The last name, description and symbol read on this thread: a text the point before held
    // too (a symbol or description many points share) is shared, not copied again.
    thread_local QString lastField[3];
    const auto slot = [&](int& at, QString& field, QString& whole, QString& last) {
        const QStringView text = elementText(xml, buffer);
        if (!last.isEmpty() && text == QStringView(last))
            field = last; // a field text, so it is its own field text
        else
            field = last = fieldText(text);
        if (text != QStringView(field)) {
            whole = text.toString();
            more = true;
        }
        at = items + texts++;
    };
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == Reader::EndElement)
            break;
        if (token == Reader::StartElement) {
            const QStringView n = xml.name();
            const bool gpx = isGpxNamespace(xml.namespaceUri());
            // A point has one name, description and symbol: the first of each is the field, a
            // second one (a damaged or hand-made file) is kept as it stands, like any element
            // the program does not read, so a rewrite reads back as the file did.
            if (gpx && isName(n, "name") && !seenName) {
                seenName = true;
                slot(nameAt, p.Name, wholeName, lastField[0]);
                continue;
            }
            if (gpx && isName(n, "desc") && !seenDesc) {
                seenDesc = true;
                slot(descAt, p.Desc, wholeDesc, lastField[1]);
                continue;
            }
            if (gpx && isName(n, "sym") && !seenSym) {
                seenSym = true;
                slot(symAt, p.Sym, wholeSym, lastField[2]);
                continue;
            }
            // time, type, ele, cmt, links, extensions and the rest: kept as they stand; of
            // the ones the program reads, the first counts here too.
            const bool time = gpx && !seenTime && isName(n, "time");
            const bool type = gpx && !seenType && isName(n, "type");
            const bool ele = gpx && !seenEle && isName(n, "ele");
            QString captured; // the element's text, from its node
            QStringView text;
            if (kept) {
                text = elementText(xml, buffer); // the element stays in the file's bytes
            } else {
                content.push_back(captureElement(xml, gpxNamespace));
                captured = nodeText(content.back());
                text = captured;
            }
            if (time) {
                seenTime = true;
                p.Time = fieldText(text);
            } else if (type) {
                seenType = true;
                p.Type = fieldText(text, GpxTypeWidth);
            } else if (ele) {
                seenEle = true;
                p.Ele = static_cast<float>(attributeNumber(text, kMaxElevationMetres).value_or(0.0));
            }
            ++items;
            more = true;
            continue;
        }
        if (token == Reader::Characters && xml.isWhitespace())
            continue;
        const bool instruction = isInstruction<Reader>(token);
        if (token != Reader::Characters && token != Reader::Comment && !instruction && !isEntityReference<Reader>(token))
            continue;
        ++items; // text, CDATA, a comment or an instruction
        more = true;
        if (kept)
            continue;
        GpxXmlNode n;
        n.type = token == Reader::Comment ? GpxXmlNode::Type::Comment
                 : instruction            ? GpxXmlNode::Type::Instruction
                 : xml.isCDATA()          ? GpxXmlNode::Type::CData
                                          : GpxXmlNode::Type::Text;
        if constexpr (kThorough<Reader>) {
            n.name = xml.processingInstructionTarget().toString();
            n.text = instruction ? xml.processingInstructionData().toString() : xml.text().toString();
        } else {
            n.text = xml.text().toString();
        }
        content.push_back(std::move(n));
    }
    if (!fault.isEmpty())
        return;
    // A position written otherwise than the writer writes it keeps its texts, in the point:
    // waypoints always (they are what a rewrite writes back), other points with their element
    // (a track of many thousand points from another program is read without them).
    if ((kind == GpxPointKind::Wpt || more) && (!isWrittenForm(*latText, p.Lat) || !isWrittenForm(*lonText, p.Lon)))
        p.PositionText = GpxPositionText(*latText, *lonText);
    if (!more)
        return;
    auto source = std::make_shared<GpxPointSource>();
    source->name = p.Name;
    source->desc = p.Desc;
    source->sym = p.Sym;
    source->wholeName = wholeName.isNull() ? p.Name : wholeName;
    source->wholeDesc = wholeDesc.isNull() ? p.Desc : wholeDesc;
    source->wholeSym = wholeSym.isNull() ? p.Sym : wholeSym;
    source->attributes = std::move(others);
    source->namespaces = std::move(declared);
    source->gpxNamespace = gpxNamespace;
    if (scope)
        source->scope = scope->startTag();
    if (!kept) {
        // Moved into a list of its own size: the room of `content` stays for the next point.
        source->children.reserve(content.size());
        std::move(content.begin(), content.end(), std::back_inserter(source->children));
    } else if constexpr (!kThorough<Reader>) {
        // An element of nothing but the texts and the position has no content to read again
        // when written.
        if (items > 0) {
            source->fileBytes = kept->bytes; // shared, not copied
            source->elementStart = elementStart;
            source->elementLength = xml.position() - elementStart;
        }
    }
    source->nameAt = nameAt;
    source->descAt = descAt;
    source->symAt = symAt;
    p.Source = std::move(source);
}

// The points refused are listed in the message up to this many, then counted.
constexpr int kRefusalsListed = 10;

// Where a point starts, for its line in a message: Qt's reader counts lines as it goes, the
// quick one counts them only when asked.
qint64 placeOf(const QXmlStreamReader& xml) { return xml.lineNumber(); }
qint64 placeOf(const PlainXmlReader& xml) { return xml.position(); }
qint64 lineOf(const QXmlStreamReader&, qint64 place) { return place; }
qint64 lineOf(const PlainXmlReader& xml, qint64 place) { return xml.lineAt(place); }

// Reads the points inside the <gpx> element the reader stands on. `size` is the input's length
// in characters or bytes. The quick reader's points keep their elements as places in `bytes`.
template <class Reader>
void readPoints(Reader& xml, qint64 size, const GpxReadOptions& options, const QString& path, GpxReadResult& r,
                const QByteArray* bytes = nullptr)
{
    // Room for as many points as the text could hold (a point takes forty characters at the
    // least): the list never moves while it fills, and pages never written cost nothing.
    r.points.reserve(size_t(std::min<qint64>(size / 40, qint64(1) << 20)));
    std::u16string buffer;
    std::vector<GpxXmlNode> content;
    QString fault;
    QStringList refusals;
    int refused = 0;
    bool anyNameless = false; // a point left out for want of a name
    int routePoint = 0; // the number of a route point in its route, from 1
    NamespaceScope scope;
    scope.enter(xml.namespaceDeclarations()); // the <gpx> element's
    const std::optional<KeptBytes> kept = bytes ? std::optional<KeptBytes>(KeptBytes{*bytes, scope}) : std::nullopt;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == Reader::EndElement)
            scope.leave();
        if (token != Reader::StartElement)
            continue;
        GpxPointKind kind;
        if (!pointKind(xml.name(), kind)) {
            if (isName(xml.name(), "rte"))
                routePoint = 0;
            scope.enter(xml.namespaceDeclarations());
            continue; // metadata, rte, trk, trkseg, extensions: look inside for points
        }
        const qint64 place = placeOf(xml);
        // Read straight into the list's next element, given up below when the list does not
        // keep it: a point is not moved once read.
        GpxPoint& p = r.points.emplace_back();
        readPoint(xml, kind, p, buffer, content, fault, kept ? &*kept : nullptr, &scope);
        const auto drop = [&r] { r.points.pop_back(); };
        if (xml.hasError()) {
            drop();
            break; // the point's end never came
        }
        if (kind == GpxPointKind::Rtept)
            ++routePoint;
        if (!p.isPoint()) {
            // A waypoint or track point without a name is no point: left out, and named by its
            // line when the list takes its kind, so nothing goes without a word. A route passes
            // every one of its points: one without a name goes by its number in the route, as
            // the points of older route files do.
            if (kind != GpxPointKind::Rtept) {
                if (takes(options, kind)) {
                    anyNameless = true;
                    if (++refused <= kRefusalsListed)
                        refusals << QStringLiteral("line %1, %2 without a name%3")
                                        .arg(lineOf(xml, place))
                                        .arg(gpxKindName(kind), fault.isEmpty() ? QString() : QStringLiteral(": ") + fault);
                }
                drop();
                continue;
            }
            p.Name = legacyRoutePointName(QString(), routePoint);
        }
        if (!fault.isEmpty()) {
            // A named point without a usable position: refused and named, the rest of the file read.
            if (++refused <= kRefusalsListed)
                refusals << QStringLiteral("line %1, %2 \"%3\": %4").arg(lineOf(xml, place)).arg(gpxKindName(kind), p.Name, fault);
            drop();
            continue;
        }
        if (!takes(options, kind)) {
            ++r.otherPoints;
            drop();
        }
    }
    r.refused = refused;
    if (refused > kRefusalsListed)
        refusals << (anyNameless ? QStringLiteral("and %1 more points without a name or a usable position")
                                 : QStringLiteral("and %1 more points without a usable position"))
                        .arg(refused - kRefusalsListed);
    if constexpr (kThorough<Reader>) {
        if (xml.hasError()) {
            r.status = GpxReadStatus::Failed;
            refusals << QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        }
    }
    if (!refusals.isEmpty()) {
        r.detail = (path.isEmpty() ? QString() : path + QStringLiteral(":\n")) + refusals.join(QLatin1Char('\n'));
        r.message = gpxReadFailureMessage(options.failureText, r.detail);
    }
}

// Reads the points of a text (a QString) or of bytes (a device the XML reader takes in
// blocks, decoding each as it goes) with Qt's reader. `size` is the input's length in
// characters or bytes.
template <class Input>
GpxReadResult parse(Input input, qint64 size, const GpxReadOptions& options, const QString& path)
{
    GpxReadResult r;
    QXmlStreamReader xml(input);
    // The root element.
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement()) {
        if (xml.error() == QXmlStreamReader::NotWellFormedError || xml.error() == QXmlStreamReader::CustomError) {
            r.status = GpxReadStatus::BadGpx;
        } else {
            r.status = GpxReadStatus::NoGpx;
        }
        r.detail = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    } else if (xml.name() != u"gpx") {
        r.status = GpxReadStatus::NoGpx;
        r.detail = QStringLiteral("line %1: the first element is <%2>, not <gpx>").arg(xml.lineNumber()).arg(xml.qualifiedName());
    }
    if (!r.detail.isEmpty() && !path.isEmpty())
        r.detail = path + QStringLiteral(":\n") + r.detail;
    // Text that is no XML holds no <gpx> element either: the current waypoint file says it has
    // no waypoints, naming the file, as for any other file without one.
    if (r.status == GpxReadStatus::NoGpx || r.status == GpxReadStatus::BadGpx) {
        r.message = options.noWaypointsMessage
                        ? QStringLiteral("There are no waypoints in the file:") + QLatin1Char('\n') + path
                        : QStringLiteral("Bad GPX file");
    }
    if (r.status != GpxReadStatus::Ok)
        return r;
    readPoints(xml, size, options, path, r);
    return r;
}

// The points of a plain UTF-8 file read by the quick reader, or nothing when it is unsure of
// anything in it (then Qt's reader reads the file).
std::optional<GpxReadResult> parsePlain(const QByteArray& bytes, const GpxReadOptions& options, const QString& path)
{
    PlainXmlReader xml(bytes);
    while (!xml.atEnd() && xml.readNext() != PlainXmlReader::StartElement) {
    }
    if (xml.atEnd() || xml.name() != u"gpx")
        return std::nullopt;
    GpxReadResult r;
    readPoints(xml, bytes.size(), options, path, r, &bytes);
    if (xml.unsure())
        return std::nullopt;
    return r;
}

} // namespace

namespace {

bool declaresEncoding(QByteArrayView bytes)
{
    // A UTF-16 mark, or a declaration naming an encoding other than UTF-8.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    if (!bytes.startsWith("<?xml"))
        return false;
    const QByteArray decl = bytes.first(std::max<qsizetype>(0, bytes.indexOf("?>"))).toByteArray().toLower();
    return decl.contains("encoding") && !decl.contains("utf-8") && !decl.contains("utf8");
}

bool stopped(const GpxReadResult& r) { return r.status == GpxReadStatus::Failed || r.status == GpxReadStatus::BadGpx; }

// Whether the bytes are UTF-8. Nearly every file is plain ASCII, checked eight bytes at a time;
// the rest of a file from the first byte beyond it is checked whole.
bool isUtf8(QByteArrayView bytes)
{
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i == size || bytes.sliced(i).isValidUtf8();
}

} // namespace

GpxReadResult readGpxBytes(const QByteArray& bytes, const GpxReadOptions& options, const QString& path)
{
    // The common file, plain XML in UTF-8, is read by the quick reader; anything it is unsure
    // of, by Qt's.
    if (std::optional<GpxReadResult> r = readGpxBytesQuickly(bytes, options, path))
        return std::move(*r);
    return readGpxBytesThoroughly(bytes, options, path);
}

std::optional<GpxReadResult> readGpxBytesQuickly(const QByteArray& bytes, const GpxReadOptions& options,
                                                 const QString& path)
{
    if (declaresEncoding(bytes) || !isUtf8(bytes))
        return std::nullopt;
    return parsePlain(bytes, options, path);
}

namespace {
QString decodeDeclared(const QByteArray& bytes, QByteArrayView body, QString& text);
} // namespace

GpxReadResult readGpxBytesThoroughly(const QByteArray& bytes, const GpxReadOptions& options, const QString& path)
{
    QString text; // the file as text, made only when it is needed
    GpxReadResult r;
    if (declaresEncoding(bytes)) {
        // A file that names another encoding or starts with a UTF-16 mark is read as the text
        // that encoding gives, or refused whole, as a rewrite refuses it: bytes not in it would
        // be read as something else, and what was read could not be written back as it was.
        const QString fault = decodeDeclared(bytes, QByteArrayView(bytes), text);
        if (fault.isEmpty())
            return parse(text, text.size(), options, path);
        r.status = GpxReadStatus::Failed;
        r.detail = (path.isEmpty() ? QString() : path + QStringLiteral(": ")) + fault;
        r.message = gpxReadFailureMessage(options.failureText, r.detail);
        return r;
    }
    // UTF-8 files go to the XML reader as bytes. Older single-byte files without a declaration
    // are not valid UTF-8: they are read one byte per character (Latin-1).
    if (QByteArrayView(bytes).isValidUtf8()) {
        QByteArray shared = bytes; // the buffer reads the same bytes, not a copy
        QBuffer buffer(&shared);
        buffer.open(QIODevice::ReadOnly);
        r = parse(&buffer, bytes.size(), options, path);
        if (!stopped(r))
            return r;
        QByteArrayView body(bytes);
        if (body.startsWith("\xEF\xBB\xBF"))
            body = body.sliced(3);
        text = QString::fromUtf8(body);
    } else {
        text = QString::fromLatin1(bytes);
        r = parse(text, text.size(), options, path);
        if (!stopped(r))
            return r;
    }
    // Older versions wrote "<" and "&" in names unescaped: read once more with those taken as
    // themselves. Only a file that stopped the reader comes here, so a sound file is read once.
    bool changed = false;
    const QString repaired = repairOlderText(text, changed);
    if (!changed)
        return r;
    GpxReadResult again = parse(repaired, repaired.size(), options, path);
    return again.status == GpxReadStatus::Ok || again.points.size() > r.points.size() ? again : r;
}

GpxReadResult readGpxFile(const QString& path, const GpxReadOptions& options)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        GpxReadResult r;
        r.status = GpxReadStatus::Failed;
        r.detail = path + QStringLiteral(": ") + f.errorString();
        r.message = gpxReadFailureMessage(options.failureText, r.detail);
        return r;
    }
    // Read whole: the points of a plain file keep their elements as places in its bytes.
    const QByteArray bytes = f.readAll();
    GpxReadResult r = readGpxBytes(bytes, options, path);
    r.bytesKey = qHash(bytes);
    return r;
}

std::vector<std::pair<QString, QString>> gpxPointScope(const GpxPointSource& source)
{
    std::vector<std::pair<QString, QString>> out;
    QXmlStreamReader xml(source.scope + "</" + NamespaceScope::kName + ">");
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            for (const QXmlStreamNamespaceDeclaration& d : xml.namespaceDeclarations())
                out.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
    return out;
}

std::vector<GpxXmlNode> gpxPointContent(const GpxPointSource& source)
{
    if (source.fileBytes.isNull())
        return source.children;
    // The element read again by itself, by the quick reader that read it first, inside an
    // element declaring the namespaces in force where it stood in its file. A file of many
    // points is written point by point: the reader and its room are kept from one to the next.
    thread_local std::string document;
    thread_local PlainXmlReader xml;
    thread_local std::u16string buffer;
    thread_local std::vector<GpxXmlNode> content;
    document.assign(source.scope.constData(), size_t(source.scope.size())); // "<scope xmlns=...>"
    document.append(source.fileBytes.constData() + source.elementStart, size_t(source.elementLength));
    document.append("</").append(NamespaceScope::kName).append(">");
    xml.reset(QByteArrayView(document.data(), qsizetype(document.size())));
    int starts = 0;
    while (!xml.atEnd() && starts < 2)
        if (xml.readNext() == PlainXmlReader::StartElement)
            ++starts;
    GpxPoint p;
    QString fault;
    if (starts == 2)
        readPoint(xml, GpxPointKind::Wpt, p, buffer, content, fault);
    if (xml.unsure()) {
        // Never so for the bytes it read before; should it be, Qt's reader reads them.
        QXmlStreamReader thorough(QString::fromStdString(document));
        for (starts = 0; !thorough.atEnd() && starts < 2;)
            if (thorough.readNext() == QXmlStreamReader::StartElement)
                ++starts;
        p = GpxPoint{};
        if (starts == 2)
            readPoint(thorough, GpxPointKind::Wpt, p, buffer, content, fault);
    }
    if (!p.Source)
        return {};
    // The source was made here and is held nowhere else: its nodes are moved out, not copied.
    return std::move(const_cast<GpxPointSource&>(*p.Source).children);
}

namespace {

// The blanks between the start of the line and `at`, or a null string when something else
// stands there.
QString indentBefore(const QString& text, qsizetype at)
{
    qsizetype from = at;
    while (from > 0 && (text[from - 1] == u' ' || text[from - 1] == u'\t'))
        --from;
    if (from > 0 && text[from - 1] != u'\n' && text[from - 1] != u'\r')
        return QString();
    return text.mid(from, at - from);
}

// The encoding an XML declaration names, its value the first capture.
QRegularExpressionMatch declaredEncoding(QStringView declaration)
{
    static const QRegularExpression encoding(QStringLiteral("\\bencoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    return encoding.match(declaration);
}

// The text of a file that declares its encoding (or starts with a UTF-16 mark), in `text`; or
// what is wrong: an encoding no decoder here knows, bytes that are not in it, or UTF-7, which
// is not read (its "+ADw-" is a "<" no eye sees in the file, markup hidden in text).
QString decodeDeclared(const QByteArray& bytes, QByteArrayView body, QString& text)
{
    QByteArray name;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        name = "UTF-16";
    } else {
        const QString decl = QString::fromLatin1(bytes.first(std::max<qsizetype>(0, bytes.indexOf("?>"))));
        name = declaredEncoding(decl).captured(1).toLatin1();
    }
    const QByteArray lower = name.toLower();
    if (lower == "utf-7" || lower == "utf7" || lower == "unicode-1-1-utf-7" || lower == "csunicode11utf7")
        return QStringLiteral("the file is in UTF-7, which is not read");
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return QStringLiteral("the encoding %1 the file names is not known").arg(QString::fromLatin1(name));
    text = decoder.decode(body);
    if (decoder.hasError())
        return QStringLiteral("the file's bytes are not %1, the encoding it names").arg(QString::fromLatin1(name));
    return QString();
}

// Where the waypoints, the <gpx> element and its first children stand in the text.
bool layoutOf(const QString& text, GpxFileLayout& l)
{
    l.waypoints.clear();
    l.namespaces.clear();
    l.foreignDefaultNamespace = false;
    l.gpxNamespace.clear();
    l.insertAt = l.rootSelfClosing = -1;
    l.childIndent = l.insertIndent = QString();
    l.waypoints.reserve(size_t(std::min<qsizetype>(text.size() / 40, qsizetype(1) << 20)));
    QXmlStreamReader xml(text);
    int depth = 0;
    bool root = false;
    qsizetype rootTagEnd = -1;
    GpxPoint p;
    std::u16string buffer;
    std::vector<GpxXmlNode> content;
    QString fault;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty())
            return false; // entities of its own: the text is not what the elements show
        if (token == QXmlStreamReader::StartElement) {
            const qsizetype after = xml.characterOffset();
            const qsizetype start = text.lastIndexOf(u'<', after - 1);
            if (depth == 0) {
                if (root || xml.name() != u"gpx")
                    return false;
                root = true;
                rootTagEnd = after;
                l.rootName = xml.qualifiedName().toString();
                if (isGpxNamespace(xml.namespaceUri()))
                    l.gpxNamespace = xml.namespaceUri().toString();
                for (const QXmlStreamNamespaceDeclaration& d : xml.namespaceDeclarations()) {
                    l.namespaces.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
                    if (d.prefix().isEmpty() && !isGpxNamespace(d.namespaceUri()))
                        l.foreignDefaultNamespace = true;
                }
                ++depth;
                continue;
            }
            if (depth == 1 && l.childIndent.isNull())
                l.childIndent = indentBefore(text, start);
            // A wpt anywhere is a waypoint, as the reader takes it.
            if (isName(xml.name(), "wpt")) {
                readPoint(xml, GpxPointKind::Wpt, p, buffer, content, fault);
                if (xml.hasError())
                    return false;
                if (p.isPoint() && fault.isEmpty())
                    l.waypoints.push_back({start, xml.characterOffset(), std::move(p), indentBefore(text, start)});
                continue;
            }
            if (depth == 1 && l.insertAt < 0 && !isName(xml.name(), "metadata"))
                l.insertAt = start;
            // A route or track point is read whole, as the reader reads it: whatever stands
            // inside it, a wpt too, is the point's own.
            GpxPointKind kind;
            if (pointKind(xml.name(), kind)) {
                xml.skipCurrentElement();
                continue;
            }
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            if (--depth == 0) {
                const qsizetype after = xml.characterOffset();
                if (after == rootTagEnd)
                    l.rootSelfClosing = after - 2;
                else if (l.insertAt < 0)
                    l.insertAt = text.lastIndexOf(u'<', after - 1);
            }
        }
    }
    if (xml.hasError() || !root)
        return false;
    // Each waypoint stands in the text as its element (an entity of the file's own could put
    // one where the text does not show it).
    for (const GpxWaypointSlot& w : l.waypoints)
        if (w.end <= w.start || !QStringView(text).sliced(w.start).startsWith(u"<") || text[w.end - 1] != u'>')
            return false;
    if (l.childIndent.isNull())
        l.childIndent = QStringLiteral("");
    if (l.insertAt >= 0)
        l.insertIndent = indentBefore(text, l.insertAt);
    l.text = text;
    return true;
}

} // namespace

GpxFileLayout readGpxLayout(const QByteArray& bytes)
{
    GpxFileLayout l;
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF")) {
        l.utf8Mark = true;
        body = body.sliced(3);
    }
    // Decoded as the reader decodes it: a named encoding or a UTF-16 mark, else UTF-8, else
    // one byte per character.
    QString text;
    if (declaresEncoding(bytes)) {
        if (!decodeDeclared(bytes, body, text).isEmpty())
            return l;
    } else if (body.isValidUtf8()) {
        text = QString::fromUtf8(body);
    } else {
        text = QString::fromLatin1(body);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (!layoutOf(text, l)) {
        bool changed = false;
        const QString repaired = repairOlderText(text, changed);
        if (!changed || !layoutOf(repaired, l))
            return GpxFileLayout{};
    }
    // An encoding the declaration names other than UTF-8: the rewrite is UTF-8 and says so.
    if (l.text.startsWith(u"<?xml")) {
        const qsizetype declEnd = l.text.indexOf(u"?>");
        const QRegularExpressionMatch m = declaredEncoding(QStringView(l.text).left(std::max<qsizetype>(0, declEnd)));
        if (m.hasMatch() && m.captured(1).compare(u"UTF-8", Qt::CaseInsensitive) != 0
            && m.captured(1).compare(u"UTF8", Qt::CaseInsensitive) != 0) {
            l.encodingStart = m.capturedStart(1);
            l.encodingEnd = m.capturedEnd(1);
        }
    }
    l.lineEnd = l.text.contains(u"\r\n") ? QStringLiteral("\r\n")
                : l.text.contains(u'\n')   ? QStringLiteral("\n")
                                           : QStringLiteral("\r\n");
    l.ok = true;
    return l;
}

} // namespace corvane
