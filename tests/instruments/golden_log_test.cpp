// The NMEA golden log: tests/data/instruments/sample_passage.nmea decoded sentence by sentence
// through the sentence table (the fields of every kind the program reads, and the fix verdict of
// RMC and GLL), compared line by line with sample_passage.nmea.chk beside it. A decoder change
// shows as a diff of that file: rewrite it with CORVANE_UPDATE_GOLDEN=1 and commit it with one
// sentence of why.
#include "instruments/nmea_parsers.h"
#include "support/golden_text.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace corvane;
using namespace corvane::instruments;

namespace {

const char* kHeader =
    "# Decoded from sample_passage.nmea by tests/instruments/golden_log_test.cpp: one line per\n"
    "# sentence, L<line of the log> then the decoded fields as JSON (\"fix\": the RMC or GLL verdict),\n"
    "# or why the sentence was refused. CORVANE_UPDATE_GOLDEN=1 rewrites this file.\n";

QString decodeLog(const QString& text)
{
    QString out = QString::fromLatin1(kHeader);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        out += QStringLiteral("L%1 ").arg(i + 1);
        if (line.startsWith(QLatin1Char('!'))) {
            out += QStringLiteral("AIS sentence (tests/data/ais)\n");
            continue;
        }
        QString why;
        const auto decoded = decodeSentence(cutForm(line), &why);
        out += decoded ? decoded->toJson() : QStringLiteral("refused (%1)").arg(why);
        out += QLatin1Char('\n');
    }
    return out;
}

TEST(NmeaGoldenLog, SamplePassageDecodesAsKept)
{
    corvane::test::expectLogDecodesAsKept(QStringLiteral("instruments/sample_passage.nmea"), decodeLog);
}

} // namespace
