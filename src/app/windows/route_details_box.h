#pragma once
// The route list under the chart ("cmbRoute"): an editable list box as wide as its longest
// line, never narrower than its design width, whichever part of the program fills it (the
// route's legs, a calculation's lines).
//
// It scales with the route: the lines are held as text in the box's own list model (no item
// object a line), each line is measured once, when it comes or changes (Qt's own measure of
// such a box goes over every line each time it is asked after a change, which made listing a
// route cost the square of its length), the widest is found again from the kept widths, and
// setLines() changes only the lines that differ from those the box holds, so moving one point
// of a long route rewrites that point's two legs. The width counts the edit line's margin
// either side of the text, which Qt's measure leaves out.

#include <QAbstractListModel>
#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QStringList>

namespace corvane {

// The box's lines, one row each: the text is both what is shown and what is edited. Rows may
// be added, removed and rewritten as in any list (the passage calculation fills the box a line
// at a time); replace() swaps a run of rows for others at one time.
class RouteLinesModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    const QStringList& lines() const { return m_lines; }
    // Rows first..first+count-1 become `with` (any number of lines).
    void replace(qsizetype first, qsizetype count, const QStringList& with);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    QStringList m_lines;
};

class RouteDetailsBox : public QComboBox {
public:
    RouteDetailsBox(int designWidth, QWidget* parent = nullptr);

    // The list reads `lines`, in order. Lines it already holds at its start and end stay as they
    // are; those between are replaced. The first line becomes the current one (the edit text
    // is the caller's to set).
    void setLines(const QStringList& lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The box is a list to choose from: its text is read-only (it says what the list is of; no
    // key, context menu or paste changes it), and the keys the list has no use for (characters,
    // Backspace, Delete, Insert, Return, the side arrows, the function keys) go to `chart`, so
    // the chart's keys work while the list holds the focus. The list keeps the arrows up and
    // down, Home, End, the Page keys, Tab, Esc (which never resets the chart from here) and the
    // keys held with Ctrl or Alt.
    void passKeysTo(QWidget* chart);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The keys that move in a list (arrows, Home, End, Page keys) open the closed box as a
    // click does, on its current line; in the open list they move as in any list.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A line's width: the sum of its characters' advances (kerning only draws it narrower),
    // each character's advance looked up once; a line with characters beyond Latin-1 is
    // measured as drawn.
    int lineWidth(const QString& line) const;
    void measureRows(int first, int last);
    void measureAll();

    int m_designWidth;
    // The width of each line, row for row, and the widest of them (-1: to be found again).
    QList<int> m_widths;
    mutable int m_widest = 0;
    mutable QList<int> m_advances;
    RouteLinesModel* m_lines;
    QPointer<QWidget> m_chart; // where the keys the list has no use for go
    // The text as the program put it, and whether the change under way came by hand: a change
    // by hand that read-only lets through (the edit's paste(), insert(), del(), undo()) is put
    // back as it comes.
    QString m_shownText;
    bool m_changeByHand = false;
};

} // namespace corvane
