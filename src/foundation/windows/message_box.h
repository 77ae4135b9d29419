#pragma once
// Shows the program's messages in message boxes and sounds its beeps; the program installs
// this once at start-up.

namespace corvane {

void installMessageBoxHandlers();

} // namespace corvane
