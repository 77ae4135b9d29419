#include "foundation/windows/message_box.h"

#include "foundation/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace corvane {

void installMessageBoxHandlers()
{
    setMessageHandler([](const QString& text, const QString& title) {
        QMessageBox::information(QApplication::activeWindow(), title, text);
    });
    setBeepHandler([] { QApplication::beep(); });
}

} // namespace corvane
