/*
 * Cleans the texts of GPX points, cuts them to a field's width and writes their coordinates as
 * text. Field texts take a quick path when a scan finds nothing to change, and a slower rebuilding
 * path otherwise. GpxPositionText keeps latitude and longitude as one run of characters, packed
 * two to a byte where possible and otherwise in a string it owns. When a coordinate is written,
 * that kept text is used only while it still reads as the point's current number.
 */
#include "waypoints/gpx_point.h"

#include "platform/number_text.h"
#include "platform/record_file.h"

#include <cmath>
#include <cstring>

namespace corvane {

QString gpxKindName(GpxPointKind kind)
{
    switch (kind) {
    case GpxPointKind::Wpt: return QStringLiteral("wpt");
    case GpxPointKind::Rtept: return QStringLiteral("rtept");
    case GpxPointKind::Trkpt: return QStringLiteral("trkpt");
    }
    return QString();
}

// Control characters and white space turn into blanks one for one, so "a\r\nb" keeps two blanks
// between its letters; only the ends are trimmed.
QString cleanPointText(const QString& value)
{
    const QString cut = TrimAtNul(value);
    QString out;
    out.reserve(cut.size());
    for (qsizetype i = 0; i < cut.size(); ++i) {
        const QChar c = cut[i];
        // A proper surrogate pair is copied whole and its second half stepped over; a half on its
        // own falls through to the next test and is dropped.
        if (c.isHighSurrogate() && i + 1 < cut.size() && cut[i + 1].isLowSurrogate()) {
            out += c;
            out += cut[++i];
            continue;
        }
        if (c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            continue;
        if (c.unicode() < 0x20 || c.isSpace())
            out += QLatin1Char(' '); // tabs, line breaks, other control characters and white space
        else
            out += c;
    }
    return out.trimmed();
}

namespace {
// True when cleanPointText would give the text back as it is: no control characters, no
// surrogates or non-characters, no white space but blanks, none at either end.
bool isCleanText(QStringView v)
{
    // Also guards front() and back() below, which need at least one character.
    if (v.isEmpty())
        return true;
    if (v.front() == u' ' || v.back() == u' ')
        return false;
    for (const QChar qc : v) {
        const char16_t c = qc.unicode();
        if (c < 0x20)
            return false;
        if (c >= 0x80 && (qc.isSurrogate() || c == 0xFFFE || c == 0xFFFF || qc.isSpace()))
            return false;
    }
    return true;
}

// A clean text cut to the width, blanks at the cut removed.
QStringView cutClean(QStringView v, int width)
{
    // Cutting by code unit cannot split a character here, since clean text holds no surrogates.
    // "ab cd" at width 3 becomes "ab ", then "ab".
    if (v.size() > width) {
        v = v.left(width);
        while (!v.isEmpty() && v.back() == u' ')
            v.chop(1);
    }
    return v;
}
} // namespace

QString fieldText(QStringView value, int width)
{
    if (isCleanText(value))
        return cutClean(value, width).toString();
    return fieldText(value.toString(), width);
}

QString fieldText(const QString& value, int width)
{
    if (isCleanText(value))
        return value.size() > width ? cutClean(value, width).toString() : value;
    QString s = cleanPointText(value);
    if (s.size() > width) {
        s.truncate(width);
        // The cut may fall inside a surrogate pair, so a first half left at the end goes too.
        if (!s.isEmpty() && s.back().isHighSurrogate())
            s.chop(1);
        s = s.trimmed();
    }
    return s;
}

PointList namedPoints(const PointList& list)
{
    PointList out;
    for (const GpxPoint& p : list)
        if (p.isPoint())
            out.push_back(p);
    return out;
}

QString formatGpxCoordinate(float value)
{
    if (!std::isfinite(value))
        value = 0; // a damaged record: no position rather than a text no reader takes
    QString s = QString::number(static_cast<double>(value), 'f', 9);
    // Tiny negative values round to this text: it has 12 characters, ten of them zeros, which
    // equals the size less the sign and the point.
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).count(QLatin1Char('0')) == s.size() - 2)
        s.remove(0, 1); // -0.000000000
    return s;
}

