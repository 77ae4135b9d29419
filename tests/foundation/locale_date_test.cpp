/*
 * Checks how dates are read and ordered for a locale. A pattern such as DD/MM/YYYY is detected
 * from the locale, turned into a DateOrder, and used to put the three date boxes together and read
 * them back. Refusal texts and the day of the year are tested on top of that. Two tests change
 * program-wide state, the default locale or DateFormatPattern, and set it again before they end.
 */
#include "foundation/locale_date.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(LocaleDate, DetectedPatternPerLocale)
{
    struct Case { const char* locale; const char* pattern; };
    const Case cases[] = {
        {"en_GB", "DD/MM/YYYY"}, {"en_US", "MM/DD/YYYY"}, {"de_DE", "DD.MM.YYYY"}, {"fr_FR", "DD/MM/YYYY"},
        {"nl_NL", "DD-MM-YYYY"}, {"es_ES", "DD/MM/YYYY"}, {"it_IT", "DD/MM/YYYY"}, {"en_CA", "YYYY-MM-DD"},
        {"nn_NO", "DD.MM.YYYY"}, {"pt_BR", "DD/MM/YYYY"},
        // weekday names the table does not hold: the locale's own order is used
        {"sv_SE", "YYYY-MM-DD"}, {"ja_JP", "YYYY/MM/DD"}, {"fi_FI", "DD.MM.YYYY"},
    };
    // On 12 December day and month are the same number, so a written date cannot show which comes
    // first; on 1 March it can. Both days must give the same pattern.
    for (const QDate today : {QDate(2026, 12, 12), QDate(2001, 3, 1)})
        for (const Case& c : cases)
            EXPECT_EQ(detectDateFormatPattern(QLocale(QString::fromLatin1(c.locale)), today).toStdString(), c.pattern)
                << c.locale << " " << today.toString().toStdString();
    // The C locale writes "12 Dec 2026": no separator and no numeric order of its own to test,
    // so its pattern order (day, month, year) is used with "/".
    EXPECT_EQ(detectDateFormatPattern(QLocale::c(), QDate(2026, 12, 12)), QStringLiteral("DD/MM/YYYY"));
}

TEST(LocaleDate, LocaleItems)
{
    struct Case { const char* locale; const char* dateSep; const char* decimal; };
    for (const Case c : {Case{"en_GB", "/", "."}, {"de_DE", ".", ","}, {"nl_NL", "-", ","}, {"fr_FR", "/", ","}}) {
        const QLocale l(QString::fromLatin1(c.locale));
        EXPECT_EQ(GetLocaleText(l, LocaleItem::DateSeparator).toStdString(), c.dateSep) << c.locale;
        EXPECT_EQ(GetLocaleText(l, LocaleItem::DecimalSeparator).toStdString(), c.decimal) << c.locale;
    }
    // This format parts its fields with blanks and has no separator character, hence the empty
    // text.
    EXPECT_EQ(GetLocaleText(QLocale::c(), LocaleItem::DateSeparator), QString()); // "d MMM yyyy"
    EXPECT_EQ(GetLocaleText(QLocale::c(), LocaleItem::ShortDateFormat), QStringLiteral("d MMM yyyy"));
}

TEST(LocaleDate, PatternOrders)
{
    struct Case { const char* pattern; DateOrder order; };
    // Patterns are matched in capitals with a four-digit year; "DD/MM/YY" and "dd/mm/yyyy" give
    // None.
    for (const Case c : {Case{"DD/MM/YYYY", DateOrder::DayMonthYear}, {"DD.MM.YYYY", DateOrder::DayMonthYear},
                         {"MM-DD-YYYY", DateOrder::MonthDayYear}, {"YYYY.MM.DD", DateOrder::YearMonthDay},
                         {"YYYY/DD/MM", DateOrder::YearDayMonth}, {"", DateOrder::None}, {"DD/MM/YY", DateOrder::None},
                         {"dd/mm/yyyy", DateOrder::None}})
        EXPECT_EQ(dateOrderOfPattern(QString::fromLatin1(c.pattern)), c.order) << c.pattern;

    // The pattern decides just the order. The parts are joined by single blanks, whatever
    // separator the pattern has.
    EXPECT_EQ(dateTextInOrder("5", "March", "2026", "MM/DD/YYYY"), QStringLiteral("March 5 2026"));
    EXPECT_EQ(dateTextInOrder("5", "March", "2026", "YYYY.DD.MM"), QStringLiteral("2026 5 March"));
    EXPECT_EQ(dateTextInOrder("5", "March", "2026", "DD-MM-YYYY"), QStringLiteral("5 March 2026"));
    EXPECT_EQ(dateTextInOrder("5", "March", "2026", "YYYY-MM-DD"), QStringLiteral("2026 March 5"));
    // A pattern without a known order gives an empty text, not a guess.
    EXPECT_EQ(dateTextInOrder("5", "March", "2026", "whatever"), QString());
}

