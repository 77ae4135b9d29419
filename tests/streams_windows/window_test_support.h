#pragma once
// Answers the diamond windows' message boxes, file dialogs, printer and clipboard in tests.

#include "foundation/messages.h"
#include "platform/gui/line_printer.h"
#include "platform/gui/printer_choice.h"
#include "streams/windows/streams_dialogs.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <ostream>

namespace corvane::test {

// While it lives, every message and question goes to it: the message hook is taken away so the
// messages reach its presenter, which sees their icons.
struct FakeDialogs {
    QStringList messages;            // "title|text" of every message shown
    QStringList warnings;            // the same for the boxes with the exclamation icon
    QStringList questions;
    std::deque<bool> answers;        // answers to questions, Yes when none left
    QString openAnswer, saveAnswer;  // file dialog results ("" = cancelled)
    QString openFolder, saveFolder, openFilter, saveFilter;
    QString pdfPath;                 // the program's printer is "Print to File (PDF)" into this file
    QString clipboard;

    FakeDialogs()
    {
        MessagePresenter p;
        p.show = [this](const QString& text, const QString& title, MessageIcon icon, QObject*) {
            messages << title + QLatin1Char('|') + text;
            if (icon == MessageIcon::Exclamation)
                warnings << title + QLatin1Char('|') + text;
        };
        p.ask = [this](const QString& text, const QString&, QObject*) {
            questions << text;
            if (answers.empty())
                return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
        m_oldPresenter = setMessagePresenter(std::move(p));
        m_oldHandler = setMessageHandler({});
        m_oldQuestion = setQuestionHandler({});
        StreamsDialogs& d = streamsDialogs();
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
        // The windows print on the program's printer, as a person's "Print to File (PDF)" choice.
        d.printer = [this] {
            printing::setPrintToFile(pdfPath);
            return std::make_unique<LinePrinter>();
        };
        d.clipboard = [this](const QString& text) { clipboard = text; };
    }
    ~FakeDialogs()
    {
        resetStreamsDialogs();
        printing::setPrintToFile(QString());
        setQuestionHandler(m_oldQuestion);
        setMessageHandler(m_oldHandler);
        setMessagePresenter(m_oldPresenter);
    }

private:
    MessagePresenter m_oldPresenter;
    MessageHandler m_oldHandler;
    QuestionHandler m_oldQuestion;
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
