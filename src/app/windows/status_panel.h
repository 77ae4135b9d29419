#pragma once
// One panel of the main window's status bar: a framed text that is always shown whole. When
// the panel is narrower than its text on one line, the text breaks at a blank into two lines
// and the panel asks for the height of two; the status bar grows with it and shrinks back when
// the window is wide again. It never asks for less width than its longer line of the two.

#include <QLabel>
#include <QStringList>

namespace corvane {

class StatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit StatusPanel(QWidget* parent = nullptr);

    QSize sizeHint() const override;          // the text on one line
    QSize minimumSizeHint() const override;   // the text on two lines
    // The lines as drawn at the panel's present width (one, or two).
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStringList linesFor(int textWidth) const;
    int textRoom() const;                      // the width the text has inside the frame
    QSize panelSize(int textWidth, int lines) const;
    void fitLines();
    int m_lines = 1;
};

} // namespace corvane
