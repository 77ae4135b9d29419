#pragma once
// The AIS target table: one record per station heard (vessels, SAR aircraft, aids to
// navigation), created by its first position report, filled by its static reports, aged out
// when silent, with six past and six predicted positions; and the motion arithmetic over it:
// CPA and TCPA against the own boat and dead reckoning.
//
// Times shown are hours of the day; every interval (history step, prediction refresh, ageing) is
// measured on the instant of each report, so targets age and tracks move on across midnight.

#include "foundation/ground_motion.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace corvane::ais {

struct AisMessage;

struct TimedPosition {
    float Lat = 0;
    float Lon = 0;
    float Time = 0; // hour of the day, 0 to below 24
};

// What the tidal stream a prediction drifts a target with was looked up from: whether streams
// are in use and, when they are, the working time and the stream data (the diamonds and the
// reference ports' tide inputs). Without streams only that is kept, so time alone changes nothing.
struct AisPredictionInputs {
    bool streams = false;
    int16_t dayOfYear = 0;
    int16_t year = 0;
    float hours = 0;
    uint64_t diamonds = 0;
    uint64_t tides = 0;
    bool operator==(const AisPredictionInputs&) const = default;
};

// The report a target's predictions start from (its position, speed, course and hour), and the
// stream inputs they were last worked out with.
struct AisPredictionBase {
    float lat = 0;
    float lon = 0;
    float speed = 0;
    float course = 0;
    float hours = 0;
    bool known = false;
    bool fixedMark = false;
    bool made = false; // false for a record placed from outside, whose predictions are its own
    AisPredictionInputs inputs;
};

struct AISTarget {
    std::array<TimedPosition, 7> History{}; // 1 newest .. 6 oldest; 0 unused
    float Lat = 0;
    float Lon = 0;
    float CPA = 0;   // nm; -12 when not closing
    float TCPA = 0;  // hours; -1 when not closing
    int32_t MMSI = 0;
    int16_t AtoNType = 0;
    QString CallSign;
    QString VesselName;
    QString Destination;
    QString Dimensions;
    QString ShipType;
    QString ETA;
    float Speed = 0;
    float LastHeard = 0; // hour of the day of the last position report
    float Spare = 0;
    float Course = 0;
    int16_t NavStatus = 0;
    int16_t MessageType = 0;
    int16_t Live = 0;
    int16_t ShowDetails = 0;
    int16_t ShowPredictedTrack = 0;
    int16_t ShowHeadingVector = 0;
    int16_t ShowHistoryTrack = 0;
    // k = k x 5 minutes ahead; 0 unused. Positions of 0 while the target is not predictable().
    std::array<TimedPosition, 7> Predictions{};
    // What Predictions were worked out from (see AisTargetTable::FollowPredictions).
    AisPredictionBase predictedFrom;

    // False while no report of the station has carried its speed (course): it sent them as "not
    // available" (Speed and Course then hold 0, which nothing shows). An aid to navigation stays
    // put: speed and course 0, known.
    bool speedKnown = true;
    bool courseKnown = true;
    // CPA and TCPA hold the closest approach to the own boat's current fix; false while the own
    // boat has no fix, her own motion is not known, or the target's motion is not known (they
    // are then not available, and no alarm is raised from them).
    bool cpaKnown = true;

    // Instants (ms since the epoch) behind the hours above.
    int64_t lastHeardMs = 0;
    int64_t historyMs = 0;

    // An aid to navigation (its position reports are message 21): a fixed mark, charted where
    // it reports itself.
    bool isAidToNavigation() const { return MessageType == 21; }
    // Where the target will be is worked from its speed and course: while either is not known
    // it has no predicted position, no predicted track and no heading vector (every window and
    // the chart ask this). An aid to navigation is predicted where it stands.
    bool predictable() const { return isAidToNavigation() || (speedKnown && courseKnown); }
};

// The moment a report is processed: the hour of the day shown, and the instant for intervals.
struct AisNow {
    float hours = 0;
    int64_t msecs = 0;
    static AisNow from(const QDateTime& t);
};

// One position report as the table takes it; a value sent as "not available" (or off the globe)
// is marked so and never stored.
struct AisPositionReport {
    int16_t messageType = 0;
    int32_t mmsi = 0;
    float lat = 0, lon = 0, course = 0, speed = 0;
    int16_t navStatus = 0;
    bool hasPosition = false;
    bool hasCourse = false;
    bool hasSpeed = false;
};

// Tidal stream at a position for dead reckoning: false when there is none.
using StreamAt = std::function<bool(float lat, float lon, float& rate, float& direction)>;

// Closest point of approach. Not closing (the distance not shrinking): CPA -12, TCPA -1. A
// target at the own position: CPA 0, TCPA 0. Otherwise CPA >= 0 and TCPA > 0.
void CalculateCPA(float ownLat, float ownLon, float ownSpeed, float ownCourse, float lat, float lon, float speed,
                  float course, double& cpa, float& tcpa);

