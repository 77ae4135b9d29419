// corvane-bench ais [--quiet] FILE
// Feeds a file of "!AIVDM"/"!AIVDO" sentences through the framing and checksum, the fragment
// joining and the message decoders the live link uses, and prints one JSON object per decoded
// message, one a line, in the order the messages complete. A refused sentence prints nothing.
// With --quiet nothing is printed; "# N messages in T ms" goes to standard error either way.
//
// corvane-bench ais-load TARGETS SECONDS
// A generated stream: TARGETS ships each sending a position report every 10 seconds for SECONDS
// seconds of sea time, fed through the AIS state object (sentences, table, ageing, predictions)
// while CPA and TCPA of every target are worked out on each 75 ms instrument tick, as at sea.
// Prints the update rate and the time the CPA passes take.
#include "ais/ais_fragments.h"
#include "ais/ais_messages.h"
#include "ais/ais_service.h"
#include "bench_args.h"
#include "foundation/config.h"

#include <QElapsedTimer>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace corvane;
using namespace corvane::ais;

namespace {

// Armours a bit string as a payload.
std::string armour(const std::string& bits, int& fill)
{
    std::string b = bits;
    fill = static_cast<int>((6 - b.size() % 6) % 6);
    b.append(static_cast<size_t>(fill), '0');
    std::string out;
    for (size_t i = 0; i < b.size(); i += 6) {
        int v = 0;
        for (size_t k = 0; k < 6; ++k)
            v = v * 2 + (b[i + k] == '1');
        out.push_back(static_cast<char>(v < 40 ? v + 48 : v + 56));
    }
    return out;
}

void put(std::string& bits, long long value, int width)
{
    for (int i = width - 1; i >= 0; --i)
        bits.push_back(((value >> i) & 1) ? '1' : '0');
}

// A class A position report as its sentence.
std::string positionSentence(int mmsi, double lat, double lon, double speed, double course)
{
    std::string bits;
    put(bits, 1, 6);
    put(bits, 0, 2);
    put(bits, mmsi, 30);
    put(bits, 0, 4);
    put(bits, -128, 8);
    put(bits, std::lround(speed * 10), 10);
    put(bits, 0, 1);
    put(bits, std::lround(lon * 600000), 28);
    put(bits, std::lround(lat * 600000), 27);
    put(bits, std::lround(course * 10), 12);
    put(bits, 511, 9);
    put(bits, 0, 6);
    put(bits, 0, 2 + 3 + 1 + 19);
    int fill = 0;
    const std::string body = "AIVDM,1,1,,A," + armour(bits, fill) + "," + std::to_string(fill);
    unsigned sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "!" + body + tail;
}

} // namespace

int benchAis(int argc, char** argv)
{
    bool quiet = false;
    if (argc == 2 && std::string_view(argv[0]) == "--quiet") {
        quiet = true;
        ++argv;
        --argc;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: corvane-bench ais [--quiet] FILE\n");
        return 2;
    }
    const std::optional<QByteArray> bytes = corvane::bench::readInputFile(argv[0]);
    if (!bytes)
        return 1;
    const std::string_view text(bytes->constData(), static_cast<size_t>(bytes->size()));

    QElapsedTimer timer;
    timer.start();
    AisFragmentAssembler assembler;
    AisFragment fragment;
    AisBits bits;
    AisMessage message;
    std::string payload, out;
    int fill = 0;
    long long decoded = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const size_t bang = line.find('!');
        if (bang == std::string_view::npos || !parseAisSentence(line.substr(bang), fragment))
            continue;
        if (!assembler.add(fragment, 0, payload, fill))
            continue;
        if (!bits.assign(payload, fill) || decodeAis(bits, message) != AisDecodeStatus::Ok)
            continue;
        ++decoded;
        if (!quiet) {
            out += aisMessageJson(message);
            out += '\n';
            if (out.size() > (1 << 20)) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                out.clear();
            }
        }
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    std::fprintf(stderr, "# %lld messages in %.3f ms\n", decoded, ms);
    return 0;
}

