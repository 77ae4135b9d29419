#pragma once
// What the program sets up before its first window opens, in one place: `main` calls it, and so
// does the tests' own entry point, so the windows under test follow the rules the program runs
// with. Call it once a QApplication exists.
//  - the program's names (the title of its message boxes);
//  - its messages in message boxes and its beeps on the speaker;
//  - Return runs each window's main action and Esc cancels it (installWindowKeys);
//  - a dialog that chooses no place of its own opens centred on the screen's free area
//    (installWindowPlacing);
//  - a question or dialog a command opens holds the refresh of that command's views until the
//    command is back (installFollowHolds).

namespace corvane {

void setUpProgram();

} // namespace corvane
