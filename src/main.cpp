// Corvane Vexa: the disclaimer first, then the main window on the chart of the settings.
#include "app/windows/program_shell.h"
#include "foundation/messages.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationName(QStringLiteral("CorvaneVexa"));

    corvane::setMessageHandler([](const QString& text, const QString& title) {
        QMessageBox::information(QApplication::activeWindow(), title, text);
    });

    corvane::ProgramShell shell;
    QObject::connect(&shell, &corvane::ProgramShell::finished, &app, [] { QApplication::exit(0); },
                     Qt::QueuedConnection);
    if (!shell.start())
        return 0;
    return app.exec();
}
