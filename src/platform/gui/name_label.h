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
//
// The same cut serves every other place a name shows: a frame's caption (NameFrame), the main
// window's status panels (app/windows/status_panel.h) and the message and question boxes
// (foundation/windows/message_box.cpp), each through fittedName.

#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QStringList>

class QFontMetrics;
class QListWidget;

namespace corvane {

// `name` as it fits `room` pixels drawn in `fm`: whole when it fits, else cut in the middle with
// "..." (the start and the end kept in sight). A room too small for anything gives "...".
QString fittedName(const QFontMetrics& fm, const QString& name, int room);
// The room of `chars` average characters in `fm`.
int nameRoomWidth(const QFontMetrics& fm, int chars);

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

// A frame whose caption names a file or a place: "Route Contents for : " and the file's name.
// The caption's own words always show; the name takes the room the frame has beside them, cut
// in the middle when it needs more, and the whole caption is the frame's tooltip. The frame asks
// for room for `roomChars` average characters of a name, never for the name itself.
class NameFrame : public QGroupBox {
    Q_OBJECT

public:
    NameFrame(const QString& caption, QWidget* parent, int roomChars = NameLabel::kDefaultRoom);

    // The caption's words, then the name.
    void setTitle(const QString& caption, const QString& name = QString());
    // The caption with the whole name (title() is what shows).
    QString wholeTitle() const { return m_caption + m_name; }
    QString name() const { return m_name; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refit();
    // The width the style puts around the caption's text.
    int besideCaption() const;

    QString m_caption;
    QString m_name;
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
