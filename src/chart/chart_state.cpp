/*
 * Keeps the shared state of the chart in use and fills it from files. A chart path passes through
 * readUsableCalibration, which refuses a bad record before the calibration in use is replaced;
 * ReadChartSettingsFrom then stores the record twice, as the working copy and as the base for the
 * merge in FollowCalibrationFile, and hands it to the transform behind the pixel conversions.
 * Portfolios come in through readAreaPortfolio, and its callers differ in what a failure does to
 * the loaded list. Position queries filter charts by their bounds and sort the hits by scale, with
 * an empty entry in front.
 */
#include "chart/chart_state.h"

#include "platform/folders.h"
#include "platform/held_file.h"

#include <algorithm>
#include <utility>

#include "foundation/config.h"
#include "foundation/messages.h"

namespace corvane {

std::vector<PortfolioChart> ChartPortfolio;
ChartCalibration CurrentCalibration;
std::optional<ChartCalibration> CurrentCalibrationAsRead;
float ChartScale = 0;
float ChartIssueDate = 0;
std::vector<PortfolioChart> CoveringCharts;
std::vector<QString> ChartHistory{QString()};
ChartTransform CurrentChartTransform;

namespace {
// The chart whose calibration was last refused (trimmed path), empty when none is.
QString& unreadableCalibrationChart()
{
    // A function-local static is built on first use, so the path exists whichever caller asks
    // first.
    static QString path;
    return path;
}

void showChartMessage(const QString& text)
{
    ShowMessage(text);
}
} // namespace

void ResetChartHistory()
{
    // Leaves one empty entry rather than none, so the next path read lands at index 1.
    ChartHistory.assign(1, QString());
}

int32_t LatToPixelY(float lat)
{
    return CurrentChartTransform.latToPixelY(lat);
}

float PixelYToLat(int32_t row)
{
    return CurrentChartTransform.pixelYToLat(row);
}

float PixelXToLon(int32_t col)
{
    return CurrentChartTransform.pixelXToLon(col);
}

int32_t LonToPixelX(float lon)
{
    return CurrentChartTransform.lonToPixelX(lon);
}

float ClipDistanceToChartEdge(float lat, float lon, float bearing, float& distance)
{
    // The member function takes the distance by value, so the caller's variable changes only
    // through this assignment.
    distance = CurrentChartTransform.clipDistanceToChartEdge(lat, lon, bearing, distance);
    return distance;
}

namespace {
std::optional<std::vector<PortfolioChart>> readAreaPortfolio(const QString& appFolder, const QString& portfolioName)
{
    QString path = portfolioPath(appFolder, portfolioName);
    // When portfolioPath finds nothing, a path is still composed, so the result carries a file
    // name into the messages below.
    if (path.isEmpty())
        path = joinPath(chartsFolder(appFolder), portfolioName.trimmed() + QStringLiteral(".xrf"));
    PortfolioRead r = readPortfolioFile(portfolioPath(appFolder, portfolioName));
    r.path = path;
    if (!r.ok) {
        QString text = portfolioErrorText(r);
        if (!r.problems.empty())
            text += QStringLiteral("\r\n") + r.problems.text();
        showChartMessage(text);
        return std::nullopt;
    }
    if (!r.problems.empty())
        showChartMessage(portfolioProblemsText(r)); // the sound charts are used
    // r.charts is a member, so without the move the whole list would be copied into the optional.
    return std::move(r.charts);
}
} // namespace

bool ReadChartPortfolioFrom(const QString& appFolder, const QString& portfolioName)
{
    std::optional<std::vector<PortfolioChart>> charts = readAreaPortfolio(appFolder, portfolioName);
    if (!charts) {
        // A failed read drops the former area's charts, where ChooseChartPortfolio would keep
        // them.
        ChartPortfolio.clear();
        return false;
    }
    ChartPortfolio = std::move(*charts);
    return true;
}

std::optional<std::vector<PortfolioChart>> readChosenPortfolio(const QString& portfolioName)
{
    return readAreaPortfolio(appFolder(), portfolioName);
}

bool ChooseChartPortfolio(const QString& portfolioName)
{
    std::optional<std::vector<PortfolioChart>> charts = readChosenPortfolio(portfolioName);
    if (!charts)
        return false;
    // Name and list change only after the read has succeeded, so a refused choice leaves the
    // former pair together.
    Config.PortfolioName = portfolioName.trimmed();
    ChartPortfolio = std::move(*charts);
    return true;
}

bool AssignCalibrationToTransform(const ChartCalibration& c, QString* why)
{
    // The check comes before the first assignment, so a refused record leaves the transform, scale
    // and issue date as they were.
    if (!ChartTransform::isUsable(c, why))
        return false;
    CurrentChartTransform.applyCalibration(c);
    ChartScale = c.chartScale;
    ChartIssueDate = c.issueDate;
    // The chart shown has a calibration now, whatever its file said before.
    unreadableCalibrationChart().clear();
    return true;
}

bool FollowCalibrationFile(const QString& chartPath)
{
    if (!CurrentCalibrationAsRead)
        return false;
    const std::optional<ChartCalibration> now = readUsableCalibration(chartPath);
    if (!now)
        return false;
    // The file still equals the base of the merge, so unsaved changes in memory stay and there is
    // nothing to take over.
    if (*now == *CurrentCalibrationAsRead)
        return true;
    // A three-way merge in four-byte fields: file now, record as read, record in memory. If the
    // file's scale went from 50000 to 25000 and only a longitude was changed in memory, the result
    // has scale 25000 and the changed longitude.
    const ChartCalibration merged = ChartCalibration::unpack(
        changedFieldsOver(now->pack(), CurrentCalibrationAsRead->pack(), CurrentCalibration.pack(),
                          fourByteFields(ChartCalibration::RecordLength)));
    // The transform is set before the two records below, because it can still refuse the merged
    // record; on refusal all three stay as they were.
    if (!calibrationFaults(merged).isEmpty() || !AssignCalibrationToTransform(merged))
        return false;
    CurrentCalibration = merged;
    // The base becomes the file's record, not the merged one, so fields changed in memory still
    // count as unsaved.
    CurrentCalibrationAsRead = *now;
    return true;
}

bool ChartCalibrationUnreadable(const QString& chartPath)
{
    // Empty means that no chart is refused, so a blank path gives false even straight after its
    // own read failed.
    const QString& refused = unreadableCalibrationChart();
    return !refused.isEmpty() && refused == chartPath.trimmed();
}

std::optional<ChartCalibration> readUsableCalibration(const QString& chartPath, QString* error)
{
    QString why;
    std::optional<ChartCalibration> c = readCalibration(chartFile(chartPath.trimmed(), QStringLiteral(".cht")), 1, &why);
    // A record that was read but cannot drive a transform is dropped too, and the reason then
    // comes from isUsable.
    if (c && !ChartTransform::isUsable(*c, &why))
        c.reset();
    if (!c && error)
        *error = why;
    return c;
}

bool ReadChartSettingsFrom(const QString& chartPath)
{
    const QString path = chartPath.trimmed();
    QString error;
    const std::optional<ChartCalibration> c = readUsableCalibration(path, &error);
    if (!c) {
        // The former CurrentCalibration, transform and history stay in place after a failure. Only
        // the refused path and the missing as-read record show that they do not belong to this
        // chart.
        unreadableCalibrationChart() = path;
        CurrentCalibrationAsRead.reset();
        showChartMessage(QStringLiteral(" ReadChartSettings ") + error);
        return false;
    }
    ChartHistory.push_back(path);
    CurrentCalibration = *c;
    CurrentCalibrationAsRead = *c;
    // The result can be ignored, since readUsableCalibration has already applied the same check.
    // This call also clears the refused path.
    AssignCalibrationToTransform(*c);
    const QString cht = chartFile(path, QStringLiteral(".cht"));
    // A fault found in the file at this point is only reported; the usable record stays in force
    // and the read counts as successful.
    if (const QString fault = calibrationFileFault(cht); !fault.isEmpty())
        showChartMessage(LoadProblems{cht, fault, {}}.text(QStringLiteral("ReadChartSettings")));
    return true;
}

bool ReadChartPortfolio()
{
    return ReadChartPortfolioFrom(appFolder(), Config.PortfolioName);
}

bool ReadChartSettings()
{
    return ReadChartSettingsFrom(Config.ChartPath);
}

// All four comparisons are strict, so a position on the border is not covered: with lowerLat 54,
// latitude 54.0 fails and 54.1 passes.
bool chartCovers(const PortfolioChart& chart, float lat, float lon)
{
    return chart.lowerLat < lat && lat < chart.upperLat && chart.lowerLon < lon && lon < chart.upperLon;
}

bool AddChartIfCovers(float lat, float lon, const PortfolioChart& chart)
{
    if (!chartCovers(chart, lat, lon))
        return false;
    CoveringCharts.push_back(chart);
    return true;
}

void sortCoveringCharts(std::vector<PortfolioChart>& list)
{
    // A quicksort on the scale whose treatment of equal scales the chart stepping relies on:
    // pivot at the top of each range, smaller side first, larger side pushed.
    const int n = static_cast<int>(list.size());
    // Scales 0, 50000, 20000 take pivot 20000; the scans cross, 50000 changes places with the
    // pivot, and the order becomes 0, 20000, 50000.
    if (n > 1) {
        auto scale = [&list](int k) { return list[static_cast<size_t>(k)].chartScale; };
        auto swapAt = [&list](int a, int b) { std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]); };
        std::vector<std::pair<int, int>> pending;
        int lo = 0, hi = n - 1;
        for (;;) {
            while (hi > lo) {
                const float pivot = scale(hi);
                int i = lo - 1;
                int j = hi;
                do {
                    do {
                        // This scan needs no bound, because the pivot at hi stops it at the
                        // latest. The downward scan has no such stop and tests for lo.
                        ++i;
                    } while (scale(i) < pivot);
                    do {
                        --j;
                    } while (j != lo && scale(j) > pivot);
                    // The swap also runs once after the scans have met or crossed, hence the
                    // undoing after the loop. Equal scales stop both scans and are exchanged, so
                    // the sort is not stable.
                    swapAt(i, j);
                } while (j > i);
                swapAt(i, j); // undo the last swap
                swapAt(i, hi);
                // Continuing with the smaller side at least halves the range each time, which
                // keeps the pending list short even for sorted input.
                if ((i - lo) > (hi - i)) {
                    pending.emplace_back(lo, i - 1);
                    lo = i + 1;
                } else {
                    pending.emplace_back(i + 1, hi);
                    hi = i - 1;
                }
            }
            if (pending.empty())
                break;
            std::tie(lo, hi) = pending.back();
            pending.pop_back();
        }
    }
    // The placeholder is sorted along with the charts, so a chart of equal scale can end up before
    // it; this puts it back at element 0. Only index 1 is examined.
    if (list.size() > 1 && list[1].isEmpty())
        std::swap(list[0], list[1]);
}

void SortCoveringCharts()
{
    sortCoveringCharts(CoveringCharts);
}

std::vector<PortfolioChart> coveringChartsOf(const std::vector<PortfolioChart>& portfolio, float lat, float lon)
{
    // Starts with one default entry as the placeholder, so a position without charts gives a list
    // of size 1, not 0.
    std::vector<PortfolioChart> list(1);
    for (const PortfolioChart& c : portfolio)
        if (chartCovers(c, lat, lon))
            list.push_back(c);
    sortCoveringCharts(list);
    return list;
}

} // namespace corvane
