/*
 * Finds the order and separator in which a locale writes short dates, and reads date texts in a
 * given order. Detection turns the locale into a pattern such as DD.MM.YYYY, and
 * dateOrderOfPattern() turns that pattern back into the order in which dateTextInOrder() writes
 * and parseDateText() reads. Detection itself leans on the parser: it reads a test date and looks
 * at the weekday that comes out. The check of the three date boxes needs no order, since each box
 * names its field, but it shares the month-name lookup and the two-digit year rule with the
 * parser.
 */
#include "foundation/locale_date.h"

#include "foundation/messages.h"
#include "foundation/prediction_years.h"
#include "foundation/program_clock.h"

#include <QRegularExpression>
#include <QStringList>

namespace corvane {

// While this is empty dateOrderOfPattern() answers None, and the three-argument LocaleDayOfYear()
// works without an order. DetectDateFormat() writes to its caller's `pattern`, not to this
// variable by name.
QString DateFormatPattern;

const char* const DateFormatIncompatibleMessage =
    "DATE FORMAT INCOMPATIBLE WITH PROGRAM - Change in 'Control Panel' -> 'International Settings' and set "
    "short date to 'MM/DD/YY'";
const char* const CannotDetectDateSettingsMessage = "CANNOT DETECT THE REQUIRED TIME AND DATE SETTINGS";

// The match is exact, upper case included: a Qt format such as dd/MM/yyyy gives None, and so does
// a pattern with two different separators.
DateOrder dateOrderOfPattern(const QString& p)
{
    static const char* const dmy[] = {"DD/MM/YYYY", "DD-MM-YYYY", "DD.MM.YYYY"};
    static const char* const mdy[] = {"MM/DD/YYYY", "MM-DD-YYYY", "MM.DD.YYYY"};
    static const char* const ymd[] = {"YYYY/MM/DD", "YYYY-MM-DD", "YYYY.MM.DD"};
    static const char* const ydm[] = {"YYYY/DD/MM", "YYYY-DD-MM", "YYYY.DD.MM"};
    for (int i = 0; i < 3; ++i) {
        if (p == QLatin1String(dmy[i]))
            return DateOrder::DayMonthYear;
        if (p == QLatin1String(mdy[i]))
            return DateOrder::MonthDayYear;
        if (p == QLatin1String(ymd[i]))
            return DateOrder::YearMonthDay;
        if (p == QLatin1String(ydm[i]))
            return DateOrder::YearDayMonth;
    }
    return DateOrder::None;
}

// Compares where the first d, M and y stand in the format. M/d/yy has them at 2, 0 and 4, which
// gives MonthDayYear. The search minds case, as a small m is no month in a Qt format.
DateOrder dateOrderOfLocale(const QLocale& locale)
{
    const QString f = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype d = f.indexOf(QLatin1Char('d'));
    const qsizetype m = f.indexOf(QLatin1Char('M'));
    const qsizetype y = f.indexOf(QLatin1Char('y'));
    if (d < 0 || m < 0 || y < 0)
        return DateOrder::None;
    // The year counts as first only when it precedes both others; a year in the middle is treated
    // like one at the end.
    if (y < d && y < m)
        return d < m ? DateOrder::YearDayMonth : DateOrder::YearMonthDay;
    return d < m ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
}

namespace {

// Takes off one dot at most, so that abbreviations compare equal whether or not they are written
// with it.
QString withoutTrailingDot(QString s)
{
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// Month 1..12 of a month name, 0 when the text is none.
int monthOfName(const QString& word, const QLocale& locale)
{
    const QString w = withoutTrailingDot(word).toLower();
    // A lone "." is empty by now; it must not go on to match a month for which a locale gives no
    // name.
    if (w.isEmpty())
        return 0;
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    // English is tried first, so a word that names a month in both languages takes the English
    // meaning.
    for (const QLocale* l : {&english, &locale}) {
        for (int m = 1; m <= 12; ++m) {
            for (auto form : {QLocale::LongFormat, QLocale::ShortFormat}) {
                // Some languages write a month differently inside a date and on its own, so both
                // forms are compared.
                if (withoutTrailingDot(l->monthName(m, form)).toLower() == w
                    || withoutTrailingDot(l->standaloneMonthName(m, form)).toLower() == w)
                    return m;
            }
        }
    }
    return 0;
}

// Accepts the digits 0 to 9 only, so a sign, a blank or a digit of another script makes the text
// no number, and toInt() on an accepted text cannot turn out negative.
bool isNumber(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

// Assigns the three parts in passes, surest first: a word is the month, a number of three or more
// digits is the year, and what remains follows `order`. With DayMonthYear, "March 5 2026" gives
// month 3 and year 2026 and leaves 5 as the day, while "2026 3 5" leaves 3 and 5 for day and
// month: 3 May.
QDate parseDateText(const QString& text, DateOrder order, const QLocale& locale)
{
    // Without an order every text is refused, even "5 March 2026", which could be read without
    // one.
    if (order == DateOrder::None)
        return {};
    static const QRegularExpression splitter(QStringLiteral("[\\s/\\-.,]+"));
    // A month name may end in "." ("mrt."): split only on dots between digits.
    QStringList parts;
    for (const QString& blankPart : text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        bool alpha = false;
        for (QChar c : blankPart)
            alpha = alpha || c.isLetter();
        // A piece with a letter stays whole and keeps its dot, which monthOfName() removes; a
        // piece without letters, such as 05.03.2026, is cut into its numbers.
        if (alpha)
            parts << blankPart;
        else
            parts << blankPart.split(splitter, Qt::SkipEmptyParts);
    }
    if (parts.size() != 3)
        return {};

    int day = -1, month = -1, year = -1;
    bool used[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        if (!isNumber(parts[i])) {
            // A second word, as in "March May 2026", makes the text no date.
            if (month >= 0)
                return {};
            month = monthOfName(parts[i], locale);
            if (month == 0)
                return {};
            used[i] = true;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (!used[i] && parts[i].size() >= 3) {
            if (year >= 0)
                return {};
            // More digits than an int can hold give 0 here, which the range check on the year
            // refuses further down.
            year = parts[i].toInt();
            used[i] = true;
        }
    }
    // What is left is read in the order's positions.
    char roles[3];
    switch (order) {
    case DateOrder::DayMonthYear: roles[0] = 'd'; roles[1] = 'm'; roles[2] = 'y'; break;
    case DateOrder::MonthDayYear: roles[0] = 'm'; roles[1] = 'd'; roles[2] = 'y'; break;
    case DateOrder::YearMonthDay: roles[0] = 'y'; roles[1] = 'm'; roles[2] = 'd'; break;
    case DateOrder::YearDayMonth: roles[0] = 'y'; roles[1] = 'd'; roles[2] = 'm'; break;
    case DateOrder::None: return {};
    }
    // Roles already filled are taken out; the free parts get the free roles in order.
    QList<char> freeRoles;
    for (char r : roles) {
        // A role settled by a word or a long number drops out, and the others keep their sequence.
        // With MonthDayYear and a year already found, the free roles are m and d.
        if ((r == 'd' && day >= 0) || (r == 'm' && month >= 0) || (r == 'y' && year >= 0))
            continue;
        freeRoles << r;
    }
    int k = 0;
    bool shortYear = false;
    for (int i = 0; i < 3; ++i) {
        if (used[i])
            continue;
        // Each part marked used has filled exactly one role, so free parts and free roles are
        // equal in number; this guards the index should a pass above change.
        if (k >= freeRoles.size())
            return {};
        const int v = parts[i].toInt();
        switch (freeRoles[k++]) {
        case 'd': day = v; break;
        case 'm': month = v; break;
        default:
            year = v;
            shortYear = parts[i].size() <= 2;
            break;
        }
    }
    if (day < 0 || month < 0 || year < 0)
        return {};
    if (shortYear) // two-digit years: 30..99 are 1930..1999, 0..29 are 2000..2029
        year += year < 30 ? 2000 : 1900;
    // Stops three-digit texts such as "026", which are not widened and stay 26, as well as the 0
    // of an overflow and years of five digits.
    if (year < 100 || year > 9999)
        return {};
    const QDate d(year, month, day);
    return d.isValid() ? d : QDate();
}

// Checks day, month and year in turn and then the three together, returning the first refusal, so
// an empty result means the boxes make a date. For "31", "2", "27" each box passes alone; the year
// becomes 2027, and 31 exceeds the 28 days of that February, so the day box is named.
QString dateBoxesRefusal(const QString& dayText, const QString& monthText, const QString& yearText,
                         const QLocale& locale)
{
    const auto refusal = [](const char* box, const QString& text, const QString& why) {
        return QString::fromLatin1(box) + QStringLiteral(" \"") + text.trimmed() + QStringLiteral("\": ") + why;
    };
    const QString dayPart = dayText.trimmed(), monthPart = monthText.trimmed(), yearPart = yearText.trimmed();
    // Whatever is not one or two digits becomes 0, which the range check refuses. The length limit
    // also keeps toInt() from overflowing.
    const int day = isNumber(dayPart) && dayPart.size() <= 2 ? dayPart.toInt() : 0;
    if (day < 1 || day > 31)
        return refusal("Day", dayText, QStringLiteral("the day must be a number from 1 to 31"));
    int month = 0;
    // A number is not looked up as a name. An empty box is no number either, and monthOfName()
    // gives 0 for it, which is refused below.
    if (isNumber(monthPart))
        month = monthPart.size() <= 2 ? monthPart.toInt() : 0;
    else
        month = monthOfName(monthPart, locale);
    if (month < 1 || month > 12)
        return refusal("Month", monthText,
                       QStringLiteral("the month must be a month's name or its number from 1 to 12"));
    int year = isNumber(yearPart) && yearPart.size() <= 4 ? yearPart.toInt() : 0;
    // The length of the text decides, not its value: "26" becomes 2026 and "00" becomes 2000,
    // while "0026" stays 26 and is refused. An unreadable year keeps its 0.
    if (isNumber(yearPart) && yearPart.size() <= 2)
        year += year < 30 ? 2000 : 1900;
    if (year < 100)
        return refusal("Year", yearText,
                       QStringLiteral("the year must be a number from %1 to %2")
                           .arg(FirstPredictionYear)
                           .arg(LastPredictionYear));
    // The first of the month is used because the full date may not exist, and the length of the
    // month is needed to say so.
    const QDate first(year, month, 1);
    if (first.isValid() && day > first.daysInMonth()) {
        // The month is named in English whatever `locale` is, like the rest of the sentence.
        const QLocale english(QLocale::English, QLocale::UnitedKingdom);
        return refusal("Day", dayText,
                       QStringLiteral("%1 %2 has %3 days")
                           .arg(english.monthName(month, QLocale::LongFormat))
                           .arg(year)
                           .arg(first.daysInMonth()));
    }
    if (first.isValid())
        return {};
    return refusal("Date", dayText + QLatin1Char(' ') + monthText + QLatin1Char(' ') + yearText,
                   QStringLiteral("this is no date"));
}

QString GetLocaleText(const QLocale& locale, LocaleItem item)
{
    switch (item) {
    case LocaleItem::DateSeparator:
        // the first character of the short-date format that is no field letter, blank or quote
        for (QChar c : locale.dateFormat(QLocale::ShortFormat))
            if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
                return QString(c);
        // A format such as "d MMM yyyy" has no separator; detectDateFormatPattern() then settles
        // on "/".
        return QString();
    case LocaleItem::ShortDateFormat: return locale.dateFormat(QLocale::ShortFormat);
    case LocaleItem::DecimalSeparator: return locale.decimalPoint();
    case LocaleItem::GroupSeparator: return locale.groupSeparator();
    }
    return QString();
}

// Lets the locale read an ambiguous date and judges the order by the weekday that results. For
// dd/MM/yyyy the separator is "/", the test 03/01/2001 is read as 3 January, a Wednesday, and the
// pattern is DD/MM/YYYY. If that settles nothing, the order of the format is used directly. The
// result is empty only when the format lacks a day, month or year.
QString detectDateFormatPattern(const QLocale& locale, const QDate& today)
{
    // 1. The separator: the locale's own, then whatever today's short date shows
    //    ("." over "-" over "/").
    QString sep = GetLocaleText(locale, LocaleItem::DateSeparator);
    const QString todayText = locale.toString(today, QLocale::ShortFormat);
    if (todayText.contains(QLatin1Char('/')))
        sep = QStringLiteral("/");
    if (todayText.contains(QLatin1Char('-')))
        sep = QStringLiteral("-");
    // Any dot in the text counts, even one that ends an abbreviated month.
    if (todayText.contains(QLatin1Char('.')))
        sep = QStringLiteral(".");

    // 2. Year first only when today's four-digit year opens the short date.
    const bool yearFirst = todayText.indexOf(QString::number(today.year())) == 0;

    QString pattern;
    // 3./4. The test date, read the way the locale reads dates.
    QString test;
    // The place of the year does not sway the reading, as parseDateText() knows it by its four
    // digits; only the order of 03 and 01 matters. That is why one form is enough for the dot.
    if (sep == QLatin1String("-"))
        test = yearFirst ? QStringLiteral("2001-03-01") : QStringLiteral("03-01-2001");
    else if (sep == QLatin1String("/"))
        test = yearFirst ? QStringLiteral("2001/03/01") : QStringLiteral("03/01/2001");
    else if (sep == QLatin1String("."))
        test = QStringLiteral("2001.03.01");
    const DateOrder localeOrder = dateOrderOfLocale(locale);
    if (!test.isEmpty()) {
        const QDate d = parseDateText(test, localeOrder, locale);
        if (d.isValid()) {
            // 5. Wednesday (3 January) means day before month; Thursday (1 March) month before day.
            struct Words { const char* wed; const char* thu; };
            // No word stands in both columns, so the first match decides and the order of the rows
            // is free. A new row has to keep to that.
            static const Words table[] = {
                {"Wed", "Thu"}, {"az.", "og."}, {"mer.", "jeu"}, {"Mi", "Do"}, {"mié", "jue"},
                {"qua", "qui"}, {"on", "to"},   {"mer", "gio"},  {"wo", "do"},
            };
            const QString name = locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            auto same = [&](const char* word) {
                // The table holds accented letters, so its words are read as UTF-8. The comparison
                // minds case but not a trailing dot.
                const QString w = QString::fromUtf8(word);
                return name == w || withoutTrailingDot(name) == withoutTrailingDot(w);
            };
            int found = 0; // 1 day first, 2 month first
            for (const Words& w : table) {
                if (same(w.wed)) {
                    found = 1;
                    break;
                }
                if (same(w.thu)) {
                    found = 2;
                    break;
                }
            }
            // The weekday settles only day against month; the place of the year comes from today's
            // text. Thursday with the year first and "-" gives YYYY-MM-DD.
            if (found == 1)
                pattern = yearFirst ? QStringLiteral("YYYY%1DD%1MM").arg(sep) : QStringLiteral("DD%1MM%1YYYY").arg(sep);
            else if (found == 2)
                pattern = yearFirst ? QStringLiteral("YYYY%1MM%1DD").arg(sep) : QStringLiteral("MM%1DD%1YYYY").arg(sep);
        }
    }
    if (!pattern.isEmpty())
        return pattern;

    // Weekday names the table does not know, or a short date without one of the three
    // separators: take the order of the locale's own short-date format.
    if (sep != QLatin1String("/") && sep != QLatin1String("-") && sep != QLatin1String("."))
        sep = QStringLiteral("/");
    // For the C locale's "d MMM yyyy" no test date was chosen; with "/" filled in, its order gives
    // DD/MM/YYYY.
    switch (localeOrder) {
    case DateOrder::DayMonthYear: return QStringLiteral("DD%1MM%1YYYY").arg(sep);
    case DateOrder::MonthDayYear: return QStringLiteral("MM%1DD%1YYYY").arg(sep);
    case DateOrder::YearMonthDay: return QStringLiteral("YYYY%1MM%1DD").arg(sep);
    case DateOrder::YearDayMonth: return QStringLiteral("YYYY%1DD%1MM").arg(sep);
    case DateOrder::None: break;
    }
    return QString();
}

// Uses the default QLocale, so a locale set for the program has to be in place before the call.
// True does not promise a pattern: it can be empty, and LocaleDayOfYear() copes with that.
bool DetectDateFormat(int16_t& day, int16_t& month, QString& monthName, int16_t& year, QString& pattern)
{
    const QLocale locale;
    const QDate today = ComputerClockNow().date();
    pattern = detectDateFormatPattern(locale, today);
    monthName = locale.monthName(today.month(), QLocale::LongFormat);
    month = static_cast<int16_t>(today.month());
    // QDate gives month 0 for an invalid date, so this catches a clock without a usable one. By
    // then `pattern`, `monthName` and `month` are written, while `day` and `year` keep the
    // caller's values.
    if (month == 0) {
        ShowMessage(QString::fromLatin1(DateFormatIncompatibleMessage));
        return false;
    }
    day = static_cast<int16_t>(today.day());
    year = static_cast<int16_t>(today.year());
    return true;
}

// Takes only the order from the pattern, not its separator: 5, 3 and 2026 under MM/DD/YYYY become
// "3 5 2026". With blanks the month may also be a name, and parseDateText() can read the text
// back.
QString dateTextInOrder(const QString& day, const QString& month, const QString& year, const QString& pattern)
{
    const QString sp = QStringLiteral(" ");
    switch (dateOrderOfPattern(pattern)) {
    case DateOrder::DayMonthYear: return day + sp + month + sp + year;
    case DateOrder::MonthDayYear: return month + sp + day + sp + year;
    case DateOrder::YearMonthDay: return year + sp + month + sp + day;
    case DateOrder::YearDayMonth: return year + sp + day + sp + month;
    case DateOrder::None: break;
    }
    return QString();
}

// Writes the date and reads it back in the same order, so day and month cannot change places on
// the way. 1 March 2027 gives 31 + 28 + 1 = 60 under each known pattern, and also without one.
double LocaleDayOfYear(int16_t day, int16_t month, int16_t year, const QString& pattern)
{
    QDate d;
    if (dateOrderOfPattern(pattern) == DateOrder::None) {
        // No order known (the detection has not run): the day of the year needs none.
        d = QDate(year, month, day);
    } else {
        const QString text =
            dateTextInOrder(QString::number(day), QString::number(month), QString::number(year), pattern);
        d = parseDateText(text, dateOrderOfPattern(pattern));
    }
    // A real day of the year lies in 1..366, so 999 cannot be mistaken for one.
    return d.isValid() ? d.dayOfYear() : 999.0;
}

double LocaleDayOfYear(int16_t day, int16_t month, int16_t year)
{
    return LocaleDayOfYear(day, month, year, DateFormatPattern);
}

} // namespace corvane
