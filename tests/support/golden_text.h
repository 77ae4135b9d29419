#pragma once
// Golden text files: the produced text against the kept one, line by line, naming the first lines
// that differ (a decoder change reads as a diff, not as one long string).
#include "support/test_support.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::test {

inline void expectSameLines(const QString& produced, const QString& kept, const QString& file)
{
    const QStringList a = produced.split(QLatin1Char('\n')), b = kept.split(QLatin1Char('\n'));
    int shown = 0;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && shown < 12; ++i) {
        const QString x = i < a.size() ? a[i] : QStringLiteral("<none>");
        const QString y = i < b.size() ? b[i] : QStringLiteral("<none>");
        if (x != y) {
            ADD_FAILURE() << file.toStdString() << " line " << i + 1 << "\n  produced: " << x.toStdString()
                          << "\n  expected: " << y.toStdString();
            ++shown;
        }
    }
    EXPECT_EQ(a.size(), b.size()) << file.toStdString();
}

// A log in tests/data decoded by `decode` (the log's text in, the decoded text out) against the
// expected file beside it (`<log>.chk`); CORVANE_UPDATE_GOLDEN=1 writes that file instead.
template <typename Decode>
void expectLogDecodesAsKept(const QString& relativePath, Decode decode)
{
    const QString input = testDataFolder() + QLatin1Char('/') + relativePath;
    const QString expected = input + QStringLiteral(".chk");
    const QByteArray log = readFile(input);
    ASSERT_FALSE(log.isEmpty()) << input.toStdString();
    const QString produced = decode(QString::fromLatin1(log));
    if (qEnvironmentVariableIsSet("CORVANE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(writeFile(expected, produced.toLatin1())) << expected.toStdString();
        return;
    }
    const QByteArray kept = readFile(expected);
    ASSERT_FALSE(kept.isEmpty()) << expected.toStdString();
    expectSameLines(produced, QString::fromLatin1(kept), expected);
}

} // namespace corvane::test
