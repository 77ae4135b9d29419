// The running program's menus leave no item waiting for a part that is not there: every named
// item of the wired main window either opens a menu, runs a command or is one of the hint lines
// that never run anything, and is enabled apart from what the program's own state says.
#include "app/sample_program_fixture.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

class ProgramItemsTest : public test::SampleProgramTest {};

TEST_F(ProgramItemsTest, EveryMenuItemOfTheWiredProgramHasItsCommand)
{
    // Hint lines, and the hazard area item the program keeps hidden with nothing behind it.
    const QStringList hintLines = {"mnuMouseAdvice", "mnuGap", "mnuDecode21", "mnuHazardEdit"};
    QStringList waiting;
    for (const QString& name : window->itemNames()) {
        if (window->menu(name) || hintLines.contains(name))
            continue;
        if (!window->hasCommand(name))
            waiting << name;
        else if (window->itemEnabledState(name) && !window->item(name)->isEnabled())
            waiting << name + " (disabled)";
    }
    EXPECT_TRUE(waiting.isEmpty()) << waiting.join(", ").toStdString();
    EXPECT_TRUE(window->itemNames().contains("mnuWindEnter"));
}

} // namespace
