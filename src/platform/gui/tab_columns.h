#pragma once
// A list whose lines are cells between tabs, shown as columns: each cell starts at its
// column's left edge in every line, the columns as wide as their widest cell with a gap
// between. (Tabs alone put a cell at the next fixed tab stop after the one before it, so a
// longer cell, "not available" beside "8.0 @ 045°T", pushes the rest of its line a stop on.)
// The columns are measured again whenever lines are added, changed or removed.
//
// With a heading: the heading's text holds the captions between tabs, and the heading draws
// each caption at the left edge of the column it heads, where the list draws that column's
// cells (following the list when it scrolls sideways); the columns are as wide as their
// captions too. Lines and heading alike count a run of tabs as one: a line written for fixed
// tab stops ("Stream", tab, tab, "Predicted Position") doubles a tab for room, not for an
// empty column, so the k-th caption heads the k-th cell of every line. While the heading is
// empty the lines are drawn as they stand.

#include <QLineEdit>

class QListView;

namespace corvane {

void showTabColumns(QListView* list);

class TabColumnsHeading : public QLineEdit {
public:
    explicit TabColumnsHeading(QWidget* parent = nullptr);
    // Where caption k starts, in this heading's pixels; the list draws cell k of its lines
    // there too.
    int captionX(int k) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend void showTabColumns(QListView* list, TabColumnsHeading* heading);
    QListView* m_list = nullptr;
};

void showTabColumns(QListView* list, TabColumnsHeading* heading);

} // namespace corvane
