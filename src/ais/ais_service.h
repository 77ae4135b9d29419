#pragma once
// The AIS targets' state and the sentence road's end: checked "!AIVDM"/"!AIVDO" sentences are
// joined into payloads, decoded and applied to the target table; the instrument timer asks for
// every target's CPA and TCPA. One object, owned where the program is wired; the windows and the
// chart reach the targets through it.
//
// Program-wide values keep the names the rest of the program knows them by (AISTargets, MarkedAISPoint,
// SelectedAISTarget, OwnBoatAheadPositions).

#include "ais/ais_fragments.h"
#include "ais/ais_messages.h"
#include "ais/ais_targets.h"
#include "foundation/config.h"
#include "instruments/instrument_service.h"

#include <QDateTime>
#include <array>
#include <functional>

namespace corvane::ais {

// The point marked from the target list; the chart draws it while Shown is -1. It lasts as long
// as the targets it was taken from: the end of their passage (ClearTargets) takes it away.
struct MarkedPoint {
    float Lat = 0;
    float Lon = 0;
    int16_t Shown = 0;
};

class AisService final : public instruments::AisTargetsSeam {
public:
    explicit AisService(ConfigRecord& config);

    // ---- State
    AisTargetTable table;
    std::vector<AISTarget>& AISTargets() { return table.AISTargets; }
    const std::vector<AISTarget>& AISTargets() const { return table.AISTargets; }
    MarkedPoint MarkedAISPoint;
    int16_t SelectedAISTarget = 0;
    std::array<TimedPosition, 7> OwnBoatAheadPositions{};

    // ---- The sentence road (AisTargetsSeam)
    void AisSentenceReceived(const instruments::AisSentence& s) override;
    void CalculateTargetsCPA(float lat, float lon, const GroundMotion& own) override;
    void ForgetTargetsCPA() override;
    void ClearTargets() override;

    // One fragment, as the sentence road splits it. Returns true when it completed a message that
    // was decoded (and applied to the table).
    bool receiveFragment(const AisFragment& f);
    // A whole sentence line ("!AIVDM,...*hh"), checked here.
    bool receiveSentence(std::string_view line);

    // The own boat's positions ahead for the chart, at Config.AheadIntervalMinutes. While her
    // motion is not known there are none: OwnBoatAheadPositions is emptied and false returned.
    bool CalculateBoatAheadPositions(float lat, float lon, const GroundMotion& own);

    // The targets' predicted positions brought to the stream inputs in force (whether streams
    // are used, the working time, the diamonds and the tides): run where they are read (the
    // chart's paint, the target windows as they show a target). True when any was worked again.
    // With no target it does nothing, and looks at no file.
    bool FollowPredictions();
    // The stream inputs the predictions are worked out with now.
    AisPredictionInputs predictionInputs() const;

    // The clock of each report (PC clock) and a monotonic clock for the fragment expiry; tests
    // set both.
    void setClock(std::function<QDateTime()> now, std::function<int64_t()> monotonicMs);
    // The tidal stream at a position used for predictions while streams are in use
    // (Config.StreamDataAvailable -1); the program's stream service unless set.
    void setStreamLookup(StreamAt lookup) { m_streamLookup = std::move(lookup); }

    // Counts since start: messages decoded, sentences refused (framing, payload, too short).
    uint64_t messagesDecoded = 0;
    uint64_t sentencesRefused = 0;
    // The last message decoded.
    const AisMessage& lastMessage() const { return m_message; }

private:
    StreamAt streams() const;
    bool decodeAndApply(const std::string& payload, int fillBits);

    ConfigRecord& m_config;
    AisFragmentAssembler m_fragments;
    AisBits m_bits;
    AisMessage m_message;
    std::string m_payload;
    AisFragment m_fragment;
    std::function<QDateTime()> m_now;
    std::function<int64_t()> m_monotonicMs;
    StreamAt m_streamLookup;
};

} // namespace corvane::ais
