// A failing comparison of Qt texts shows the texts, not "2-byte object" values.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(QtPrinters, TextsPrintAsText)
{
    struct Row {
        std::string printed, expected;
    };
    const std::vector<Row> rows = {
        {testing::PrintToString(QString::fromUtf8("7,5 kn 226°T")), "\"7,5 kn 226°T\""},
        {testing::PrintToString(QStringList{"Zulu", "good.txt"}), "{ \"Zulu\", \"good.txt\" }"},
        {testing::PrintToString(QByteArray("a,b\r\n\x01")), "\"a,b\\r\\n\\x01\""},
        {testing::PrintToString(QChar(u'N')), "'N' (U+4e)"},
        {testing::PrintToString(std::vector<QString>{"one"}), "{ \"one\" }"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.printed, row.expected);
}

TEST(QtPrinters, AFailureMessageNamesBothTexts)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString("15,9nm 129°T"), QString("15.9nm 129°T")), "\"15.9nm 129°T\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringList{"a"}, QStringList{"b"}), "{ \"b\" }");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QByteArray("7.5\r\n"), QByteArray("7.5\n")), "\"7.5\\n\"");
}

} // namespace
