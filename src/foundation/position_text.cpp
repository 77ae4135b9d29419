#include "foundation/position_text.h"

#include "foundation/plane_sailing.h"
#include "platform/number_text.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace corvane {

namespace {

bool commaLocale()
{
    return QLocale().decimalPoint() == QLatin1String(",");
}

QString twoDigits(long long v)
{
    return v >= 0 && v < 10 ? QStringLiteral("0%1").arg(v) : QString::number(v);
}

// The hemisphere letter of a position whose text shows `shownZero` (all its figures 0): a
// position shown as 0 keeps the side it was typed with ("00.00.00S" is read as -0) and is else
// N or E, never S or W for a point a hair's breadth south or west of the line, as a track
// worked out along the equator or the meridian holds.
QChar hemisphere(float value, bool shownZero, QChar pos, QChar neg)
{
    if (shownZero)
        return value == 0 && std::signbit(value) ? neg : pos;
    return value < 0 ? neg : pos;
}

// Comma-locale form: degrees and whole minutes, hundredths of a minute truncated. A single holds
// a position only to about a metre, so the cut is made where the texts read back: the hundredths
// shown are the most whose text, read as ParseLatitudeText / ParseLongitudeText read it, gives
// no more than the position held. So the text a position was read from is the text it shows
// again (001.40.20E, held as 1.66999995..., is never cut to 40.19; 001.26.78E never to 26.77),
// and a position between two hundredths shows the lower one.
QString commaPositionText(float value, int degreeDigits, QChar pos, QChar neg)
{
    const float held = std::fabs(value);
    long long deg = static_cast<long long>(std::trunc(double(held)));
    long long hundredths = static_cast<long long>(std::trunc((double(held) - double(deg)) * 6000.0));
    const auto readBack = [deg](long long h) {
        return static_cast<float>(double(deg) + (double(h) / 100.0) / 60.0);
    };
    while (hundredths > 0 && readBack(hundredths) > held)
        --hundredths;
    while (readBack(hundredths + 1) <= held)
        ++hundredths;
    if (hundredths >= 6000) {
        hundredths -= 6000;
        ++deg;
    }
    return QStringLiteral("%1.%2.%3%4")
        .arg(deg, degreeDigits, 10, QLatin1Char('0'))
        .arg(hundredths / 100, 2, 10, QLatin1Char('0'))
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'))
        .arg(hemisphere(value, deg == 0 && hundredths == 0, pos, neg));
}

QString latitudeText(float lat, bool precise)
{
    if (!std::isfinite(lat))
        lat = 0;
    if (commaLocale())
        return commaPositionText(lat, 2, QLatin1Char('N'), QLatin1Char('S'));
    const double deg = std::trunc(double(lat));
    float minutes = static_cast<float>((std::fabs(double(lat) - deg) + 1e-8) * 60.0);
    double absDeg = std::fabs(deg);
    if (minutes >= 60.0f) {
        minutes = 0;
        absDeg += 1;
    }
    QString minText;
    if (precise) {
        minText = numtext::formatFixedFileText(minutes, 2, 3);
        // Minutes that round up to 60.000 belong to the next degree.
        if (minText.startsWith(QLatin1String("60"))) {
            absDeg += 1;
            minText = QStringLiteral("00.000");
        }
    } else {
        minText = numtext::formatFixedFileText(minutes, 2, 2);
        // (minutes are below 60 here, so the text is at most "60.00")
        if (minText == QLatin1String("59.99") || minText.startsWith(QLatin1String("60"))) {
            absDeg += 1;
            minText = QStringLiteral("00.00");
        }
        minText = minText.left(5);
    }
    const bool shownZero = absDeg == 0 && minText.count(QLatin1Char('0')) == minText.size() - 1;
    return numtext::formatFixedFileText(absDeg, 2, 0) + QLatin1Char('.') + minText
        + hemisphere(lat, shownZero, QLatin1Char('N'), QLatin1Char('S'));
}

QString longitudeText(float lon, bool precise)
{
    if (!std::isfinite(lon))
        lon = 0;
    if (commaLocale())
        return commaPositionText(lon, 3, QLatin1Char('E'), QLatin1Char('W'));
    const double deg = lon >= 0 ? std::floor(double(lon) + 0.00001) : std::trunc(double(lon));
    double minutes = std::fabs(double(lon) - deg) * 60.0;
    double absDeg = std::fabs(deg);
    if (minutes > 59.99) {
        minutes = 0;
        absDeg += 1;
    }
    const QString minText = precise ? numtext::formatFixedFileText(minutes, 2, 3)
                                    : numtext::formatFixedFileText(minutes, 2, 2).left(5);
    const bool shownZero = absDeg == 0 && minText.count(QLatin1Char('0')) == minText.size() - 1;
    return numtext::formatFixedFileText(absDeg, 3, 0) + QLatin1Char('.') + minText
        + hemisphere(lon, shownZero, QLatin1Char('E'), QLatin1Char('W'));
}

// The parts of a typed position: degrees before the first ".", minutes (with their hundredths)
// after it; a text without "." is minutes alone.
struct PositionParts {
    bool number = false; // the text holds a number at all
    double degrees = 0, minutes = 0;
    double value = 0;    // signed degrees
};

PositionParts positionParts(const QString& text, QChar negative)
{
    PositionParts p;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    double d = 0, m = 0;
    if (dot < 0) {
        p.number = numtext::leadingNumber(text, m);
    } else {
        const bool hasDegrees = numtext::leadingNumber(text.left(dot + 1), d);
        const bool hasMinutes = numtext::leadingNumber(text.mid(dot + 1), m);
        p.number = hasDegrees || hasMinutes;
    }
    p.degrees = d;
    p.minutes = m;
    p.value = d + m / 60.0;
    for (QChar ch : text)
        if (ch == negative)
            p.value = -p.value;
    return p;
}

// Only digits, points and blanks stand before the hemisphere letter: a sign, a second letter
// or a lower-case one would turn the side over where a reader of the text would not.
bool plainPositionNumber(QStringView body)
{
    for (QChar ch : body)
        if (!ch.isDigit() && ch != QLatin1Char('.') && ch != QLatin1Char(' '))
            return false;
    return true;
}

EntryCheck checkPosition(const QString& text, QChar positive, QChar negative, int maxDegrees)
{
    EntryCheck c;
    const QString t = text.trimmed();
    const PositionParts p = positionParts(t, negative);
    const QString range = QStringLiteral("from 0 to %1").arg(maxDegrees);
    static const QRegularExpression digit(QStringLiteral("\\d"));
    if (t.isEmpty())
        c.why = QStringLiteral("the box is empty");
    else if (!t.contains(digit))
        c.why = QStringLiteral("it is not a position"); // words, not a position without its letter
    else if (t.back() != positive && t.back() != negative)
        c.why = QStringLiteral("it must end in %1 or %2").arg(positive).arg(negative);
    else if (!plainPositionNumber(QStringView(t).chopped(1)) || !p.number || !std::isfinite(p.value))
        c.why = QStringLiteral("it is not a position");
    else if (std::fabs(p.degrees) > maxDegrees)
        c.why = QStringLiteral("the degrees must be ") + range;
    else if (p.minutes < 0)
        c.why = QStringLiteral("the minutes must be from 0 to below 60");
    else if (p.minutes >= 60)
        c.why = QStringLiteral("the minutes must be below 60");
    else if (std::fabs(p.value) > maxDegrees)
        c.why = QStringLiteral("the position must be within %1 degrees").arg(maxDegrees);
    else {
        c.ok = true;
        c.value = static_cast<float>(p.value);
        c.number = p.value;
    }
    return c;
}

float parsePosition(const QString& text, QChar negative)
{
    const PositionParts p = positionParts(text, negative);
    // Minutes of 60 or more are no position, nor is a number too large for one. Degrees out of
    // range are kept, for the caller's range check to refuse.
    if (!std::isfinite(p.value) || std::fabs(p.minutes) >= 60.0 || std::fabs(p.value) > std::numeric_limits<float>::max())
        return 0.0f;
    return static_cast<float>(p.value);
}

// "HH:MM" from whole hours and minutes, hours below 10 with a leading zero.
QString clockText(long long h, long long m)
{
    return twoDigits(h) + QLatin1Char(':') + twoDigits(m);
}

} // namespace

