#pragma once
// The main window's loading sequence as a list of named steps, run in order. Every step is
// guarded on its own: a step that fails (returns false or throws) is recorded, reported and
// passed over, and the next step runs, so loading always reaches its end.
//
// Three kinds of step:
//   add()        the step answers whether it succeeded; a false answer is a failure;
//   addAction()  the step's routine returns nothing, so it cannot fail (unless it throws);
//   addSkipped() the step belongs to a part of the program that is not built yet: it does not
//                run, it is listed with its reason and is never a failure.

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace corvane {

class LoadingChain {
public:
    using Step = std::function<bool()>;
    using Action = std::function<void()>;
    // Hears of every failed step: its name and, for a step that threw, what it threw.
    using FailureReport = std::function<void(const QString& step, const QString& detail)>;

    void add(const QString& name, Step step);
    void addAction(const QString& name, Action action);
    void addSkipped(const QString& name, const QString& reason);

    // Replaces the report of failed steps. The default writes a warning to the log naming the
    // step; an empty report restores that default.
    void setFailureReport(FailureReport report);

    // Runs every step in order; returns the names of the steps that failed.
    QStringList run();

    // Every step, in order, skipped ones included.
    QStringList stepNames() const;
    // The steps that ran (skipped ones are not run), those that failed, and those skipped
    // with their reasons.
    QStringList ranSteps() const { return m_ran; }
    QStringList failedSteps() const { return m_failed; }
    std::vector<std::pair<QString, QString>> skippedSteps() const;

private:
    enum class Kind { Reporting, Action, Skipped };
    struct Entry {
        QString name;
        Kind kind;
        Step step;
        Action action;
        QString reason;
    };
    void fail(const QString& name, const QString& detail);

    std::vector<Entry> m_steps;
    QStringList m_ran;
    QStringList m_failed;
    FailureReport m_report;
};

} // namespace corvane
