#pragma once
// One panel of the main window's status bar: a framed text that is always shown whole. When
// the panel is narrower than its text on one line, the text breaks at blanks (a word wider
// than the panel where it reaches the edge) into as many lines as it needs, and the panel is
// that many lines high at that width (its height for its width); the status bar grows with it
// and shrinks back when the window is wide again.

#include <QLabel>
#include <QLayout>
#include <QList>
#include <QStringList>

namespace corvane {

class StatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit StatusPanel(QWidget* parent = nullptr);

    QSize sizeHint() const override;          // the text on one line
    QSize minimumSizeHint() const override;   // the text's longest word on one line
    int heightForWidth(int width) const override;
    // The lines as drawn at the panel's present width.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int textWidth) const;
    int textRoom(int panelWidth) const;        // the width the text has inside the frame
    QSize panelSize(int textWidth, int lines) const;
};

// The row of status panels: each panel gets its weight's share of the row's width (the main
// window's 30 : 25 : 15 : 10 : 20), whatever its text; a text longer than its panel breaks into
// more lines. The row's height for a width is that of its tallest panel at the width it gets.
// The row is never narrower than gives each panel, at its share, room for the longest word of
// its text (so the window above cannot be dragged narrower), unless that would make it wider
// than on a window filling the screen.
class StatusPanelRow : public QLayout {
public:
    explicit StatusPanelRow(QWidget* parent);
    ~StatusPanelRow() override;
    void addPanel(QWidget* panel, int weight);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // The shown items and the width each gets in a row `width` wide.
    QList<QPair<QLayoutItem*, int>> widthsFor(int width) const;
    int linesHeight() const;
    // The least width that gives every panel room for the longest word of its text.
    int widthHoldingPanels() const;
    // The row's width on a window as wide as its screen.
    int widestRow() const;

    QList<QLayoutItem*> m_items;
    QList<int> m_weights;
    int m_askedHeight = -1;   // the height the window was last asked to give the row
};

} // namespace corvane
