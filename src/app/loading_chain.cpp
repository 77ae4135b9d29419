#include "app/loading_chain.h"

#include <exception>

namespace corvane {

void LoadingChain::add(const QString& name, Step step)
{
    m_steps.push_back({name, std::move(step)});
}

QStringList LoadingChain::run()
{
    m_ran.clear();
    m_failed.clear();
    for (const Entry& e : m_steps) {
        m_ran << e.name;
        bool ok = false;
        try {
            ok = e.step ? e.step() : false;
        } catch (const std::exception&) {
            ok = false;
        } catch (...) {
            ok = false;
        }
        if (!ok)
            m_failed << e.name;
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

} // namespace corvane
