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
    p.ask = [](const QString& text, const QString& title, QObject* parent) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, boxParent(parent));
        return box.exec() == QMessageBox::Yes;
    };
    setMessagePresenter(std::move(p));
    setBeepHandler([] { QApplication::beep(); });
}

} // namespace corvane
