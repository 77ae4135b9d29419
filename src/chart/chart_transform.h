#pragma once
// Chart transform: latitude/longitude <-> chart picture pixels.
//
// Rows follow the Mercator projection between two calibrated latitudes; columns are linear in
// longitude. Pixel results are rounded to the nearest whole number, halves to the even neighbour.
// Values stored as 32-bit floats are float; intermediate arithmetic is double.
//
// The program-wide transform is `CurrentChartTransform` (chart_state.h); the free functions
// LatToPixelY, LonToPixelX, PixelYToLat, PixelXToLon and ClipDistanceToChartEdge there use it.

#include "chart/chart_files.h"

#include <QString>
#include <cstdint>

namespace corvane {

// Mercator ordinate, tangent form: ln(tan(lat/360*pi + pi/4)).
float MercatorPart(float lat);
// Mercator ordinate, sine form: s * ln((1+x)/(1-x)) / 2 with x = sin(|lat| in radians).
float MercatorY(float lat);
float Sinh(float y);
// Latitude of a Mercator ordinate.
float InverseMercator(float y);

struct ChartTransform {
    float ChartUpperLat = 0;      // latitude of the upper calibration row
    float ChartUpperPixelY = 0;   // its picture row
    float ChartLowerLat = 0;      // latitude of the lower calibration row
    float ChartLowerPixelY = 0;   // its picture row
    float ChartLeftLon = 0;       // longitude at column ChartLeftPixelX (column 0 once calibrated)
    float ChartLeftPixelX = 0;
    float ChartRightLon = 0;      // longitude of the right calibration column
    float ChartRightPixelX = 0;   // its picture column
    float ChartMercatorUpper = 0; // MercatorY(ChartUpperLat)
    float ChartMercatorLower = 0; // MercatorY(ChartLowerLat)
    float ChartMercatorSpan = 0;  // upper - lower
    float ChartPixelSpanY = 0;    // lower row - upper row
    double ChartPixelsPerDegLon = 0; // set when a picture is shown (completeForPicture)
    double ChartDegLonPerPixel = 0;
    // A usable calibration has been applied and belongs to the picture shown. False until the
    // first calibration, and again while a picture is shown whose calibration could not be read:
    // then no position is worked out from the picture (the values above may be zero or another
    // chart's).
    bool calibrated = false;

    // True when the calibration can be used: finite values, distinct rows, columns and latitudes,
    // latitudes short of the poles. Otherwise `why` says what is wrong.
    static bool isUsable(const ChartCalibration& c, QString* why = nullptr);
    // Sets the transform from a calibration record: the eight calibration values, the Mercator
    // values, ChartDegLonPerPixel, and the left reference moved to column 0. ChartPixelsPerDegLon
    // is left alone (it belongs to the picture being shown); `calibrated` becomes true. Call only
    // with a usable calibration.
    void applyCalibration(const ChartCalibration& c);
    // What showing a picture completes: both longitude factors from the current values.
    void completeForPicture();

    int32_t latToPixelY(float lat) const;
    float pixelYToLat(int32_t row) const;
    float pixelXToLon(int32_t col) const;
    int32_t lonToPixelX(float lon) const;
    // Shortens `distance` (nm) so that a line from (lat, lon) on `bearing` (deg T) ends inside the
    // calibrated rectangle; returns the new distance.
    float clipDistanceToChartEdge(float lat, float lon, float bearing, float distance) const;
};

} // namespace corvane
