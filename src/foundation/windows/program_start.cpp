/*
 * Runs the program-wide set-up as one plain sequence, giving QApplication its names before the
 * handlers for messages, window keys, window placing and held refreshes go in.
 */
#include "foundation/windows/program_start.h"

#include "foundation/windows/message_box.h"
#include "platform/gui/follow_holds.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QApplication>

namespace corvane {

void setUpProgram()
{
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationName(QStringLiteral("CorvaneVexa"));
    installMessageBoxHandlers();
    installWindowKeys();
    installWindowPlacing();
    installFollowHolds();
}

} // namespace corvane
