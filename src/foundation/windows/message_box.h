#pragma once
// Shows the program's messages in modal message boxes, asks its Yes/No and OK/Cancel questions
// and sounds its beeps (see foundation/messages.h); the program installs this once at start-up.

#include "foundation/messages.h"

namespace corvane {

void installMessageBoxHandlers();

// The message box's own icon for a message icon.
int messageBoxIcon(MessageIcon icon);

} // namespace corvane
