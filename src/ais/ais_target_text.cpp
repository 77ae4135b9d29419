/*
 * Turns target records into the strings shown for them: detail lines, summaries and list lines.
 * Nothing is stored or changed here; the functions read a target together with the GPS state, time
 * of day or own fix that the caller passes in. The CPA texts rest on the values CalculateCPA
 * leaves, where a negative CPA with a negative TCPA means that the target is not closing, so
 * cpaKnown has to be looked at before either number is trusted. AisClosingTarget reads the same
 * fields but gives back a target's index, not a text.
 */
#include "ais/ais_target_text.h"

#include "ais/ais_type_texts.h"
#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"

#include <QLocale>
#include <cmath>

namespace corvane::ais {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kCrLf = QStringLiteral("\r\n");

QString positionText(float lat, float lon) { return FormatLatitude(lat) + QStringLiteral(", ") + FormatLongitude(lon); }

// The shortest text of a single-precision value, in the user's decimal format without grouping in
// thousands (a search-and-rescue aircraft at 1022 knots reads "1022").
QString shortText(float v)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // Seven significant digits hide the noise of widening a float to double: 6.4f becomes
    // 6.400000095 and still reads as 6.4.
    return locale.toString(static_cast<double>(v), 'g', 7);
}

// Speed and course of the details' motion line, or the words for a value not available.
QString speedText(const AISTarget& t) { return t.speedKnown ? shortText(t.Speed) + QStringLiteral("kn") : AisNotAvailableText(); }
QString courseText(const AISTarget& t)
{
    return t.courseKnown ? shortText(t.Course) + QStringLiteral("°T") : AisNotAvailableText();
}

// The name where it is labelled ("Name : "): the words of a text not received while no report
// has brought one, as the destination and the others read then.
QString labelledName(const AISTarget& t)
{
    return t.VesselName.trimmed().isEmpty() ? AisNotReceivedText() : t.VesselName;
}

float wrapDay(double hours)
{
    // fmod keeps the sign of its input, so a negative hour needs the 24 added below; 23.5 + 1.25 =
    // 24.75 becomes 0.75, a quarter to one.
    double h = std::fmod(hours, 24.0);
    if (h < 0)
        h += 24.0;
    return static_cast<float>(h);
}

} // namespace

QString AisCpaTimeText(const AISTarget& t, bool gpsOn, float nowHours)
{
    if (!gpsOn)
        return QString();
    // CalculateCPA leaves -12 and -1 for a target that does not close, which fails both tests. A
    // target at the own boat's position has 0 and 0 and passes on its CPA, so its time is now.
    if (t.TCPA > 0 || t.CPA >= 0)
        return HoursToHHMM(wrapDay(double(nowHours) + t.TCPA));
    return QStringLiteral("No Closure");
}

QString AisCpaDistanceText(float cpa) { return numtext::formatLocale(cpa, QStringLiteral("0.00")) + QStringLiteral("nm"); }

QStringList AisVesselLines(const AISTarget& t, bool gpsOn, float nowHours)
{
    QStringList lines;
    const QString sep = kTab + kTab + QStringLiteral(" : ");
    const QString sep1 = kTab + QStringLiteral(" : ");
    lines << QStringLiteral("Name") + sep + labelledName(t);
    // A new target holds a single blank as its call sign; trimming makes it empty, so it gets no
    // Callsign line. An aircraft's altitude arrives in this same field, put there by
    // ApplyAisMessage for message 9.
    const QString call = t.CallSign.trimmed();
    if (call.contains(QStringLiteral("Altitude")))
        lines << QStringLiteral("      ") + sep + t.CallSign;
    if (!call.isEmpty())
        lines << QStringLiteral("Callsign") + sep + t.CallSign;
    lines << QStringLiteral("MMSI") + sep + QString::number(t.MMSI);
    lines << QStringLiteral("Status") + sep + NavStatusText(t.NavStatus);
    lines << QStringLiteral("Destination") + sep1 + t.Destination;
    lines << QStringLiteral("Dimensions") + sep1 + t.Dimensions;
    lines << QStringLiteral("Vessel Type ") + sep1 + t.ShipType;
    lines << QStringLiteral("Position   ") + sep1 + positionText(t.Lat, t.Lon);
    lines << QStringLiteral("Heading   ") + sep1 + speedText(t) + QStringLiteral(" @ ") + courseText(t);
    // The unknown case has to come first: CalculateAllCPA sets CPA and TCPA to 0 for it, and
    // AisCpaTimeText would read those zeros as an approach happening now.
    if (gpsOn && !t.cpaKnown) {
        lines << QStringLiteral("CPA") + sep + AisNotAvailableText();
    } else if (gpsOn) {
        const QString time = AisCpaTimeText(t, gpsOn, nowHours);
        // With TCPA at 0 or below there is no distance ahead to give, so the text stands alone:
        // the present time or "No Closure".
        lines << QStringLiteral("CPA") + sep +
                     (t.TCPA > 0 ? AisCpaDistanceText(t.CPA) + QStringLiteral(" @ ") + time : time);
    }
    // Slots 1 to 6 are listed and slot 0 is passed over. When the positions are not known the
    // times still appear, but the zeros stored as latitude and longitude are kept from reading as
    // a real place.
    auto positions = [&](const QString& title, const std::array<TimedPosition, 7>& p, bool known) {
        lines << QString();
        lines << QStringLiteral("Time") + sep1 + kTab + title;
        for (int k = 1; k <= 6; ++k)
            lines << HoursToHHMM(p[k].Time) + sep1 + kTab + (known ? positionText(p[k].Lat, p[k].Lon) : AisNotAvailableText());
    };
    // History can be shown as known from the start, because a new target has all six slots filled
    // with its first position.
    positions(QStringLiteral("Historical Data"), t.History, true);
    positions(QStringLiteral("Predicted Position"), t.Predictions, t.predictable());
    return lines;
}

