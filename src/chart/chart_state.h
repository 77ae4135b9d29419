#pragma once
// The program-wide chart state: the current sea area's portfolio, the current chart's
// calibration and transform, the covering-chart list and the chart history, with the routines
// that fill them from the settings (Config.PortfolioName, Config.ChartPath).

#include "chart/chart_files.h"
#include "chart/chart_transform.h"

#include <QString>
#include <optional>
#include <vector>

namespace corvane {

// The whole portfolio of the current area, trailing empty entries removed. Empty after a failed
// read (check the size before using element 0).
extern std::vector<PortfolioChart> ChartPortfolio;
// Record 1 of the current chart's calibration file.
extern ChartCalibration CurrentCalibration;
// Record 1 of the current chart's calibration file as it was last read or written (the
// calibration window's OK and Restore change CurrentCalibration alone): its Save writes only the
// fields that differ from this, over record 1 as the file holds it then. None while the current
// chart's calibration could not be read (its Save then mends record 1 whole).
extern std::optional<ChartCalibration> CurrentCalibrationAsRead;
// Copies of CurrentCalibration.chartScale and .issueDate.
extern float ChartScale;
extern float ChartIssueDate;
// Element 0 is an empty placeholder; the covering charts follow, most detailed first.
extern std::vector<PortfolioChart> CoveringCharts;
// Chart paths read so far; element 0 is an empty placeholder. Each successful ReadChartSettings
// appends the path it read; reset it with ResetChartHistory().
extern std::vector<QString> ChartHistory;
void ResetChartHistory();

// The current chart's transform, and its values under their program-wide names.
extern ChartTransform CurrentChartTransform;
inline float& ChartUpperLat = CurrentChartTransform.ChartUpperLat;
inline float& ChartUpperPixelY = CurrentChartTransform.ChartUpperPixelY;
inline float& ChartLowerLat = CurrentChartTransform.ChartLowerLat;
inline float& ChartLowerPixelY = CurrentChartTransform.ChartLowerPixelY;
inline float& ChartLeftLon = CurrentChartTransform.ChartLeftLon;
inline float& ChartLeftPixelX = CurrentChartTransform.ChartLeftPixelX;
inline float& ChartRightLon = CurrentChartTransform.ChartRightLon;
inline float& ChartRightPixelX = CurrentChartTransform.ChartRightPixelX;
inline float& ChartMercatorUpper = CurrentChartTransform.ChartMercatorUpper;
inline float& ChartMercatorLower = CurrentChartTransform.ChartMercatorLower;
inline float& ChartMercatorSpan = CurrentChartTransform.ChartMercatorSpan;
inline float& ChartPixelSpanY = CurrentChartTransform.ChartPixelSpanY;
inline double& ChartPixelsPerDegLon = CurrentChartTransform.ChartPixelsPerDegLon;
inline double& ChartDegLonPerPixel = CurrentChartTransform.ChartDegLonPerPixel;

// Conversions through the current chart's transform.
int32_t LatToPixelY(float lat);
float PixelYToLat(int32_t row);
float PixelXToLon(int32_t col);
int32_t LonToPixelX(float lon);
// Returns the shortened distance and also stores it in `distance`.
float ClipDistanceToChartEdge(float lat, float lon, float bearing, float& distance);

// The chart file routines below show their messages through ShowMessage (foundation/messages.h).
// Reads the portfolio of `portfolioName` in <appFolder>/Charts into ChartPortfolio. On failure
// (missing, unreadable, no named chart) shows the portfolio error message, leaves ChartPortfolio
// empty and returns false; the settings are left alone so the user can choose another area.
bool ReadChartPortfolioFrom(const QString& appFolder, const QString& portfolioName);
// The charts of the portfolio of `portfolioName` in <App>/Charts, as ReadChartPortfolioFrom would
// make them ChartPortfolio; when it cannot be used, nothing, after the same message. Changes
// nothing: a window that lists an area's charts reads them here before it lets go of the area
// it shows.
std::optional<std::vector<PortfolioChart>> readChosenPortfolio(const QString& portfolioName);
// A sea area chosen in a window: reads the portfolio of `portfolioName` in <App>/Charts and, when
// it holds a chart, makes it ChartPortfolio and the area Config.PortfolioName. When it cannot be
// used, shows the portfolio error message, changes nothing (the area, portfolio and settings
// stay those chosen before) and returns false.
bool ChooseChartPortfolio(const QString& portfolioName);
// Reads record 1 of <chartPath>.cht into CurrentCalibration, sets ChartScale, ChartIssueDate and
// the transform, and appends the trimmed chart path to ChartHistory. On failure (file missing,
// unreadable, unusable calibration) shows " ReadChartSettings " and the reason, changes nothing
// and returns false.
bool ReadChartSettingsFrom(const QString& chartPath);
// Record 1 of <chartPath>.cht when it is there, whole and usable for a transform; otherwise
// nullopt with `error` saying what is wrong. Changes nothing and shows nothing (the check of a
// chart before it is chosen, and ReadChartSettingsFrom).
std::optional<ChartCalibration> readUsableCalibration(const QString& chartPath, QString* error = nullptr);
// Sets the transform, ChartScale and ChartIssueDate from a calibration record (the calibration
// window's OK and Restore, for the chart shown). Returns false (and changes nothing) for an
// unusable calibration.
bool AssignCalibrationToTransform(const ChartCalibration& c, QString* why = nullptr);
// The calibration in use brought to record 1 of <chartPath>.cht as the file stands now (another
// program may have changed it since it was read): the fields changed in memory and not saved
// (CurrentCalibration against CurrentCalibrationAsRead) stay over what the file holds now, every
// other field is taken from the file, and the transform follows. Changes nothing, and returns
// false, when record 1 is not there or cannot be used, when the calibration could not be read at
// all (no record as read), or when the two together would make no usable calibration.
bool FollowCalibrationFile(const QString& chartPath);
// True while the calibration of this chart (path as ReadChartSettingsFrom takes it) was last
// found missing, unreadable or unusable and has not been read or set since. A picture shown for
// such a chart has no positions: the chart window clears CurrentChartTransform.calibrated.
bool ChartCalibrationUnreadable(const QString& chartPath);

// The same with the settings: <App> and Config.PortfolioName / Config.ChartPath.
bool ReadChartPortfolio();
bool ReadChartSettings();

// Covering charts of a position: CoveringCharts = {empty}; AddChartIfCovers for each chart of
// the portfolio; SortCoveringCharts; use elements 1.. .
bool AddChartIfCovers(float lat, float lon, const PortfolioChart& chart);
void SortCoveringCharts();
// Engine forms on any list.
bool chartCovers(const PortfolioChart& chart, float lat, float lon);
void sortCoveringCharts(std::vector<PortfolioChart>& list);
// The whole pattern: the covering charts of a position in `portfolio`, element 0 the placeholder.
std::vector<PortfolioChart> coveringChartsOf(const std::vector<PortfolioChart>& portfolio, float lat, float lon);

} // namespace corvane
