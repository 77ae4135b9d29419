// The AIVDM golden log: tests/data/ais/sample_passage.aivdm decoded sentence by sentence through
// the framing, the fragment joining and the message tables, compared line by line with
// sample_passage.aivdm.chk beside it, so a decoder change shows as a diff of that file: rewrite
// it with CORVANE_UPDATE_GOLDEN=1 and commit it with one sentence of why.
#include "ais/ais_fragments.h"
#include "ais/ais_messages.h"
#include "support/golden_text.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace corvane;
using namespace corvane::ais;

namespace {

const char* kHeader =
    "# Decoded from sample_passage.aivdm by tests/ais/golden_log_test.cpp: one line per sentence,\n"
    "# L<line of the log> then the message as JSON (gpsd's field names) when the sentence completes\n"
    "# one, the fragment it holds, or why it was refused. CORVANE_UPDATE_GOLDEN=1 rewrites this file.\n";

const char* statusText(AisDecodeStatus s)
{
    switch (s) {
    case AisDecodeStatus::Ok: return "ok";
    case AisDecodeStatus::BadPayload: return "bad payload";
    case AisDecodeStatus::Unsupported: return "type not decoded";
    case AisDecodeStatus::TooShort: return "too short";
    }
    return "?";
}

std::string decodeLog(const QString& text)
{
    std::string out = kHeader;
    AisFragmentAssembler assembler;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::string line = lines[i].toStdString();
        if (line.empty() || line[0] == '#')
            continue;
        // Appended piece by piece: a literal put in front of a temporary string is an insert at
        // its start, which GCC 12 at -O3 takes for an overlapping copy (-Wrestrict).
        out += 'L';
        out += std::to_string(i + 1);
        out += ' ';
        AisFragment f;
        if (!parseAisSentence(line, f)) {
            out += "refused (framing or checksum)\n";
            continue;
        }
        std::string payload;
        int fill = 0;
        const uint64_t droppedBefore = assembler.dropped();
        // One second between sentences: the sample's fragments are never near the expiry.
        if (!assembler.add(f, static_cast<int64_t>(i) * 1000, payload, fill)) {
            out += "fragment ";
            out += std::to_string(f.number);
            out += " of ";
            out += std::to_string(f.count);
            if (assembler.dropped() != droppedBefore)
                out += ", an unfinished set dropped";
            else if (f.number > 1 && f.number == f.count)
                out += ", its set missing";
            out += "\n";
            continue;
        }
        AisMessage m;
        const AisDecodeStatus status = decodeAisPayload(payload, fill, m);
        if (status != AisDecodeStatus::Ok) {
            out += std::string("refused (") + statusText(status) + ", type " + std::to_string(m.type) + ", " +
                   std::to_string(m.bits) + " bits)\n";
            continue;
        }
        out += aisMessageJson(m) + "\n";
    }
    return out;
}

TEST(AisGoldenLog, SamplePassageDecodesAsKept)
{
    test::expectLogDecodesAsKept(QStringLiteral("ais/sample_passage.aivdm"),
                                 [](const QString& log) { return QString::fromStdString(decodeLog(log)); });
}

} // namespace
