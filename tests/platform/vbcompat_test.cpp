/*
 * Checks rounding and the conversions between numbers and text. Two rounding rules stand side by
 * side: roundHalfEven takes a tie to the even neighbour, format takes it away from zero, so 2.5
 * gives 2 in one and "3" in the other.
 */
#include "platform/vbcompat.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace corvane;

TEST(VbCompat, RoundHalfEvenTakesTheEvenNeighbour)
{
    struct Case { double in; double out; };
    for (const Case c : {Case{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}})
        EXPECT_EQ(vb::roundHalfEven(c.in), c.out) << c.in;
    // Values out of range stop at the nearest limit; wrapping round would turn 40000 into -25536.
    EXPECT_EQ(vb::toInt16(40000.0), 32767);
    EXPECT_EQ(vb::toInt16(-40000.0), -32768);
}

TEST(VbCompat, FormatPatterns)
{
    struct Case { double v; const char* pattern; const char* text; };
    // The double nearest to 2.675 lies slightly below it, yet the text must be 2.68. A negative
    // number that rounds to zero, such as -0.04, loses its minus sign.
    const Case cases[] = {
        {2.675, "0.00", "2.68"},    {2.5, "0", "3"},         {-2.5, "0", "-3"},
        {7, "000", "007"},          {9.96, "0.0", "10.0"},   {1.25, "  0.0", "  1.3"},
        {5.5, "00.00", "05.50"},    {0.1234567, "0.000000", "0.123457"},
        {1234567.891, "#,#0.00", "1,234,567.89"}, {0.4, "#0.0", "0.4"}, {0.0, "0.0", "0.0"},
        {-0.04, "0.0", "0.0"},
        // Large numbers and those just below a half keep their own rounding.
        {1e9, "0", "1000000000"},   {1234567.8849, "#,#0.00", "1,234,567.88"},
        {123456.78949, "0.0000", "123456.7895"}, {-179.1234564, "0.000000", "-179.123456"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::format(c.v, QString::fromLatin1(c.pattern)).toStdString(), c.text) << c.v << " " << c.pattern;
}

TEST(VbCompat, LocaleFormatUsesTheLocaleSeparator)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(vb::formatLocale(1.25, QStringLiteral("0.00")), QStringLiteral("1,25"));
    EXPECT_EQ(vb::format(1.25, QStringLiteral("0.00")), QStringLiteral("1.25"));
    // The default locale is shared by the whole process, so later tests would otherwise write
    // decimal commas. An ASSERT above would return before this line when it failed.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

TEST(VbCompat, ValReadsTheLeadingNumber)
{
    EXPECT_DOUBLE_EQ(vb::val(QStringLiteral("12.5abc")), 12.5);
    EXPECT_DOUBLE_EQ(vb::val(QStringLiteral("")), 0.0);
    EXPECT_DOUBLE_EQ(vb::val(QStringLiteral(" -7")), -7.0);
    EXPECT_DOUBLE_EQ(vb::val(QStringLiteral("abc")), 0.0);
    EXPECT_EQ(vb::singleToText(0.5f), QStringLiteral("0.5"));
    EXPECT_EQ(vb::singleToText(1.0f / 3.0f), QStringLiteral("0.3333333"));
}