// The position `minutes` ahead at `speed` along `course`, plus the stream's drift over the same
// time when `stream` is given and has one at the start position.
void DeadReckonPosition(float lat, float lon, float minutes, float speed, float course, const StreamAt& stream,
                        float& newLat, float& newLon);

// The own boat's position (element 0) and six positions ahead at 1..6 x `intervalMinutes`.
void CalculateBoatAheadPositions(float lat, float lon, float speed, float course, float intervalMinutes,
                                 float nowHours, const StreamAt& stream, std::array<TimedPosition, 7>& ahead);

class AisTargetTable {
public:
    static constexpr int kMaxTargets = 32767;
    static constexpr int64_t kHistoryStepMs = 5 * 60 * 1000;
    static constexpr int64_t kAgeingMs = static_cast<int64_t>(0.3333 * 3600 * 1000);

    // Element 0 holds no target; targets stand at 1..count().
    std::vector<AISTarget> AISTargets{AISTarget{}};

    int count() const { return static_cast<int>(AISTargets.size()) - 1; }
    bool AISTargetExists(int32_t mmsi) const { return indexOf(mmsi) != 0; }
    // Index (1..) of the target with that MMSI, 0 when none.
    int indexOf(int32_t mmsi) const;
    // The record at `index`, or null when the index names no target.
    const AISTarget* at(int index) const;
    AISTarget* at(int index);

    // Adds or updates the target of one report, then drops targets silent for longer than the
    // ageing limit. `showDetails` is Config.ShowAISDetails. A first report without a position
    // creates nothing; a full table takes no new target. Every report with a position predicts
    // the target's track afresh from that position, speed and course, so the track drawn ahead
    // of a target always starts where it last said it was.
    void UpdateAISTargetPosition(const AisPositionReport& r, const AisNow& now, int16_t showDetails,
                                 const StreamAt& stream = {});
    // Texts of a vessel that has a record (message 5, and message 9's altitude texts).
    void UpdateAISTargetStatic(int32_t mmsi, const QString& callSign, const QString& name, const QString& shipType,
                               const QString& destination, const QString& dimensions, const QString& eta);
    void UpdateAISAidToNavigation(int32_t mmsi, int16_t aidType, const QString& callSign, const QString& name,
                                  const QString& shipType, const QString& dimensions);
    void UpdateAISClassBStatic(int32_t mmsi, int16_t partNumber, const QString& callSign, const QString& name,
                               const QString& shipType, const QString& dimensions);

    // CPA and TCPA of every target against the own boat's fix, moving as `own`. A target whose
    // speed (or, when it moves, course) is not available gets none; while the own boat's own
    // motion is not known (own.reckonable() false) no target has one, as without a fix.
    void CalculateAllCPA(float ownLat, float ownLon, const GroundMotion& own);
    // The own boat has no fix: no target's CPA is current until the next CalculateAllCPA, and
    // targets first heard meanwhile have none either.
    void ForgetAllCPA();
    // The stream inputs in force, given by the owner before reports are applied: the
    // predictions a report makes are noted as made with them.
    void setPredictionInputs(const AisPredictionInputs& inputs) { m_inputs = inputs; }
    // The one check that keeps the predicted positions right, run where they are read (the
    // chart's paint, the target windows): every target whose predictions were worked out with
    // stream inputs other than `inputs` is predicted again from its last report with `stream`,
    // as a program that heard the same reports under these inputs predicts it. True when any
    // target was predicted again.
    bool FollowPredictions(const AisPredictionInputs& inputs, const StreamAt& stream);
    // Back to no targets.
    void Clear();
    // The MMSI index made again, after records were placed or reordered from outside.
    void reindex();

private:
    void predict(AISTarget& t, const AisNow& now, const StreamAt& stream);
    static void predictFromBase(AISTarget& t, const StreamAt& stream);
    AisPredictionInputs m_inputs;
    void age(const AisNow& now);
    std::unordered_map<int32_t, int> m_index;
};

// What a decoded message does to the table (the dispatch of the sentence road): position reports
// (1, 2, 3, 9, 18, 21) and static reports (5, 9, 21, 24). Other messages change nothing.
void ApplyAisMessage(AisTargetTable& table, const AisMessage& m, const AisNow& now, int16_t showDetails,
                     const StreamAt& stream = {});

// How the windows and the chart show a value a station sent as "not available" (the words the
// ship type of code 0 has too), and a CPA while the own boat has no fix or no known motion.
QString AisNotAvailableText();
// How every reader shows a text of a station's static reports (name, destination, dimensions,
// ship type) while none of them has brought it: a new target's destination, dimensions and ship
// type hold it until their report comes, and a name not yet received reads so wherever a name is
// labelled (the target list keeps its "* name not received"; a call sign not received has no
// line).
QString AisNotReceivedText();

// A six-bit text as the table keeps it: "@" removed, control characters removed, at most
// `maxChars` characters; `dropBlanks` removes every blank too (call signs).
QString cleanAisText(const std::string& raw, bool dropBlanks, int maxChars = 20);

} // namespace corvane::ais