QString FormatLatitude(float lat) { return latitudeText(lat, false); }
QString FormatLatitudePrecise(float lat) { return latitudeText(lat, true); }
QString FormatLongitude(float lon) { return longitudeText(lon, false); }
QString FormatLongitudePrecise(float lon) { return longitudeText(lon, true); }

float ParseLatitudeText(const QString& text) { return parsePosition(text, QLatin1Char('S')); }
float ParseLongitudeText(const QString& text) { return parsePosition(text, QLatin1Char('W')); }

EntryCheck CheckLatitudeEntry(const QString& text) { return checkPosition(text, QLatin1Char('N'), QLatin1Char('S'), 90); }
EntryCheck CheckLongitudeEntry(const QString& text) { return checkPosition(text, QLatin1Char('E'), QLatin1Char('W'), 180); }

namespace {
// The whole text, blanks around it aside, is a plain number.
bool wholeNumber(const QString& text, double& value)
{
    const std::optional<double> typed = numtext::typedNumber(text);
    if (!typed)
        return false;
    value = *typed;
    return true;
}
} // namespace

EntryCheck CheckBearingEntry(const QString& text)
{
    EntryCheck c;
    double v = 0;
    if (text.trimmed().isEmpty())
        c.why = QStringLiteral("the box is empty");
    else if (!wholeNumber(text, v))
        c.why = QStringLiteral("it is not a number of degrees");
    else if (v < 0 || v > 360)
        c.why = QStringLiteral("the bearing must be from 0 to 360 degrees");
    else {
        c.ok = true;
        c.value = static_cast<float>(v);
    }
    return c;
}

