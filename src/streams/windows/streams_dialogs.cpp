/*
 * Holds the one set of file dialog, printer and clipboard functions the diamond windows share,
 * which callers may overwrite through the returned reference.
 */
#include "streams/windows/streams_dialogs.h"

#include "platform/gui/clipboard.h"
#include "platform/gui/file_dialogs.h"
#include "platform/gui/line_printer.h"

#include <QWidget>

namespace corvane {

namespace {

StreamsDialogs makeDefaults()
{
    StreamsDialogs d;
    d.openFile = [](QWidget* parent, const QString& folder, const QString& filter) {
        return askForFile(parent, FileAsk::Open, folder, filter);
    };
    d.saveFile = [](QWidget* parent, const QString& folder, const QString& filter) {
        return askForFile(parent, FileAsk::SaveAsked, folder, filter);
    };
    d.printer = [] { return std::make_unique<LinePrinter>(); };
    d.clipboard = putTextOnClipboard;
    return d;
}

} // namespace

StreamsDialogs& streamsDialogs()
{
    // Built on the first call; a replaced function stays in use until resetStreamsDialogs assigns
    // the defaults again.
    static StreamsDialogs d = makeDefaults();
    return d;
}

void resetStreamsDialogs() { streamsDialogs() = makeDefaults(); }

} // namespace corvane
