#include "streams/windows/streams_dialogs.h"

#include "platform/gui/line_printer.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QWidget>

namespace corvane {

namespace {

StreamsDialogs makeDefaults()
{
    StreamsDialogs d;
    d.openFile = [](QWidget* parent, const QString& folder, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
    };
    d.saveFile = [](QWidget* parent, const QString& folder, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, QString(), folder, filter);
    };
    d.printer = [] { return std::make_unique<LinePrinter>(); };
    d.clipboard = [](const QString& text) {
        QClipboard* cb = QApplication::clipboard();
        cb->clear();
        cb->setText(text);
    };
    return d;
}

} // namespace

StreamsDialogs& streamsDialogs()
{
    static StreamsDialogs d = makeDefaults();
    return d;
}

void resetStreamsDialogs() { streamsDialogs() = makeDefaults(); }

} // namespace corvane
