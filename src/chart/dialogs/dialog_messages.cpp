/*
 * Hands each message to the installed hook, or without one runs a modal box until it is closed.
 */
#include "chart/dialogs/dialog_messages.h"

namespace corvane {

namespace {
ChartDialogMessageHook& hook()
{
    // Built on first use, so it is ready even during static initialisation.
    static ChartDialogMessageHook h;
    return h;
}
} // namespace

ChartDialogMessageHook setChartDialogMessageHook(ChartDialogMessageHook h)
{
    ChartDialogMessageHook old = std::move(hook());
    hook() = std::move(h);
    return old;
}

void chartDialogMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    if (hook()) {
        hook()(icon, title, text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace corvane
