#pragma once
// The question asked before a file that is there already is written over, beside the message
// boxes of foundation/messages.h (and answered through them).

class QObject;

namespace corvane {

// "File exist - Overwrite?": true for Yes. The box starts on No, so Return keeps the file.
bool AskOverwrite(QObject* parent);

} // namespace corvane
