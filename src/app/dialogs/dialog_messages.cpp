/*
 * Shows a modal information box, or hands the text to an installed hook, which then takes the
 * place of the box.
 */
#include "app/dialogs/dialog_messages.h"

#include <QApplication>
#include <QMessageBox>

namespace corvane {

namespace {
// A function-local static, so the slot exists at its first use whatever the order of static
// initialisation.
DialogMessageHook& hookSlot()
{
    static DialogMessageHook hook;
    return hook;
}
} // namespace

DialogMessageHook setDialogMessageHook(DialogMessageHook hook)
{
    DialogMessageHook old = std::move(hookSlot());
    hookSlot() = std::move(hook);
    return old;
}

void showDialogMessage(QWidget* parent, const QString& text, bool beep, const QString& title)
{
    if (beep)
        QApplication::beep();
    if (hookSlot()) {
        hookSlot()(parent, text, title);
        return;
    }
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

} // namespace corvane