QString AisVesselSummary(const AISTarget& t, bool gpsOn, float nowHours)
{
    QString text = QStringLiteral("MMSI") + kTab + QStringLiteral(" : ") + QString::number(t.MMSI) + kCrLf +
                   QStringLiteral("Name") + kTab + QStringLiteral(" : ") + labelledName(t);
    // The test above 0 also keeps the -12 of a target that is not closing from being written as a
    // distance.
    if (t.cpaKnown && t.CPA > 0)
        text += kCrLf + QStringLiteral("CPA") + kTab + QStringLiteral(" : ") + AisCpaDistanceText(t.CPA) +
                QStringLiteral(" @ ") + AisCpaTimeText(t, gpsOn, nowHours);
    return text;
}

QString AisAidSummary(const AISTarget& t, bool gpsOn, float nowHours)
{
    QString cpa;
    // With TCPA above 0, AisCpaTimeText gives an hour here and not "No Closure".
    if (gpsOn && t.cpaKnown && t.TCPA > 0)
        cpa = QStringLiteral("CPA") + kTab + kTab + QStringLiteral(" : ") + AisCpaDistanceText(t.CPA) +
              QStringLiteral(" @ ") + AisCpaTimeText(t, gpsOn, nowHours);
    return QStringLiteral("Target Name : ") + t.VesselName + kCrLf + QStringLiteral(" (") + AtoNTypeText(t.AtoNType) +
           QStringLiteral(")") + kCrLf + QStringLiteral("Position : ") + positionText(t.Lat, t.Lon) + kCrLf + cpa +
           QStringLiteral("(AIS Aid to Navigation - MMSI : ") + QString::number(t.MMSI) + QStringLiteral(")");
}

QString AisListName(const QString& vesselName)
{
    QString name = vesselName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("* name not received  ");
    if (name.size() < 20)
        name = name.leftJustified(23, QLatin1Char(' '));
    return name;
}

QString AisTargetListLine(int index, const AISTarget& t, const OwnFix& own)
{
    QString line = QString::number(index) + kTab + QString::number(t.MessageType) + kTab +
                   numtext::formatLocale(t.MMSI, QStringLiteral("000000000")) + kTab + AisListName(t.VesselName) + kTab;
    if (own.current) {
        float range = 0, bearing = 0;
        DistanceAndBearing(own.lat, own.lon, t.Lat, t.Lon, range, bearing);
        line += numtext::formatLocale(range, QStringLiteral("0.0")) + QStringLiteral(" nm @") +
                numtext::formatLocale(bearing, QStringLiteral("000")) + QStringLiteral("°T");
    } else {
        // Without the boat's position now no range or bearing is known; where the target is, is.
        line += FormatLatitude(t.Lat) + QStringLiteral("  ") + FormatLongitude(t.Lon);
    }
    return line;
}

int AisClosingTarget(const std::vector<AISTarget>& targets, const OwnFix& own)
{
    if (!own.current)
        return 0;
    // The limit is in hours, like TCPA, so an approach 9999 hours away or more is not picked.
    float best = 9999;
    int chosen = 0;
    for (size_t i = 1; i < targets.size(); ++i) {
        const float tcpa = targets[i].TCPA;
        // The flag is tested because ForgetAllCPA leaves old TCPA values in place. The strict
        // comparison keeps the first of equals: TCPAs of 0.5, -1, 0.2 and 0.2 in slots 1 to 4
        // choose slot 3.
        if (targets[i].cpaKnown && tcpa > 0 && tcpa < best) {
            best = tcpa;
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

} // namespace corvane::ais
