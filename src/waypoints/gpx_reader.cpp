#include "waypoints/gpx_reader.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cmath>
#include <string>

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

QString gpxReadFailureMessage(const QString& firstLine)
{
    return firstLine + QLatin1Char('\n') + QStringLiteral("(You could try opening in a text editor to correct the errors).");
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

// The text of the element the reader stands on, its children's text included (as
// readElementText with IncludeChildElements gives it), gathered into `buffer`, which keeps its
// room from one element to the next. The reader ends on the element's end tag.
QStringView elementText(QXmlStreamReader& xml, std::u16string& buffer)
{
    buffer.clear();
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: {
            const QStringView t = xml.text();
            buffer.append(reinterpret_cast<const char16_t*>(t.utf16()), size_t(t.size()));
            break;
        }
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return QStringView(buffer.data(), qsizetype(buffer.size()));
            break;
        default:
            break; // comments and processing instructions
        }
    }
    return QStringView(buffer.data(), qsizetype(buffer.size()));
}

// "&" that starts no entity or character reference becomes "&amp;".
QString escapeBareAmpersands(const QString& text)
{
    static const QRegularExpression reference(QStringLiteral("\\G&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z_][A-Za-z0-9._-]*);"));
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && !reference.match(text, i).hasMatch())
            out += QStringLiteral("&amp;");
        else
            out += text[i];
    }
    return out;
}

// Reads one point element; the reader stands on its start tag and ends on its end tag.
// False when the start tag has no lat or no lon.
bool readPoint(QXmlStreamReader& xml, GpxPointKind kind, GpxPoint& p, std::u16string& buffer)
{
    p = GpxPoint{};
    p.Kind = kind;
    bool lat = false, lon = false;
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute& a : attributes) {
        const QStringView n = a.qualifiedName();
        if (!lat && isName(n, "lat")) {
            p.Lat = static_cast<float>(readGpxNumber(a.value()));
            lat = true;
        } else if (!lon && isName(n, "lon")) {
            p.Lon = static_cast<float>(readGpxNumber(a.value()));
            lon = true;
        }
    }
    if (!lat || !lon) {
        xml.skipCurrentElement();
        return false;
    }
    while (xml.readNextStartElement()) {
        const QStringView n = xml.name();
        if (isName(n, "name"))
            p.Name = fieldText(elementText(xml, buffer));
        else if (isName(n, "desc"))
            p.Desc = fieldText(elementText(xml, buffer));
        else if (isName(n, "sym"))
            p.Sym = fieldText(elementText(xml, buffer));
        else if (isName(n, "time"))
            p.Time = fieldText(elementText(xml, buffer));
        else if (isName(n, "type"))
            p.Type = fieldText(elementText(xml, buffer), GpxTypeWidth);
        else if (isName(n, "ele"))
            p.Ele = static_cast<float>(readGpxNumber(elementText(xml, buffer)));
        else
            xml.skipCurrentElement(); // cmt, extensions, links and the rest
    }
    return true;
}

template <class Input>
GpxReadResult parse(const Input& input, const GpxReadOptions& options, const QString& path)
{
    GpxReadResult r;
    QXmlStreamReader xml(input);
    // The root element.
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement()) {
        if (xml.error() == QXmlStreamReader::NotWellFormedError || xml.error() == QXmlStreamReader::CustomError) {
            r.status = GpxReadStatus::BadGpx;
            r.message = QStringLiteral("Bad GPX file");
        } else {
            r.status = GpxReadStatus::NoGpx;
        }
        r.detail = xml.errorString();
    } else if (xml.name() != u"gpx") {
        r.status = GpxReadStatus::NoGpx;
    }
    if (r.status == GpxReadStatus::NoGpx) {
        r.message = options.noWaypointsMessage
                        ? QStringLiteral("There are no waypoints in the file:") + QLatin1Char('\n') + path
                        : QStringLiteral("Bad GPX file");
    }
    if (r.status != GpxReadStatus::Ok)
        return r;

    // Room for as many points as the text could hold (a point takes forty characters at the
    // least): the list never moves while it fills, and pages never written cost nothing.
    r.points.reserve(size_t(std::min<qsizetype>(input.size() / 40, qsizetype(1) << 20)));
    GpxPoint p;
    std::u16string buffer;
    bool positionMissing = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        GpxPointKind kind;
        if (!pointKind(xml.name(), kind))
            continue; // metadata, rte, trk, trkseg, extensions: look inside for points
        if (!readPoint(xml, kind, p, buffer)) {
            positionMissing = true;
            break;
        }
        if (xml.hasError())
            break; // the point's end never came
        if (!p.isPoint() || !std::isfinite(p.Lat) || !std::isfinite(p.Lon))
            continue;
        if (takes(options, kind))
            r.points.push_back(std::move(p));
        else
            ++r.otherPoints;
    }
    if (positionMissing || xml.hasError()) {
        r.status = GpxReadStatus::Failed;
        r.message = gpxReadFailureMessage(options.failureText);
        r.detail = positionMissing ? QStringLiteral("A point without lat or lon at line %1").arg(xml.lineNumber())
                                   : QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    }
    return r;
}

} // namespace

GpxReadResult readGpxBytes(const QByteArray& bytes, const GpxReadOptions& options, const QString& path)
{
    // Most files are UTF-8 (declared or not) or older single-byte files without a declaration:
    // both are turned into text here, which the XML reader goes through fastest. A file that
    // declares another encoding, or starts with a UTF-16 mark, is left to the XML reader.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    bool otherEncoding = utf16;
    if (!utf16 && bytes.startsWith("<?xml")) {
        const QByteArray decl = bytes.left(std::max<qsizetype>(0, bytes.indexOf("?>"))).toLower();
        otherEncoding = decl.contains("encoding") && !decl.contains("utf-8") && !decl.contains("utf8");
    }
    QString text;
    GpxReadResult r;
    if (otherEncoding) {
        return parse(bytes, options, path);
    }
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    // One pass: decoded as UTF-8, and read again one byte per character when it is not.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(body);
    if (utf8.hasError())
        text = QString::fromLatin1(body.data(), body.size());
    r = parse(text, options, path);
    if (r.status == GpxReadStatus::Ok || r.status == GpxReadStatus::NoGpx || !text.contains(QLatin1Char('&')))
        return r;
    // Older versions wrote "&" in names unescaped: try once more with those read as themselves.
    GpxReadResult again = parse(escapeBareAmpersands(text), options, path);
    return again.status == GpxReadStatus::Ok ? again : r;
}

GpxReadResult readGpxFile(const QString& path, const GpxReadOptions& options)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        GpxReadResult r;
        r.status = GpxReadStatus::Failed;
        r.message = gpxReadFailureMessage(options.failureText);
        r.detail = f.errorString();
        return r;
    }
    return readGpxBytes(f.readAll(), options, path);
}

} // namespace corvane