EntryCheck CheckDurationEntry(const QString& text, bool hoursAndMinutes, float maxHours)
{
    EntryCheck c;
    const QString t = text.trimmed();
    double hours = 0;
    if (t.isEmpty()) {
        c.why = QStringLiteral("the box is empty");
        return c;
    }
    if (hoursAndMinutes) {
        static const QRegularExpression form(QStringLiteral("^(\\d+):(\\d*)$"));
        const QRegularExpressionMatch m = form.match(t);
        if (!m.hasMatch()) {
            c.why = QStringLiteral("it is not a duration in hours and minutes (H:MM)");
            return c;
        }
        const double minutes = numtext::val(m.captured(2));
        if (minutes >= 60) {
            c.why = QStringLiteral("the minutes must be below 60");
            return c;
        }
        hours = numtext::val(m.captured(1)) + minutes / 60.0;
    } else if (!wholeNumber(t, hours)) {
        c.why = QStringLiteral("it is not a number of hours");
        return c;
    }
    if (!(hours > 0))
        c.why = QStringLiteral("the duration must be more than 0");
    else if (hours > maxHours)
        c.why = QStringLiteral("the duration must be at most %L1 hours").arg(double(maxHours));
    else {
        c.ok = true;
        c.value = static_cast<float>(hours);
    }
    return c;
}

EntryCheck CheckFieldEntry(const FieldRange& field, const QString& text)
{
    EntryCheck check;
    const std::optional<double> typed = numtext::typedNumber(text);
    const double v = typed.value_or(0.0);
    if (!typed) {
        check.why = QStringLiteral("the %1 must be %2").arg(QString::fromLatin1(field.name), field.wanted());
        return check;
    }
    if (!field.contains(v)) {
        check.why = QStringLiteral("the %1 must be %2").arg(QString::fromLatin1(field.name), field.wanted());
        return check;
    }
    check.ok = true;
    check.value = static_cast<float>(v);
    check.number = v;
    return check;
}

bool StoredEntryUnchanged(const StoredEntry& stored, const QString& text)
{
    return text.trimmed() == stored.shown.trimmed();
}

EntryCheck CheckStoredEntry(const StoredEntry& stored, const QString& text,
                            const std::function<EntryCheck(const QString&)>& check)
{
    EntryCheck result = check(text);
    if (!result.ok || !StoredEntryUnchanged(stored, text))
        return result;
    result.value = static_cast<float>(stored.value);
    result.number = stored.value;
    return result;
}

QString EntryRefusal(const QString& box, const QString& text, const EntryCheck& check)
{
    // An empty box is named alone: there is no text to quote.
    if (text.trimmed().isEmpty())
        return box + QStringLiteral(": ") + check.why;
    return box + QStringLiteral(" \"") + text.trimmed() + QStringLiteral("\": ") + check.why;
}

// Hours that are no number, or absurdly large, are taken as 0.
static double saneHours(float hours)
{
    return std::isfinite(hours) && std::fabs(hours) < 1e9 ? double(hours) : 0.0;
}

