#pragma once
// The chart files a fixture reads through the program's own routines, as assertions that name
// the file and the reader's reason when it does not load (support/loads.h).

#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "foundation/config.h"
#include "platform/folders.h"
#include "support/loads.h"

namespace corvane::test {

// ReadChartPortfolio: the portfolio of Config.PortfolioName into ChartPortfolio.
inline ::testing::AssertionResult portfolioLoads()
{
    return loads(QStringLiteral("The portfolio \"%1\" (%2)")
                     .arg(Config.PortfolioName, portfolioPath(appFolder(), Config.PortfolioName)),
                 [] { return ReadChartPortfolio(); });
}

// ReadChartSettingsFrom: the calibration of the chart at `chartPath` (Config.ChartPath when empty).
inline ::testing::AssertionResult chartSettingsLoad(const QString& chartPath = QString())
{
    const QString path = chartPath.isEmpty() ? Config.ChartPath : chartPath;
    return loads(QStringLiteral("The calibration %1").arg(chartFile(path, QStringLiteral(".cht"))),
                 [&path] { return ReadChartSettingsFrom(path); });
}

} // namespace corvane::test
