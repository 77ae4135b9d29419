#pragma once
// The register tests read the program's own sources: a source's text without its comments, so a
// call only named in a comment is no call.

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace corvane::test {

inline QString sourceCode(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression comments(QStringLiteral("//[^\\n]*|/\\*.*?\\*/"),
                                             QRegularExpression::DotMatchesEverythingOption);
    text.remove(comments);
    return text;
}

} // namespace corvane::test
