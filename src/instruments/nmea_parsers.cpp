#include "instruments/nmea_parsers.h"

#include "foundation/nmea_checksum.h"

#include <cmath>

namespace corvane::instruments {

QString cutForm(const QString& sentence)
{
    const qsizetype star = sentence.indexOf(QLatin1Char('*'));
    if (star < 0)
        return {};
    return sentence.left(star + 3);
}

bool checksumMatches(const QString& cut)
{
    const qsizetype star = cut.indexOf(QLatin1Char('*'));
    if (star < 1)
        return false;
    return cut.mid(star + 1) == NMEAChecksum(cut.mid(1, star - 1));
}

SentenceAddress sentenceAddress(const QString& cut)
{
    if (cut.isEmpty() || (cut[0] != QLatin1Char('$') && cut[0] != QLatin1Char('!')))
        return {};
    qsizetype end = 1;
    while (end < cut.size() && cut[end] != QLatin1Char(',') && cut[end] != QLatin1Char('*'))
        ++end;
    const QString address = cut.mid(1, end - 1);
    for (QChar c : address)
        if (!(c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return {};
    if (address.startsWith(QLatin1Char('P')) && address.size() >= 2)
        return {QString(), address};
    if (address.size() != 5)
        return {};
    return {address.left(2), address.mid(2)};
}

double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    bool point = false;
    qsizetype digits = 0;
    qsizetype end = i;
    for (; end < t.size(); ++end) {
        if (t[end].isDigit() && t[end].unicode() < 128) {
            ++digits;
        } else if (t[end] == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0;
    return t.left(end).toDouble();
}

namespace {

// The field cutting the parsers share: "drop" removes the remaining text up to and including its
// first comma; "take" reads the text before that comma. Without a comma a drop changes nothing and
// a take fails.
struct Cutter {
    QString rest;
    void drop()
    {
        const qsizetype c = rest.indexOf(QLatin1Char(','));
        if (c >= 0)
            rest = rest.mid(c + 1);
    }
    bool take(QString& out) const
    {
        const qsizetype c = rest.indexOf(QLatin1Char(','));
        if (c < 0)
            return false;
        out = rest.left(c);
        return true;
    }
    QString first() const { return rest.left(1); }
};

// Degrees all digits, minutes a plain number below 60, the whole within the coordinate's range.
bool plausibleCoordinate(const QString& degrees, const QString& minutes, double maxDegrees)
{
    if (degrees.isEmpty() || minutes.isEmpty())
        return false;
    for (QChar c : degrees)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    bool point = false;
    for (QChar c : minutes) {
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    const double m = minutes.toDouble();
    return m < 60 && degrees.toDouble() + m / 60.0 <= maxDegrees;
}

bool starChecksumOk(const QString& s)
{
    const qsizetype star = s.indexOf(QLatin1Char('*'));
    if (star < 0)
        return false;
    return s.mid(star + 1) == NMEAChecksum(s.mid(1, star - 1));
}

} // namespace

void ParseRMCSentence(const QString& sentence, RmcFields& out)
{
    if (!starChecksumOk(sentence)) {
        out.status = kBad;
        return;
    }
    Cutter c{sentence};
    c.drop();
    c.take(out.time);
    c.drop();
    out.status = c.first() == QLatin1String("A") ? kGood : kWarning;

    c.drop();
    QString field, deg, min;
    c.take(field);
    if (field.size() < 8) {
        out.status = kWarning;
    } else {
        deg = field.left(2);
        min = field.mid(2);
        if (!plausibleCoordinate(deg, min, 90))
            out.status = kWarning;
    }
    c.drop();
    QString hemi = c.first();
    if (deg.isEmpty())
        deg = QStringLiteral("0");
    if (min.isEmpty())
        min = QStringLiteral("0");
    out.latText = deg + QLatin1Char('.') + min + hemi;
    out.lat = leadingNumber(deg) + leadingNumber(min) / 60.0;
    if (hemi == QLatin1String("S"))
        out.lat = -out.lat;

    c.drop();
    field.clear();
    c.take(field);
    if (field.size() < 9) {
        // A short longitude is no longitude: it is never built from the latitude's digits.
        out.status = kWarning;
        deg = QStringLiteral("0");
        min = QStringLiteral("0");
    } else {
        deg = field.left(3);
        min = field.mid(3);
        if (!plausibleCoordinate(deg, min, 180))
            out.status = kWarning;
    }
    c.drop();
    hemi = c.first();
    if (min.size() > 6)
        min.chop(1);
    out.lonText = deg + QLatin1Char('.') + min + hemi;
    out.lon = leadingNumber(deg) + leadingNumber(min) / 60.0;
    if (hemi == QLatin1String("W"))
        out.lon = -out.lon;

    c.drop();
    c.take(out.speed);
    c.drop();
    c.take(out.course);
    c.drop();
    c.take(out.date);
    c.drop();
    c.take(out.variation);
    c.drop();
    out.variationSide = c.rest.left(c.rest.indexOf(QLatin1Char('*')));
}

bool ParseGLLSentence(const QString& sentence, GllFields& out)
{
    if (!starChecksumOk(sentence)) {
        out.status = kBad;
        return true;
    }
    Cutter c{sentence};
    c.drop();
    QString deg, min;
    bool shortField = false;
    qsizetype comma = c.rest.indexOf(QLatin1Char(','));
    if (comma >= 6) {
        deg = c.rest.left(2);
        min = c.rest.mid(2, comma - 2);
        shortField = !plausibleCoordinate(deg, min, 90);
    } else {
        shortField = true;
    }
    c.drop();
    QString hemi = c.first();
    if (min.size() > 6)
        min = min.left(6);
    out.latText = deg + QLatin1Char('.') + min + hemi;
    out.lat = static_cast<float>(leadingNumber(deg) + leadingNumber(min) / 60.0);
    if (hemi == QLatin1String("S"))
        out.lat = -out.lat;

    c.drop();
    comma = c.rest.indexOf(QLatin1Char(','));
    if (comma >= 6) {
        deg = c.rest.left(3);
        min = c.rest.mid(3, comma - 3);
        shortField = shortField || !plausibleCoordinate(deg, min, 180);
    } else {
        // A short longitude is no longitude: it is never built from the latitude's digits.
        shortField = true;
        deg.clear();
        min.clear();
    }
    if (deg.isEmpty())
        deg = QStringLiteral("0");
    c.drop();
    hemi = c.first();
    if (min.size() > 6)
        min = min.left(6);
    out.lonText = deg + QLatin1Char('.') + min + hemi;
    if (min.isEmpty())
        min = QStringLiteral("0");
    out.lon = static_cast<float>(leadingNumber(deg) + leadingNumber(min) / 60.0);
    if (hemi == QLatin1String("W"))
        out.lon = -out.lon;

    c.drop();
    if (!c.take(out.time))
        return false;
    c.drop();
    out.status = c.first() == QLatin1String("A") && !shortField ? kGood : kWarning;
    return true;
}

void ParseRMBSentence(const QString& sentence, RmbFields& out)
{
    Cutter c{sentence};
    c.drop();
    c.drop();
    c.take(out.crossTrack);
    c.drop();
    c.take(out.steer);
    c.drop();
    c.drop();
    c.take(out.destName);
    c.drop();
    QString field, hemi;
    c.take(field);
    c.drop();
    if (c.take(hemi))
        out.destLatText = field.left(2) + QStringLiteral("\u00B0") + field.mid(2) + hemi;
    c.drop();
    field.clear();
    hemi.clear();
    c.take(field);
    c.drop();
    if (c.take(hemi))
        out.destLonText = field.left(3) + QStringLiteral("\u00B0") + field.mid(3) + hemi;
    c.drop();
    c.take(out.range);
    c.drop();
    c.take(out.bearing);
}

QString nmeaFieldText(const QString& text)
{
    static const QString reserved = QStringLiteral("$!*,\\^~");
    QString out;
    for (QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && !reserved.contains(c))
            out += c;
    return out;
}

QString sentenceToSend(const QString& body)
{
    const QString s = QLatin1Char('$') + body + QLatin1Char('*') + NMEAChecksum(body) + QStringLiteral("\r\n");
    return s.size() <= 82 ? s : QString();
}

// ---- The table ----

QStringList sentenceFields(const QString& cut)
{
    const qsizetype star = cut.indexOf(QLatin1Char('*'));
    return cut.mid(1, (star < 0 ? cut.size() : star) - 1).split(QLatin1Char(','));
}

namespace {

int decimalsOf(const QString& field)
{
    const qsizetype p = field.indexOf(QLatin1Char('.'));
    return p < 0 ? 0 : static_cast<int>(field.size() - p - 1);
}

bool isNumberField(const QString& f)
{
    if (f.isEmpty() || f.size() > 20)
        return false;
    for (QChar c : f)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    bool ok = false;
    const double v = f.toDouble(&ok);
    return ok && std::isfinite(v);
}

SentenceValue nullValue() { return {}; }

SentenceValue numberValue(double v, int decimals)
{
    SentenceValue s;
    s.kind = SentenceValue::Kind::Number;
    s.number = v;
    s.decimals = decimals;
    return s;
}

SentenceValue textValue(const QString& t)
{
    if (t.isEmpty())
        return nullValue();
    SentenceValue s;
    s.kind = SentenceValue::Kind::Text;
    s.text = t;
    return s;
}

// A numeric field as received, null when empty or not a number.
SentenceValue numberField(const QStringList& f, int i)
{
    if (i >= f.size() || !isNumberField(f[i]))
        return nullValue();
    return numberValue(f[i].toDouble(), decimalsOf(f[i]));
}

SentenceValue textField(const QStringList& f, int i) { return i < f.size() ? textValue(f[i]) : nullValue(); }

// hhmmss[.ss] -> seconds of the day.
SentenceValue timeField(const QString& t)
{
    if (t.size() < 6 || !isNumberField(t))
        return nullValue();
    const double h = t.left(2).toDouble(), m = t.mid(2, 2).toDouble(), s = t.mid(4).toDouble();
    if (h > 23 || m > 59 || s >= 61)
        return nullValue();
    return numberValue(h * 3600 + m * 60 + s, std::max(0, decimalsOf(t)));
}

// ddmmyy -> "YYYY-MM-DD" (years 80 to 99 are 1980 to 1999).
SentenceValue dateField(const QString& d)
{
    if (d.size() != 6)
        return nullValue();
    for (QChar c : d)
        if (!c.isDigit())
            return nullValue();
    const int yy = d.mid(4, 2).toInt();
    const int year = yy >= 80 ? 1900 + yy : 2000 + yy;
    return textValue(QStringLiteral("%1-%2-%3").arg(year).arg(d.mid(2, 2)).arg(d.left(2)));
}

// ddmm.mmm / dddmm.mmm with its hemisphere -> signed degrees (used by the sentences whose
// position the own-boat fix does not take).
SentenceValue coordinateField(const QString& field, const QString& hemi, int degreeDigits, const char* negative)
{
    if (field.size() < degreeDigits + 2 || !isNumberField(field) || field.startsWith(QLatin1Char('-')))
        return nullValue();
    double v = field.left(degreeDigits).toDouble() + field.mid(degreeDigits).toDouble() / 60.0;
    if (hemi == QLatin1String(negative))
        v = -v;
    return numberValue(v, 6);
}

bool decodeRMC(const QString& cut, const QStringList& f, DecodedSentence& out)
{
    RmcFields r;
    ParseRMCSentence(cut, r);
    if (r.status == kBad)
        return false;
    out.values.push_back({QStringLiteral("time"), timeField(f[1])});
    out.values.push_back({QStringLiteral("status"), textField(f, 2)});
    const bool latOk = f[3].size() >= 8, lonOk = f[5].size() >= 9;
    out.values.push_back({QStringLiteral("lat"), latOk ? numberValue(r.lat, 6) : nullValue()});
    out.values.push_back({QStringLiteral("lon"), lonOk ? numberValue(r.lon, 6) : nullValue()});
    out.values.push_back({QStringLiteral("speed"), numberField(f, 7)});
    out.values.push_back({QStringLiteral("course"), numberField(f, 8)});
    out.values.push_back({QStringLiteral("date"), dateField(f[9])});
    SentenceValue var = numberField(f, 10);
    if (var.kind == SentenceValue::Kind::Number && f[11].startsWith(QLatin1Char('W')))
        var.number = -var.number;
    out.values.push_back({QStringLiteral("variation"), var});
    return true;
}

bool decodeGLL(const QString& cut, const QStringList& f, DecodedSentence& out)
{
    GllFields g;
    if (!ParseGLLSentence(cut, g) || g.status == kBad)
        return false;
    const bool latOk = f[1].size() >= 6, lonOk = f[3].size() >= 6;
    out.values.push_back({QStringLiteral("lat"), latOk ? numberValue(g.lat, 6) : nullValue()});
    out.values.push_back({QStringLiteral("lon"), lonOk ? numberValue(g.lon, 6) : nullValue()});
    out.values.push_back({QStringLiteral("time"), timeField(f[5])});
    out.values.push_back({QStringLiteral("status"), textField(f, 6)});
    return true;
}

bool decodeGGA(const QString&, const QStringList& f, DecodedSentence& out)
{
    out.values.push_back({QStringLiteral("time"), timeField(f[1])});
    out.values.push_back({QStringLiteral("lat"), coordinateField(f[2], f[3], 2, "S")});
    out.values.push_back({QStringLiteral("lon"), coordinateField(f[4], f[5], 3, "W")});
    out.values.push_back({QStringLiteral("quality"), numberField(f, 6)});
    out.values.push_back({QStringLiteral("satellites"), numberField(f, 7)});
    out.values.push_back({QStringLiteral("hdop"), numberField(f, 8)});
    out.values.push_back({QStringLiteral("altitude"), numberField(f, 9)});
    return true;
}

bool decodeVTG(const QString&, const QStringList& f, DecodedSentence& out)
{
    out.values.push_back({QStringLiteral("course"), numberField(f, 1)});
    out.values.push_back({QStringLiteral("course_magnetic"), numberField(f, 3)});
    out.values.push_back({QStringLiteral("speed"), numberField(f, 5)});
    return true;
}

bool decodeHDG(const QString&, const QStringList& f, DecodedSentence& out)
{
    out.values.push_back({QStringLiteral("heading"), numberField(f, 1)});
    SentenceValue dev = numberField(f, 2), var = numberField(f, 4);
    if (dev.kind == SentenceValue::Kind::Number && f[3].startsWith(QLatin1Char('W')))
        dev.number = -dev.number;
    if (var.kind == SentenceValue::Kind::Number && f[5].startsWith(QLatin1Char('W')))
        var.number = -var.number;
    out.values.push_back({QStringLiteral("deviation"), dev});
    out.values.push_back({QStringLiteral("variation"), var});
    return true;
}

bool decodeDBT(const QString&, const QStringList& f, DecodedSentence& out)
{
    out.values.push_back({QStringLiteral("depth_feet"), numberField(f, 1)});
    out.values.push_back({QStringLiteral("depth_metres"), numberField(f, 3)});
    out.values.push_back({QStringLiteral("depth_fathoms"), numberField(f, 5)});
    return true;
}

bool decodeRMB(const QString&, const QStringList& f, DecodedSentence& out)
{
    out.values.push_back({QStringLiteral("status"), textField(f, 1)});
    out.values.push_back({QStringLiteral("xte"), numberField(f, 2)});
    out.values.push_back({QStringLiteral("steer"), textField(f, 3)});
    out.values.push_back({QStringLiteral("origin"), textField(f, 4)});
    out.values.push_back({QStringLiteral("destination"), textField(f, 5)});
    out.values.push_back({QStringLiteral("lat"), coordinateField(f[6], f[7], 2, "S")});
    out.values.push_back({QStringLiteral("lon"), coordinateField(f[8], f[9], 3, "W")});
    out.values.push_back({QStringLiteral("range"), numberField(f, 10)});
    out.values.push_back({QStringLiteral("bearing"), numberField(f, 11)});
    return true;
}

const SentenceKind kSentenceKinds[] = {
    {"RMC", 12, decodeRMC},
    {"GLL", 7, decodeGLL},
    {"GGA", 15, decodeGGA},
    {"VTG", 9, decodeVTG},
    {"HDG", 6, decodeHDG},
    {"DBT", 7, decodeDBT},
    {"RMB", 14, decodeRMB},
};

void appendJsonString(QString& out, const QString& s)
{
    out += QLatin1Char('"');
    for (QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
}

} // namespace

const SentenceKind* findSentenceKind(const QString& type)
{
    for (const SentenceKind& k : kSentenceKinds)
        if (type == QLatin1String(k.type))
            return &k;
    return nullptr;
}

std::optional<DecodedSentence> decodeSentence(const QString& cut)
{
    if (cut.isEmpty() || cut[0] != QLatin1Char('$') || !checksumMatches(cut))
        return std::nullopt;
    const SentenceAddress a = sentenceAddress(cut);
    const SentenceKind* kind = findSentenceKind(a.type);
    if (!kind || a.talker.isEmpty())
        return std::nullopt;
    const QStringList fields = sentenceFields(cut);
    if (fields.size() < kind->minFields)
        return std::nullopt;
    DecodedSentence d;
    d.talker = a.talker;
    d.type = a.type;
    if (!kind->decode(cut, fields, d))
        return std::nullopt;
    return d;
}

QString DecodedSentence::toJson() const
{
    QString out = QStringLiteral("{\"sentence\":");
    appendJsonString(out, type);
    out += QStringLiteral(",\"talker\":");
    appendJsonString(out, talker);
    for (const auto& [key, v] : values) {
        out += QLatin1Char(',');
        appendJsonString(out, key);
        out += QLatin1Char(':');
        switch (v.kind) {
        case SentenceValue::Kind::Null:
            out += QStringLiteral("null");
            break;
        case SentenceValue::Kind::Number:
            out += QString::number(v.number, 'f', v.decimals);
            break;
        case SentenceValue::Kind::Text:
            appendJsonString(out, v.text);
            break;
        }
    }
    out += QLatin1Char('}');
    return out;
}

} // namespace corvane::instruments
