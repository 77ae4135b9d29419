#pragma once
// Where a recorded track broke. A log goes on over several recordings (a link enabled again with
// the same log name, days or hours later, somewhere else), and a track read from it, replayed or
// drawn live is a line through its fixes: joined across such a break it shows a passage never
// sailed. So every plot and every export of a track draws it in runs, one per stretch the
// recording ran without a break, and joins nothing across a break.
//
// A break is where the time from one fix to the next runs backwards, or jumps far past the
// track's own step between fixes (its median step, which is the recording interval for a log and
// the receiver's rate for a live track): kBreakFactor times that step, and never less than
// kMinBreakSeconds, so a receiver that loses its fix for a minute under a cliff does not break
// its track.

#include <QDate>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace corvane::instruments {

// When a fix was taken: its time of day (UTC as the receiver sent it) and, when its sentence
// carried one, its date.
struct FixMoment {
    int secondOfDay = -1; // -1 when the time is not known
    std::optional<QDate> date;
};

// From a fix's time "hhmmss[.ss]" and date "ddmmyy" texts as received; either may be missing or
// garbled, and is then not known.
FixMoment fixMomentOf(const QString& time, const QString& date);
// The date of a "ddmmyy" text (years 00-79 are 2000-2079, 80-99 are 1980-1999); empty when the
// text is no date.
std::optional<QDate> fixDateOf(const QString& ddmmyy);

// fixDateOf for the fixes of one log read in order: a log carries the same date text on every
// fix of a day, so a text is read once and its date given again while the text stays the same.
class FixDateReader {
public:
    std::optional<QDate> operator()(const QString& ddmmyy)
    {
        const QStringView t(ddmmyy);
        const qsizetype n = t.size();
        if (n != m_size || !std::equal(t.utf16(), t.utf16() + n, m_text)) {
            m_date = fixDateOf(ddmmyy);
            m_size = n <= kHeld ? n : -1; // a text longer than any date is read every time
            if (m_size >= 0)
                std::copy(t.utf16(), t.utf16() + n, m_text);
        }
        return m_date;
    }

private:
    static constexpr qsizetype kHeld = 8;
    char16_t m_text[kHeld] = {};
    qsizetype m_size = -1; // -1: nothing held
    std::optional<QDate> m_date;
};

inline constexpr int kBreakFactor = 4;
inline constexpr int kMinBreakSeconds = 120;

// The runs of a track whose fixes were taken at `moments`, in order: [begin, end) index ranges
// that cover every fix once, a new run beginning at each fix where the recording broke (above).
// A fix whose time is not known breaks nothing. No fixes, no runs.
std::vector<std::pair<size_t, size_t>> recordingRuns(const std::vector<FixMoment>& moments);

} // namespace corvane::instruments
