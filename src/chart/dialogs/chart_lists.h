#pragma once
// Helpers shared by the chart windows: the sea area list, the search's row choice and OK.

#include <QString>
#include <functional>
#include <optional>

class QListWidget;

namespace corvane {

// Fills `list` with the sea areas installed in the program's Charts folder and selects the
// current one (Config.PortfolioName), when it is there.
void fillSeaAreaList(QListWidget* list);

// Makes `row` the list's current row; when it already is, the list sends no change, so
// `chosen` is run for it directly.
void selectListRow(QListWidget* list, int row, const std::function<void(int)>& chosen);

// Puts a list's current line back on `row` (none when -1) after a click or a key moved it and
// the window kept what it shows: at once, and again once the event that moved it is over (a
// click selects the line clicked after making it current). `filling` is the window's flag that
// its list handlers ignore changes it makes itself; it is set while the line is put back.
void keepListRow(QListWidget* list, int row, bool& filling);

// What stops a chart from being shown, in words naming the file and the fault: its picture
// (<chartPath>.l55) missing, empty, cut short or damaged, or its calibration (<chartPath>.cht)
// missing, incomplete or unusable. Empty when the chart can be shown. Reads both files as
// showing the chart would, and changes nothing.
QString chartChoiceFault(const QString& chartPath);
// The message of a chart that cannot be chosen, from chartChoiceFault's words.
QString chartChoiceRefusal(const QString& chartPath, const QString& fault);

// OK of the chart choice window and the chart parameters editor. The chosen chart is checked
// first (chartChoiceFault): when it cannot be shown the refusal is shown, nothing is changed and
// false is returned, so the window stays open for another choice. Otherwise the whole choice is
// taken at once: Config.TidalAreaName, Config.ChartPath (and Config.ChartScaleFilter when given)
// and the chart's calibration, after emptying the chart history when `newHistory`.
bool takeChosenChart(const QString& tidalArea, const QString& chartPath, std::optional<float> scaleFilter,
                     bool newHistory);

// A stored number as its box shows it: the number as the program writes numbers, in plain
// decimals where that would be an exponent ("100000000", not "1e+08"), so the box holds text the
// typed-entry check takes back as the same value.
QString storedNumberText(float v);

} // namespace corvane
