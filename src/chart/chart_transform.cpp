/*
 * Converts between chart pixels and positions, and shortens a course line so that it ends inside
 * the chart. Rows follow the Mercator projection between two reference latitudes, while columns
 * are linear in longitude. A calibration should pass isUsable before applyCalibration, since the
 * later formulas divide by the differences it checks. completeForPicture comes after
 * applyCalibration, because lonToPixelX needs the pixels-per-degree value that only it sets. The
 * clipping works on bearings and distances from the plane sailing routines and uses just the
 * reference latitudes and longitudes.
 */
#include "chart/chart_transform.h"

#include "foundation/plane_sailing.h"
#include "platform/number_text.h"

#include <cmath>

namespace corvane {

namespace {

int32_t nearest(double v)
{
    return numtext::toInt32(v);
}

} // namespace

// Takes degrees; lat / 360 * Pi is half the latitude in radians. The equator gives 0 and latitude
// 60 gives ln(tan 75°), about 1.317.
float MercatorPart(float lat)
{
    return static_cast<float>(std::log(std::tan(lat / 360.0 * Pi + Pi / 4)));
}

float MercatorY(float lat)
{
    const double s = lat < 0 ? -1.0 : 1.0;
    const double x = std::sin(lat * DegToRad * s);
    return static_cast<float>(s * std::log((1 + x) / (1 - x)) / 2);
}

float Sinh(float y)
{
    const float e = static_cast<float>(std::exp(static_cast<double>(y)));
    return static_cast<float>((static_cast<double>(e) - 1.0 / e) / 2);
}

// Undoes MercatorY, since the latitude is the arctangent of sinh(y): 1.317 gives a sinh of about
// 1.732 and so 60 degrees.
float InverseMercator(float y)
{
    return static_cast<float>(std::atan(static_cast<double>(Sinh(y))) * RadToDeg);
}

bool ChartTransform::isUsable(const ChartCalibration& c, QString* why)
{
    auto fail = [why](const char* text) {
        if (why)
            *why = QString::fromLatin1(text);
        return false;
    };
    const float values[] = {c.upperLat, c.upperPixels, c.lowerLat, c.lowerPixels,
                            c.leftLon, c.leftPixels, c.rightLon, c.rightPixels};
    // Must come first: a NaN makes the comparisons below false and would pass them all.
    for (float v : values)
        if (!std::isfinite(v))
            return fail("The calibration holds a value that is not a number");
    // Keeps the Mercator values finite, which grow without limit towards the poles.
    if (std::fabs(c.upperLat) >= 89.5f || std::fabs(c.lowerLat) >= 89.5f)
        return fail("A calibration latitude lies at a pole");
    // Equal latitudes would make ChartMercatorSpan zero, the divisor in latToPixelY. Equal rows
    // would do the same to ChartPixelSpanY in pixelYToLat.
    if (c.upperLat == c.lowerLat)
        return fail("Division by zero: the two calibration latitudes are the same");
    if (c.upperPixels == c.lowerPixels)
        return fail("Division by zero: the two calibration rows are the same");
    if (c.leftPixels == c.rightPixels)
        return fail("Division by zero: the two calibration columns are the same");
    if (c.leftLon == c.rightLon)
        return fail("Division by zero: the two calibration longitudes are the same");
    return true;
}

void ChartTransform::applyCalibration(const ChartCalibration& c)
{
    ChartUpperLat = c.upperLat;
    ChartUpperPixelY = c.upperPixels;
    ChartLowerLat = c.lowerLat;
    ChartLowerPixelY = c.lowerPixels;
    ChartLeftLon = c.leftLon;
    ChartLeftPixelX = c.leftPixels;
    ChartRightLon = c.rightLon;
    ChartRightPixelX = c.rightPixels;
    ChartMercatorUpper = MercatorY(ChartUpperLat);
    ChartMercatorLower = MercatorY(ChartLowerLat);
    ChartMercatorSpan = ChartMercatorUpper - ChartMercatorLower;
    ChartPixelSpanY = ChartLowerPixelY - ChartUpperPixelY;
    // Taken from the record in double, before the left reference is moved, because the move
    // depends on it.
    ChartDegLonPerPixel = (static_cast<double>(c.rightLon) - c.leftLon)
                        / (static_cast<double>(c.rightPixels) - c.leftPixels);
    // The left reference moves to column 0.
    ChartLeftLon = static_cast<float>(c.leftLon - c.leftPixels * ChartDegLonPerPixel);
    // Has to change together with ChartLeftLon. With longitude 10 at column 100 and 11 at column
    // 1100, a pixel is 0.001 degrees, and the left reference becomes 9.9 at column 0.
    ChartLeftPixelX = 0;
    calibrated = true;
}

void ChartTransform::completeForPicture()
{
    // Works from the moved left reference: 1100 columns over 1.1 degrees give 1000 pixels per
    // degree.
    const double cols = static_cast<double>(ChartRightPixelX) - ChartLeftPixelX;
    const double lons = static_cast<double>(ChartRightLon) - ChartLeftLon;
    ChartPixelsPerDegLon = cols / std::fabs(lons);
    ChartDegLonPerPixel = lons / cols;
}

int32_t ChartTransform::latToPixelY(float lat) const
{
    const float m = MercatorPart(lat);
    // The quotient is 1 at the upper reference and 0 at the lower, so d counts rows down from the
    // upper one. With references at rows 100 and 900, a latitude halfway in Mercator terms gives d
    // = 400 and row 500. Nothing is clamped, so latitudes off the chart give rows outside it.
    const int32_t d = nearest(ChartPixelSpanY - ChartPixelSpanY * (static_cast<double>(m) - ChartMercatorLower)
                                                      / ChartMercatorSpan);
    return nearest(static_cast<double>(ChartUpperPixelY) + d);
}

float ChartTransform::pixelYToLat(int32_t row) const
{
    // The inverse of latToPixelY: row 500 between 100 and 900 lies half the Mercator span below
    // the upper value.
    const float y = static_cast<float>(ChartMercatorUpper - (row - static_cast<double>(ChartUpperPixelY))
                                                                / ChartPixelSpanY * ChartMercatorSpan);
    return InverseMercator(y);
}

float ChartTransform::pixelXToLon(int32_t col) const
{
    // Interpolates between the two references directly, so it does not depend on
    // completeForPicture. In the example above, column 600 gives 9.9 + 0.6 = 10.5.
    const float t = static_cast<float>((static_cast<double>(ChartRightLon) - ChartLeftLon)
                                       * (col - static_cast<double>(ChartLeftPixelX))
                                       / (static_cast<double>(ChartRightPixelX) - ChartLeftPixelX));
    return static_cast<float>(static_cast<double>(ChartLeftLon) + t);
}

int32_t ChartTransform::lonToPixelX(float lon) const
{
    const float t = static_cast<float>((static_cast<double>(lon) - ChartLeftLon) * ChartPixelsPerDegLon);
    return nearest(static_cast<double>(ChartLeftPixelX) + t);
}

float ChartTransform::clipDistanceToChartEdge(float lat, float lon, float r, float s) const
{
    auto bearingTo = [&](float lat2, float lon2) {
        float d = 0, b = 0;
        DistanceAndBearing(lat, lon, lat2, lon2, d, b);
        return b;
    };
    auto distanceTo = [&](float lat2, float lon2) {
        float d = 0, b = 0;
        DistanceAndBearing(lat, lon, lat2, lon2, d, b);
        return d;
    };
    // The bearings to the four corners divide the compass into sectors, one for each edge the line
    // can leave through.
    const float bNW = bearingTo(ChartUpperLat, ChartLeftLon);
    const float bNE = bearingTo(ChartUpperLat, ChartRightLon);
    const float bSE = bearingTo(ChartLowerLat, ChartRightLon);
    const float bSW = bearingTo(ChartLowerLat, ChartLeftLon);
    const double tanR = std::tan(r * DegToRad);

    // The line is cut where it meets the edge point (east, north) miles away, a little short.
    auto clipAt = [&](float east, float north, double factor) {
        float edgeLat = 0, edgeLon = 0;
        OffsetPosition(lat, lon, east, north, edgeLat, edgeLon);
        const float d = distanceTo(edgeLat, edgeLon);
        // Only ever shortens: with the edge 10 miles away and factor 0.99, 50 becomes 9.9 and 8
        // stays 8. s is the by-value parameter, captured by reference, so each edge sees the
        // result of the one before.
        if (d < s)
            s = static_cast<float>(d * factor);
    };
    // North and south edges: the edge lies a known number of miles north or south.
    auto towardsLatitude = [&](float edgeLat, double factor) {
        // Negative for the south edge, which together with the sign of tanR gives the east
        // component its right direction.
        const float north = static_cast<float>((static_cast<double>(edgeLat) - lat) * 60.0);
        clipAt(static_cast<float>(north * tanR), north, factor);
    };
    // East and west edges: the edge lies a known number of miles east or west; the vector is
    // taken again from the bearing and its length.
    auto towardsLongitude = [&](float edgeLon, double factor) {
        const float east = distanceTo(lat, edgeLon);
        const float north = static_cast<float>(east / tanR);
        // Squaring drops the signs, so the direction has to come from r alone: 3 east and 4 north
        // give 5 miles along the bearing.
        const float magnitude = static_cast<float>(std::sqrt(static_cast<double>(east) * east
                                                             + static_cast<double>(north) * north));
        float e2 = 0, n2 = 0;
        ComponentsFromBearing(r, magnitude, e2, n2);
        clipAt(e2, n2, factor);
    };

    // The northern sector contains bearing 0, so it is joined with "or" where the others use
    // "and". A bearing exactly on a corner matches two sectors, and the shorter result holds.
    if (r >= bNW || r <= bNE)
        towardsLatitude(ChartUpperLat, 0.99);
    if (r >= bSE && r <= bSW)
        towardsLatitude(ChartLowerLat, 0.99);
    if (r >= bNE && r <= bSE)
        towardsLongitude(ChartRightLon, 0.99);
    if (r >= bSW && r <= bNW)
        towardsLongitude(ChartLeftLon, 0.999);
    return s;
}

} // namespace corvane
