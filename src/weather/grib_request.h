#pragma once
// The GRIB request for the chart in view: the text an e-mail request service (Saildocs) answers
// with a GRIB file of the GFS model's wind, a quarter-degree grid over the chart's area widened
// by half a degree, forecast hours 0 to 120 every 3 hours. The text is made from the chart's
// calibration numbers only.

#include <QString>

namespace corvane {

// The request service's address as shipped; the settings store's "Settings" / "GribRequestAddress"
// replaces it.
inline constexpr const char* DefaultGribRequestAddress = "query@saildocs.com";
// The address in use: the setting, or the shipped one when the setting is missing or blank.
// Line breaks and blanks around it are taken out.
QString GribRequestAddress();

// The edge of the request for a widened limit x (degrees, north and east positive): |x| goes
// up to the next half degree strictly above its whole degrees (49.7 -> 50, 50.3 -> 50.5,
// 50.0 -> 50.5, 1.5 -> 2).
float GribRequestEdgeValue(float x);
// The edge's text without its separator: the value without trailing zeros and the letter
// ("50N", "0.5E", "34.5S"). A latitude edge goes no further than 90.
QString GribRequestEdgeText(float x, bool latitude);

struct GribRequest {
    QString text;    // "send gfs:50N,52N,2W,1E|0.25,0.25|0,3,...,120|WIND"
    QString message; // not empty: no request (the limits are no place on Earth)
    bool ok() const { return message.isEmpty(); }
};
// The request for the chart calibrated from lowerLat to upperLat and from leftLon to rightLon
// (decimal degrees, north and east positive).
GribRequest SaildocsGribRequest(float lowerLat, float upperLat, float leftLon, float rightLon);

// The ten lines telling the user what to do with the request, joined by CR LF.
QString GribRequestInstructions(const QString& address);

} // namespace corvane
