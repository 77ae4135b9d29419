#pragma once
// Answers the diamond windows' message boxes, file dialogs, printer and clipboard in tests.

#include "platform/gui/line_printer.h"
#include "streams/windows/streams_dialogs.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l)
        *os << " \"" << s.toStdString() << '"';
    *os << " }";
}

namespace corvane::test {

struct FakeDialogs {
    QStringList messages;            // "title|text" of every message shown
    QStringList warnings;            // the same for the boxes with the exclamation icon
    QStringList questions;
    std::deque<bool> answers;        // answers to questions, Yes when none left
    QString openAnswer, saveAnswer;  // file dialog results ("" = cancelled)
    QString openFolder, saveFolder, openFilter, saveFilter;
    QString pdfPath;                 // the printer writes here
    QString clipboard;

    FakeDialogs()
    {
        StreamsDialogs& d = streamsDialogs();
        d.message = [this](QWidget*, const QString& text, const QString& title) { messages << title + QLatin1Char('|') + text; };
        d.warning = [this](QWidget*, const QString& text, const QString& title) {
            messages << title + QLatin1Char('|') + text;
            warnings << title + QLatin1Char('|') + text;
        };
        d.question = [this](QWidget*, const QString& text, const QString&) {
            questions << text;
            if (answers.empty())
                return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
        d.openFile = [this](QWidget*, const QString& folder, const QString& filter) {
            openFolder = folder;
            openFilter = filter;
            return openAnswer;
        };
        d.saveFile = [this](QWidget*, const QString& folder, const QString& filter) {
            saveFolder = folder;
            saveFilter = filter;
            return saveAnswer;
        };
        d.printer = [this] { return std::make_unique<LinePrinter>(pdfPath); };
        d.clipboard = [this](const QString& text) { clipboard = text; };
    }
    ~FakeDialogs() { resetStreamsDialogs(); }
};

// The text of a PDF as pdftotext reads it (layout kept).
inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace corvane::test