QString HoursToHHMM(float hours)
{
    const double v = saneHours(hours);
    long long h = static_cast<long long>(std::floor(v));
    // The minutes are first taken to the second: a time worked out in single precision (a step
    // time summed step by step) lands a little either side of the second it stands for, and
    // must not decide which way a half minute goes. A half minute then goes to the even minute,
    // the same way wherever it is shown.
    const double seconds = numtext::roundHalfEven((v - double(h)) * 3600.0);
    long long m = static_cast<long long>(numtext::roundHalfEven(seconds / 60.0));
    if (m >= 60) {
        ++h;
        m = 0;
    }
    if (h == 24)
        h = 0;
    return clockText(h, m);
}

namespace {
void clockParts(float hours, long long& h, long long& m)
{
    const double v = saneHours(hours);
    h = static_cast<long long>(std::floor(v + 0.0001));
    m = static_cast<long long>(numtext::roundHalfEven(numtext::roundHalfEven((v - double(h)) * 100.0) / 100.0 * 60.0));
    if (m >= 60) {
        ++h;
        m -= 60;
    }
}
} // namespace

QString HoursToClockText(float hours)
{
    long long h, m;
    clockParts(hours, h, m);
    return clockText(h, m);
}

QString HoursToDurationText(float hours)
{
    long long h, m;
    clockParts(hours, h, m);
    return twoDigits(h) + QStringLiteral("Hrs ") + twoDigits(m) + QStringLiteral("Min ");
}

QString MonthAbbreviation(int month)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

bool DayOfYearToDate(int16_t dayOfYear, int16_t year, int16_t& dayOfMonth, QString& monthName, int16_t& month)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = IsLeapYear(year);
    if (dayOfYear < 1 || dayOfYear > (leap ? 366 : 365))
        return false;
    int d = dayOfYear;
    for (int m = 1; m <= 12; ++m) {
        const int len = lengths[m - 1] + (m == 2 && leap ? 1 : 0);
        if (d <= len) {
            dayOfMonth = static_cast<int16_t>(d);
            month = static_cast<int16_t>(m);
            monthName = MonthAbbreviation(m);
            return true;
        }
        d -= len;
    }
    return false;
}

DayRollover FormatTimeWithDayRollover(int16_t dayOfYear, int16_t year, float startHours, float hoursToAdd)
{
    DayRollover r;
    const float t = startHours + hoursToAdd;
    const double total = std::isfinite(t) && std::fabs(t) < 24.0 * 3.0e6 ? double(t) : 0.0;
    const double days = std::floor(total / 24.0);
    // The new day and year by the calendar: past the year's last day (365, or 366 in a leap
    // year) the day runs on into the next year.
    const QDate start = QDate(year, 1, 1).addDays(dayOfYear - 1);
    const QDate reached = start.isValid() ? start.addDays(static_cast<qint64>(days)) : QDate();
    if (reached.isValid()) {
        r.year = static_cast<int16_t>(reached.year());
        r.dayOfYear = static_cast<int16_t>(reached.dayOfYear());
    } else {
        r.year = year;
        r.dayOfYear = static_cast<int16_t>(dayOfYear + days);
    }
    r.hours = static_cast<float>(total - 24.0 * days);
    const long long h = static_cast<long long>(std::floor(double(r.hours)));
    const long long m = static_cast<long long>(std::floor((double(r.hours) - double(h)) * 60.0));
    r.text = clockText(h, m);
    if (r.dayOfYear != dayOfYear || r.year != year) {
        int16_t dom = 0, mon = 0;
        QString name;
        DayOfYearToDate(r.dayOfYear, r.year, dom, name, mon);
        r.text += QStringLiteral(" (%1 %2)").arg(dom).arg(name);
    }
    return r;
}

QString DefaultTrackFileName(const QDate& today)
{
    return QStringLiteral("trak") + today.toString(QStringLiteral("yy")) + today.toString(QStringLiteral("dd"))
        + QLatin1Char('.') + MonthAbbreviation(today.month()).toLower();
}

QString PadFourDigits(int16_t n)
{
    if (n >= 0 && n <= 999)
        return QStringLiteral("%1").arg(int(n), 4, 10, QLatin1Char('0'));
    return QString::number(n);
}

} // namespace corvane
