/*
 * Turns numbers into text and text back into numbers, in a file form with a decimal point and a
 * form with the separators of the person's locale. The fixed and pattern writers round with
 * roundHalfAway first and then write the digits of the rounded value, so sign and digits agree.
 * Typed text has the person's decimal mark turned into a point before it is parsed, strictly by
 * typedNumber or as far as it goes by typedOrLeadingNumber. The last pattern, separators and
 * single-precision text are kept per thread, so threads share none of them.
 */
#include "platform/number_text.h"

#include <QByteArray>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace corvane::numtext {

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. NaN and the infinities come back
// unchanged.
double roundHalfEven(double v)
{
    if (!std::isfinite(v))
        return v;
    return std::nearbyint(v); // default FP rounding mode is to-nearest-even
}

int16_t toInt16(double v)
{
    const double r = roundHalfEven(v);
    // Written as a negation so that NaN, which fails every comparison, also ends at the minimum
    // and never reaches the cast, where it would be undefined. Values out of range stop at the
    // nearest end: 40000 gives 32767.
    if (!(r >= std::numeric_limits<int16_t>::min()))
        return std::numeric_limits<int16_t>::min();
    if (r > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(r);
}

int32_t toInt32(double v)
{
    // Rounded before the bounds are tested, so a value that rounds up past the maximum is still
    // caught. A double holds every 32-bit integer exactly, which makes both comparisons exact.
    const double r = roundHalfEven(v);
    if (!(r >= std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (r > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

double roundHalfAway(double v, int decimals)
{
    if (!std::isfinite(v))
        return v;
    const double scale = std::pow(10.0, decimals);
    // The halves are judged on the number as its 15 significant digits write it, so binary
    // representation error (2.675 is stored as 2.67499999...) does not decide the rounding,
    // and a large number or one just below a half is not pushed up to the next digit.
    double scaled = std::fabs(v) * scale;
    if (std::isfinite(scaled)) {
        char text[64];
        // 1.005 times 100 comes out just below 100.5. Fifteen digits write it as 100.5, which is
        // read back, and the floor below then gives 101 and so 1.01.
        const auto written = std::to_chars(text, text + sizeof text, scaled, std::chars_format::general, 15);
        if (written.ec == std::errc())
            std::from_chars(text, written.ptr, scaled);
    }
    const double r = std::floor(scaled + 0.5);
    // The rounding worked on the absolute value, so halves go away from zero on both sides: -2.5
    // to no decimals gives -3. A small negative value becomes -0.0, which the writers must not
    // show with a minus.
    return std::copysign(r / scale, v);
}

namespace {

struct Pattern {
    QString prefix;   // literal text before the digits
    int intDigits = 1; // minimum integer digits ('0' before the point)
    int decimals = 0;
    bool grouping = false;
    QString suffix;
};

// Reads only the part before the first semicolon. "#,##0.00" gives grouping, one integer digit and
// two decimals. Behind the point '#' counts like '0', so trailing zeros are written there too.
Pattern parse(const QString& full)
{
    QString p = full.section(QLatin1Char(';'), 0, 0);
    Pattern r;
    int i = 0;
    while (i < p.size() && p[i] != QLatin1Char('0') && p[i] != QLatin1Char('#') && p[i] != QLatin1Char('.'))
        r.prefix += p[i++];
    int zeros = 0;
    bool inDecimals = false;
    for (; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (inDecimals)
                ++r.decimals;
            else if (c == QLatin1Char('0'))
                ++zeros;
        } else if (c == QLatin1Char(',') && !inDecimals) {
            r.grouping = true;
        } else if (c == QLatin1Char('.') && !inDecimals) {
            inDecimals = true;
        } else {
            // The first character that is no part of the number ends it, and all that follows is
            // literal, digits included.
            r.suffix = p.mid(i);
            break;
        }
    }
    r.intDigits = zeros;
    return r;
}

// The digits of |r| with `decimals` places, as integer part and fraction.
void fixedDigits(double r, int decimals, QString& intPart, QString& fracPart)
{
    char text[512];
    const auto written = std::to_chars(text, text + sizeof text, std::fabs(r), std::chars_format::fixed, decimals);
    const QString digits = written.ec == std::errc() ? QString::fromLatin1(text, written.ptr - text)
                                                     : QString::number(std::fabs(r), 'f', decimals);
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    intPart = dot < 0 ? digits : digits.left(dot);
    fracPart = decimals > 0 && dot >= 0 ? digits.mid(dot + 1) : QString();
}

// The pattern read last, kept: lists write many numbers with one pattern.
const Pattern& parsed(const QString& pattern)
{
    // The reference returned points at this thread's one kept pattern, so it must be used before a
    // call with another pattern overwrites it. `known` keeps an empty pattern from matching
    // lastText before anything was parsed.
    thread_local QString lastText;
    thread_local Pattern last;
    thread_local bool known = false;
    if (!known || pattern != lastText) {
        last = parse(pattern);
        lastText = pattern;
        known = true;
    }
    return last;
}

QString formatWith(double value, const QString& pattern, QChar point, QChar group)
{
    const Pattern& p = parsed(pattern);
    const double r = roundHalfAway(value, p.decimals);
    // Judged after rounding: -0.001 with two decimals is written 0.00, without a minus.
    const bool negative = r < 0 && r != 0.0;
    QString intPart, fracPart;
    fixedDigits(r, p.decimals, intPart, fracPart);
    // A pattern with no '0' before the point drops a lone zero: ".00" writes 0.5 as .50.
    if (intPart == QLatin1String("0") && p.intDigits == 0)
        intPart.clear();
    while (intPart.size() < p.intDigits)
        intPart.prepend(QLatin1Char('0'));
    if (p.grouping) {
        // Works from the right, so the places still to come do not move: 1234567 becomes 1234,567
        // and then 1,234,567. k > 0 prevents a separator in front of the first digit.
        for (int k = intPart.size() - 3; k > 0; k -= 3)
            intPart.insert(k, group);
    }
    QString out = p.prefix;
    if (negative)
        out += QLatin1Char('-');
    out += intPart;
    if (p.decimals > 0) {
        out += point;
        out += fracPart;
    }
    out += p.suffix;
    return out;
}

} // namespace

namespace {

QString fixedWith(double value, int intDigits, int decimals, QChar point)
{
    // Rounds with `decimals` as given, before it is raised to zero: -2 turns 1250 into 1300, which
    // is then written without a fraction.
    const double r = roundHalfAway(value, decimals);
    // The digits are written into a buffer and the text made from them at one time: positions
    // and distances are written by the ten thousand when a long route is listed.
    decimals = std::max(decimals, 0);
    char buffer[512];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(r), std::chars_format::fixed, decimals);
    QByteArray longer;
    if (written.ec != std::errc())
        longer = QByteArray::number(std::fabs(r), 'f', decimals);
    // Only a view of `buffer` or `longer`, so both must outlive it.
    const QLatin1StringView digits = written.ec == std::errc() ? QLatin1StringView(buffer, written.ptr)
                                                               : QLatin1StringView(longer);
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    const QLatin1StringView intPart = dot < 0 ? digits : digits.left(dot);
    QString text;
    text.reserve(std::max<qsizetype>(intDigits, intPart.size()) + decimals + 2);
    if (r < 0 && r != 0.0)
        text += QLatin1Char('-');
    // Pads to the least number of integer digits: 7.25 with three gives 007.25. With intDigits at
    // 0 a lone zero is left out below, and 0.5 becomes .5.
    for (qsizetype k = intPart.size(); k < intDigits; ++k)
        text += QLatin1Char('0');
    if (intPart != QLatin1StringView("0") || intDigits > 0)
        text += intPart;
    if (decimals > 0) {
        text += point;
        if (dot >= 0)
            text += digits.mid(dot + 1);
    }
    return text;
}

struct Separators {
    QChar point;
    QChar group;
};

// The separators of the person's locale; those of the locale used last are kept: asking the
// system for them costs more than writing the number.
Separators localeSeparators()
{
    // Starts as the C locale with that locale's separators, so the kept pair is right even before
    // the first refresh.
    thread_local QLocale known(QLocale::c());
    thread_local Separators separators{QLatin1Char('.'), QLatin1Char(',')};
    const QLocale loc;
    // The default locale is compared on each call, so a change of it takes effect with the next
    // number. A decimal mark of more than one character falls back to a point, and a missing group
    // separator to a space.
    if (!(loc == known)) {
        separators.point = loc.decimalPoint().size() == 1 ? loc.decimalPoint().at(0) : QChar('.');
        separators.group = loc.groupSeparator().isEmpty() ? QChar(' ') : loc.groupSeparator().at(0);
        known = loc;
    }
    return separators;
}

} // namespace

QString formatFixedFileText(double value, int intDigits, int decimals)
{
    return fixedWith(value, intDigits, decimals, QLatin1Char('.'));
}

QString formatFixedLocale(double value, int intDigits, int decimals)
{
    return fixedWith(value, intDigits, decimals, localeSeparators().point);
}

QString formatFileText(double value, const QString& pattern)
{
    return formatWith(value, pattern, QLatin1Char('.'), QLatin1Char(','));
}

QString formatLocale(double value, const QString& pattern)
{
    const Separators s = localeSeparators();
    return formatWith(value, pattern, s.point, s.group);
}

QString singleFileText(float v)
{
    // Catches negative zero too, which would otherwise be written with a minus.
    if (v == 0.0f)
        return QStringLiteral("0");
    // The text of the number written last, kept: a route's legs mostly share one speed.
    thread_local float last = 0.0f;
    thread_local QString lastText = QStringLiteral("0");
    // Compares the bits, so a repeated NaN, which never equals itself, also finds its kept text.
    if (std::memcmp(&v, &last, sizeof v) != 0) {
        lastText = QString::number(static_cast<double>(v), 'g', 7);
        last = v;
    }
    return lastText;
}

QString singleLocaleText(float v)
{
    QString text = singleFileText(v);
    const QChar point = personsDecimalPoint();
    if (point != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), point);
    return text;
}

double singleAsDecimal(float v)
{
    if (!std::isfinite(v))
        return double(v);
    char buffer[64];
    // Writes the shortest decimal that reads back as the same float, then reads that as a double:
    // 0.1f gives 0.1, where plain widening gives about 0.1000000015.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (written.ec != std::errc())
        return double(v);
    double decimal = double(v);
    std::from_chars(buffer, written.ptr, decimal);
    return decimal;
}

QChar personsDecimalPoint()
{
    return localeSeparators().point;
}

QString dotPointText(const QString& text)
{
    QString t = text.trimmed();
    const QChar point = personsDecimalPoint();
    // Group separators are not removed. Where the comma is the decimal mark, "1.234,5" becomes
    // "1.234.5", which typedNumber turns down, while a typed "12.5" still works.
    if (point != QLatin1Char('.'))
        t.replace(point, QLatin1Char('.'));
    return t;
}

std::optional<double> typedNumber(const QString& text)
{
    const QString t = dotPointText(text);
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString typedNumberFileText(const QString& text)
{
    // Text that is no number goes back exactly as typed, not even trimmed.
    return typedNumber(text) ? dotPointText(text) : text;
}

QString typedNumberShownText(const QString& fileText)
{
    const QChar point = personsDecimalPoint();
    // Only a text that is a number as a whole has its point swapped, so a name or remark with a
    // dot in it stays as it is.
    if (point == QLatin1Char('.') || !fieldNumber(fileText, -std::numeric_limits<double>::max(),
                                                  std::numeric_limits<double>::max()))
        return fileText;
    QString shown = fileText;
    shown.replace(QLatin1Char('.'), point);
    return shown;
}

QString typableLocaleText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Fixed notation without an exponent or group separators, because typedNumber refuses both.
    // Testing for zero takes the minus off negative zero.
    return typedNumberShownText(QString::number(value == 0 ? 0.0 : value, 'f', QLocale::FloatingPointShortest));
}

double typedOrLeadingNumber(const QString& text)
{
    return val(dotPointText(text));
}

// Reads the number at the start and ignores the rest: "12.5.3" gives 12.5 and "1e5" gives 1.
// `value` is left untouched when false is returned.
bool leadingNumber(const QString& text, double& value)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    bool seenDigit = false, seenPoint = false;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    for (; end < t.size(); ++end) {
        const QChar c = t[end];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            seenDigit = true;
        else if (c == QLatin1Char('.') && !seenPoint)
            seenPoint = true;
        else
            break;
    }
    if (!seenDigit)
        return false;
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

std::optional<double> fieldNumber(std::string_view text, double lo, double hi)
{
    auto isSpace = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // An empty text must leave here, as text[i] is read next. More than 64 characters after
    // trimming are refused unread.
    if (text.empty() || text.size() > 64)
        return std::nullopt;
    size_t i = 0;
    if (text[i] == '-' || text[i] == '+')
        ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9')
            ++digits;
        else if (ch == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    // The text is now known to be plain decimal; from_chars reads it without the process
    // locale (a Qt program runs under the user's, where strtod may want a decimal comma).
    const char* first = text.data();
    // from_chars takes a leading minus but not a plus.
    if (*first == '+')
        ++first;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), v);
    // The whole text must be used up and the value lie within lo..hi, both included.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < lo || v > hi)
        return std::nullopt;
    return v;
}

std::optional<double> fieldNumber(const QString& text, double lo, double hi)
{
    const QByteArray bytes = text.toLatin1();
    // A character outside Latin-1 becomes "?", which fails the digit test above.
    return fieldNumber(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), lo, hi);
}

// A text without a number gives 0, just as "0" does; leadingNumber tells the two apart.
double val(const QString& text)
{
    double v = 0.0;
    return leadingNumber(text, v) ? v : 0.0;
}

} // namespace corvane::numtext
