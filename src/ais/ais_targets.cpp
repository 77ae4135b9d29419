/*
 * Keeps the table of AIS targets and works out their closest approach and predicted positions. A
 * decoded message enters through ApplyAisMessage, which calls the table's update methods by
 * message type; a position report creates or refreshes a target, predicts its track and then drops
 * targets that have aged. Static reports only fill in targets already in the table, so a message
 * carrying both must apply its position first. Slot 0 of AISTargets is a placeholder and real
 * targets start at 1, which lets index 0 mean "not found"; m_index maps each MMSI to its slot and
 * must be rebuilt whenever slots move.
 */
#include "ais/ais_targets.h"

#include "ais/ais_messages.h"
#include "ais/ais_type_texts.h"
#include "foundation/messages.h"
#include "foundation/plane_sailing.h"

#include <QLocale>
#include <QTime>
#include <cmath>

namespace corvane::ais {

namespace {

float wrapHours(double h)
{
    // fmod keeps the sign, so a negative remainder is lifted by 24; 23.75 + 0.5 = 24.25 hours
    // becomes 0.25.
    double r = std::fmod(h, 24.0);
    if (r < 0)
        r += 24.0;
    return static_cast<float>(r);
}

// The shortest text of a number in the user's decimal format, never grouped in thousands (an
// altitude of 1200 m is "1200").
QString shortestNumber(double v)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(v, 'g', 7);
}

} // namespace

QString AisNotAvailableText() { return NotAvailableText(); }
QString AisNotReceivedText() { return QStringLiteral("Not Received"); }

// Gives one moment in two forms: hours of the day for display, which start again at midnight, and
// milliseconds since the epoch for measuring ages across it. 14:30:36 gives 14 + 0.5 + 0.01 =
// 14.51 hours.
AisNow AisNow::from(const QDateTime& t)
{
    const QTime time = t.time();
    AisNow now;
    now.hours = static_cast<float>(time.hour() + time.minute() / 60.0 + time.second() / 3600.0);
    now.msecs = t.toMSecsSinceEpoch();
    return now;
}

// Works in the own boat's frame: the target's offset in miles north and east, and its velocity
// relative to the boat in knots, so tcpa comes out in hours. Example: a target 5 miles north
// heading 090 at 8 knots, own boat heading 000 at 6, gives pn 5, vn -6, ve 8, d -30 and v2 100; q
// is 25 - 3600 / 400 = 16, so cpa is 4 miles and tcpa 0.3 hours.
void CalculateCPA(float ownLat, float ownLon, float ownSpeed, float ownCourse, float lat, float lon, float speed,
                  float course, double& cpa, float& tcpa)
{
    float range = 0, bearing = 0;
    DistanceAndBearing(ownLat, ownLon, lat, lon, range, bearing);
    const double r = range;
    if (r <= 0) {
        // Already at the own boat's position: the closest approach is now.
        cpa = 0;
        tcpa = 0;
        return;
    }
    const double pn = r * std::cos(bearing * DegToRadNineDecimals), pe = r * std::sin(bearing * DegToRadNineDecimals);
    const double vn = speed * std::cos(course * DegToRadNineDecimals) - ownSpeed * std::cos(ownCourse * DegToRadNineDecimals);
    const double ve = speed * std::sin(course * DegToRadNineDecimals) - ownSpeed * std::sin(ownCourse * DegToRadNineDecimals);
    const double d = pe * ve + pn * vn;
    // d is negative only while the range is shrinking. Equal velocities give 0 and end here, which
    // also keeps v2 from being 0 in the divisions below; written as a negation, the test catches
    // NaN too. The pair -12 and -1 is what the display code reads as not closing.
    if (!(d < 0)) {
        cpa = -12;
        tcpa = -1;
        return;
    }
    const double v2 = vn * vn + ve * ve;
    // In exact arithmetic q >= 0; a track through the own boat can round below it.
    const double q = std::max(0.0, r * r - (2 * d) * (2 * d) / (4 * v2));
    cpa = std::sqrt(q);
    tcpa = static_cast<float>(-2 * d / (2 * v2));
}

