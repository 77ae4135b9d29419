#pragma once
// One panel of the main window's status bar: a framed text that is always shown whole. When
// the panel is narrower than its text on one line, the text breaks at a blank into two lines
// and the panel is two lines high at that width (its height for its width); the status bar
// grows with it and shrinks back when the window is wide again. It never asks for less width
// than its longer line of the two.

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
    QSize minimumSizeHint() const override;   // the width of the text on two lines
    int heightForWidth(int width) const override;
    // The lines as drawn at the panel's present width (one, or two).
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int textWidth) const;
    int textRoom(int panelWidth) const;        // the width the text has inside the frame
    QSize panelSize(int textWidth, int lines) const;
};

// The row of status panels: each panel gets the width of its text on one line while the row
// has room for all of them, and the room left over is shared by the panels' weights; when the
// row is narrower than that, each panel gives up width towards its two-line width in
// proportion to what it can give, so a text breaks only when the row truly lacks the room.
// The row's height for a width is that of its tallest panel at the width it gets there.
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

    QList<QLayoutItem*> m_items;
    QList<int> m_weights;
};

} // namespace corvane
