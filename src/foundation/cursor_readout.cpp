#include "foundation/cursor_readout.h"

#include "foundation/messages.h"
#include "foundation/plane_sailing.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"

namespace corvane {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Figures in the locale's own decimal separator, as every figure the windows show.
QString rangeNm(float range) { return numtext::formatLocale(range, QStringLiteral("0.0")) + QStringLiteral("nm"); }
QString bearingT(float bearing) { return numtext::formatLocale(bearing, QStringLiteral("000")) + QString::fromUtf8("°T"); }

CursorReadoutSource& source()
{
    static CursorReadoutSource s;
    return s;
}
CursorReadoutSink& sink()
{
    static CursorReadoutSink s;
    return s;
}
} // namespace

CursorReadout computeCursorReadout(const QString& latText, const QString& lonText, const CursorReadoutInputs& in)
{
    CursorReadout out;
    // No position yet (the mouse has not been over the chart): said so, never 0,0.
    const QString position = latText.isEmpty() && lonText.isEmpty() ? NotAvailableText()
                                                                     : latText + QStringLiteral("  ") + lonText;
    const QStringList head{QStringLiteral("Cursor"), position};

    // 1. Dividers in use.
    if (in.DividersRefLat != 0 && in.DividersOn == -1) {
        float range = 0, bearing = 0;
        DistanceAndBearing(in.DividersRefLat, in.DividersRefLon, in.CursorLat, in.CursorLon, range, bearing);
        out.strip = head;
        out.strip << QStringLiteral("Range ") + numtext::formatLocale(range, QStringLiteral("0.0")) + QStringLiteral("  @")
                + numtext::formatLocale(bearing, QStringLiteral("000"));
        return out;
    }

    // 2.
    out.strip = head;
    const bool marked = in.MarkedPointState == -1;

    // 3. Laying a route.
    if (in.CurrentLegStartSet == -1 && !marked) {
        float range = 0, bearing = 0;
        DistanceAndBearing(in.LastPointLat, in.LastPointLon, in.MoveCursorLat, in.MoveCursorLon, range, bearing);
        out.strip = head;
        if (in.LastPointLat != 0 && in.LastPointLon != 0)
            out.strip << QStringLiteral("Range ") + rangeNm(range) + QStringLiteral(" @") + bearingT(bearing);
    }

    // 4. Dragging route points while a point is marked.
    if (in.CurrentLegStartSet == -1 && marked && in.RouteDragMode == -1)
        out.strip = head;

    // 5. The GPS label while reception or a replay runs.
    const bool receiving = (in.CombinedGPSAISPort != 0 && in.AisOn != 0) || in.LogReplayRunning != 0 || in.GpsOn != 0;
    if (receiving && !marked) {
        const QString title = in.CentreOnBoat == -1 ? QStringLiteral("GPS(Located on Screen)") : QStringLiteral("GPS");
        out.gpsLabel = title + kCrLf + in.GpsPositionText + kCrLf + in.GpsHeadingText + kCrLf + in.GpsWaypointText + kCrLf;
    }

    // 6. The marked point, with the boat's arrival there.
    if (marked && in.RouteDragMode == 0 && in.GpsOn == -1) {
        float boatRange = 0, boatBearing = 0, cursorRange = 0, cursorBearing = 0;
        DistanceAndBearing(in.OwnBoatLatitude, in.OwnBoatLongitude, in.MarkedPointLat, in.MarkedPointLon, boatRange,
                           boatBearing);
        DistanceAndBearing(in.CursorLat, in.CursorLon, in.MarkedPointLat, in.MarkedPointLon, cursorRange, cursorBearing);
        QString arrival;
        // Without a current fix the boat is nowhere known, and a speed the fix did not send is
        // not known: no range, bearing or time is worked from them.
        if (!in.OwnBoatFix || !in.OwnBoatSpeed)
            arrival = NotAvailableText();
        else if (*in.OwnBoatSpeed > 0)
            arrival = FormatTimeWithDayRollover(in.ClockDayOfYear, in.ClockYear, in.ClockHours,
                                                boatRange / *in.OwnBoatSpeed)
                          .text;
        else
            arrival = QStringLiteral("Not calculated");
        out.strip = head;
        out.strip << QStringLiteral("From Mark ") + rangeNm(cursorRange) + QStringLiteral(" @") + bearingT(cursorBearing);
        const QString fromBoat = in.OwnBoatFix ? rangeNm(boatRange) + QStringLiteral(" @") + bearingT(boatBearing)
                                               : NotAvailableText();
        out.gpsLabel = QStringLiteral("From Boat To Marked Point ") + fromBoat + kCrLf + in.GpsPositionText + kCrLf + in.GpsHeadingText + kCrLf
            + QStringLiteral("ETA at Marked Point ") + arrival;
    }
    return out;
}

void setCursorReadoutTarget(CursorReadoutSource s, CursorReadoutSink k)
{
    source() = std::move(s);
    sink() = std::move(k);
}

void CursorReadoutText(const QString& latText, const QString& lonText, const QString&, const QString&, const QString&)
{
    if (!source() || !sink())
        return;
    sink()(computeCursorReadout(latText, lonText, source()()));
}

} // namespace corvane
