#pragma once
// The clipboard is the person's. Every Copy command of the program puts its text or picture
// there through here: with nothing to copy (a text of blanks alone, an empty list, no picture) it
// says so ("Nothing to copy") and leaves the clipboard as it was; otherwise the clipboard is
// emptied and given the copy (platform/gui/clipboard.h).

#include "platform/gui/clipboard.h"

#include <QString>
#include <functional>

class QWidget;

namespace corvane {

// What puts a text on the clipboard: the system clipboard, or a window's seam that stands in
// for it.
using ClipboardWriter = std::function<void(const QString& text)>;

// How a copy that finds nothing answers: a Copy command the person chose says so; a key that
// copies on its way to its own work (a character typed in a result list) stays quiet. Either
// way the clipboard is left alone.
enum class WhenNothing { Say, Quiet };

// The message a Copy with nothing to copy shows over `parent`.
void sayNothingToCopy(QWidget* parent = nullptr);

// `text` on the clipboard by `write` (the system clipboard when none is given); a text of
// blanks and line ends alone is nothing. True when it was copied.
bool copyToClipboard(QWidget* parent, const QString& text, const ClipboardWriter& write = {},
                     WhenNothing nothing = WhenNothing::Say);
// A copy whose "nothing" the window judges (no picture, no prediction, no line chosen): `write`
// runs only when `anything` is true.
bool copyToClipboard(QWidget* parent, bool anything, const std::function<void()>& write,
                     WhenNothing nothing = WhenNothing::Say);

} // namespace corvane
