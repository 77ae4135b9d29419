#pragma once
// A result a calculation made, held together with the inputs it was made from (the port, the
// file, the month, the route, the settings). Whoever reads it (a window showing it, a copy, a
// print, a save) asks for it with the inputs in force now: a result made from other inputs is
// no result, so a month of one port is never shown, copied, printed or saved under another
// port's name, and the reader says what it says when nothing was calculated.
//
// `Inputs` is a plain record of what the result depends on, compared with ==.

#include <optional>
#include <utility>

namespace corvane {

template <class Result, class Inputs>
class HeldResult {
public:
    // Keeps `result`, made from `inputs`, in place of what was held.
    void hold(Inputs inputs, Result result) { m_held.emplace(Held{std::move(inputs), std::move(result)}); }
    // Nothing held any more.
    void clear() { m_held.reset(); }
    // The result when it was made from `now`; null when nothing is held or it was made from
    // other inputs.
    const Result* current(const Inputs& now) const
    {
        return m_held && m_held->inputs == now ? &m_held->result : nullptr;
    }
    // The same, for the maker to add to a result it builds in steps.
    Result* current(const Inputs& now)
    {
        return m_held && m_held->inputs == now ? &m_held->result : nullptr;
    }

private:
    struct Held {
        Inputs inputs;
        Result result;
    };
    std::optional<Held> m_held;
};

} // namespace corvane
