#include "instruments/track_runs.h"

#include "instruments/instrument_service.h"

#include <algorithm>
#include <cmath>

namespace corvane::instruments {

namespace {

constexpr int kSecondsPerDay = 86400;

bool allDigits(QStringView t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// Seconds from `a` to `b`; empty when either time is not known. With both dates known a step
// back in time is negative; without them the step is taken forward round the clock (a fix just
// after midnight follows one just before it), so a step back shows as nearly a day.
std::optional<qint64> secondsBetween(const FixMoment& a, const FixMoment& b)
{
    if (a.secondOfDay < 0 || b.secondOfDay < 0)
        return std::nullopt;
    const qint64 ofDay = b.secondOfDay - a.secondOfDay;
    if (a.date && b.date)
        return a.date->daysTo(*b.date) * kSecondsPerDay + ofDay;
    return ((ofDay % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
}

// The number the two digits at i..i+1 of t make. The digits are known to be digits; the few that
// are not ASCII ("٠".."٩" and the like) are read as QString::toInt reads them.
int twoDigitsAt(QStringView t, qsizetype i)
{
    const char16_t a = t[i].unicode(), b = t[i + 1].unicode();
    if (a >= u'0' && a <= u'9' && b >= u'0' && b <= u'9')
        return (a - u'0') * 10 + (b - u'0');
    return t.mid(i, 2).toInt();
}

} // namespace

std::optional<QDate> fixDateOf(const QString& ddmmyy)
{
    // Read once per fix of a log: the digits are taken where they stand, nothing is copied.
    const QStringView t = QStringView(ddmmyy).trimmed();
    if (t.size() != 6 || !allDigits(t))
        return std::nullopt;
    const int yy = twoDigitsAt(t, 4);
    const QDate d(yy < 80 ? 2000 + yy : 1900 + yy, twoDigitsAt(t, 2), twoDigitsAt(t, 0));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

FixMoment fixMomentOf(const QString& time, const QString& date)
{
    FixMoment m;
    const QStringView t = QStringView(time).trimmed();
    if (t.size() >= 6 && allDigits(t.left(6))) {
        const int h = twoDigitsAt(t, 0), min = twoDigitsAt(t, 2), s = twoDigitsAt(t, 4);
        if (h < 24 && min < 60 && s < 61)
            m.secondOfDay = h * 3600 + min * 60 + std::min(s, 59);
    }
    m.date = fixDateOf(date);
    return m;
}

std::vector<std::pair<size_t, size_t>> recordingRuns(const std::vector<FixMoment>& moments)
{
    std::vector<std::pair<size_t, size_t>> runs;
    if (moments.empty())
        return runs;
    // The track's own step: the median of its forward steps between fixes.
    std::vector<qint64> steps;
    steps.reserve(moments.size());
    for (size_t i = 1; i < moments.size(); ++i)
        if (const auto s = secondsBetween(moments[i - 1], moments[i]); s && *s > 0)
            steps.push_back(*s);
    qint64 limit = kMinBreakSeconds;
    if (!steps.empty()) {
        auto middle = steps.begin() + std::ptrdiff_t(steps.size() / 2);
        std::nth_element(steps.begin(), middle, steps.end());
        limit = std::max<qint64>(limit, *middle * kBreakFactor);
    }
    size_t begin = 0;
    for (size_t i = 1; i < moments.size(); ++i) {
        const auto s = secondsBetween(moments[i - 1], moments[i]);
        if (s && (*s < 0 || *s > limit)) {
            runs.emplace_back(begin, i);
            begin = i;
        }
    }
    runs.emplace_back(begin, moments.size());
    return runs;
}

std::vector<std::pair<size_t, size_t>> trackRuns(const std::vector<TrackPoint>& points, size_t from, size_t to)
{
    to = std::min(to, points.size());
    std::vector<FixMoment> moments;
    for (size_t i = from; i < to; ++i) {
        const TrackPoint& p = points[i];
        FixMoment m;
        m.secondOfDay = p.hour * 3600 + p.minute * 60 + std::min<int>(p.second, 59);
        m.date = p.date;
        moments.push_back(m);
    }
    auto runs = recordingRuns(moments);
    for (auto& [b, e] : runs) {
        b += from;
        e += from;
    }
    return runs;
}

} // namespace corvane::instruments
