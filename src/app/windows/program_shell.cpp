/*
 * Takes the program from the start-up form to the main window: accepting builds, wires and loads
 * the window once, while declining or closing it is passed on as finished.
 */
#include "app/windows/program_shell.h"

#include "app/windows/frm_chart.h"
#include "app/windows/frm_disclaimer.h"
#include "app/windows/shell_wiring.h"

namespace corvane {

ProgramShell::ProgramShell()
    : m_startup(std::make_unique<FrmDisclaimer>())
{
    connect(m_startup.get(), &FrmDisclaimer::declined, this, &ProgramShell::finished);
    connect(m_startup.get(), &FrmDisclaimer::accepted, this, &ProgramShell::openMainWindow);
}

ProgramShell::~ProgramShell()
{
    // Deleted here because the members, m_parts among them, are destroyed only after this body.
    delete m_main.data();
}

bool ProgramShell::start()
{
    return m_startup->load();
}

void ProgramShell::openMainWindow()
{
    if (m_main)
        return;
    m_main = new FrmChart;
    WireMainWindow(*m_main, m_parts);
    connect(m_main.data(), &FrmChart::closing, this, &ProgramShell::finished);
    if (beforeMainWindowLoads)
        beforeMainWindowLoads(*m_main);
    m_main->load();
}

} // namespace corvane
