#include "chart/chart_transform.h"

#include "platform/vbcompat.h"

#include <cmath>

namespace corvane {

namespace {

constexpr double kPi = 3.14159265358598;
constexpr double kDegToRad = 0.017453293;
constexpr double kRadToDeg = 57.29577951;

int32_t nearest(double v)
{
    return vb::toInt32(v);
}

// Direction (radians, 0 up to 2 pi) of the vector with east component e and north component n.
double quadrantAngle(double e, double n)
{
    if (e > 0) {
        if (n > 0)
            return std::atan(e / n);
        if (n < 0)
            return std::atan(std::fabs(n / e)) + 1.57079632679299;
        return static_cast<float>(kPi / 2);
    }
    if (e == 0)
        return n >= 0 ? 0.0 : static_cast<double>(static_cast<float>(kPi));
    if (n > 0)
        return std::atan(std::fabs(n / e)) + 4.71238898037897;
    if (n < 0)
        return std::atan(std::fabs(e / n)) + kPi;
    return static_cast<float>(3 * kPi / 2);
}

struct LatLon {
    float lat, lon;
};

// Moves a position by east and north nautical miles (cosine of the starting latitude).
LatLon offsetPosition(float lat, float lon, float east, float north)
{
    const double latRad = static_cast<double>(lat) * kPi / 180.0;
    return {static_cast<float>(lat + north / 60.0),
            static_cast<float>(lon + east / std::cos(latRad) / 60.0)};
}

} // namespace

DistanceBearing chartDistanceAndBearing(float lat1, float lon1, float lat2, float lon2)
{
    const float dN = lat1 == lat2 ? 0.0f : static_cast<float>((static_cast<double>(lat2) - lat1) * 60.0);
    const double dL = lon1 == lon2 ? 0.0 : static_cast<double>(lon2) - lon1;
    const float m = static_cast<float>((static_cast<double>(lat1) + lat2) / 2.0 * kPi / 180.0);
    const float dE = static_cast<float>(dL * std::cos(m) * 60.0);
    DistanceBearing r;
    r.distance = static_cast<float>(std::sqrt(static_cast<double>(dE) * dE + static_cast<double>(dN) * dN));
    double b = quadrantAngle(dE, dN) * kRadToDeg;
    if (vb::roundHalfEven(b) >= 360.0)
        b = std::trunc(b);
    r.bearing = static_cast<float>(b);
    return r;
}

float MercatorPart(float lat)
{
    return static_cast<float>(std::log(std::tan(lat / 360.0 * kPi + kPi / 4)));
}

float MercatorY(float lat)
{
    const double s = lat < 0 ? -1.0 : 1.0;
    const double x = std::sin(lat * kDegToRad * s);
    return static_cast<float>(s * std::log((1 + x) / (1 - x)) / 2);
}

float Sinh(float y)
{
    const float e = static_cast<float>(std::exp(static_cast<double>(y)));
    return static_cast<float>((static_cast<double>(e) - 1.0 / e) / 2);
}

float InverseMercator(float y)
{
    return static_cast<float>(std::atan(static_cast<double>(Sinh(y))) * kRadToDeg);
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
    for (float v : values)
        if (!std::isfinite(v))
            return fail("The calibration holds a value that is not a number");
    if (std::fabs(c.upperLat) >= 89.5f || std::fabs(c.lowerLat) >= 89.5f)
        return fail("A calibration latitude lies at a pole");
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
    ChartDegLonPerPixel = (static_cast<double>(c.rightLon) - c.leftLon)
                        / (static_cast<double>(c.rightPixels) - c.leftPixels);
    // The left reference moves to column 0.
    ChartLeftLon = static_cast<float>(c.leftLon - c.leftPixels * ChartDegLonPerPixel);
    ChartLeftPixelX = 0;
}

void ChartTransform::completeForPicture()
{
    const double cols = static_cast<double>(ChartRightPixelX) - ChartLeftPixelX;
    const double lons = static_cast<double>(ChartRightLon) - ChartLeftLon;
    ChartPixelsPerDegLon = cols / std::fabs(lons);
    ChartDegLonPerPixel = lons / cols;
}

int32_t ChartTransform::latToPixelY(float lat) const
{
    const float m = MercatorPart(lat);
    const int32_t d = nearest(ChartPixelSpanY - ChartPixelSpanY * (static_cast<double>(m) - ChartMercatorLower)
                                                      / ChartMercatorSpan);
    return nearest(static_cast<double>(ChartUpperPixelY) + d);
}

float ChartTransform::pixelYToLat(int32_t row) const
{
    const float y = static_cast<float>(ChartMercatorUpper - (row - static_cast<double>(ChartUpperPixelY))
                                                                / ChartPixelSpanY * ChartMercatorSpan);
    return InverseMercator(y);
}

float ChartTransform::pixelXToLon(int32_t col) const
{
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
    const float bNW = chartDistanceAndBearing(lat, lon, ChartUpperLat, ChartLeftLon).bearing;
    const float bNE = chartDistanceAndBearing(lat, lon, ChartUpperLat, ChartRightLon).bearing;
    const float bSE = chartDistanceAndBearing(lat, lon, ChartLowerLat, ChartRightLon).bearing;
    const float bSW = chartDistanceAndBearing(lat, lon, ChartLowerLat, ChartLeftLon).bearing;
    const double tanR = std::tan(r * kDegToRad);

    // North and south edges: the edge lies a known number of miles north or south.
    auto towardsLatitude = [&](float edgeLat, double factor) {
        const float north = static_cast<float>((static_cast<double>(edgeLat) - lat) * 60.0);
        const float east = static_cast<float>(north * tanR);
        const LatLon p = offsetPosition(lat, lon, east, north);
        const float d = chartDistanceAndBearing(lat, lon, p.lat, p.lon).distance;
        if (d < s)
            s = static_cast<float>(d * factor);
    };
    // East and west edges: the edge lies a known number of miles east or west.
    auto towardsLongitude = [&](float edgeLon, double factor) {
        const float east = chartDistanceAndBearing(lat, lon, lat, edgeLon).distance;
        const float north = static_cast<float>(east / tanR);
        const float magnitude = static_cast<float>(std::sqrt(static_cast<double>(east) * east
                                                             + static_cast<double>(north) * north));
        const double rad = r * kPi / 180.0;
        const float e2 = static_cast<float>(magnitude * std::sin(rad));
        const float n2 = static_cast<float>(magnitude * std::cos(rad));
        const LatLon p = offsetPosition(lat, lon, e2, n2);
        const float d = chartDistanceAndBearing(lat, lon, p.lat, p.lon).distance;
        if (d < s)
            s = static_cast<float>(d * factor);
    };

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
