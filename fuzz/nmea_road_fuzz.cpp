// NMEA text from a receiver or a log: sentence assembly on both ports, the checksum test, the
// address field, the sentence table's parsers, the GPS sentence parsers and the own-boat fix.

#include "instruments/instrument_service.h"
#include "instruments/nmea_parsers.h"
#include "platform/number_text.h"

#include <QBuffer>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace corvane::instruments;

namespace {

class CheckingAis : public AisTargetsSeam {
public:
    void AisSentenceReceived(const AisSentence& s) override
    {
        // Only whole, checked, printable sentences reach the AIS decoder.
        if (!checksumMatches(s.sentence) || s.sentence.size() > 256)
            std::abort();
        for (QChar c : s.sentence)
            if (c.unicode() < 0x20 || c.unicode() > 0x7E)
                std::abort();
    }
    void CalculateTargetsCPA(float, float, const corvane::GroundMotion&) override {}
    void ForgetTargetsCPA() override {}
    void ClearTargets() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    corvane::ConfigRecord config;
    config.CombinedGPSAISPort = size % 2 ? -1 : 0;
    SerialLibrary serial;
    CheckingAis ais;
    InstrumentService service(config, serial, ais);
    service.setClock([] { return QDateTime(QDate(2026, 6, 14), QTime(10, 0)); }, [] { return qint64(0); });
    service.DataLoggingOn = -1;

    // The same text split at an odd place, as two reads.
    const qsizetype half = text.size() / 3;
    service.AssembleGPSPortText(text.left(half));
    service.AssembleGPSPortText(text.mid(half));
    service.LogCaptureFlags.fill(0);
    service.AssembleAISPortText(text.left(half));
    service.AssembleAISPortText(text.mid(half));

    for (size_t i = 1; i < service.NmeaLogBuffer.size(); ++i)
        if (!checksumMatches(service.NmeaLogBuffer[i]))
            std::abort();
    // Nothing garbled becomes a position: a fix lies on the globe.
    if (service.OwnBoatFixFlags[0] == -1 &&
        (!std::isfinite(service.OwnBoatLatitude) || std::fabs(service.OwnBoatLatitude) > 90 ||
         !std::isfinite(service.OwnBoatLongitude) || std::fabs(service.OwnBoatLongitude) > 180))
        std::abort();

    // Each line as a log line: the table and the three parsers directly.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString cut = cutForm(line);
        if (const auto d = decodeSentence(cut))
            (void)d->toJson();
        RmcFields rmc;
        ParseRMCSentence(cut, rmc);
        if (rmc.validFix() && (!(std::fabs(rmc.lat) <= 90) || !(std::fabs(rmc.lon) <= 180) || rmc.time.isEmpty()))
            std::abort();
        // A speed or course out of its range is missing, never a figure.
        if (rmc.speedKnots && !(*rmc.speedKnots >= 0 && *rmc.speedKnots <= corvane::numtext::kSpeedMaxKnots))
            std::abort();
        if (rmc.courseTrue && !(*rmc.courseTrue >= 0 && *rmc.courseTrue <= kCourseMaxDegrees))
            std::abort();
        GllFields gll;
        ParseGLLSentence(cut, gll);
        if (gll.validFix() && (!(std::fabs(gll.lat) <= 90) || !(std::fabs(gll.lon) <= 180)))
            std::abort();
        // A refused sentence always says why.
        if ((rmc.verdict.verdict == FixVerdict::Refused && rmc.verdict.reason.isEmpty()) ||
            (gll.verdict.verdict == FixVerdict::Refused && gll.verdict.reason.isEmpty()))
            std::abort();
        RmbFields rmb;
        ParseRMBSentence(cut, rmb);
        service.ProcessAISPortSentence(line);
    }

    // The same bytes as a replayed log: every line is reached, one read at a time, and a read
    // always moves on, so a replay ends only at the end of the log.
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer log(&bytes);
    log.open(QIODevice::ReadOnly);
    qint64 position = 0;
    QByteArray line;
    qsizetype reads = 0;
    while (ReadReplayLine(log, position, line)) {
        if (line.contains('\n') || ++reads > bytes.count('\n') + 1)
            std::abort();
    }
    if (position != bytes.size())
        std::abort();
    return 0;
}