int benchAisLoad(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvane-bench ais-load TARGETS SECONDS\n");
        return 2;
    }
    std::string error;
    const auto targets = bench::wholeArg(argv[0], "TARGETS", 1, AisTargetTable::kMaxTargets, error);
    const auto seconds = targets ? bench::wholeArg(argv[1], "SECONDS", 10, 86400, error) : std::nullopt;
    const auto reports = seconds ? bench::checkedCount(*targets * (*seconds / 10), "TARGETS x SECONDS / 10", 1,
                                                       20000000, error)
                                 : std::nullopt;
    if (!reports) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }

    // Ships spread over 40 x 40 miles of the Dover Strait on courses and speeds of their own.
    struct Ship {
        int mmsi;
        double lat, lon, speed, course;
    };
    std::vector<Ship> ships;
    uint32_t seed = 12345;
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1 << 24);
    };
    for (long long i = 0; i < *targets; ++i)
        ships.push_back({static_cast<int>(200000000 + i), 50.7 + rnd() * 0.66, 1.0 + rnd() * 1.05, rnd() * 20,
                         rnd() * 360});
    // Every ship reports once in each 10 seconds, the reports spread evenly.
    struct Timed {
        int64_t ms;
        std::string sentence;
    };
    std::vector<Timed> stream;
    stream.reserve(static_cast<size_t>(*reports));
    for (long long round = 0; round < *seconds / 10; ++round) {
        for (long long i = 0; i < *targets; ++i) {
            Ship& s = ships[static_cast<size_t>(i)];
            const double hours = 10.0 / 3600;
            s.lat += s.speed * hours * std::cos(s.course * M_PI / 180) / 60;
            s.lon += s.speed * hours * std::sin(s.course * M_PI / 180) / (60 * std::cos(s.lat * M_PI / 180));
            stream.push_back({round * 10000 + i * 10000 / *targets, positionSentence(s.mmsi, s.lat, s.lon, s.speed,
                                                                                     s.course)});
        }
    }

    ConfigRecord config;
    config.StreamDataAvailable = 0;
    config.ShowAISDetails = 0;
    AisService service(config);
    const QDateTime start(QDate(2026, 6, 14), QTime(9, 0));
    int64_t now = 0;
    service.setClock([&] { return start.addMSecs(now); }, [&] { return now; });

    QElapsedTimer total, cpa;
    total.start();
    qint64 cpaNs = 0, cpaPasses = 0;
    int64_t nextTick = 0;
    for (const Timed& t : stream) {
        now = t.ms;
        while (nextTick <= now) {
            cpa.start();
            service.CalculateTargetsCPA(51.0f, 1.4f, {6.0f, 114.0f});
            cpaNs += cpa.nsecsElapsed();
            ++cpaPasses;
            nextTick += 75;
        }
        service.receiveSentence(t.sentence);
    }
    const double totalMs = total.nsecsElapsed() / 1e6;
    const double updateMs = totalMs - cpaNs / 1e6;
    std::printf("{\"targets\":%lld,\"seconds\":%lld,\"reports\":%zu,\"decoded\":%llu,\"table\":%d,"
                "\"update_ms\":%.3f,\"updates_per_s\":%.0f,\"cpa_passes\":%lld,\"cpa_pass_us\":%.2f,"
                "\"cpa_ns_per_target\":%.1f,\"cpa_share_of_tick\":%.5f}\n",
                *targets, *seconds, stream.size(), static_cast<unsigned long long>(service.messagesDecoded),
                service.table.count(), updateMs, stream.size() / (updateMs / 1000), cpaPasses,
                cpaPasses ? cpaNs / 1e3 / cpaPasses : 0.0,
                cpaPasses ? double(cpaNs) / cpaPasses / service.table.count() : 0.0,
                cpaPasses ? cpaNs / 1e6 / cpaPasses / 75.0 : 0.0);
    std::fprintf(stderr, "# %zu reports from %lld ships in %.3f ms of updates; %lld CPA passes of %.2f us\n",
                 stream.size(), *targets, updateMs, cpaPasses, cpaPasses ? cpaNs / 1e3 / cpaPasses : 0.0);
    return 0;
}
