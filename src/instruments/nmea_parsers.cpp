#include "instruments/nmea_parsers.h"

#include "foundation/nmea_checksum.h"
#include "platform/number_text.h"

#include <cmath>
#include <cstring>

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
    return nmeaChecksumMatches(cut);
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

bool IsLogPosition(double lat, double lon)
{
    return !(lat == 0 && lon == 0);
}

bool CommentLinePosition(const QStringList& fields, double& lat, double& lon)
{
    if (fields.size() < 7)
        return false;
    lat = leadingNumber(fields[3].left(2)) + leadingNumber(fields[3].mid(2)) / 60.0;
    if (fields[4].startsWith(QLatin1Char('S')))
        lat = -lat;
    lon = leadingNumber(fields[5].left(3)) + leadingNumber(fields[5].mid(3)) / 60.0;
    if (fields[6].startsWith(QLatin1Char('W')))
        lon = -lon;
    return true;
}

namespace {

// ---- Field rules shared by the fix parsers and the table ----

enum class Read { Empty, Ok, Bad };

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Digits with at most one "." and nothing else: no sign, no blank, no exponent.
bool digitsAndPoint(const QString& t)
{
    bool point = false;
    for (QChar c : t) {
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

QString malformed(const char* what, const QString& text)
{
    return QStringLiteral("malformed %1 \"%2\"").arg(QLatin1String(what), text);
}

// The first malformed field of a sentence, in the order the fields are read.
struct FieldCheck {
    QString why;
    bool ok() const { return why.isEmpty(); }
    Read note(Read r, const char* what, const QString& text)
    {
        if (r == Read::Bad && why.isEmpty())
            why = malformed(what, text);
        return r;
    }
    void missing(const char* what)
    {
        if (why.isEmpty())
            why = QStringLiteral("no %1").arg(QLatin1String(what));
    }
};

Read readNumber(const QString& t, double lo, double hi, double& value)
{
    if (t.isEmpty())
        return Read::Empty;
    const std::optional<double> v = numtext::fieldNumber(t, lo, hi);
    if (!v || t.trimmed().size() != t.size())
        return Read::Bad;
    value = *v;
    return Read::Ok;
}

// One letter of `allowed`.
Read readLetter(const QString& t, const char* allowed)
{
    if (t.isEmpty())
        return Read::Empty;
    return t.size() == 1 && t[0].unicode() < 128 && std::strchr(allowed, t[0].toLatin1()) ? Read::Ok : Read::Bad;
}

// hhmmss[.s...] -> seconds of the day.
Read readTime(const QString& t, double& secondsOfDay)
{
    if (t.isEmpty())
        return Read::Empty;
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (t.size() < 6 || !digitsAndPoint(t) || (point >= 0 && point != 6) || t.endsWith(QLatin1Char('.')))
        return Read::Bad;
    const int h = t.left(2).toInt(), m = t.mid(2, 2).toInt();
    const std::optional<double> s = numtext::fieldNumber(t.mid(4), 0, 60);
    if (h > 23 || m > 59 || !s || *s >= 60)
        return Read::Bad;
    secondsOfDay = h * 3600 + m * 60 + *s;
    return Read::Ok;
}

// ddmmyy, day 1-31, month 1-12.
Read readDate(const QString& d)
{
    if (d.isEmpty())
        return Read::Empty;
    if (d.size() != 6)
        return Read::Bad;
    for (QChar c : d)
        if (!isAsciiDigit(c))
            return Read::Bad;
    const int day = d.left(2).toInt(), month = d.mid(2, 2).toInt();
    return day >= 1 && day <= 31 && month >= 1 && month <= 12 ? Read::Ok : Read::Bad;
}

// A latitude (ddmm.m, degreeDigits 2, at most 90) or longitude (dddmm.m, 3, at most 180)
// field: exactly that many degree digits and two of whole minutes, any number of decimals.
struct Coordinate {
    double degrees = 0; // unsigned
    QString degreeText;
    QString minuteText;
};
Read readCoordinate(const QString& field, int degreeDigits, double maxDegrees, Coordinate& out)
{
    if (field.isEmpty())
        return Read::Empty;
    const qsizetype point = field.indexOf(QLatin1Char('.'));
    const qsizetype whole = point < 0 ? field.size() : point;
    if (whole != degreeDigits + 2 || !digitsAndPoint(field) || field.endsWith(QLatin1Char('.')))
        return Read::Bad;
    const int degrees = field.left(degreeDigits).toInt();
    const std::optional<double> minutes = numtext::fieldNumber(field.mid(degreeDigits), 0, 60);
    if (!minutes || *minutes >= 60 || degrees + *minutes / 60.0 > maxDegrees)
        return Read::Bad;
    out.degrees = degrees + *minutes / 60.0;
    out.degreeText = field.left(degreeDigits);
    out.minuteText = field.mid(degreeDigits);
    return Read::Ok;
}

// A coordinate with its hemisphere letter: both present and well formed, or the coordinate
// empty (its letter then empty or one of the two). `sign` is -1 for the south or west letter.
Read readPosition(const QString& field, const QString& side, bool latitude, Coordinate& out, int& sign,
                  FieldCheck& check)
{
    const char* what = latitude ? "latitude" : "longitude";
    const char* sideWhat = latitude ? "latitude hemisphere" : "longitude hemisphere";
    const char* letters = latitude ? "NS" : "EW";
    const Read r = check.note(readCoordinate(field, latitude ? 2 : 3, latitude ? numtext::kLatitudeMax
                                                                               : numtext::kLongitudeMax,
                                             out),
                              what, field);
    const Read s = check.note(readLetter(side, letters), sideWhat, side);
    if (r != Read::Ok)
        return r;
    if (s != Read::Ok) {
        check.missing(sideWhat);
        return Read::Bad;
    }
    sign = side == QLatin1String(latitude ? "S" : "W") ? -1 : 1;
    return Read::Ok;
}

QString fieldAt(const QStringList& f, qsizetype i) { return i < f.size() ? f[i] : QString(); }

// The coordinate in field i with its hemisphere in i + 1. A sentence that ends before the
// hemisphere (a receiver's short sentence, a cut log line) does not send the coordinate: it is
// missing, never malformed. A hemisphere field sent empty beside a number is malformed.
Read readSentPosition(const QStringList& f, qsizetype i, bool latitude, Coordinate& out, int& sign, FieldCheck& check)
{
    if (f.size() <= i + 1)
        return Read::Empty;
    return readPosition(f[i], f[i + 1], latitude, out, sign, check);
}

const QString& statusText(FixVerdict v)
{
    switch (v) {
    case FixVerdict::Valid: return kGood;
    case FixVerdict::NoFix: return kWarning;
    default: return kBad;
    }
}

// The verdict once the fields are read: a malformed field refuses; then the receiver's own
// word (status V, mode N); then a fix needs its position and time.
SentenceVerdict verdictOf(const FieldCheck& check, const QString& status, const QString& mode, bool hasPosition,
                          bool hasTime)
{
    if (!check.ok())
        return {FixVerdict::Refused, check.why};
    if (status == QLatin1String("V"))
        return {FixVerdict::NoFix, QStringLiteral("status V")};
    if (mode == QLatin1String("N"))
        return {FixVerdict::NoFix, QStringLiteral("mode N")};
    if (!hasPosition)
        return {FixVerdict::Refused, QStringLiteral("no position")};
    if (!hasTime)
        return {FixVerdict::Refused, QStringLiteral("no time")};
    return {FixVerdict::Valid, {}};
}

// The mode indicator letters of NMEA 0183 2.3 and later.
constexpr const char* kModeLetters = "ADEFMNPRS";

// A field the fix does not stand on: its value when it is well formed and within its bounds,
// nothing when it is empty, garbled or out of range. Never a reason to refuse the sentence.
std::optional<double> optionalNumber(const QString& t, double lo, double hi)
{
    double value = 0;
    if (readNumber(t, lo, hi, value) != Read::Ok)
        return std::nullopt;
    return value;
}

// The RMC fields besides its time, status and position, each sound or missing (empty): the
// motion over ground, the date, the variation and the mode.
struct RmcExtras {
    QString speed;         // knots, as received
    QString course;        // degrees true, as received
    std::optional<double> speedKnots, courseTrue;
    QString date;          // ddmmyy
    QString variation;     // degrees, as received; missing unless its side is E or W
    QString variationSide; // "W", "W,A"; ",A" when only the mode is sound
    QString mode;          // one mode letter
};

RmcExtras readRmcExtras(const QStringList& f)
{
    RmcExtras t;
    const QString speed = fieldAt(f, 7), course = fieldAt(f, 8);
    t.speedKnots = optionalNumber(speed, 0, numtext::kSpeedMaxKnots);
    t.courseTrue = optionalNumber(course, 0, kCourseMaxDegrees);
    if (t.speedKnots)
        t.speed = speed;
    if (t.courseTrue)
        t.course = course;
    const QString date = fieldAt(f, 9);
    if (readDate(date) == Read::Ok)
        t.date = date;
    // Some receivers leave out the variation's side field: twelve fields whose last is a mode
    // letter other than E or W carry the mode in its place.
    const QString last = fieldAt(f, 11);
    const bool modeInSidePlace = f.size() == 12 && readLetter(last, "EW") != Read::Ok &&
                                 readLetter(last, kModeLetters) == Read::Ok;
    const QString side = modeInSidePlace ? QString() : last;
    const QString mode = modeInSidePlace ? last : fieldAt(f, 12);
    if (readLetter(mode, kModeLetters) == Read::Ok)
        t.mode = mode;
    const QString variation = fieldAt(f, 10);
    if (optionalNumber(variation, 0, kVariationMaxDegrees) && readLetter(side, "EW") == Read::Ok) {
        t.variation = variation;
        t.variationSide = side;
    }
    if (!t.mode.isEmpty())
        t.variationSide += QLatin1Char(',') + t.mode;
    return t;
}

} // namespace

QString SentenceVerdict::text() const
{
    switch (verdict) {
    case FixVerdict::Valid: return QStringLiteral("valid fix");
    case FixVerdict::NoFix: return QStringLiteral("no fix (%1)").arg(reason);
    default: return QStringLiteral("refused (%1)").arg(reason);
    }
}

void ParseRMCSentence(const QString& sentence, RmcFields& out)
{
    auto refuse = [&out](const QString& why) {
        out.verdict = {FixVerdict::Refused, why};
        out.status = kBad;
    };
    if (!nmeaChecksumMatches(sentence)) {
        refuse(QStringLiteral("checksum"));
        return;
    }
    // $--RMC,time,status,lat,N/S,lon,E/W,speed,course,date,variation,E/W[,mode[,nav status]]
    const QStringList f = sentenceFields(sentence);
    if (f.size() < 3) {
        refuse(QStringLiteral("no status field"));
        return;
    }
    RmcFields r = out;
    FieldCheck check;
    double seconds = 0;
    const bool hasTime = check.note(readTime(f[1], seconds), "time", f[1]) == Read::Ok;
    r.time = f[1];
    const QString status = f[2];
    if (check.note(readLetter(status, "AV"), "status", status) == Read::Empty)
        check.missing("status");

    Coordinate lat, lon;
    int latSign = 1, lonSign = 1;
    const Read latRead = readSentPosition(f, 3, true, lat, latSign, check);
    const Read lonRead = readSentPosition(f, 5, false, lon, lonSign, check);
    if (f.size() > 3) {
        r.lat = latRead == Read::Ok ? latSign * lat.degrees : 0;
        r.latText = latRead == Read::Ok ? lat.degreeText + QLatin1Char('.') + lat.minuteText + fieldAt(f, 4) : QString();
    }
    if (f.size() > 5) {
        QString minutes = lon.minuteText;
        if (minutes.size() > 6)
            minutes.chop(1);
        r.lon = lonRead == Read::Ok ? lonSign * lon.degrees : 0;
        r.lonText = lonRead == Read::Ok ? lon.degreeText + QLatin1Char('.') + minutes + fieldAt(f, 6) : QString();
    }

    // The fix stands on its time, status and position. The fields after them say more about it
    // but are not what makes it one: a speed or course garbled, negative or out of range (a
    // speed "abc", a course of 999.0), a date "2208-1" or a variation of 999.9 (a receiver's "not
    // available") is missing, never 0; a sentence that ends before a field keeps the caller's
    // value for it.
    const RmcExtras extras = readRmcExtras(f);
    if (f.size() > 7) {
        r.speed = extras.speed;
        r.speedKnots = extras.speedKnots;
    }
    if (f.size() > 8) {
        r.course = extras.course;
        r.courseTrue = extras.courseTrue;
    }
    if (f.size() > 9)
        r.date = extras.date;
    if (f.size() > 10)
        r.variation = extras.variation;
    if (f.size() > 11)
        r.variationSide = extras.variationSide;
    const QString& mode = extras.mode;

    r.verdict = verdictOf(check, status, mode, latRead == Read::Ok && lonRead == Read::Ok, hasTime);
    r.status = statusText(r.verdict.verdict);
    if (r.verdict.verdict == FixVerdict::Refused) {
        refuse(r.verdict.reason);
        return;
    }
    out = r;
}

bool ParseGLLSentence(const QString& sentence, GllFields& out)
{
    if (!nmeaChecksumMatches(sentence)) {
        out.verdict = {FixVerdict::Refused, QStringLiteral("checksum")};
        out.status = kBad;
        return true;
    }
    // $--GLL,lat,N/S,lon,E/W,time,status[,mode]
    const QStringList f = sentenceFields(sentence);
    if (f.size() < 7) {
        out.verdict = {FixVerdict::Refused, QStringLiteral("no status field")};
        out.status = kBad;
        return false;
    }
    GllFields g = out;
    FieldCheck check;
    Coordinate lat, lon;
    int latSign = 1, lonSign = 1;
    const Read latRead = readPosition(f[1], f[2], true, lat, latSign, check);
    const Read lonRead = readPosition(f[3], f[4], false, lon, lonSign, check);
    g.lat = latRead == Read::Ok ? static_cast<float>(latSign * lat.degrees) : 0.0f;
    g.lon = lonRead == Read::Ok ? static_cast<float>(lonSign * lon.degrees) : 0.0f;
    g.latText = latRead == Read::Ok ? lat.degreeText + QLatin1Char('.') + lat.minuteText.left(6) + f[2] : QString();
    g.lonText = lonRead == Read::Ok ? lon.degreeText + QLatin1Char('.') + lon.minuteText.left(6) + f[4] : QString();
    double seconds = 0;
    const bool hasTime = check.note(readTime(f[5], seconds), "time", f[5]) == Read::Ok;
    g.time = f[5];
    if (check.note(readLetter(f[6], "AV"), "status", f[6]) == Read::Empty)
        check.missing("status");
    // The mode letter tells a fix from none ("N"); one that is garbled is missing, as in RMC.
    const QString mode = readLetter(fieldAt(f, 7), kModeLetters) == Read::Ok ? fieldAt(f, 7) : QString();

    g.verdict = verdictOf(check, f[6], mode, latRead == Read::Ok && lonRead == Read::Ok, hasTime);
    g.status = statusText(g.verdict.verdict);
    if (g.verdict.verdict == FixVerdict::Refused) {
        out.verdict = g.verdict;
        out.status = kBad;
        return true;
    }
    out = g;
    return true;
}

bool ParseRMBSentence(const QString& sentence, RmbFields& out, QString* why)
{
    // $--RMB,status,xte,L/R,origin,destination,lat,N/S,lon,E/W,range,bearing,closing,arrived[,mode]
    const QStringList f = sentenceFields(sentence);
    FieldCheck check;
    double value = 0;
    check.note(readNumber(fieldAt(f, 2), 0, 99.99, value), "cross-track error", fieldAt(f, 2));
    check.note(readLetter(fieldAt(f, 3), "LR"), "steer", fieldAt(f, 3));
    Coordinate lat, lon;
    int sign = 1;
    readSentPosition(f, 6, true, lat, sign, check);
    readSentPosition(f, 8, false, lon, sign, check);
    check.note(readNumber(fieldAt(f, 10), 0, 999.9, value), "range", fieldAt(f, 10));
    check.note(readNumber(fieldAt(f, 11), 0, kCourseMaxDegrees, value), "bearing", fieldAt(f, 11));
    if (!check.ok()) {
        if (why)
            *why = check.why;
        return false;
    }
    if (f.size() > 2)
        out.crossTrack = f[2];
    if (f.size() > 3)
        out.steer = f[3];
    if (f.size() > 5)
        out.destName = f[5];
    if (f.size() > 7 && !f[6].isEmpty())
        out.destLatText = f[6].left(2) + QStringLiteral("\u00B0") + f[6].mid(2) + f[7];
    if (f.size() > 9 && !f[8].isEmpty())
        out.destLonText = f[8].left(3) + QStringLiteral("\u00B0") + f[8].mid(3) + f[9];
    if (f.size() > 10)
        out.range = f[10];
    if (f.size() > 11)
        out.bearing = f[11];
    return true;
}

bool breaksSentence(QChar c)
{
    static const QString reserved = QStringLiteral("$!*,\\^~");
    return c.unicode() < 0x20 || c.unicode() == 0x7F || reserved.contains(c);
}

QString nmeaFieldText(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c.unicode() < 0x7F && !breaksSentence(c))
            out += c;
    return out;
}

QString sentenceTextField(const QString& typed, QString* replaced)
{
    // One rule for every character that breaks a sentence: it stands for a break between words.
    // A run of them, with the blanks typed either side of it, is one space between the words
    // before and after it, and nothing before the first word or after the last. Every other
    // character, every blank typed away from such a run among them, stays as typed.
    QString out;
    bool broken = false;   // a break met since the last character kept
    for (QChar c : typed) {
        if (breaksSentence(c)) {
            if (replaced && !replaced->contains(c))
                *replaced += c;
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
            broken = true;
            continue;
        }
        if (c == QLatin1Char(' ') && broken)
            continue;
        if (broken && !out.isEmpty())
            out += QLatin1Char(' ');
        broken = false;
        out += c;
    }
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

SentenceValue numberValue(double v, int decimals)
{
    SentenceValue s;
    s.kind = SentenceValue::Kind::Number;
    s.number = v;
    s.decimals = decimals;
    return s;
}

// Reads the fields of one sentence into its decoded values under the shared field rules; the
// first malformed field is kept in `check` and refuses the sentence.
struct Emitter {
    const QStringList& f;
    DecodedSentence& out;
    FieldCheck check;

    void add(const char* key, SentenceValue v) { out.values.push_back({QLatin1String(key), std::move(v)}); }
    void number(const char* key, int i, double lo, double hi)
    {
        const QString t = fieldAt(f, i);
        double v = 0;
        add(key, check.note(readNumber(t, lo, hi, v), key, t) == Read::Ok ? numberValue(v, decimalsOf(t)) : SentenceValue{});
    }
    // A number whose sign is the letter in field i + 1 (`negative` makes it negative).
    void signedNumber(const char* key, int i, double hi, const char* letters, QChar negative)
    {
        number(key, i, 0, hi);
        const QString side = fieldAt(f, i + 1);
        SentenceValue& v = out.values.back().second;
        // Without its side letter the number has no sign: null.
        if (check.note(readLetter(side, letters), key, side) != Read::Ok)
            v = SentenceValue{};
        else if (v.kind == SentenceValue::Kind::Number && side == negative)
            v.number = -v.number;
    }
    // Free text (a waypoint name); letters given: one of them.
    void text(const char* key, int i, const char* letters = nullptr)
    {
        const QString t = fieldAt(f, i);
        if (letters)
            check.note(readLetter(t, letters), key, t);
        SentenceValue v;
        if (!t.isEmpty()) {
            v.kind = SentenceValue::Kind::Text;
            v.text = t;
        }
        add(key, v);
    }
    void time(const char* key, int i)
    {
        const QString t = fieldAt(f, i);
        double seconds = 0;
        add(key, check.note(readTime(t, seconds), key, t) == Read::Ok ? numberValue(seconds, decimalsOf(t))
                                                                       : SentenceValue{});
    }
    // ddmmyy -> "YYYY-MM-DD" (years 80 to 99 are 1980 to 1999).
    void date(const char* key, int i)
    {
        const QString d = fieldAt(f, i);
        SentenceValue v;
        if (check.note(readDate(d), key, d) == Read::Ok) {
            const int yy = d.mid(4, 2).toInt();
            v.kind = SentenceValue::Kind::Text;
            v.text = QStringLiteral("%1-%2-%3").arg(yy >= 80 ? 1900 + yy : 2000 + yy).arg(d.mid(2, 2), d.left(2));
        }
        add(key, v);
    }
    // A latitude (field i, hemisphere i + 1) and a longitude (i + 2, i + 3), signed degrees.
    void position(int i)
    {
        Coordinate lat, lon;
        int latSign = 1, lonSign = 1;
        const Read a = readSentPosition(f, i, true, lat, latSign, check);
        const Read b = readSentPosition(f, i + 2, false, lon, lonSign, check);
        add("lat", a == Read::Ok ? numberValue(latSign * lat.degrees, 6) : SentenceValue{});
        add("lon", b == Read::Ok ? numberValue(lonSign * lon.degrees, 6) : SentenceValue{});
    }
    // Fields the sentence's use can do without: one that is garbled or out of range is null,
    // never a reason to refuse the sentence.
    template <class Fields>
    void optional(Fields read)
    {
        const FieldCheck kept = check;
        read();
        check = kept;
    }
    bool done(QString& why) const
    {
        why = check.why;
        return check.ok();
    }
};

// The fix sentences say whether they are a fix: "fix" is "valid" or "none".
void addFixVerdict(DecodedSentence& out, const SentenceVerdict& v)
{
    SentenceValue s;
    s.kind = SentenceValue::Kind::Text;
    s.text = v.verdict == FixVerdict::Valid ? QStringLiteral("valid") : QStringLiteral("none");
    out.values.push_back({QStringLiteral("fix"), s});
}

bool decodeRMC(const QString& cut, const QStringList& f, DecodedSentence& out, QString& why)
{
    RmcFields r;
    ParseRMCSentence(cut, r);
    if (r.verdict.verdict == FixVerdict::Refused) {
        why = r.verdict.reason;
        return false;
    }
    Emitter e{f, out, {}};
    e.time("time", 1);
    e.text("status", 2, "AV");
    e.position(3);
    // After the position a field out of range or garbled is null, as the fix parser has it missing.
    e.optional([&e] {
        e.number("speed", 7, 0, numtext::kSpeedMaxKnots);
        e.number("course", 8, 0, kCourseMaxDegrees);
        e.date("date", 9);
        e.signedNumber("variation", 10, kVariationMaxDegrees, "EW", QLatin1Char('W'));
    });
    addFixVerdict(out, r.verdict);
    return e.done(why);
}

bool decodeGLL(const QString& cut, const QStringList& f, DecodedSentence& out, QString& why)
{
    GllFields g;
    if (!ParseGLLSentence(cut, g) || g.verdict.verdict == FixVerdict::Refused) {
        why = g.verdict.reason;
        return false;
    }
    Emitter e{f, out, {}};
    e.position(1);
    e.time("time", 5);
    e.text("status", 6, "AV");
    addFixVerdict(out, g.verdict);
    return e.done(why);
}

bool decodeGGA(const QString&, const QStringList& f, DecodedSentence& out, QString& why)
{
    Emitter e{f, out, {}};
    e.time("time", 1);
    e.position(2);
    e.number("quality", 6, 0, 9);
    // The fix is its time, position and quality; what the receiver says of it besides is null
    // when garbled or out of range.
    e.optional([&e] {
        e.number("satellites", 7, 0, 99);
        e.number("hdop", 8, 0, 99.9);
        // Antenna height above mean sea level, metres: from the Dead Sea shore to a high aircraft.
        e.number("altitude", 9, -500, 20000);
    });
    return e.done(why);
}

bool decodeVTG(const QString&, const QStringList& f, DecodedSentence& out, QString& why)
{
    Emitter e{f, out, {}};
    e.number("course", 1, 0, kCourseMaxDegrees);
    e.number("course_magnetic", 3, 0, kCourseMaxDegrees);
    e.number("speed", 5, 0, numtext::kSpeedMaxKnots);
    return e.done(why);
}

bool decodeHDG(const QString&, const QStringList& f, DecodedSentence& out, QString& why)
{
    Emitter e{f, out, {}};
    e.number("heading", 1, 0, kCourseMaxDegrees);
    e.signedNumber("deviation", 2, kVariationMaxDegrees, "EW", QLatin1Char('W'));
    e.signedNumber("variation", 4, kVariationMaxDegrees, "EW", QLatin1Char('W'));
    return e.done(why);
}

bool decodeDBT(const QString&, const QStringList& f, DecodedSentence& out, QString& why)
{
    // The deepest ocean trench is about 11,000 m (36,000 ft, 6,000 fathoms).
    Emitter e{f, out, {}};
    e.number("depth_feet", 1, 0, 40000);
    e.number("depth_metres", 3, 0, 12000);
    e.number("depth_fathoms", 5, 0, 7000);
    return e.done(why);
}

bool decodeRMB(const QString& cut, const QStringList& f, DecodedSentence& out, QString& why)
{
    RmbFields r;
    if (!ParseRMBSentence(cut, r, &why))
        return false;
    Emitter e{f, out, {}};
    e.text("status", 1, "AV");
    e.number("xte", 2, 0, 99.99);
    e.text("steer", 3, "LR");
    e.text("origin", 4);
    e.text("destination", 5);
    e.position(6);
    e.number("range", 10, 0, 999.9);
    e.number("bearing", 11, 0, kCourseMaxDegrees);
    return e.done(why);
}

// The minimum is what a sentence's use cannot do without; a field after it that a receiver (or a
// damaged log) left out is missing, the rest of the sentence read. RMC says whether it is a fix by
// its status (a fix needs its time and position too: its parser refuses one without them); GLL's
// status is its last field; the others give each field on its own.
const SentenceKind kSentenceKinds[] = {
    {"RMC", 3, decodeRMC},
    {"GLL", 7, decodeGLL},
    {"GGA", 2, decodeGGA},
    {"VTG", 2, decodeVTG},
    {"HDG", 2, decodeHDG},
    {"DBT", 2, decodeDBT},
    {"RMB", 2, decodeRMB},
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

std::optional<DecodedSentence> decodeSentence(const QString& cut, QString* why)
{
    auto refuse = [why](const QString& reason) -> std::optional<DecodedSentence> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (cut.isEmpty() || cut[0] != QLatin1Char('$'))
        return refuse(QStringLiteral("not a \"$\" sentence"));
    if (!checksumMatches(cut))
        return refuse(QStringLiteral("checksum"));
    const SentenceAddress a = sentenceAddress(cut);
    const SentenceKind* kind = findSentenceKind(a.type);
    if (!kind || a.talker.isEmpty())
        return refuse(QStringLiteral("not decoded: ") + (a.type.isEmpty() ? QStringLiteral("no address") : a.type));
    const QStringList fields = sentenceFields(cut);
    if (fields.size() < kind->minFields)
        return refuse(QStringLiteral("too short"));
    DecodedSentence d;
    d.talker = a.talker;
    d.type = a.type;
    QString reason;
    if (!kind->decode(cut, fields, d, reason))
        return refuse(reason);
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