TEST(LocaleDate, ReadingDateTexts)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    // A null QDate in the last field means that the text must be refused.
    struct Case { const char* text; DateOrder order; const QLocale* locale; QDate date; };
    // The same digits change meaning with the order: "03/01/2001" is 3 January with the day first,
    // and "03-01-2001" is 1 March with the month first. Separators may be blanks, dots, strokes or
    // dashes. Two-digit years are completed, 26 to 2026 and 85 to 1985. A missing part, two month
    // names, an unknown name, a day the month lacks or the order None gives no date.
    const Case cases[] = {
        {"5 March 2026", DateOrder::DayMonthYear, &gb, QDate(2026, 3, 5)},
        {"March 5 2026", DateOrder::MonthDayYear, &gb, QDate(2026, 3, 5)},
        {"2026 5 March", DateOrder::YearDayMonth, &gb, QDate(2026, 3, 5)},
        {"2026 March 5", DateOrder::YearMonthDay, &gb, QDate(2026, 3, 5)},
        {" 5    march   2026  ", DateOrder::DayMonthYear, &gb, QDate(2026, 3, 5)}, // list items carry blanks
        {"5 Mar 2026", DateOrder::DayMonthYear, &gb, QDate(2026, 3, 5)},
        {"1 3 2001", DateOrder::DayMonthYear, &gb, QDate(2001, 3, 1)},
        {"3 1 2001", DateOrder::MonthDayYear, &gb, QDate(2001, 3, 1)},
        {"03/01/2001", DateOrder::DayMonthYear, &gb, QDate(2001, 1, 3)},
        {"03-01-2001", DateOrder::MonthDayYear, &gb, QDate(2001, 3, 1)},
        {"2001.03.01", DateOrder::DayMonthYear, &de, QDate(2001, 1, 3)}, // a leading year, then the locale's order
        {"5 März 2026", DateOrder::DayMonthYear, &de, QDate(2026, 3, 5)},
        {"5 March 2026", DateOrder::DayMonthYear, &de, QDate(2026, 3, 5)}, // English names are always read
        {"1 1 26", DateOrder::DayMonthYear, &gb, QDate(2026, 1, 1)},
        {"1 1 85", DateOrder::DayMonthYear, &gb, QDate(1985, 1, 1)},
        {"31 April 2001", DateOrder::DayMonthYear, &gb, QDate()},
        {"29 February 2023", DateOrder::DayMonthYear, &gb, QDate()},
        {"29 February 2024", DateOrder::DayMonthYear, &gb, QDate(2024, 2, 29)},
        {"5 Marchx 2026", DateOrder::DayMonthYear, &gb, QDate()},
        {"5 2026", DateOrder::DayMonthYear, &gb, QDate()},
        {"", DateOrder::DayMonthYear, &gb, QDate()},
        {"5 March 2026", DateOrder::None, &gb, QDate()},
        {"March May 2026", DateOrder::DayMonthYear, &gb, QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDateText(QString::fromUtf8(c.text), c.order, *c.locale), c.date) << c.text;
}

