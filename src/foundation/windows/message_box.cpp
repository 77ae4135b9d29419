#include "foundation/windows/message_box.h"

#include "platform/gui/name_label.h"
#include "platform/gui/window_place.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

namespace corvane {

namespace {
// The window a box belongs to; one still opening (not yet shown) is laid out and placed first,
// so the box, which Qt centres on its window, stands in the middle of that window as it will
// show.
QWidget* boxParent(QObject* parent)
{
    QWidget* w = qobject_cast<QWidget*>(parent);
    if (!w)
        w = QApplication::activeWindow();
    placeBeforeMessage(w);
    return w;
}

// What a box keeps beside its text on a line: its icon, margins and frame.
constexpr int kBesideText = 100;

// The box's text, each word (a name, a path) too wide for the line the box gives it cut in the
// middle ("AAAA...AAAA.gpx"), so no name runs past the box's edge unseen; the rest wraps at
// blanks as ever. The whole text is the label's tooltip where a word was cut.
void fitWords(QMessageBox& box, const QString& text)
{
    box.setTextFormat(Qt::PlainText);
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics fm(label ? label->font() : box.font());
    // A box whose text is longer than a line is as wide as half its screen, and 500 pixels at
    // most: its text wraps there, and a word wider than that is cut off at the box's edge.
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int room = std::max(nameRoomWidth(fm, 10), std::min(screenWidth / 2, 500) - kBesideText);
    QString shown;
    qsizetype from = 0;
    static const QRegularExpression word(QStringLiteral("\\S+"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        shown += text.mid(from, m.capturedStart() - from) + fittedName(fm, m.captured(), room);
        from = m.capturedEnd();
    }
    shown += text.mid(from);
    box.setText(shown);
    if (label && shown != text)
        label->setToolTip(text);
}
} // namespace

int messageBoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

void installMessageBoxHandlers()
{
    MessagePresenter p;
    p.show = [](const QString& text, const QString& title, MessageIcon icon, QObject* parent) {
        QMessageBox box(static_cast<QMessageBox::Icon>(messageBoxIcon(icon)), title, text, QMessageBox::Ok,
                        boxParent(parent));
        fitWords(box, text);
        box.exec();
    };
    p.askWithDefault = [](const QString& text, const QString& title, QObject* parent, DefaultButton defaultButton) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, boxParent(parent));
        fitWords(box, text);
        box.setDefaultButton(defaultButton == DefaultButton::No ? QMessageBox::No : QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    };
    p.ask = [ask = p.askWithDefault](const QString& text, const QString& title, QObject* parent) {
        return ask(text, title, parent, DefaultButton::Yes);
    };
    p.askYesNoCancel = [](const QString& text, const QString& title, QObject* parent) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                        boxParent(parent));
        fitWords(box, text);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return Answer::Cancel;
        }
    };
    p.askOkCancel = [](const QString& text, const QString& title, QObject* parent) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, boxParent(parent));
        fitWords(box, text);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok;
    };
    setMessagePresenter(std::move(p));
    setBeepHandler([] { QApplication::beep(); });
}

} // namespace corvane
