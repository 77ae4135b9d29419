// Corvane Vexa: the disclaimer first, then the main window on the chart of the settings.
#include "app/windows/program_shell.h"
#include "foundation/windows/program_start.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Its names, message boxes, window keys and window placing: the set-up its tests run with.
    corvane::setUpProgram();

    corvane::ProgramShell shell;
    QObject::connect(&shell, &corvane::ProgramShell::finished, &app, [] { QApplication::exit(0); },
                     Qt::QueuedConnection);
    if (!shell.start())
        return 0;
    return app.exec();
}
