// Corvane Vexa: the disclaimer first, then the main window on the chart of the settings.
#include "app/windows/program_shell.h"
#include "foundation/windows/message_box.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationName(QStringLiteral("CorvaneVexa"));

    // The program's messages in message boxes, its beeps on the speaker.
    corvane::installMessageBoxHandlers();
    // Return runs each window's main action, Esc cancels it.
    corvane::installWindowKeys();
    // A window that chooses no place of its own opens in the middle of the screen.
    corvane::installWindowPlacing();

    corvane::ProgramShell shell;
    QObject::connect(&shell, &corvane::ProgramShell::finished, &app, [] { QApplication::exit(0); },
                     Qt::QueuedConnection);
    if (!shell.start())
        return 0;
    return app.exec();
}
