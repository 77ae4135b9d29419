// Corvane Vexa: the disclaimer first, then the main window on the chart of the settings.
#include "app/windows/frm_chart.h"
#include "app/windows/frm_disclaimer.h"
#include "app/windows/shell_wiring.h"
#include "foundation/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationName(QStringLiteral("CorvaneVexa"));

    corvane::setMessageHandler([](const QString& text, const QString& title) {
        QMessageBox::information(QApplication::activeWindow(), title, text);
    });

    corvane::FrmDisclaimer startup;
    corvane::WireStartupForm(startup);
    QPointer<corvane::FrmChart> mainWindow;
    bool declined = false;
    QObject::connect(&startup, &corvane::FrmDisclaimer::declined, &app, [&] {
        declined = true;
        QApplication::exit(0);
    });
    QObject::connect(&startup, &corvane::FrmDisclaimer::accepted, &app, [&] {
        mainWindow = new corvane::FrmChart;
        mainWindow->setAttribute(Qt::WA_DeleteOnClose);
        corvane::WireMainWindow(*mainWindow);
        QObject::connect(mainWindow, &corvane::FrmChart::closing, &app, [] { QApplication::exit(0); });
        mainWindow->load();
    });
    if (!startup.load() || declined)
        return 0;
    return app.exec();
}
