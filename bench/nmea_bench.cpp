// corvane-bench nmea FILE
// Feeds an NMEA log (or a capture of a receiver) through the sentence assembly, the checksum test
// and the sentence parsers the live link uses, and prints one JSON object per accepted sentence,
// one a line; then "# N sentences in T ms" on standard error. A corrupt sentence prints nothing.
#include "bench_args.h"
#include "instruments/nmea_parsers.h"
#include "instruments/sentence_assembler.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <string>

using namespace corvane::instruments;

int benchNmea(int argc, char** argv)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: corvane-bench nmea FILE\n");
        return 2;
    }
    const std::optional<QByteArray> bytes = corvane::bench::readInputFile(argv[0]);
    if (!bytes)
        return 1;
    const QString text = QString::fromLatin1(*bytes);

    QElapsedTimer timer;
    timer.start();
    SentenceAssembler assembler(QStringLiteral("$!"));
    std::string out;
    long long accepted = 0;
    // The text goes in as a receiver delivers it, in reads of at most 1024 characters.
    for (qsizetype at = 0; at < text.size(); at += 1024) {
        assembler.feed(text.mid(at, 1024), [&](const QString& sentence) {
            const auto decoded = decodeSentence(cutForm(sentence));
            if (!decoded)
                return;
            ++accepted;
            out += decoded->toJson().toStdString();
            out += '\n';
        });
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    std::fprintf(stderr, "# %lld sentences in %.3f ms\n", accepted, ms);
    return 0;
}
