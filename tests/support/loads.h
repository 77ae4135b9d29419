#pragma once
// A file a test or its fixture needs (a portfolio, a chart's calibration, a sample file), loaded as
// an assertion: when it does not load, the test stops with a message naming what was loaded and
// the reader's own reason (the messages it showed), instead of going on to index a list that is
// empty or a record that is not there.
//
//     ASSERT_TRUE(test::loads("the portfolio " + path, [] { return ReadChartPortfolio(); }));

#include "foundation/messages.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace corvane::test {

// Runs `load` (a callable returning whether it loaded). The messages it shows still reach the
// handler installed before (a fixture's own list of messages sees them as before).
template <typename Load>
::testing::AssertionResult loads(const QString& what, Load&& load)
{
    QStringList shown;
    MessageHandler previous;
    previous = setMessageHandler([&shown, &previous](const QString& text, const QString& title) {
        shown << (title.isEmpty() ? text : title + QStringLiteral(": ") + text);
        if (previous)
            previous(text, title);
    });
    const bool ok = std::forward<Load>(load)();
    setMessageHandler(previous);
    if (ok)
        return ::testing::AssertionSuccess();
    std::string why = shown.isEmpty() ? std::string("the reader gave no reason")
                                      : shown.join(QStringLiteral(" | ")).simplified().toStdString();
    return ::testing::AssertionFailure() << what.toStdString() << " did not load: " << why;
}

// The program's main window loading its start-up files (window.load(), its loading chain): the
// failed steps, and the messages they showed.
template <typename Window>
::testing::AssertionResult programLoads(Window& window)
{
    QStringList failed;
    ::testing::AssertionResult result = loads(QStringLiteral("The program's start-up files"), [&] {
        window.load();
        failed = window.loadingChain().failedSteps();
        return failed.isEmpty();
    });
    if (!result)
        result << " (failed steps: " << failed.join(QStringLiteral(", ")).toStdString() << ")";
    return result;
}

} // namespace corvane::test
