#pragma once
// The program's run from the disclaimer to the main window: the start-up form is shown; its
// "Accept" loads the main window on the chart of the settings; "Decline", a failed date check
// or closing the main window ends the run.

#include "app/windows/frm_chart.h"
#include "app/windows/frm_disclaimer.h"
#include "app/windows/program_parts.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace corvane {

class FrmChart;
class FrmDisclaimer;

class ProgramShell : public QObject {
    Q_OBJECT
public:
    ProgramShell();
    ~ProgramShell() override;

    // Loads the start-up form; false when the run ends at once (date check failed).
    bool start();

    FrmDisclaimer* startupForm() const { return m_startup.get(); }
    FrmChart* mainWindow() const { return m_main; }
    // Runs on a main window just made, before its loading chain (tests answer its questions).
    std::function<void(FrmChart&)> beforeMainWindowLoads;

signals:
    void finished(); // the run is over: declined, or the main window closed

private:
    void openMainWindow();
    // The program's parts; made before, and gone after, the windows that use them.
    ProgramParts m_parts;
    std::unique_ptr<FrmDisclaimer> m_startup;
    QPointer<FrmChart> m_main;
};

} // namespace corvane
