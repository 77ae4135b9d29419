#pragma once
// One panel of the main window's status bar: a framed text that is always shown whole. When
// the panel is narrower than its text on one line, the text breaks at blanks (a word wider
// than the panel where it reaches the edge) into as many lines as it needs, and the panel is
// that many lines high at that width (its height for its width); the status bar grows with it
// and shrinks back when the window is wide again.
//
// A panel that names a file or a chart (setName: "Waypoints = " and the file's name) shows its
// caption's words whole in the same way, and the name on one line, cut in the middle where it
// needs more room than the line has (platform/gui/name_label.h), the whole text in its tooltip:
// a name of any length never makes the bar taller than a short one does. Its text() is then
// the caption and the name as it shows; wholeText() is the caption and the whole name.

#include <QLabel>
#include <QLayout>
#include <QList>
#include <QStringList>

namespace corvane {

class StatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit StatusPanel(QWidget* parent = nullptr);

    // A text shown whole (hides QLabel's, which the panel must not be given through a QLabel*).
    void setText(const QString& text);
    void clear() { setText(QString()); }
    // `caption` whole, then `name`, cut in the middle where the line it stands on is too short.
    void setName(const QString& caption, const QString& name);
    QString wholeText() const { return m_name.isEmpty() ? text() : m_caption + m_name; }

    QSize sizeHint() const override;          // the text on one line (the name no wider than its room)
    QSize minimumSizeHint() const override;   // the text's longest word on one line
    int heightForWidth(int width) const override;
    // The lines as drawn at the panel's present width.
    QStringList shownLines() const;

    // The least room a name is given on a line of its own, and the least the room left beside its
    // caption must hold for the name to stand on the caption's line: in average characters.
    static constexpr int kNameRoomChars = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStringList linesFor(int textWidth) const;
    // A named panel's lines, and the name as they show it.
    QStringList namedLines(int textWidth, QString* shownName) const;
    QStringList wordLines(const QString& text, int textWidth) const;
    int nameLeast() const;                     // the room the name asks for
    void refit();                              // what text() holds for a named panel
    int textRoom(int panelWidth) const;        // the width the text has inside the frame
    QSize panelSize(int textWidth, int lines) const;

    QString m_caption;   // a named panel's caption
    QString m_name;      // empty: a plain panel, whose text() is its whole text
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
    int m_laidWidth = 0;      // the width the row was last laid out at
};

} // namespace corvane
