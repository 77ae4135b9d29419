// A typed number for a stored field is checked against the field's one range definition, the
// same its file's reader checks: a plain decimal number within the range, nothing else.

#include "foundation/position_text.h"
#include "platform/load_problems.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr FieldRange kRow{"upper row", -1000000, 1000000, "pixels"};
// The closing true asks for whole numbers: 10.5 lies between 1 and 1440 and is still refused, and
// the refusal says "a whole number".
constexpr FieldRange kInterval{"plot interval", 1, 1440, "minutes", true};

TEST(FieldEntry, ATypedNumberIsTheFieldsRangeOrRefusedWithWhy)
{
    // The decimal sign follows the default locale, so that is pinned first. Under this one "1,000"
    // is refused, not read as a thousand.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    struct Case {
        const FieldRange* field;
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {&kRow, "-1000000", true, -1000000},
        {&kRow, "1000000", true, 1000000},
        {&kRow, " 12.5 ", true, 12.5},
        {&kRow, "+.5", true, 0.5},
        {&kRow, "1000000.01", false, 0},
        {&kRow, "-1000001", false, 0},
        {&kRow, "99999999", false, 0},
        {&kRow, "1e9", false, 0},
        {&kRow, "1.x5", false, 0},
        {&kRow, "", false, 0},
        {&kRow, "nan", false, 0},
        {&kRow, "1,000", false, 0},
        {&kInterval, "1", true, 1},
        {&kInterval, "1440", true, 1440},
        {&kInterval, "1441", false, 0},
        {&kInterval, "0", false, 0},
        {&kInterval, "10.5", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const EntryCheck check = CheckFieldEntry(*c.field, QString::fromLatin1(c.text));
        EXPECT_EQ(check.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(check.number, c.value);
        } else {
            // The wording after this opening depends on the field, so just the part built from its
            // name is compared.
            EXPECT_TRUE(check.why.startsWith(QStringLiteral("the ") + QString::fromLatin1(c.field->name) + QStringLiteral(" must be ")))
                << check.why.toStdString();
        }
    }
    // The window's label and the typed text come first, then the reason from the check.
    EXPECT_EQ(EntryRefusal(QStringLiteral("Boat Ahead Plot Interval"), QStringLiteral("2000"), CheckFieldEntry(kInterval, QStringLiteral("2000"))),
              QStringLiteral("Boat Ahead Plot Interval \"2000\": the plot interval must be a whole number from 1 to 1440 minutes"));
}

TEST(FieldEntry, TheReaderAndTheWindowShareOneDefinition)
{
    // What the reader refuses, the entry check refuses, at each end and just beyond.
    for (const double v : {-1000000.0, 1000000.0, -1000000.5, 1000000.5}) {
        FieldCheck check;
        check.field(kRow, v);
        // Format 'f' with one decimal keeps the half. The default format has six significant
        // digits and would write 1000000.5 as 1e+06.
        EXPECT_EQ(check.ok(), CheckFieldEntry(kRow, QString::number(v, 'f', 1)).ok) << v;
    }
}

TEST(FieldEntry, TheLocalesDecimalCommaIsTaken)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(CheckFieldEntry(kRow, QStringLiteral("12,5")).ok);
    EXPECT_EQ(CheckFieldEntry(kRow, QStringLiteral("12,5")).number, 12.5);
    // The default locale is shared by the whole process, so it is put back for tests that run
    // later.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

} // namespace
} // namespace corvane
