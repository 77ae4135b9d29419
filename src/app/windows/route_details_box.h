#pragma once
// The route list under the chart ("cmbRoute"): an editable list box as wide as its longest
// line, never narrower than its design width, whichever part of the program fills it (the
// route's legs, a calculation's lines).
//
// It scales with the route: each line is measured once, when it comes or changes (Qt's own
// measure of such a box goes over every line each time it is asked after a change, which made
// listing a route cost the square of its length), the widest is found again from the kept
// widths, and setLines() changes only the lines that differ from those it listed last, so
// moving one point of a long route rewrites that point's two legs. The width counts the edit
// line's margin either side of the text, which Qt's measure leaves out.

#include <QComboBox>
#include <QList>
#include <QStringList>

namespace corvane {

class RouteDetailsBox : public QComboBox {
public:
    RouteDetailsBox(int designWidth, QWidget* parent = nullptr);

    // The list reads `lines`, in order. Lines it already holds in the same places stay as they
    // are; when something else changed the list since the last call, it is filled anew. The
    // first line becomes the current one (the edit text is the caller's to set).
    void setLines(const QStringList& lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override;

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
    // The lines setLines() listed last, and whether the list still holds just them.
    QStringList m_listed;
    bool m_listedIntact = false;
    bool m_setting = false;
};

} // namespace corvane