// Adds two runs over the same minutes, the target's own and the stream's, and offsets the start by
// their sum. The stream is taken once, at the start position, and held for the whole run; 2 knots
// for 30 minutes drifts 1 mile. An empty stream function, or one that returns false, means no
// drift.
void DeadReckonPosition(float lat, float lon, float minutes, float speed, float course, const StreamAt& stream,
                        float& newLat, float& newLon)
{
    float driftEast = 0, driftNorth = 0;
    float rate = 0, direction = 0;
    if (stream && stream(lat, lon, rate, direction))
        VectorComponentsByQuadrant(direction, rate * minutes / 60.0f, driftEast, driftNorth);
    float runEast = 0, runNorth = 0;
    VectorComponentsByQuadrant(course, minutes * speed / 60.0f, runEast, runNorth);
    OffsetPosition(lat, lon, runEast + driftEast, runNorth + driftNorth, newLat, newLon);
    // A result that is not a finite number falls back to the start, so that callers do not store
    // NaN as a position.
    if (!std::isfinite(newLat) || !std::isfinite(newLon)) {
        newLat = lat;
        newLon = lon;
    }
}

// Slot 0 takes the present position, and slots 1 to 6 are each reckoned directly from it over k
// intervals rather than from the slot before, so rounding does not build up from step to step.
void CalculateBoatAheadPositions(float lat, float lon, float speed, float course, float intervalMinutes,
                                 float nowHours, const StreamAt& stream, std::array<TimedPosition, 7>& ahead)
{
    ahead[0].Lat = lat;
    ahead[0].Lon = lon;
    // The stream at the boat's position is the same for all six.
    float rate = 0, direction = 0;
    const bool hasStream = stream && stream(lat, lon, rate, direction);
    // Ignores the position it is asked for and repeats the one look-up made above. It refers to
    // locals, so it must not be kept beyond this call.
    const StreamAt fixed = [&](float, float, float& r, float& d) {
        r = rate;
        d = direction;
        return hasStream;
    };
    for (int k = 1; k <= 6; ++k) {
        DeadReckonPosition(lat, lon, k * intervalMinutes, speed, course, fixed, ahead[k].Lat, ahead[k].Lon);
        ahead[k].Time = wrapHours(nowHours + k * intervalMinutes / 60.0);
    }
}

// Returns 0 for an MMSI that is not in the table. As at() gives null for 0, at(indexOf(mmsi)) is a
// complete look-up with one null check.
int AisTargetTable::indexOf(int32_t mmsi) const
{
    const auto it = m_index.find(mmsi);
    return it == m_index.end() ? 0 : it->second;
}

const AISTarget* AisTargetTable::at(int index) const
{
    return index >= 1 && index <= count() ? &AISTargets[static_cast<size_t>(index)] : nullptr;
}

AISTarget* AisTargetTable::at(int index)
{
    return index >= 1 && index <= count() ? &AISTargets[static_cast<size_t>(index)] : nullptr;
}

void AisTargetTable::Clear()
{
    // The table is emptied to one default entry, not to none: slot 0 must exist for the numbering
    // from 1 to hold.
    AISTargets.assign(1, AISTarget{});
    m_index.clear();
}

void AisTargetTable::reindex()
{
    m_index.clear();
    for (int i = 1; i <= count(); ++i)
        m_index[AISTargets[static_cast<size_t>(i)].MMSI] = i;
}

// Records everything the prediction depends on in predictedFrom before working it out, so that
// FollowPredictions can later repeat it under other stream inputs without a new report. The inputs
// stamped here are those last given to the table, so they must be set before a message is applied.
void AisTargetTable::predict(AISTarget& t, const AisNow& now, const StreamAt& stream)
{
    // An aid to navigation is fixed to the ground: no stream sets it, so its predictions are
    // where it stands. Vessels, stopped or not, go with the stream.
    AisPredictionBase& b = t.predictedFrom;
    b.fixedMark = t.isAidToNavigation();
    b.lat = t.Lat;
    b.lon = t.Lon;
    b.speed = b.fixedMark ? 0.0f : t.Speed;
    b.course = t.Course;
    b.hours = now.hours;
    // A target whose speed or course is not known has no predicted position: a 0 in its place
    // would put it where it is, or where the stream takes it, as if it were stopped.
    b.known = t.predictable();
    b.inputs = m_inputs;
    b.made = true;
    predictFromBase(t, stream);
}

void AisTargetTable::predictFromBase(AISTarget& t, const StreamAt& stream)
{
    const AisPredictionBase& b = t.predictedFrom;
    // The stream at the target is the same for all six positions.
    float rate = 0, direction = 0;
    // The fixed mark is tested first, so no stream is looked up for an aid to navigation.
    const bool hasStream = !b.fixedMark && stream && stream(b.lat, b.lon, rate, direction);
    const StreamAt fixed = [&](float, float, float& r, float& d) {
        r = rate;
        d = direction;
        return hasStream;
    };
    for (int k = 1; k <= 6; ++k) {
        // Times count from the report's hour held in the base, not from the moment of reworking;
        // they are set even when the positions are not known.
        t.Predictions[k].Time = wrapHours(b.hours + k * 5.0 / 60.0);
        if (b.known)
            DeadReckonPosition(b.lat, b.lon, k * 5.0f, b.speed, b.course, fixed, t.Predictions[k].Lat, t.Predictions[k].Lon);
        else
            t.Predictions[k].Lat = t.Predictions[k].Lon = 0;
    }
}

