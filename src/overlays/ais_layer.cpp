/*
 * Draws the AIS targets over the chart: symbol, tracks and labels, in that order for each target.
 * The draw method first checks the receive, display and mouse states, then goes through the shared
 * target list from index 1. Small helpers decide what is shown: aisInCpaAlarm and tooSlowToShow
 * for vessels, atoNMarkFor for navigation marks, aisDetailText for one label line. The pass also
 * writes to the targets, turning on ShowDetails for a vessel in CPA alarm.
 */
#include "overlays/ais_layer.h"

#include "ais/ais_type_texts.h"
#include "foundation/config.h"
#include "foundation/position_text.h"
#include "overlays/ais_symbols.h"
#include "overlays/mark_symbols.h"
#include "overlays/overlay_primitives.h"
#include "overlays/overlay_view.h"
#include "platform/gui/drawing.h"
#include "platform/number_text.h"
#include "foundation/program_clock.h"

#include <QPainter>
#include <QTime>

namespace corvane {

namespace {

// Red is the low byte: 255 is red, 65280 green and 65535, both together, yellow. Read as 0xRRGGBB,
// Red would come out blue.
constexpr int32_t Grey = 0xC0C0C0;
constexpr int32_t Black = 0;
constexpr int32_t Red = 255;
constexpr int32_t Green = 65280;
constexpr int32_t Yellow = 65535;
constexpr int32_t White = 16777215;
constexpr int LabelSpacing = 10;

bool isClassA(int16_t messageType) { return messageType >= 1 && messageType <= 3; }

// A class A vessel slower than the setting is left off; one whose speed is not known is not
// known to be slow.
bool tooSlowToShow(const ais::AISTarget& t, float minSpeed)
{
    // Written as a negated >= so that a speed that is not a number counts as slow. With a setting
    // of 0.5, a speed of 0.4 is left off and 0.5 is shown.
    return isClassA(t.MessageType) && t.speedKnown && !(t.Speed >= minSpeed);
}

// The heading vector reaches where the target will be in half an hour: none while that is not
// known.
int16_t headingVector(const ais::AISTarget& t) { return t.predictable() ? t.ShowHeadingVector : int16_t(0); }

// The course over ground a symbol points along; none while the station sends it as not available.
std::optional<float> symbolCourse(const ais::AISTarget& t)
{
    return t.courseKnown ? std::optional<float>(t.Course) : std::nullopt;
}

bool droppedCharacter(QChar c)
{
    // Spaces pass, but tabs and line ends are control characters and go. Text is checked one
    // UTF-16 unit at a time, so an emoji loses both its surrogate halves and vanishes whole.
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString aisDrawableText(const QString& text, int maxChars)
{
    QString out;
    out.reserve(std::min<int>(int(text.size()), maxChars));
    for (QChar c : text) {
        if (droppedCharacter(c))
            continue;
        out.append(c);
    }
    // Trimmed before the cut, so outer blanks do not use up the limit. The cut itself can leave a
    // blank at the end: "AB CD" cut to 3 gives "AB ".
    out = out.trimmed();
    if (out.size() > maxChars)
        out.truncate(maxChars);
    return out;
}

QString aisCpaTime(float tcpa, float nowHours)
{
    if (!(tcpa > 0))
        return QStringLiteral("No Closure");
    float t = nowHours + tcpa;
    // Brought back into one day: 23.5 plus 1.0 is 24.5, which becomes 0.5. A loop, because a
    // closest approach can be more than a day off.
    while (t >= 24.0f)
        t -= 24.0f;
    return HoursToHHMM(t);
}

bool aisInCpaAlarm(const ais::AISTarget& t, bool gpsOn, float alarmRange)
{
    // Both ends of the range count, so a CPA equal to alarmRange alarms, but a TCPA of 0 does not:
    // the closest approach must still lie ahead.
    return gpsOn && t.cpaKnown && t.CPA >= 0 && t.CPA <= alarmRange && t.TCPA > 0;
}

QString aisDetailText(int number, const ais::AISTarget& t, bool gpsOn, float nowHours)
{
    // A single space and an empty string differ for the draw method: the space goes to DrawLabel,
    // the empty text of an unknown number does not. Either way the line keeps its place.
    switch (number) {
    case 1:
        // Without GPS reception, or while the own boat has no fix, there is no CPA to write.
        if (!gpsOn || !t.cpaKnown)
            return QStringLiteral(" ");
        if (t.CPA >= 0)
            return QStringLiteral("CPA    ") + numtext::formatLocale(t.CPA, QStringLiteral("0.00")) + QStringLiteral("nm @ ")
                   + aisCpaTime(t.TCPA, nowHours);
        return QStringLiteral("CPA    ") + aisCpaTime(t.TCPA, nowHours);
    case 2:
        return QStringLiteral("Dest : ") + aisDrawableText(t.Destination);
    case 3:
        return QStringLiteral("Dims : ") + aisDrawableText(t.Dimensions);
    case 4:
        return QStringLiteral("Heading ")
               + (t.courseKnown ? numtext::formatLocale(t.Course, QStringLiteral("000")) + QStringLiteral("\u00B0T")
                                : ais::AisNotAvailableText())
               + QStringLiteral("@")
               + (t.speedKnown ? numtext::formatLocale(t.Speed, QStringLiteral("0.0")) + QStringLiteral("kn")
                               : ais::AisNotAvailableText());
    case 5:
        return QStringLiteral("MMSI : ") + QString::number(t.MMSI);
    case 6: {
        const QString name = aisDrawableText(t.VesselName);
        if (name.isEmpty())
            return QStringLiteral(" ");
        const QString callSign = aisDrawableText(t.CallSign);
        return callSign.isEmpty() ? name : name + QLatin1Char('(') + callSign + QLatin1Char(')');
    }
    case 7:
        return QStringLiteral("Nav Status : ") + aisDrawableText(ais::NavStatusText(t.NavStatus), 48);
    case 8:
        return QStringLiteral("Ship Type : ") + aisDrawableText(t.ShipType);
    default:
        return QString();
    }
}

AtoNMark atoNMarkFor(int type)
{
    // From 9 to 30 each fixed beacon shares its case with the floating mark 11 higher: 9 and 20
    // are north cardinals, black over yellow. Type 4 and numbers above 31 take the default, and
    // the draw method skips a mark of 0 bands.
    switch (type) {
    case 0: case 1: case 2: case 3:
        return {1, Grey};
    case 5: case 6: case 7: case 8:
        return {1, Black};
    case 9: case 20:
        return {2, Black, Yellow};
    case 10: case 21:
        return {3, Black, Yellow, Black};
    case 11: case 22:
        return {2, Yellow, Black};
    case 12: case 23:
        return {3, Yellow, Black, Yellow};
    case 13: case 24: case 15: case 26:
        return {1, Red};
    case 14: case 25: case 16: case 27:
        return {1, Green};
    case 17: case 28:
        return {3, Black, Red, Black};
    case 18: case 29:
        return {3, White, Red, White};
    case 19: case 30:
        return {1, Yellow};
    case 31:
        return {3, Red, White, Black};
    default:
        return {};
    }
}

float AisTargetLayer::nowHours() const
{
    if (m_now)
        return m_now();
    const QTime t = ComputerClockNow().time();
    return float(t.hour()) + float(t.minute()) / 60.0f;
}

void AisTargetLayer::draw(QPainter& painter, const OverlayView& view)
{
    const bool receiving = m_switches.AisOn == -1 || m_switches.LogReplayRunning == -1;
    if (!receiving || m_switches.ShowAISTargets != -1 || view.mouseDown)
        return;
    std::vector<ais::AISTarget>& targets = m_ais.AISTargets();
    if (targets.size() < 2)
        return;
    const bool gpsOn = m_switches.GpsOn == -1;
    const float now = nowHours();
    const AisSymbolKit kit(m_config, view.screenHeightPixels);
    const QPen blackTrack(Qt::black, 1);
    const QPen magentaTrack(QColor(255, 0, 255), 1);
    const QRectF clip = ClipBox(view);
    painter.save();
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(10);
    painter.setFont(labelFont);

    auto drawTrack = [&](const ais::AISTarget& t, const std::array<ais::TimedPosition, 7>& points, const QPen& pen) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPoint p = view.toClient(t.Lat, t.Lon);
        for (int k = 1; k <= 6; ++k) {
            const QPoint q = view.toClient(points[size_t(k)].Lat, points[size_t(k)].Lon);
            // Only the circle depends on its centre being in the clip box. The segment goes to
            // DrawSegment regardless, since it can cross the view between two points outside it.
            if (clip.contains(q))
                painter.drawEllipse(QRect(q.x() - 3, q.y() - 3, 6, 6));
            DrawSegment(painter, view, p, q);
            p = q;
        }
    };

    const size_t last = targets.size() - 1;
    for (size_t i = 1; i <= last; ++i) {
        ais::AISTarget& t = targets[i];
        // Tested only after the symbol, so the symbol is tried for targets off the chart too; the
        // result governs the tracks and labels.
        const bool onChart = view.onChart(t.Lat, t.Lon);
        // The symbol.
        switch (t.MessageType) {
        case 1: case 2: case 3: case 18: {
            const int32_t colour = t.MessageType == 18 ? m_config.ClassBColour : m_config.ClassAColour;
            if (aisInCpaAlarm(t, gpsOn, m_config.CPAAlarmRange)) {
                DrawInAISBoat(painter, view, kit, 1, colour, t.Lat, t.Lon, symbolCourse(t), t.Speed, headingVector(t));
                // Written into the stored target, so it lasts beyond this pass; nothing in this
                // method turns it off again.
                t.ShowDetails = -1;
            } else if (!tooSlowToShow(t, m_config.MinAISSpeed)) {
                DrawInAISBoat(painter, view, kit, 0, colour, t.Lat, t.Lon, symbolCourse(t), t.Speed, headingVector(t));
            }
            break;
        }
        case 9:
            DrawInAIS_SAR(painter, view, kit, t.Lat, t.Lon, symbolCourse(t), t.Speed, headingVector(t));
            break;
        case 21: {
            const AtoNMark mark = atoNMarkFor(t.AtoNType);
            if (mark.bands == 0)
                break;
            const QPoint c = view.toClient(t.Lat, t.Lon);
            // The margin keeps marks that reach in from outside: size 3 gives 4 * 3 + 16 = 28
            // pixels, and size 0 or less counts as 1, giving 20.
            const int reach = 4 * std::max<int>(1, m_config.WaypointSize) + 16;
            if (c.x() < -reach || c.y() < -reach || c.x() > view.target.width() + reach
                || c.y() > view.target.height() + reach)
                break;
            const int solid = m_config.SolidWaypoint, size = m_config.WaypointSize, width = m_config.WaypointLineWidth;
            if (mark.bands == 1)
                DrawAtoNSymbolOneColour(painter, c.x(), c.y(), mark.c1, solid, size, width);
            else if (mark.bands == 2)
                DrawAtoNSymbolTwoBands(painter, c.x(), c.y(), mark.c1, mark.c2, solid, size, width);
            else
                DrawAtoNSymbolThreeBands(painter, c.x(), c.y(), mark.c1, mark.c2, mark.c3, solid, size, width);
            break;
        }
        default:
            break;
        }
        if (!onChart)
            continue;
        // The tracks: six positions back, newest first, and six positions ahead, 5 minutes apart.
        if (t.ShowHistoryTrack == -1)
            drawTrack(t, t.History, blackTrack);
        if (t.ShowPredictedTrack == -1 && t.predictable())
            drawTrack(t, t.Predictions, magentaTrack);
        // The labels.
        const QPoint c = view.toClient(t.Lat, t.Lon);
        // The allowance is on the left and above because label lines start at the point and run
        // downwards: the eighth lies 80 pixels lower. Past the right or bottom edge there is none.
        if (c.x() > view.target.width() || c.y() > view.target.height() || c.x() < -400 || c.y() < -100)
            continue;
        if (t.isAidToNavigation()) {
            DrawLabel(painter, view, aisDrawableText(t.VesselName), c.x(), c.y(), m_config.OverlayTextColour, White, 0);
            DrawLabel(painter, view, QStringLiteral("(AIS Nav Aid)"), c.x(), c.y() + LabelSpacing,
                      m_config.OverlayTextColour, White, 0);
            continue;
        }
        if (t.ShowDetails != -1)
            continue;
        if (tooSlowToShow(t, m_config.MinAISSpeed))
            continue;
        int line = 0;
        for (int entry = 0; entry < 8; ++entry) {
            const int code = m_config.AISLabelLines[size_t(entry)];
            if (code <= 0)
                continue;
            // Counted only for a code in use, so unused entries leave no gap: codes 6, 0 and 5 put
            // lines at 10 and 20 pixels below the target.
            ++line;
            const QString text = aisDetailText(code, t, gpsOn, now);
            if (!text.isEmpty())
                DrawLabel(painter, view, text, c.x(), c.y() + LabelSpacing * line, m_config.OverlayTextColour, White, 0);
        }
    }
    painter.restore();
}

} // namespace corvane
