#include "ais/ais_service.h"

#include "foundation/program_clock.h"
#include "streams/diamonds.h"
#include "streams/stream_service.h"
#include "tides/reference_ports.h"

#include <QElapsedTimer>

namespace corvane::ais {

AisService::AisService(ConfigRecord& config) : m_config(config)
{
    m_now = [] { return ComputerClockNow(); };
    m_monotonicMs = [] {
        static QElapsedTimer timer;
        if (!timer.isValid())
            timer.start();
        return static_cast<int64_t>(timer.elapsed());
    };
    m_streamLookup = [](float lat, float lon, float& rate, float& direction) {
        int16_t slot = 0;
        QString label;
        return CalculateStreamAtPosition(lat, lon, ProgramHours, ProgramDayOfYear, ProgramYear, rate, direction, slot,
                                         label);
    };
}

void AisService::setClock(std::function<QDateTime()> now, std::function<int64_t()> monotonicMs)
{
    if (now)
        m_now = std::move(now);
    if (monotonicMs)
        m_monotonicMs = std::move(monotonicMs);
}

StreamAt AisService::streams() const
{
    return m_config.StreamDataAvailable == -1 ? m_streamLookup : StreamAt{};
}

void AisService::AisSentenceReceived(const instruments::AisSentence& s)
{
    // The road has checked the sentence; only the fields need to be sound.
    m_fragment.count = s.fragmentCount;
    m_fragment.number = s.fragmentNumber;
    m_fragment.sequenceId = s.sequenceId.toStdString();
    m_fragment.channel = s.channel.toStdString();
    m_fragment.payload = s.payload.toStdString();
    m_fragment.fillBits = s.fillBits;
    receiveFragment(m_fragment);
}

bool AisService::receiveSentence(std::string_view line)
{
    if (!parseAisSentence(line, m_fragment)) {
        ++sentencesRefused;
        return false;
    }
    return receiveFragment(m_fragment);
}

bool AisService::receiveFragment(const AisFragment& f)
{
    int fill = 0;
    if (!m_fragments.add(f, m_monotonicMs(), m_payload, fill))
        return false;
    return decodeAndApply(m_payload, fill);
}

bool AisService::decodeAndApply(const std::string& payload, int fillBits)
{
    if (!m_bits.assign(payload, fillBits) || decodeAis(m_bits, m_message) != AisDecodeStatus::Ok) {
        ++sentencesRefused;
        return false;
    }
    ++messagesDecoded;
    table.setPredictionInputs(predictionInputs());
    ApplyAisMessage(table, m_message, AisNow::from(m_now()), m_config.ShowAISDetails, streams());
    return true;
}

AisPredictionInputs AisService::predictionInputs() const
{
    AisPredictionInputs in;
    in.streams = m_config.StreamDataAvailable == -1;
    if (!in.streams)
        return in;
    // Where the predictions are checked or made: the stream files looked at as they stand,
    // once, before the inputs are read and the targets' look-ups run.
    LookAtStreamFiles();
    in.dayOfYear = ProgramDayOfYear;
    in.year = ProgramYear;
    in.hours = ProgramHours;
    in.diamonds = diamondTableGeneration();
    in.tides = refTideInputsKey();
    return in;
}

bool AisService::FollowPredictions()
{
    // No target, nothing predicted to follow: the stream files are not looked at for it (a paint
    // with no ship leaves the look to the readers of what it draws, the stream arrows).
    if (table.count() == 0)
        return false;
    return table.FollowPredictions(predictionInputs(), streams());
}

void AisService::CalculateTargetsCPA(float lat, float lon, const GroundMotion& own)
{
    table.CalculateAllCPA(lat, lon, own);
}

void AisService::ForgetTargetsCPA() { table.ForgetAllCPA(); }

void AisService::ClearTargets()
{
    table.Clear();
    m_fragments.clear();
    // A point marked on a target belongs to the passage that heard it: it goes with the targets.
    MarkedAISPoint = MarkedPoint{};
}

bool AisService::CalculateBoatAheadPositions(float lat, float lon, const GroundMotion& own)
{
    if (!own.reckonable()) {
        OwnBoatAheadPositions = {};
        return false;
    }
    ais::CalculateBoatAheadPositions(lat, lon, *own.speed, own.reckonCourse(), m_config.AheadIntervalMinutes,
                                     AisNow::from(m_now()).hours, streams(), OwnBoatAheadPositions);
    return true;
}

} // namespace corvane::ais
