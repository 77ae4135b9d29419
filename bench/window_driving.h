#pragma once
// What the benchmarks that drive the program's windows offscreen share: the program folder
// copied into a temporary one, modal windows pressed on, steps timed with the events they leave.

#include <QString>

#include <functional>

class QWidget;

namespace corvane::bench {

// Copies every file under `from` into `to` (made writable); false when `from` is no folder or a
// copy failed.
bool copyFolder(const QString& from, const QString& to);

// The program's folders for a window benchmark under `root`: a copy of the program folder
// `appDir` and empty user folders, named to the program by its environment variables; false
// when `appDir` is not a program folder with the sample data.
bool programFolders(const QString& root, const QString& appDir);

// Runs `run`, pressing on through the modal windows it opens with `withWindow`.
void withModals(const std::function<void()>& run, const std::function<void(QWidget*)>& withWindow);

// Milliseconds `step` takes with the events it leaves behind.
double timed(const std::function<void()>& step);

} // namespace corvane::bench
