#pragma once
// The main window's loading sequence as a list of named steps. Every step is guarded on its
// own: a step that fails (returns false or throws) is recorded and skipped, and the next step
// runs, so loading always reaches its end.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace corvane {

class LoadingChain {
public:
    using Step = std::function<bool()>;

    void add(const QString& name, Step step);
    // Runs every step in order; returns the names of the steps that failed.
    QStringList run();

    QStringList stepNames() const;
    QStringList ranSteps() const { return m_ran; }
    QStringList failedSteps() const { return m_failed; }

private:
    struct Entry {
        QString name;
        Step step;
    };
    std::vector<Entry> m_steps;
    QStringList m_ran;
    QStringList m_failed;
};

} // namespace corvane
