#pragma once
// List helpers shared by the chart choice window and the portfolio file editor.

#include <functional>

class QListWidget;

namespace corvane {

// Fills `list` with the sea areas installed in the program's Charts folder and selects the
// current one (Config.PortfolioName), when it is there.
void fillSeaAreaList(QListWidget* list);

// Makes `row` the list's current row; when it already is, the list sends no change, so
// `chosen` is run for it directly.
void selectListRow(QListWidget* list, int row, const std::function<void(int)>& chosen);

} // namespace corvane