namespace {
// The characters of a plain number, by their four-bit code.
constexpr char kPackedCharacters[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '-', '+', ' ', '\t', '\n'};

// The inverse of kPackedCharacters: both must keep the same order, or packed text would read back
// differently. A character without a code, such as "E", gives -1.
int packedCode(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    switch (c) {
    case u'.': return 10;
    case u'-': return 11;
    case u'+': return 12;
    case u' ': return 13;
    case u'\t': return 14;
    case u'\n': return 15;
    default: return -1;
    }
}
} // namespace

GpxPositionText::GpxPositionText(QStringView lat, QStringView lon)
{
    const qsizetype total = lat.size() + lon.size();
    // The latitude's size shares its byte with the kHeld flag, so it must stay below that bit.
    if (lat.size() >= kHeld || lon.size() > 255)
        return; // no number: never kept
    latSize_ = quint8(lat.size());
    lonSize_ = quint8(lon.size());
    bool packs = total <= 2 * kPackedBytes;
    for (qsizetype i = 0; packs && i < total; ++i) {
        const int code = packedCode((i < lat.size() ? lat[i] : lon[i - lat.size()]).unicode());
        // Even positions fill the low half of a byte, odd ones the high half: "51" packs as 0x15.
        if (code < 0)
            packs = false;
        else
            packed_[size_t(i / 2)] |= quint8(i % 2 ? code << 4 : code);
    }
    if (!packs) {
        // Packing may have stopped midway, so its codes are cleared before the bytes take the
        // string's pointer.
        packed_.fill(0);
        auto* text = new QString;
        text->reserve(total);
        text->append(lat).append(lon);
        std::memcpy(packed_.data(), &text, sizeof text);
        latSize_ |= kHeld;
    }
}

GpxPositionText::GpxPositionText(const GpxPositionText& o) : packed_(o.packed_), latSize_(o.latSize_), lonSize_(o.lonSize_)
{
    // The copied bytes still point at the other object's string; a string of its own prevents a
    // double delete.
    if (const QString* text = o.held()) {
        auto* copy = new QString(*text);
        std::memcpy(packed_.data(), &copy, sizeof copy);
    }
}

GpxPositionText::GpxPositionText(GpxPositionText&& o) noexcept
    : packed_(o.packed_), latSize_(o.latSize_), lonSize_(o.lonSize_)
{
    // Emptying the source clears its kHeld flag, leaving one owner for the string.
    o.packed_.fill(0);
    o.latSize_ = o.lonSize_ = 0;
}

GpxPositionText& GpxPositionText::operator=(const GpxPositionText& o)
{
    if (this != &o)
        *this = GpxPositionText(o);
    return *this;
}

GpxPositionText& GpxPositionText::operator=(GpxPositionText&& o) noexcept
{
    if (this != &o) {
        // Must come before the members are overwritten, while the old pointer can still be read.
        delete held();
        packed_ = o.packed_;
        latSize_ = o.latSize_;
        lonSize_ = o.lonSize_;
        o.packed_.fill(0);
        o.latSize_ = o.lonSize_ = 0;
    }
    return *this;
}

QString* GpxPositionText::held() const
{
    if (!(latSize_ & kHeld))
        return nullptr;
    QString* text = nullptr;
    std::memcpy(&text, packed_.data(), sizeof text);
    return text;
}

QString GpxPositionText::unpack(int from, int size) const
{
    if (const QString* text = held())
        return text->mid(from, size);
    QString out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        const int k = from + i;
        const int code = k % 2 ? packed_[size_t(k / 2)] >> 4 : packed_[size_t(k / 2)] & 0x0F;
        out[i] = QLatin1Char(kPackedCharacters[code]);
    }
    return out;
}

QString GpxPositionText::lat() const { return unpack(0, latSize()); }
QString GpxPositionText::lon() const { return unpack(latSize(), lonSize_); }

QString gpxPositionAttribute(const GpxPoint& p, bool lat)
{
    const float value = lat ? p.Lat : p.Lon;
    if (!p.PositionText.isEmpty()) {
        const QString text = lat ? p.PositionText.lat() : p.PositionText.lon();
        const double max = lat ? numtext::kLatitudeMax : numtext::kLongitudeMax;
        const std::optional<double> read = numtext::fieldNumber(text, -max, max);
        // Compared as float, the precision the point stores: "51.50" is returned unchanged while
        // Lat is 51.5, but once Lat becomes 52 the result is "52.000000000".
        if (read && static_cast<float>(*read) == value)
            return text;
    }
    return formatGpxCoordinate(value);
}

} // namespace corvane
