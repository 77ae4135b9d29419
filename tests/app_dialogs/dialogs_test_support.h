#pragma once
// Helpers of the settings dialog and help window tests.

#include "support/message_catcher.h"
#include "support/test_support.h"

#include <QProcess>
#include <QString>

namespace corvane::test {

// The text of a PDF file by pdftotext (typographic ligatures such as "fi" read as their
// letters); empty when the tool is missing or fails.
inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

inline bool havePdfToText()
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
    return p.waitForFinished(10000);
}

// The built program folder (with PDF/), unless the test run already names one.
inline void useBuiltAppFolder()
{
    if (qEnvironmentVariableIsEmpty("CORVANE_APP_DIR"))
        qputenv("CORVANE_APP_DIR", builtAppFolder().toLocal8Bit());
}

} // namespace corvane::test
