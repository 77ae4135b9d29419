#pragma once
// Turning points of a tide sampled every ten minutes: the one rule every list of high and low
// waters and the streams' high-water search use. A sample above both its neighbours is a high
// water, one below both a low water; a run of equal samples with both neighbours below it (or
// both above) is one high (low) water, standing at the run's middle. A level run between a
// rise and a further rise turns nothing.

namespace corvane {

struct SampleTurn {
    int first = 0, last = 0; // the sample, or the first and last of the run of equal samples
    bool high = false;
    double middle() const { return (first + last) / 2.0; }
};

// The turn whose run of equal samples starts at s (sample s - 1 differs from it), judged on
// samples lo..hi only. False when s starts no turn, or the run or a neighbour lies outside.
template <class Heights>
inline bool turnStartingAt(const Heights& h, int s, int lo, int hi, SampleTurn& turn)
{
    if (s - 1 < lo || s + 1 > hi)
        return false;
    const auto v = h[s];
    const auto before = h[s - 1];
    const auto next = h[s + 1];
    if (before == v)
        return false;
    if (next != v) { // a single sample: the common case
        if ((before < v) != (next < v))
            return false;
        turn = {s, s, before < v};
        return true;
    }
    int e = s + 1;
    while (e < hi && h[e + 1] == v)
        ++e;
    if (e >= hi)
        return false; // the run reaches past the samples: its far side is not known
    if ((before < v) != (h[e + 1] < v))
        return false;
    turn = {s, e, before < v};
    return true;
}

// The turn whose run of equal samples ends at s (sample s + 1 differs from it), judged on
// samples lo..hi only.
template <class Heights>
inline bool turnEndingAt(const Heights& h, int s, int lo, int hi, SampleTurn& turn)
{
    if (s - 1 < lo || s + 1 > hi)
        return false;
    const auto v = h[s];
    const auto after = h[s + 1];
    const auto previous = h[s - 1];
    if (after == v)
        return false;
    if (previous != v) {
        if ((after < v) != (previous < v))
            return false;
        turn = {s, s, after < v};
        return true;
    }
    int b = s - 1;
    while (b > lo && h[b - 1] == v)
        --b;
    if (b <= lo)
        return false;
    if ((after < v) != (h[b - 1] < v))
        return false;
    turn = {b, s, after < v};
    return true;
}

// Every turn of samples lo..hi whose run and both neighbours lie inside, in time order.
// visit(const SampleTurn&) returns false to stop.
template <class Heights, class Visit>
inline void forEachTurn(const Heights& h, int lo, int hi, Visit visit)
{
    int s = lo + 1;
    while (s < hi) {
        const auto v = h[s];
        const auto before = h[s - 1];
        const auto next = h[s + 1];
        // A tide rising or falling through s, by far the most samples, turns nothing: two
        // comparisons settle it.
        if ((before < v && v < next) || (before > v && v > next)) {
            ++s;
            continue;
        }
        if (before != v && next != v) { // a single sample: the common case
            if ((before < v) == (next < v) && !visit(SampleTurn{s, s, before < v}))
                return;
            ++s;
            continue;
        }
        if (before == v) { // inside a level run whose start lies before lo + 1
            ++s;
            continue;
        }
        int e = s;
        while (e < hi && h[e + 1] == v)
            ++e;
        if (e >= hi)
            return;
        if ((before < v) == (h[e + 1] < v) && !visit(SampleTurn{s, e, before < v}))
            return;
        s = e + 1;
    }
}

} // namespace corvane
