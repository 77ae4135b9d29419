#pragma once
// Golden text files: the produced text against the kept one, line by line, naming the first lines
// that differ (a decoder change reads as a diff, not as one long string).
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
            ADD_FAILURE() << file.toStdString() << " line " << i + 1 << "\n  decoded:  " << x.toStdString()
                          << "\n  expected: " << y.toStdString();
            ++shown;
        }
    }
    EXPECT_EQ(a.size(), b.size()) << file.toStdString();
}

} // namespace corvane::test
