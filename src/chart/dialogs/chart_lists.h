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

// OK of the chart choice window and the chart parameters editor: Config.TidalAreaName,
// Config.ChartPath (and Config.ChartScaleFilter when given) take the choice and the chart's
// calibration is read, after emptying the chart history when `newHistory`. When the calibration
// cannot be read (its message has been shown), the settings and the history are put back as
// they were and false is returned: the window stays open for another choice.
bool takeChosenChart(const QString& tidalArea, const QString& chartPath, std::optional<float> scaleFilter,
                     bool newHistory);

// A stored number as its box shows it: the number as the program writes numbers, in plain
// decimals where that would be an exponent ("100000000", not "1e+08"), so the box holds text the
// typed-entry check takes back as the same value.
QString storedNumberText(float v);

} // namespace corvane
