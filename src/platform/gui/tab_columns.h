#pragma once
// A list whose lines are cells between tabs, shown as columns: each cell starts at its
// column's left edge in every line, the columns as wide as their widest cell with a gap
// between. (Tabs alone put a cell at the next fixed tab stop after the one before it, so a
// longer cell, "not available" beside "8.0 @ 045°T", pushes the rest of its line a stop on.)
// The columns are measured again whenever lines are added, changed or removed.

class QListView;

namespace corvane {

void showTabColumns(QListView* list);

} // namespace corvane
