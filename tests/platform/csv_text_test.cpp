// The one form of a comma-separated field: written, then read back by the program's reader and
// compared field for field.
#include "platform/csv_text.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(CsvText, FieldsAreQuotedOnlyWhenTheyMustBeAndReadBackWhole)
{
    const struct {
        const char* field;
        const char* written;
    } cases[] = {
        {"NAB", "NAB"},
        {"", ""},
        {"Gray square tower, g", "\"Gray square tower, g\""},
        {"Le \"Four\"", "\"Le \"\"Four\"\"\""},
        {"\"", "\"\"\"\""},
        {",", "\",\""},
        {"two\nlines", "\"two\nlines\""},
        {"ends\r", "\"ends\r\""},
        {" blanks kept ", " blanks kept "},
    };
    QStringList fields;
    for (const auto& c : cases) {
        EXPECT_EQ(csvField(QString::fromLatin1(c.field)).toStdString(), c.written) << c.field;
        fields << QString::fromLatin1(c.field);
    }
    // A whole line of them, but for the line breaks (a line reader reads one line).
    fields.removeAll(QStringLiteral("two\nlines"));
    fields.removeAll(QStringLiteral("ends\r"));
    const QString line = csvLine(fields);
    EXPECT_EQ(line.toStdString(), "NAB,,\"Gray square tower, g\",\"Le \"\"Four\"\"\",\"\"\"\",\",\", blanks kept ");
    EXPECT_EQ(splitCsvLine(line), fields);
}
