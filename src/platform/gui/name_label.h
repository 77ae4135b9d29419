#pragma once
// Where a window shows a name it does not choose (a file name, a waypoint's name or description,
// a route, chart or port name), the name never sizes the window: a window laid out for the
// sample data keeps that size with a name of any length.
//
// NameLabel is the label for such a name. It asks the layout for room for `roomChars` average
// characters, whatever it shows, and takes no less; given less room than its name needs, it shows the name cut in
// the middle with "..." (the start and the extension both stay in sight, "Channel Isl...v2.gpx")
// and the whole name as its tooltip. Its text() is what it shows; wholeText() the name itself.
// Set the name with its own setText (the member is held as a NameLabel*, so QLabel's is hidden).
//
// A list whose lines hold such names scrolls sideways instead: its width is set by the window.

#include <QLabel>
#include <QString>
#include <QStringList>

class QListWidget;

namespace corvane {

class NameLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr int kDefaultRoom = 20;

    explicit NameLabel(QWidget* parent = nullptr, int roomChars = kDefaultRoom);
    NameLabel(const QString& name, QWidget* parent, int roomChars = kDefaultRoom);

    // The name, shown as far as the label's room allows.
    void setText(const QString& name);
    void clear() { setText(QString()); }
    QString wholeText() const { return m_whole; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refit();

    QString m_whole;
    int m_roomChars;
};

// A list whose lines hold such names is laid out for the names it may hold, never for those it
// holds now: its lines are measured with nameRoom standing in for each name. nameRoom(chars) is
// a stand-in for a name of that many letters, as wide as most such names (capitals where the
// names are written in capitals only: an AIS station's); a wider name scrolls sideways.
enum class NameLetters { Mixed, Capitals };
QString nameRoom(int chars, NameLetters letters = NameLetters::Mixed);
// The least width `list` needs to show `lines` whole beside its frame and scroll bar, measured
// as it lays out its own lines (its font, delegate and margins); the lines it holds are kept.
int listWidthFor(QListWidget* list, const QStringList& lines);

} // namespace corvane
