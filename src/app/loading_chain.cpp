/*
 * Keeps a list of named steps and runs them in the order they were added. The add methods only
 * store entries; run() walks them, turns a false answer, an exception or an empty function into a
 * failure, and passes it to fail(), which records and reports it. The results stay readable until
 * the next run, which repeats all the steps.
 */
#include "app/loading_chain.h"

#include <QDebug>
#include <exception>

namespace corvane {

void LoadingChain::add(const QString& name, Step step)
{
    m_steps.push_back({name, Kind::Reporting, std::move(step), {}, {}});
}

void LoadingChain::addAction(const QString& name, Action action)
{
    m_steps.push_back({name, Kind::Action, {}, std::move(action), {}});
}

void LoadingChain::addSkipped(const QString& name, const QString& reason)
{
    m_steps.push_back({name, Kind::Skipped, {}, {}, reason});
}

void LoadingChain::setFailureReport(FailureReport report)
{
    m_report = std::move(report);
}

void LoadingChain::fail(const QString& name, const QString& detail)
{
    // Recorded before the report, so a report that reads failedSteps() already finds this step.
    m_failed << name;
    if (m_report) {
        m_report(name, detail);
        return;
    }
    if (detail.isEmpty())
        qWarning().noquote() << QStringLiteral("Loading step %1 failed").arg(name);
    else
        qWarning().noquote() << QStringLiteral("Loading step %1 failed: %2").arg(name, detail);
}

QStringList LoadingChain::run()
{
    m_ran.clear();
    m_failed.clear();
    // A step must not add steps to this chain: growing m_steps would invalidate this loop.
    for (const Entry& e : m_steps) {
        if (e.kind == Kind::Skipped)
            continue;
        m_ran << e.name;
        // Stays false when the step throws or has no function.
        bool ok = false;
        QString detail;
        try {
            if (e.kind == Kind::Action) {
                if (e.action) {
                    e.action();
                    ok = true;
                } else {
                    detail = QStringLiteral("the step has nothing to run");
                }
            } else if (e.step) {
                ok = e.step();
            } else {
                detail = QStringLiteral("the step has nothing to run");
            }
        } catch (const std::exception& ex) {
            detail = QString::fromLocal8Bit(ex.what());
        } catch (...) {
            detail = QStringLiteral("unknown exception");
        }
        // Outside the try, so an exception from the report itself would end the run.
        if (!ok)
            fail(e.name, detail);
    }
    return m_failed;
}

QStringList LoadingChain::stepNames() const
{
    QStringList names;
    for (const Entry& e : m_steps)
        names << e.name;
    return names;
}

std::vector<std::pair<QString, QString>> LoadingChain::skippedSteps() const
{
    std::vector<std::pair<QString, QString>> skipped;
    for (const Entry& e : m_steps)
        if (e.kind == Kind::Skipped)
            skipped.emplace_back(e.name, e.reason);
    return skipped;
}

} // namespace corvane