// Reworks just the targets whose predictions were made under other inputs, so repeated calls with
// unchanged inputs cost one comparison per target. The base position, motion and time stay those
// of the last report with a position.
bool AisTargetTable::FollowPredictions(const AisPredictionInputs& inputs, const StreamAt& stream)
{
    m_inputs = inputs;
    bool again = false;
    for (int i = 1; i <= count(); ++i) {
        AISTarget& t = AISTargets[static_cast<size_t>(i)];
        if (!t.predictedFrom.made || t.predictedFrom.inputs == inputs)
            continue;
        // Stamped with the new inputs so that the next call passes this target over.
        t.predictedFrom.inputs = inputs;
        predictFromBase(t, stream);
        again = true;
    }
    return again;
}

// Drops targets not heard for longer than kAgeingMs. Removal shifts the later ones down, so slot
// numbers, pointers and references taken before this call may no longer fit.
void AisTargetTable::age(const AisNow& now)
{
    bool dropped = false;
    for (int i = 1; i <= count(); ++i) {
        AISTarget& t = AISTargets[static_cast<size_t>(i)];
        if (now.msecs - t.lastHeardMs > kAgeingMs) {
            t.Live = 0;
            dropped = true;
        }
    }
    if (!dropped)
        return;
    // Slot 0 is spared by its address, whatever its Live value. It is the first element and stays,
    // so it is not moved while the others close up.
    std::erase_if(AISTargets, [first = &AISTargets.front()](const AISTarget& t) { return &t != first && t.Live != -1; });
    reindex();
}

// Refreshes a known target or adds a new one. Both paths set MessageType, motion and position
// before predict, which reads them from the target.
void AisTargetTable::UpdateAISTargetPosition(const AisPositionReport& r, const AisNow& now, int16_t showDetails,
                                             const StreamAt& stream)
{
    const int index = indexOf(r.mmsi);
    if (index != 0) {
        AISTarget& t = AISTargets[static_cast<size_t>(index)];
        t.LastHeard = now.hours;
        t.lastHeardMs = now.msecs;
        t.MessageType = r.messageType;
        t.NavStatus = r.navStatus;
        // A value sent as "not available" leaves the one last heard, as a missing position does;
        // one heard at last makes it known.
        if (r.hasSpeed) {
            t.Speed = r.speed;
            t.speedKnown = true;
        }
        if (r.hasCourse) {
            t.Course = r.course;
            t.courseKnown = true;
        }
        if (r.hasPosition) {
            t.Lat = r.lat;
            t.Lon = r.lon;
            // Reports can come much faster than the history is meant to step, so a position enters
            // it only when more than kHistoryStepMs has passed since the last entry.
            if (now.msecs - t.historyMs > kHistoryStepMs) {
                // Runs from the oldest slot down, so each entry is copied before it is
                // overwritten; slot 1 is then free for the newest.
                for (int k = 6; k >= 2; --k)
                    t.History[k] = t.History[k - 1];
                t.History[1] = {r.lat, r.lon, now.hours};
                t.historyMs = now.msecs;
            }
            // Predictions start from this report, with its own speed and course: a track
            // predicted from an earlier report would lag the ship by the time between them.
            predict(t, now, stream);
        }
    } else {
        // A station is placed on the chart by its first report with a position.
        if (!r.hasPosition || count() >= kMaxTargets)
            return;
        AISTarget t;
        t.MMSI = r.mmsi;
        t.Lat = r.lat;
        t.Lon = r.lon;
        t.Speed = r.hasSpeed ? r.speed : 0;
        t.speedKnown = r.hasSpeed;
        t.Course = r.hasCourse ? r.course : 0;
        t.courseKnown = r.hasCourse;
        t.cpaKnown = false; // none worked yet: the next CalculateAllCPA gives it one
        t.NavStatus = r.navStatus;
        t.Live = -1;
        t.LastHeard = now.hours;
        t.lastHeardMs = now.msecs;
        t.MessageType = r.messageType;
        t.ShowDetails = showDetails == -1 ? -1 : 0;
        t.CallSign = QStringLiteral(" ");
        t.VesselName = QStringLiteral(" ");
        // Nothing of the static reports yet: each of their texts says so, the ship type as
        // much as the others (a "0" would read as a type received).
        t.Dimensions = AisNotReceivedText();
        t.Destination = AisNotReceivedText();
        t.ShipType = AisNotReceivedText();
        // All six slots start at the first position, so the history holds no zero coordinates
        // before enough reports have come in.
        for (int k = 1; k <= 6; ++k)
            t.History[k] = {r.lat, r.lon, now.hours};
        t.historyMs = now.msecs;
        predict(t, now, stream);
        AISTargets.push_back(std::move(t));
        m_index[r.mmsi] = count();
    }
    // Kept last because it may move the targets in memory. The one just updated cannot be dropped,
    // as its lastHeardMs equals now.
    age(now);
}

