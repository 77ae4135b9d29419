#pragma once
// What the chart windows do with a list of charts: filter by scale, search names, find the chart
// behind a list line.

#include "chart/chart_files.h"

#include <QString>
#include <vector>

namespace corvane {

// Charts whose scale passes the filter: at least the filter value when `inclusive` (the list
// as a window opens), greater than it otherwise (after a click on an area).
std::vector<PortfolioChart> chartsPassingFilter(const std::vector<PortfolioChart>& charts, float filter,
                                                bool inclusive);
// From index `start` on, the first chart whose displayed name holds `text` (compared in capitals,
// blanks included). An empty text is found in every non-empty name. -1 when none.
int searchChartNames(const std::vector<PortfolioChart>& charts, const QString& text, int start);
// The LAST chart whose displayed name equals the line's text (cut at NUL, trimmed); -1 when none.
int lastChartNamed(const std::vector<PortfolioChart>& charts, const QString& lineText);
// The text with its first comma removed, the two sides joined ("A, B, C" -> "A B, C").
QString withoutFirstComma(const QString& text);

} // namespace corvane
