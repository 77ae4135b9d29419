#include "foundation/windows/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace corvane {

namespace {
QWidget* boxParent(QObject* parent)
{
    if (auto* w = qobject_cast<QWidget*>(parent))
        return w;
    return QApplication::activeWindow();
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
        box.exec();
    };
    p.askWithDefault = [](const QString& text, const QString& title, QObject* parent, DefaultButton defaultButton) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, boxParent(parent));
        box.setDefaultButton(defaultButton == DefaultButton::No ? QMessageBox::No : QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    };
    p.ask = [ask = p.askWithDefault](const QString& text, const QString& title, QObject* parent) {
        return ask(text, title, parent, DefaultButton::Yes);
    };
    p.askYesNoCancel = [](const QString& text, const QString& title, QObject* parent) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                        boxParent(parent));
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
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok;
    };
    setMessagePresenter(std::move(p));
    setBeepHandler([] { QApplication::beep(); });
}

} // namespace corvane