// Replaces all the static texts, empty ones included, unlike the aid and class B updates below,
// where an empty text leaves the old one. A station not yet placed by a position report is
// ignored.
void AisTargetTable::UpdateAISTargetStatic(int32_t mmsi, const QString& callSign, const QString& name,
                                           const QString& shipType, const QString& destination,
                                           const QString& dimensions, const QString& eta)
{
    AISTarget* t = at(indexOf(mmsi));
    if (!t)
        return;
    t->CallSign = callSign;
    t->VesselName = name.trimmed();
    t->Destination = destination;
    t->Dimensions = dimensions;
    t->ETA = eta;
    t->ShipType = shipType;
}

void AisTargetTable::UpdateAISAidToNavigation(int32_t mmsi, int16_t aidType, const QString& callSign,
                                              const QString& name, const QString& shipType, const QString& dimensions)
{
    AISTarget* t = at(indexOf(mmsi));
    if (!t)
        return;
    t->AtoNType = aidType;
    if (!name.isEmpty())
        t->VesselName = name.trimmed();
    if (!callSign.isEmpty())
        t->CallSign = callSign;
    if (!dimensions.isEmpty())
        t->Dimensions = dimensions;
    if (!shipType.isEmpty())
        t->ShipType = shipType;
}

// The static data comes in two separate messages, so each part writes only its own fields: part 0
// the name, part 1 the call sign, dimensions and ship type. Other part numbers change nothing.
void AisTargetTable::UpdateAISClassBStatic(int32_t mmsi, int16_t partNumber, const QString& callSign,
                                           const QString& name, const QString& shipType, const QString& dimensions)
{
    AISTarget* t = at(indexOf(mmsi));
    if (!t)
        return;
    if (partNumber == 0) {
        if (!name.isEmpty())
            t->VesselName = name.trimmed();
    } else if (partNumber == 1) {
        if (!callSign.isEmpty())
            t->CallSign = callSign;
        if (!dimensions.isEmpty())
            t->Dimensions = dimensions;
        if (!shipType.isEmpty())
            t->ShipType = shipType;
    }
}

void AisTargetTable::CalculateAllCPA(float ownLat, float ownLon, const GroundMotion& own)
{
    // Without the own boat's speed (or, while she moves, her course) no approach can be worked:
    // a 0 put in their place would show a moving boat as stopped, and raise or hide alarms.
    if (!own.reckonable()) {
        ForgetAllCPA();
        return;
    }
    // The speed may be dereferenced only because reckonable() was checked above.
    const float ownSpeed = *own.speed, ownCourse = own.reckonCourse();
    for (int i = 1; i <= count(); ++i) {
        AISTarget& t = AISTargets[static_cast<size_t>(i)];
        // A stopped target needs no course; a moving one needs both.
        t.cpaKnown = t.speedKnown && (t.courseKnown || t.Speed == 0);
        if (!t.cpaKnown) {
            t.CPA = 0;
            t.TCPA = 0;
            continue;
        }
        double cpa = 0;
        CalculateCPA(ownLat, ownLon, ownSpeed, ownCourse, t.Lat, t.Lon, t.Speed, t.Course, cpa, t.TCPA);
        t.CPA = static_cast<float>(cpa);
    }
}

// Clears the flags but leaves the old CPA and TCPA numbers, so readers must test cpaKnown first.
void AisTargetTable::ForgetAllCPA()
{
    for (int i = 1; i <= count(); ++i)
        AISTargets[static_cast<size_t>(i)].cpaKnown = false;
}

