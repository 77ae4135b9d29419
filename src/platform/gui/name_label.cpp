#include "platform/gui/name_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace corvane {

namespace {
// Cuts its label's name to the room it has once it shows.
class ShownWatcher : public QObject {
public:
    explicit ShownWatcher(NameLabel* label) : QObject(label) { label->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* label = qobject_cast<NameLabel*>(watched))
                label->setText(label->wholeText());
        return false;
    }
};

} // namespace

int nameRoomWidth(const QFontMetrics& fm, int chars) { return fm.averageCharWidth() * std::max(chars, 0); }

QString fittedName(const QFontMetrics& fm, const QString& name, int room)
{
    room = std::max(room, 0);
    const auto laidOut = [&fm, room](const QString& text) {
        return fm.boundingRect(QRect(0, 0, room, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, text).width();
    };
    // The cut is worked in fractions of a pixel, the text is laid out in whole ones: cut again a
    // pixel shorter while the text laid out would run past the room.
    QString shown = fm.elidedText(name, Qt::ElideMiddle, room);
    for (int width = room - 1; width > 0 && laidOut(shown) > room; --width)
        shown = fm.elidedText(name, Qt::ElideMiddle, width);
    return shown.isEmpty() && !name.isEmpty() ? QString(QChar(0x2026)) : shown;
}

NameLabel::NameLabel(QWidget* parent, int roomChars) : QLabel(parent), m_roomChars(roomChars)
{
    setTextFormat(Qt::PlainText);
    // It takes the room the layout gives, as little as a few letters.
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    new ShownWatcher(this);
}

NameLabel::NameLabel(const QString& name, QWidget* parent, int roomChars) : NameLabel(parent, roomChars)
{
    setText(name);
}

void NameLabel::setText(const QString& name)
{
    m_whole = name;
    refit();
}

QSize NameLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    const int around = 2 * margin();
    return QSize(nameRoomWidth(fontMetrics(), m_roomChars) + m.left() + m.right() + around,
                 fontMetrics().height() + m.top() + m.bottom() + around);
}

QSize NameLabel::minimumSizeHint() const
{
    // Never squeezed below its room: a name cut to a letter or two tells a person nothing.
    return sizeHint();
}

void NameLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refit();
}

void NameLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        refit();
}

void NameLabel::refit()
{
    // Not yet on screen it has no room of its own yet: it holds the name whole until it shows.
    if (!isVisible()) {
        setToolTip(QString());
        QLabel::setText(m_whole);
        return;
    }
    const int room = contentsRect().width() - 2 * margin();
    // The cut is worked in fractions of a pixel, the label lays its text out in whole ones: cut
    // again a pixel shorter while the text laid out would run past the room.
    const QFontMetrics fm = fontMetrics();
    QString shown = fm.elidedText(m_whole, Qt::ElideMiddle, std::max(room, 0));
    for (int width = room - 1; width > 0
         && fm.boundingRect(QRect(0, 0, room, height()), int(alignment()), shown).width() > room;
         --width)
        shown = fm.elidedText(m_whole, Qt::ElideMiddle, width);
    setToolTip(shown == m_whole ? QString() : m_whole);
    if (shown != QLabel::text())
        QLabel::setText(shown);
}

NameFrame::NameFrame(const QString& caption, QWidget* parent, int roomChars)
    : QGroupBox(parent), m_caption(caption), m_roomChars(roomChars)
{
    refit();
}

void NameFrame::setTitle(const QString& caption, const QString& name)
{
    m_caption = caption;
    m_name = name;
    refit();
    updateGeometry();
}

int NameFrame::besideCaption() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QFontMetrics fm = fontMetrics();
    // As the frame asks for its caption: the text and a blank, and the style's room around them.
    const QSize text(fm.horizontalAdvance(QLatin1Char(' ')), fm.height());
    return style()->sizeFromContents(QStyle::CT_GroupBox, &option, text, this).width();
}

QSize NameFrame::minimumSizeHint() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QFontMetrics fm = fontMetrics();
    // Room for the name's characters, whatever the name: its length never sizes the window.
    const int nameRoom = m_name.isEmpty() ? 0 : nameRoomWidth(fm, m_roomChars);
    const QSize text(fm.horizontalAdvance(m_caption) + nameRoom + fm.horizontalAdvance(QLatin1Char(' ')), fm.height());
    const QSize caption = style()->sizeFromContents(QStyle::CT_GroupBox, &option, text, this);
    // What the frame holds asks for its own room (QGroupBox's least size less its caption's).
    return caption.expandedTo(QWidget::minimumSizeHint());
}

void NameFrame::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    refit();
}

void NameFrame::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        refit();
}

void NameFrame::refit()
{
    const QFontMetrics fm = fontMetrics();
    // Not yet laid out, the frame has no room of its own: the name shows whole until it has.
    const int room = testAttribute(Qt::WA_Resized) || isVisible()
                         ? width() - besideCaption() - fm.horizontalAdvance(m_caption)
                         : fm.horizontalAdvance(m_name);
    const QString shown = m_name.isEmpty() ? QString() : fittedName(fm, m_name, room);
    setToolTip(shown == m_name ? QString() : wholeTitle());
    if (title() != m_caption + shown)
        QGroupBox::setTitle(m_caption + shown);
}

QString nameRoom(int chars, NameLetters letters)
{
    return QString(std::max(chars, 0), letters == NameLetters::Capitals ? QLatin1Char('N') : QLatin1Char('n'));
}

int listWidthFor(QListWidget* list, const QStringList& lines)
{
    const QSignalBlocker quiet(list);
    QList<QListWidgetItem*> held;
    const int current = list->currentRow();
    while (list->count() > 0)
        held << list->takeItem(0);
    list->addItems(lines);
    const int width = list->sizeHintForColumn(0);
    list->clear();
    for (QListWidgetItem* item : held)
        list->addItem(item);
    list->setCurrentRow(current);
    return width + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
}

} // namespace corvane
