#include "platform/number_text.h"

#include <QLocale>
#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace corvane;

TEST(NumberText, RoundHalfEvenTakesTheEvenNeighbour)
{
    struct Case { double in; double out; };
    for (const Case c : {Case{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}})
        EXPECT_EQ(numtext::roundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(numtext::toInt16(40000.0), 32767);
    EXPECT_EQ(numtext::toInt16(-40000.0), -32768);
}

TEST(NumberText, FormatPatterns)
{
    struct Case { double v; const char* pattern; const char* text; };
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
        EXPECT_EQ(numtext::formatFileText(c.v, QString::fromLatin1(c.pattern)).toStdString(), c.text) << c.v << " " << c.pattern;
}

TEST(NumberText, FormatFixedWritesThePlainPatternsText)
{
    // Every minute value a position writes, halves and values just short of them included,
    // and the table's plain patterns.
    struct Pattern { int intDigits, decimals; const char* text; };
    const Pattern patterns[] = {{2, 2, "00.00"}, {2, 3, "00.000"}, {2, 0, "00"}, {3, 0, "000"},
                                {1, 1, "0.0"}, {0, 1, "#.0"}, {1, 6, "0.000000"}, {1, 0, "0"}};
    std::vector<double> values = {2.675, 2.5, -2.5, 9.96, -0.04, 0.0, 1e9, 123456.78949, -179.1234564, 59.995,
                                  59.9995, 1e300, -1e-300};
    for (int k = 0; k <= 600000; k += 7)
        values.push_back(k / 10000.0);
    for (int k = 0; k <= 6000; ++k)
        values.push_back(k / 100.0 + 0.005);
    for (const Pattern& p : patterns)
        for (const double v : values)
            ASSERT_EQ(numtext::formatFixedFileText(v, p.intDigits, p.decimals), numtext::formatFileText(v, QString::fromLatin1(p.text)))
                << v << " " << p.text;
}

// Each formatter in both locales: the file forms write "." whatever the locale, the locale forms
// the person's separators, every other character alike.
TEST(NumberText, FileAndLocaleFormsInBothLocales)
{
    using Format = QString (*)(double);
    struct Case { const char* what; Format file; Format locale; double v; const char* fileText; const char* germanText; };
    const Case cases[] = {
        {"pattern 0.00", [](double v) { return numtext::formatFileText(v, QStringLiteral("0.00")); },
         [](double v) { return numtext::formatLocale(v, QStringLiteral("0.00")); }, 1.25, "1.25", "1,25"},
        {"grouped", [](double v) { return numtext::formatFileText(v, QStringLiteral("#,#0.00")); },
         [](double v) { return numtext::formatLocale(v, QStringLiteral("#,#0.00")); }, 1234567.891, "1,234,567.89", "1.234.567,89"},
        {"whole 000", [](double v) { return numtext::formatFileText(v, QStringLiteral("000")); },
         [](double v) { return numtext::formatLocale(v, QStringLiteral("000")); }, 95.4, "095", "095"},
        {"fixed 2.3", [](double v) { return numtext::formatFixedFileText(v, 2, 3); },
         [](double v) { return numtext::formatFixedLocale(v, 2, 3); }, 5.4321, "05.432", "05,432"},
        {"fixed negative", [](double v) { return numtext::formatFixedFileText(v, 1, 1); },
         [](double v) { return numtext::formatFixedLocale(v, 1, 1); }, -19.94, "-19.9", "-19,9"},
        {"fixed whole", [](double v) { return numtext::formatFixedFileText(v, 3, 0); },
         [](double v) { return numtext::formatFixedLocale(v, 3, 0); }, 94.5, "095", "095"},
        {"single", [](double v) { return numtext::singleFileText(float(v)); },
         [](double v) { return numtext::singleLocaleText(float(v)); }, 7.5, "7.5", "7,5"},
        {"single third", [](double v) { return numtext::singleFileText(float(v)); },
         [](double v) { return numtext::singleLocaleText(float(v)); }, 1.0 / 3.0, "0.3333333", "0,3333333"},
        {"single whole", [](double v) { return numtext::singleFileText(float(v)); },
         [](double v) { return numtext::singleLocaleText(float(v)); }, 5.0, "5", "5"},
    };
    struct Locale { QLocale locale; bool german; };
    for (const Locale& l : {Locale{QLocale(QLocale::English, QLocale::UnitedKingdom), false},
                            Locale{QLocale(QLocale::German, QLocale::Germany), true}}) {
        QLocale::setDefault(l.locale);
        for (const Case& c : cases) {
            EXPECT_EQ(c.file(c.v).toStdString(), c.fileText) << c.what << " " << l.locale.name().toStdString();
            EXPECT_EQ(c.locale(c.v).toStdString(), l.german ? c.germanText : c.fileText)
                << c.what << " " << l.locale.name().toStdString();
        }
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

// A number text as a file holds it, shown to the person and read back from the box: the same
// digits and the same value, only the point the person's.
TEST(NumberText, FileNumberTextShownBackReadsAsStored)
{
    struct Case { const char* stored; const char* germanShown; };
    const Case cases[] = {{"7.5", "7,5"}, {"5.60", "5,60"}, {" 12.25 ", " 12,25 "}, {"134", "134"},
                          {"-0.5", "-0,5"}, {"abc", "abc"}, {"", ""}, {"1.2.3", "1.2.3"}};
    for (const bool german : {false, true}) {
        QLocale::setDefault(german ? QLocale(QLocale::German, QLocale::Germany)
                                   : QLocale(QLocale::English, QLocale::UnitedKingdom));
        for (const Case& c : cases) {
            const QString stored = QString::fromLatin1(c.stored);
            const QString shown = numtext::typedNumberShownText(stored);
            EXPECT_EQ(shown, german ? QString::fromLatin1(c.germanShown) : stored) << c.stored;
            if (const auto value = numtext::fieldNumber(stored, -1e9, 1e9)) {
                EXPECT_EQ(numtext::typedNumber(shown), value) << c.stored;
                EXPECT_EQ(numtext::typedNumberFileText(shown), stored.trimmed()) << c.stored;
            }
        }
        EXPECT_EQ(numtext::dotPointText(QStringLiteral(" 2,5W ")), german ? QStringLiteral("2.5W") : QStringLiteral("2,5W"));
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

TEST(NumberText, ValReadsTheLeadingNumber)
{
    EXPECT_DOUBLE_EQ(numtext::val(QStringLiteral("12.5abc")), 12.5);
    EXPECT_DOUBLE_EQ(numtext::val(QStringLiteral("")), 0.0);
    EXPECT_DOUBLE_EQ(numtext::val(QStringLiteral(" -7")), -7.0);
    EXPECT_DOUBLE_EQ(numtext::val(QStringLiteral("abc")), 0.0);
}

// The rule for numbers from outside files: whole plain decimal text within the field's range.
TEST(NumberText, FieldNumberTakesOnlyWholeDecimalsInRange)
{
    struct Case { const char* text; double lo, hi; std::optional<double> want; };
    const Case cases[] = {
        {"51.25", -90, 90, 51.25},
        {" -1.5 ", -180, 180, -1.5},
        {"+7", 0, 100, 7.0},
        {"7.", 0, 100, 7.0},
        {".5", 0, 100, 0.5},
        {"90", -90, 90, 90.0},
        {"91", -90, 90, std::nullopt},
        {"-0.25", 0, 100, std::nullopt},
        {"", -90, 90, std::nullopt},
        {"   ", -90, 90, std::nullopt},
        {"NaN", -90, 90, std::nullopt},
        {"inf", -1e9, 1e9, std::nullopt},
        {"1e999", -1e9, 1e9, std::nullopt},
        {"1e3", -1e9, 1e9, std::nullopt},
        {"0x10", -90, 90, std::nullopt},
        {"51,5", -90, 90, std::nullopt},
        {"51a6.9", -1e9, 1e9, std::nullopt},
        {"5018.O54", -1e9, 1e9, std::nullopt},
        {"-", -90, 90, std::nullopt},
        {".", -90, 90, std::nullopt},
        {"1.2.3", -90, 90, std::nullopt},
        {"--1", -90, 90, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numtext::fieldNumber(std::string_view(c.text), c.lo, c.hi), c.want);
        EXPECT_EQ(numtext::fieldNumber(QString::fromLatin1(c.text), c.lo, c.hi), c.want);
    }
}

// A number a person types: "." always, the person's own decimal separator too, the whole text a
// plain decimal; and its text as a file holds it.
TEST(NumberText, TypedNumberTakesThePersonsDecimalSeparator)
{
    struct Case {
        const char* locale;
        const char* text;
        std::optional<double> want;
        const char* fileText; // what a file holds
    };
    const Case cases[] = {
        {"en_GB", "7.5", 7.5, "7.5"},
        {"en_GB", "7,5", std::nullopt, "7,5"}, // no decimal point there: not 7, not 75
        {"en_GB", "1,000", std::nullopt, "1,000"},
        {"de_DE", "7,5", 7.5, "7.5"},
        {"de_DE", "7.5", 7.5, "7.5"},
        {"de_DE", " 12,25 ", 12.25, "12.25"},
        {"de_DE", ",5", 0.5, ".5"},
        {"de_DE", "-0,5", -0.5, "-0.5"},
        {"de_DE", "7,5.3", std::nullopt, "7,5.3"},
        {"de_DE", "1.000,5", std::nullopt, "1.000,5"},
        {"de_DE", "1e1", std::nullopt, "1e1"},
        {"de_DE", ",", std::nullopt, ","},
        {"de_DE", "", std::nullopt, ""},
        {"fr_FR", "7,5", 7.5, "7.5"},
    };
    const QLocale before;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.text + "\"");
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(numtext::typedNumber(QString::fromLatin1(c.text)), c.want);
        EXPECT_EQ(numtext::typedNumberFileText(QString::fromLatin1(c.text)), QString::fromLatin1(c.fileText));
    }
    QLocale::setDefault(before);
}

// A single shown to a person: the figures of its shortest text, the person's separator; and a box
// read by its typed number, or by its leading number where the text is no typed number.
TEST(NumberText, SinglesShownAndBoxesReadInThePersonsForm)
{
    struct Case {
        const char* locale;
        float value;
        const char* shown;
    };
    const Case shown[] = {
        {"en_GB", 0.6f, "0.6"},     {"de_DE", 0.6f, "0,6"},     {"de_DE", 1.109877f, "1,109877"},
        {"de_DE", 213.0f, "213"},   {"de_DE", -2.25f, "-2,25"}, {"de_DE", 0.0f, "0"},
        {"de_DE", 9999999.0f, "9999999"},
    };
    struct Read {
        const char* locale;
        const char* text;
        double want;
    };
    const Read read[] = {
        {"de_DE", "0,6", 0.6}, {"de_DE", "0.6", 0.6}, {"en_GB", "0.6", 0.6},
        {"en_GB", "0,6", 0.0}, // no number there but its leading 0
        {"de_DE", "14 kn", 14.0}, {"de_DE", "", 0.0},
    };
    const QLocale before;
    for (const Case& c : shown) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.shown);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(numtext::singleLocaleText(c.value), QString::fromLatin1(c.shown));
        EXPECT_EQ(float(numtext::typedNumber(numtext::singleLocaleText(c.value)).value_or(-1.0)), c.value)
            << "a shown single reads back as itself";
    }
    for (const Read& r : read) {
        SCOPED_TRACE(std::string(r.locale) + " \"" + r.text + "\"");
        QLocale::setDefault(QLocale(QString::fromLatin1(r.locale)));
        EXPECT_DOUBLE_EQ(numtext::typedOrLeadingNumber(QString::fromLatin1(r.text)), r.want);
    }
    QLocale::setDefault(before);
}

// The user's locale never changes how a file's number reads.
TEST(NumberText, FieldNumberIgnoresTheProcessLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(numtext::fieldNumber(std::string_view("2.75"), 0, 10), 2.75);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Windows are placed in twips, 15 to a pixel at 96 dots per inch; an exact half goes to the
// even pixel, so 7.5 px and 8.5 px both give 8, and a box one twip past a whole pixel stays on it.
TEST(NumberText, LayoutPixelsAreFifteenTwipsEachHalvesToEven)
{
    const struct {
        double twips;
        int pixels;
    } cases[] = {{0, 0},       {16, 1},       {22, 1},      {23, 2},       {112.5, 8},
                 {127.5, 8},   {8242.5, 550}, {4800, 320},  {-112.5, -8},  {2295 * 1.5, 230}};
    for (const auto& c : cases)
        EXPECT_EQ(numtext::layoutPixels(c.twips), c.pixels) << c.twips;
    // At another screen's density the same twips give more pixels.
    EXPECT_EQ(numtext::twipsToPixels(1440, 120.0), 120);
    EXPECT_EQ(numtext::twipsToPixels(1452, 120.0), 121);
}