// Keeps printable ASCII other than '@', the filler character of AIS texts. A filler is skipped and
// does not end the text, so "AB@C" gives "ABC"; maxChars counts the characters kept, not those
// read.
QString cleanAisText(const std::string& raw, bool dropBlanks, int maxChars)
{
    QString out;
    out.reserve(static_cast<int>(raw.size()));
    for (char c : raw) {
        if (c == '@' || static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            continue;
        if (dropBlanks && c == ' ')
            continue;
        out.append(QLatin1Char(c));
        if (out.size() >= maxChars)
            break;
    }
    return out;
}

void ApplyAisMessage(AisTargetTable& table, const AisMessage& m, const AisNow& now, int16_t showDetails,
                     const StreamAt& stream)
{
    using F = AisField;
    // An MMSI is a 30-bit field in AIS, so it fits a signed 32-bit integer.
    const int32_t mmsi = static_cast<int32_t>(m.mmsi());
    auto position = [&](int16_t status, bool fixedMark = false) {
        AisPositionReport r;
        r.messageType = static_cast<int16_t>(m.type);
        r.mmsi = mmsi;
        r.hasPosition = m.positionAvailable();
        if (r.hasPosition) {
            r.lat = static_cast<float>(m.lat());
            r.lon = static_cast<float>(m.lon());
        }
        r.hasSpeed = m.available(F::speed);
        if (r.hasSpeed)
            r.speed = static_cast<float>(m.speedKnots());
        // The raw course is in tenths of a degree, so 3599 is 359.9; 3600 and above are not
        // directions and count as not heard, leaving the last known course in place.
        r.hasCourse = m.available(F::course) && m.raw(F::course) < 3600;
        if (r.hasCourse)
            r.course = static_cast<float>(m.courseTrue());
        if (fixedMark) {
            // An aid to navigation sends no motion: it stays where it is.
            r.hasSpeed = r.hasCourse = true;
            r.speed = r.course = 0;
        }
        r.navStatus = status;
        table.UpdateAISTargetPosition(r, now, showDetails, stream);
    };
    auto lengthBeam = [&] {
        return QString::number(m.raw(F::to_bow) + m.raw(F::to_stern)) + QStringLiteral(" x ") +
               QString::number(m.raw(F::to_port) + m.raw(F::to_starboard));
    };

    switch (m.type) {
    case 1:
    case 2:
    case 3:
        position(static_cast<int16_t>(m.raw(F::status)));
        break;
    case 5: {
        // Length, beam and draught in one text: 100 to bow, 20 to stern, 8 to port, 10 to
        // starboard and a draught of 6 metres give "120 x 18 x 6".
        const QString dims = lengthBeam() + QStringLiteral(" x ") + shortestNumber(m.draughtMetres());
        table.UpdateAISTargetStatic(mmsi, cleanAisText(m.textOf(AisText::callsign), true),
                                    cleanAisText(m.textOf(AisText::name), false), ShipTypeText(m.raw(F::shiptype)),
                                    cleanAisText(m.textOf(AisText::destination), false), dims, QString());
        break;
    }
    case 9: {
        // The position goes first because the static update below finds only targets already in
        // the table; the same order is needed for message 21.
        position(0);
        const QString altitude = QStringLiteral("Altitude = ") +
                                 (m.available(F::alt) ? QString::number(m.raw(F::alt)) : AisNotAvailableText());
        table.UpdateAISTargetStatic(mmsi, altitude, QStringLiteral("SEARCH & RESCUE"), QStringLiteral("S & R"), altitude,
                                    QString(), QString());
        break;
    }
    case 18:
        position(1);
        break;
    case 21: {
        position(100, true);
        table.UpdateAISAidToNavigation(mmsi, static_cast<int16_t>(m.raw(F::aid_type)), QStringLiteral("NONE"),
                                       cleanAisText(m.textOf(AisText::name), false, kAidNameMaxChars),
                                       QStringLiteral("Aid to Navigation"),
                                       lengthBeam());
        break;
    }
    case 24: {
        const int16_t part = static_cast<int16_t>(m.raw(F::partno));
        if (part == 0) {
            table.UpdateAISClassBStatic(mmsi, 0, QString(), cleanAisText(m.textOf(AisText::name), false), QString(),
                                        QString());
        } else if (part == 1) {
            // Without the dimension fields the text is empty, which keeps the dimensions already
            // held.
            const QString dims = m.has(F::to_bow) ? lengthBeam() : QString();
            table.UpdateAISClassBStatic(mmsi, 1, cleanAisText(m.textOf(AisText::callsign), true), QString(),
                                        ShipTypeText(m.raw(F::shiptype)), dims);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace corvane::ais
