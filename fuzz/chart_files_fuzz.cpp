// Chart portfolios (".xrf") and calibrations (".cht"). The first byte chooses the reader, the
// rest is the file. A calibration that is accepted drives the chart transform both ways.

#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "chart/chart_transform.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    if (data[0] & 1) {
        const corvane::PortfolioRead r = corvane::parsePortfolio(bytes, QStringLiteral("Area.xrf"));
        (void)corvane::portfolioErrorText(r);
        (void)corvane::portfolioProblemsText(r);
        for (const corvane::PortfolioChart& c : r.charts) {
            if (!corvane::portfolioChartFaults(c).isEmpty())
                std::abort(); // a bad chart is never handed on
            if (!c.isEmpty() && !(c.lowerLat < c.upperLat && c.lowerLon < c.upperLon))
                std::abort(); // nor one whose bounds are out of order or of no span
            (void)corvane::chartCovers(c, 51.0f, 1.5f);
        }
        std::vector<corvane::PortfolioChart> covering = corvane::coveringChartsOf(r.charts, 51.0f, 1.5f);
        corvane::sortCoveringCharts(covering);
        return 0;
    }
    for (int n : {1, 2}) {
        QString error;
        const std::optional<corvane::ChartCalibration> c = corvane::parseCalibration(bytes, QStringLiteral("9999-1.cht"), n, &error);
        if (c && !corvane::calibrationFaults(*c).isEmpty())
            std::abort(); // a record out of range or with its bounds out of order is never handed on
        if (!c || !corvane::ChartTransform::isUsable(*c))
            continue;
        corvane::ChartTransform t;
        t.applyCalibration(*c);
        for (int32_t p : {0, 100, -5000, 1000000}) {
            const float lat = t.pixelYToLat(p);
            const float lon = t.pixelXToLon(p);
            (void)t.latToPixelY(lat);
            (void)t.lonToPixelX(lon);
        }
    }
    return 0;
}
