#include "waypoints/gpx_reader.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <type_traits>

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

bool pointKind(QStringView name, GpxPointKind& kind)
{
    if (name == u"wpt")
        kind = GpxPointKind::Wpt;
    else if (name == u"rtept")
        kind = GpxPointKind::Rtept;
    else if (name == u"trkpt")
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

// The text of an element (fieldText makes the line breaks of a value spread over lines blanks).
QString elementText(QXmlStreamReader& xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

// True when the bytes are well-formed UTF-8 (checked without building a string).
bool isUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned cp = 0;
        if ((*p & 0xE0) == 0xC0) {
            more = 1;
            cp = *p & 0x1F;
        } else if ((*p & 0xF0) == 0xE0) {
            more = 2;
            cp = *p & 0x0F;
        } else if ((*p & 0xF8) == 0xF0) {
            more = 3;
            cp = *p & 0x07;
        } else
            return false;
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if ((more == 1 && cp < 0x80) || (more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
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
bool readPoint(QXmlStreamReader& xml, GpxPointKind kind, GpxPoint& p)
{
    p = GpxPoint{};
    p.Kind = kind;
    const QXmlStreamAttributes attrs = xml.attributes();
    if (!attrs.hasAttribute(QLatin1String("lat")) || !attrs.hasAttribute(QLatin1String("lon"))) {
        xml.skipCurrentElement();
        return false;
    }
    p.Lat = static_cast<float>(readGpxNumber(attrs.value(QLatin1String("lat"))));
    p.Lon = static_cast<float>(readGpxNumber(attrs.value(QLatin1String("lon"))));
    while (xml.readNextStartElement()) {
        const QStringView n = xml.name();
        if (n == u"name")
            p.Name = fieldText(elementText(xml));
        else if (n == u"desc")
            p.Desc = fieldText(elementText(xml));
        else if (n == u"sym")
            p.Sym = fieldText(elementText(xml));
        else if (n == u"time")
            p.Time = fieldText(elementText(xml));
        else if (n == u"type")
            p.Type = fieldText(elementText(xml), GpxTypeWidth);
        else if (n == u"ele")
            p.Ele = static_cast<float>(readGpxNumber(elementText(xml)));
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

    if constexpr (std::is_same_v<Input, QString>) {
        // One allocation for the list instead of a growing series.
        const qsizetype estimate = input.count(QLatin1String("pt ")) + input.count(QLatin1String("pt\n"));
        r.points.reserve(static_cast<size_t>(std::min<qsizetype>(estimate, 4'000'000)));
    }
    GpxPoint p;
    bool positionMissing = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        GpxPointKind kind;
        if (!pointKind(xml.name(), kind))
            continue; // metadata, rte, trk, trkseg, extensions: look inside for points
        if (!readPoint(xml, kind, p)) {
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
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    text = isUtf8(body) ? QString::fromUtf8(body) : QString::fromLatin1(body);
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
