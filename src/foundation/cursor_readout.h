#pragma once
// The chart window's information strip: the position under the mouse and, depending on what
// the user is doing, the range and bearing from the dividers' reference point, from the last
// route point laid, or to the marked point with the boat's time of arrival there.
//
// computeCursorReadout is the plain computation. CursorReadoutText is what the rest of the
// program calls: it asks the installed source for the program-wide state (dividers, route
// laying, marked point, own boat, reception, clock), computes, and hands the result to the
// installed sink, which writes the strip `Picture1` and the label `lblGPS`. The main window
// installs both.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace corvane {

struct CursorReadoutInputs {
    // dividers
    int16_t DividersOn = 0;
    float DividersRefLat = 0, DividersRefLon = 0;
    // mouse position and its copy from the viewer's mouse-move (the chart's CursorReadoutLat/Lon)
    float CursorLat = 0, CursorLon = 0;
    float MoveCursorLat = 0, MoveCursorLon = 0;
    // route laying
    int16_t CurrentLegStartSet = 0;
    float LastPointLat = 0, LastPointLon = 0;
    int16_t RouteDragMode = 0;
    // marked point (first value of MarkedPointState)
    int16_t MarkedPointState = 0;
    float MarkedPointLat = 0, MarkedPointLon = 0;
    // own boat and reception
    int16_t GpsOn = 0, AisOn = 0, LogReplayRunning = 0;
    int16_t CombinedGPSAISPort = 0, CentreOnBoat = 0;
    bool OwnBoatFix = false; // the boat's position is a current fix (not none, not aged out)
    float OwnBoatLatitude = 0, OwnBoatLongitude = 0;
    std::optional<float> OwnBoatSpeed; // knots over ground; empty when the fix did not send it
    QString GpsPositionText, GpsHeadingText, GpsWaypointText;
    // the computer clock: day of year, year, time of day (hours + minutes / 60)
    int16_t ClockDayOfYear = 0, ClockYear = 0;
    float ClockHours = 0;
};

struct CursorReadout {
    QStringList strip;                 // the strip's text rows, top first
    std::optional<QString> gpsLabel;   // new caption of lblGPS; none: it keeps its text
};

// Empty latitude and longitude texts are no position: the position line reads NotAvailableText().
CursorReadout computeCursorReadout(const QString& latText, const QString& lonText, const CursorReadoutInputs& in);

using CursorReadoutSource = std::function<CursorReadoutInputs()>;
using CursorReadoutSink = std::function<void(const CursorReadout&)>;
void setCursorReadoutTarget(CursorReadoutSource source, CursorReadoutSink sink);

// Writes the strip for the given position texts; the three further arguments are not used.
void CursorReadoutText(const QString& latText, const QString& lonText, const QString& unused1 = {},
                       const QString& unused2 = {}, const QString& unused3 = {});

} // namespace corvane