// Three date boxes that make no date are refused naming the box that is wrong; boxes that make
// one, in any form the reader takes, are not.
TEST(LocaleDate, DateBoxesRefusalNamesTheBox)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    // said is the full refusal text, and empty where the boxes make a date.
    struct Case { const char *day, *month, *year; const QLocale* locale; const char* said; };
    // The quoted box text is trimmed, and the month in the reason is named in English even when
    // "Juni" was typed. Length matters as well as value: "05" is taken but "005" is refused. 2100
    // is no leap year, so its 29 February is refused for the day. "Juni" is read under the German
    // locale and refused under the British one.
    const Case cases[] = {
        {" 31  ", "February", " 2027  ", &gb, "Day \"31\": February 2027 has 28 days"},
        {"29", "2", "2100", &gb, "Day \"29\": February 2100 has 28 days"},
        {"31", "Juni", "2026", &de, "Day \"31\": June 2026 has 30 days"},
        {"0", "May", "2026", &gb, "Day \"0\": the day must be a number from 1 to 31"},
        {"", "May", "2026", &gb, "Day \"\": the day must be a number from 1 to 31"},
        {"005", "May", "2026", &gb, "Day \"005\": the day must be a number from 1 to 31"},
        {"5", "13", "2026", &gb, "Month \"13\": the month must be a month's name or its number from 1 to 12"},
        {"5", "Juni", "2026", &gb, "Month \"Juni\": the month must be a month's name or its number from 1 to 12"},
        {"5", "May", "20x6", &gb, "Year \"20x6\": the year must be a number from 1901 to 2099"},
        {"5", "May", "0050", &gb, "Year \"0050\": the year must be a number from 1901 to 2099"},
        {"29", "February", "2024", &gb, ""},
        {"29", "Feb", "24", &gb, ""},
        {"5", "Mai", "2026", &de, ""},
        {"05", "03", "2026", &gb, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateBoxesRefusal(QString::fromUtf8(c.day), QString::fromUtf8(c.month), QString::fromUtf8(c.year),
                                   *c.locale),
                  QString::fromUtf8(c.said))
            << c.day << " " << c.month << " " << c.year;
}

TEST(LocaleDate, LocaleDayOfYear)
{
    // 1 March 2001 is day 31 + 28 + 1 = 60 under each pattern, because day and month are passed as
    // separate numbers and the pattern must not swap them.
    EXPECT_EQ(LocaleDayOfYear(1, 3, 2001, QStringLiteral("DD/MM/YYYY")), 60);
    EXPECT_EQ(LocaleDayOfYear(1, 3, 2001, QStringLiteral("MM/DD/YYYY")), 60);
    EXPECT_EQ(LocaleDayOfYear(1, 3, 2001, QStringLiteral("YYYY.DD.MM")), 60);
    // 999 stands for a date that does not exist, well beyond the highest real answer, 366.
    EXPECT_EQ(LocaleDayOfYear(31, 4, 2001, QStringLiteral("DD/MM/YYYY")), 999);
    EXPECT_EQ(LocaleDayOfYear(31, 12, 2024, QStringLiteral("YYYY-MM-DD")), 366);
    // without a detected order the day is still found; an impossible date is still 999
    EXPECT_EQ(LocaleDayOfYear(1, 3, 2001, QString()), 60);
    EXPECT_EQ(LocaleDayOfYear(30, 2, 2001, QString()), 999);
    // The call without a pattern uses this program-wide one. 2 January must give 2; with day and
    // month swapped it would be 1 February, day 32. The pattern is cleared afterwards so that
    // later tests start without one.
    DateFormatPattern = QStringLiteral("MM-DD-YYYY");
    EXPECT_EQ(LocaleDayOfYear(2, 1, 2020), 2);
    DateFormatPattern.clear();
}

TEST(LocaleDate, DetectDateFormatGivesToday)
{
    // DetectDateFormat() is given no locale, so the default one decides both the month's name and
    // the pattern.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int16_t day = 0, month = 0, year = 0;
    QString name, pattern;
    // The results come back through the arguments, which start as zeros and empty texts so that a
    // value left unset would show.
    EXPECT_TRUE(DetectDateFormat(day, month, name, year, pattern));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(day, today.day());
    EXPECT_EQ(month, today.month());
    EXPECT_EQ(year, today.year());
    EXPECT_EQ(name, QLocale().monthName(today.month()));
    EXPECT_EQ(pattern, QStringLiteral("MM/DD/YYYY"));
    // The default locale is process-wide and is set to British English again for the tests that
    // follow.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}
