/*
 * Works on chart lists already in memory: filters them by scale, finds a chart by its title and
 * takes a comma out of a text. The inputs stay unchanged, and the two searches give an index that
 * holds for the list passed in, not for a filtered copy of it.
 */
#include "chart/chart_choice.h"

#include "platform/record_file.h"

namespace corvane {

std::vector<PortfolioChart> chartsPassingFilter(const std::vector<PortfolioChart>& charts, float filter,
                                                bool inclusive)
{
    std::vector<PortfolioChart> out;
    for (const PortfolioChart& c : charts)
        if (inclusive ? c.chartScale >= filter : c.chartScale > filter)
            out.push_back(c);
    return out;
}

int searchChartNames(const std::vector<PortfolioChart>& charts, const QString& text, int start)
{
    const QString wanted = text.toUpper();
    for (int i = std::max(start, 0); i < static_cast<int>(charts.size()); ++i) {
        const QString name = charts[static_cast<size_t>(i)].displayedName();
        if (!name.isEmpty() && name.toUpper().contains(wanted))
            return i;
    }
    return -1;
}

int lastChartNamed(const std::vector<PortfolioChart>& charts, const QString& lineText)
{
    const QString wanted = TrimAtNul(lineText).trimmed();
    // Runs backwards, so of two charts with the same title the later one is found.
    for (int i = static_cast<int>(charts.size()) - 1; i >= 0; --i)
        if (charts[static_cast<size_t>(i)].displayedName() == wanted)
            return i;
    return -1;
}

QString withoutFirstComma(const QString& text)
{
    QString t = text;
    const int at = t.indexOf(QLatin1Char(','));
    if (at >= 0)
        t.remove(at, 1);
    return t;
}

} // namespace corvane
