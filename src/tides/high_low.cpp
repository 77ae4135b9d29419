#include "tides/high_low.h"

#include "tides/turning_points.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace corvane {

std::array<HighLowEvent, kMaxTideEvents + 1> HighLowTable{};
int16_t HighLowCount = 0;
float DayRange = 0;
MonthTableType MonthTable;

namespace {

// A day's events lie at points 2..145 of its own run (00:10 to 24:00); they are judged on
// points 1..148.
constexpr int kFirstEventPoint = 2;
constexpr int kLastEventPoint = 145;
constexpr int kLastJudgedPoint = 148;

// Time of the day of a turn: the point's time, the middle of a level run.
float turnTime(const SampleTurn& t)
{
    return t.first == t.last ? float(double(t.first - 1) / 6.0) : float(double(t.first + t.last - 2) / 12.0);
}

// The day's own turns: those whose point (or middle) lies at 2..145, at most 15.
template <class Heights>
void ownTurns(const Heights& h, int lo, std::vector<SampleTurn>& turns)
{
    turns.clear();
    forEachTurn(h, lo, kLastJudgedPoint, [&](const SampleTurn& t) {
        const double m = t.middle();
        if (m < kFirstEventPoint)
            return true;
        if (m > kLastEventPoint || int(turns.size()) >= kMaxTideEvents)
            return false;
        turns.push_back(t);
        return true;
    });
}

template <class Heights>
float dayRange(const Heights& h)
{
    double hi = -9999, lo = 9999;
    for (int p = 1; p <= kLastEventPoint; ++p) {
        if (h[p] > hi)
            hi = h[p];
        if (h[p] < lo)
            lo = h[p];
    }
    return float(hi - lo);
}

template <class Heights>
HighLowEvent eventOf(const Heights& h, const SampleTurn& t)
{
    return {turnTime(t), float(h[t.first]), t.high};
}

struct CurveHeights {
    const std::array<double, 501>& h;
    double operator[](int p) const { return h[size_t(p)]; }
};

// One day's prediction run, read by point of its day (point p at (p - 1)/6 hours of the day on
// the clock asked for; points below 1 reach into the day before, points past 145 into the day
// after). Points are predicted as they are first wanted.
class DayRun {
public:
    void predict(const HarmonicConstants& port, const QDate& date, bool summerTime)
    {
        port_ = &port;
        date_ = date;
        base_ = summerTime ? 139 : 145;
        lo_ = 1;
        hi_ = kLastJudgedPoint;
        fill(lo_, hi_);
    }
    // The first and last points the run reaches (samples 1..300 of the prediction).
    int earliest() const { return 2 - base_; }
    int latest() const { return kTideSampleCount + 1 - base_; }
    // Makes points lo..hi available (within earliest..latest).
    void reach(int lo, int hi)
    {
        lo = std::max(lo, earliest());
        hi = std::min(hi, latest());
        if (lo < lo_) {
            fill(lo, lo_ - 1);
            lo_ = lo;
        }
        if (hi > hi_) {
            fill(hi_ + 1, hi);
            hi_ = hi;
        }
    }
    int lo() const { return lo_; }
    int hi() const { return hi_; }
    float operator[](int p) const { return height_[size_t(base_ + p - 1)]; }

private:
    void fill(int lo, int hi)
    {
        thread_local TideDaySamples s; // reused: only the samples asked for are read back
        const int first = base_ + lo - 1, last = base_ + hi - 1;
        predictTideSamples(*port_, date_.year(), date_.dayOfYear(), first, last, s, false);
        std::copy(s.height.begin() + first, s.height.begin() + last + 1, height_.begin() + first);
    }
    const HarmonicConstants* port_ = nullptr;
    QDate date_;
    int base_ = 145;
    int lo_ = 1, hi_ = 0;
    std::array<float, kTideSampleCount + 1> height_{}; // by sample of the run
};

// What settling one midnight does to the day before it and the day after it.
struct SeamChange {
    bool dropLast = false, dropFirst = false; // the earlier day's last, the later day's first
    bool addToEarlier = false, addToLater = false;
    HighLowEvent added;
};

// Settles the midnight between the day of run `a` (own turns ta) and the next day (run b, own
// turns tb); see highsAndLowsOfDays.
SeamChange settleMidnight(DayRun& a, const std::vector<SampleTurn>& ta, DayRun& b, const std::vector<SampleTurn>& tb)
{
    SeamChange change;
    if (ta.empty() || tb.empty() || ta.back().high != tb.front().high)
        return change;
    const SampleTurn& A = ta.back();
    const SampleTurn& B = tb.front();
    const bool high = A.high; // both; the turn between them, if any, is the other kind
    // Does either run turn the other way between the two? (Within one run turns alternate, so
    // any turn of a run between them is of the other kind.) The later run's points count 144
    // less than the earlier run's for the same moment; each run is read well past midnight.
    bool turnsBetween = false;
    a.reach(a.lo(), a.latest());
    forEachTurn(a, A.last, a.hi(), [&](const SampleTurn& t) {
        turnsBetween = t.middle() < B.middle() + 144;
        return false;
    });
    if (!turnsBetween) {
        b.reach(A.first - 144, b.hi());
        forEachTurn(b, std::max(A.first - 144, b.lo()), B.first, [&](const SampleTurn& t) {
            turnsBetween = turnsBetween || (t.middle() > A.middle() - 144 && t.last < B.first);
            return true;
        });
    }
    const float hA = a[A.first], hB = b[B.first];
    if (turnsBetween) {
        // The extreme of the other kind between them, on each day's own points: the earlier
        // day's up to 24:00, the later day's from 00:10.
        auto beyond = [high](float x, float y) { return high ? x < y : x > y; };
        bool found = false, inA = true;
        int at = 0;
        float best = 0;
        for (int p = A.last + 1; p <= kLastEventPoint; ++p)
            if (!found || beyond(a[p], best)) {
                found = true;
                best = a[p];
                at = p;
            }
        for (int p = kFirstEventPoint; p < B.first; ++p)
            if (!found || beyond(b[p], best)) {
                found = true;
                best = b[p];
                at = p;
                inA = false;
            }
        if (found && beyond(best, hA) && beyond(best, hB)) {
            // A level run at the extreme within the day is one turn at its middle.
            SampleTurn t{at, at, !high};
            const DayRun& run = inA ? a : b;
            const int end = inA ? kLastEventPoint : B.first - 1;
            while (t.last < end && run[t.last + 1] == best)
                ++t.last;
            change.added = {turnTime(t), best, !high};
            (inA ? change.addToEarlier : change.addToLater) = true;
            return change;
        }
    }
    // One turning point both days hold: the day whose run takes it further keeps it.
    const bool keepA = high ? !(hB > hA) : !(hB < hA);
    (keepA ? change.dropFirst : change.dropLast) = true;
    return change;
}

} // namespace

DayHighsAndLows findHighsAndLows(const DayCurveTable& curve)
{
    DayHighsAndLows out;
    const CurveHeights h{curve[2]};
    std::vector<SampleTurn> turns;
    ownTurns(h, 1, turns);
    out.events.reserve(turns.size());
    for (const SampleTurn& t : turns)
        out.events.push_back(eventOf(h, t));
    out.range = dayRange(h);
    return out;
}

std::vector<DayHighsAndLows> highsAndLowsOfDays(const HarmonicConstants& port, const QDate& first, int days,
                                                bool summerTime)
{
    return highsAndLowsOfDays(port, first, days, summerTime, nullptr);
}

std::vector<DayHighsAndLows> highsAndLowsOfDays(const HarmonicConstants& port, const QDate& first, int days,
                                                bool summerTime, std::vector<DayRunHeights>* heights)
{
    std::vector<DayHighsAndLows> out;
    if (heights)
        heights->clear();
    if (!first.isValid() || days <= 0)
        return out;
    out.resize(size_t(days));
    if (heights)
        heights->resize(size_t(days));
    // Runs of the day before, the day and the day after, moved on a day at a time.
    struct Day {
        DayRun run;
        std::vector<SampleTurn> turns;
        SeamChange before; // the midnight that starts the day
    };
    std::array<Day, 2> pair;
    Day* earlier = &pair[0];
    Day* later = &pair[1];
    // The earlier day's turning points with both its midnights settled; a turn at 24:00 is the
    // next day's 00:00 and is handed on in `midnight`.
    auto settledDay = [](const Day& day, const SeamChange& start, const SeamChange& end, std::vector<HighLowEvent>& events,
                         std::optional<HighLowEvent>& midnight) {
        const std::vector<SampleTurn>& t = day.turns;
        const size_t from = start.dropFirst ? 1 : 0;
        const size_t to = end.dropLast && !t.empty() ? t.size() - 1 : t.size();
        if (start.addToLater)
            events.push_back(start.added);
        for (size_t k = from; k < to; ++k)
            events.push_back(eventOf(day.run, t[k]));
        if (end.addToEarlier)
            events.push_back(end.added);
        midnight.reset();
        if (!events.empty() && events.back().Time >= 24.0f) {
            midnight = events.back();
            midnight->Time = 0.0f;
            events.pop_back();
        }
    };
    std::optional<HighLowEvent> midnight;
    std::vector<HighLowEvent> dayBefore;
    earlier->run.predict(port, first.addDays(-1), summerTime);
    ownTurns(earlier->run, 1, earlier->turns);
    for (int i = 0; i <= days; ++i) {
        later->run.predict(port, first.addDays(i), summerTime);
        ownTurns(later->run, 1, later->turns);
        later->before = settleMidnight(earlier->run, earlier->turns, later->run, later->turns);
        if (i == 0) {
            // Only the day before's turn at its closing midnight, if any, belongs to the first day.
            settledDay(*earlier, SeamChange{}, later->before, dayBefore, midnight);
        } else {
            // The earlier day is settled at both its midnights.
            DayHighsAndLows& d = out[size_t(i - 1)];
            if (midnight)
                d.events.push_back(*midnight);
            settledDay(*earlier, earlier->before, later->before, d.events, midnight);
            if (d.events.size() > size_t(kMaxTideEvents))
                d.events.resize(size_t(kMaxTideEvents));
            d.range = dayRange(earlier->run);
            // Points 1..148 are the run's first prediction, whatever it was reached to since.
            if (heights) {
                DayRunHeights& h = (*heights)[size_t(i - 1)];
                h[0] = 0.0f;
                for (int p = 1; p <= kLastJudgedPoint; ++p)
                    h[size_t(p)] = earlier->run[p];
            }
        }
        std::swap(earlier, later);
    }
    return out;
}

void FindHighsAndLows(int16_t& points, int16_t& count)
{
    points = 146;
    const DayHighsAndLows r = findHighsAndLows(DayCurve);
    for (int k = 1; k <= kMaxTideEvents; ++k)
        HighLowTable[k] = k <= int(r.events.size()) ? r.events[k - 1] : HighLowEvent{};
    count = int16_t(r.events.size());
    HighLowCount = count;
    DayRange = r.range;
}

void ClearMonthTable()
{
    for (int d = 1; d <= 32; ++d)
        for (int f = 1; f <= 3; ++f)
            for (int k = 1; k <= kMaxTideEvents; ++k)
                MonthTable[d][f][k].clear();
}

bool isGregorianLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return isGregorianLeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

void GetMonthDetails(int year, int month, int& days, int& firstDay, QString& name)
{
    if (month >= 1 && month <= 12) {
        days = daysInMonth(year, month);
        name = QLocale().toString(QDate(2001, month, month), QStringLiteral("MMMM"));
    }
    firstDay = 1;
    for (int m = 1; m < month && m <= 12; ++m)
        firstDay += daysInMonth(year, m);
}

void GetDaysInTideMonth(int tideMonth, int tideYear, int& days)
{
    if (tideMonth >= 1 && tideMonth <= 12)
        days = daysInMonth(tideYear, tideMonth);
}

void FormatHourLabel(double value, QString& text)
{
    QString t = QString::number(value).trimmed();
    if (t.size() == 1)
        t.prepend(QLatin1Char('0'));
    text = t + QStringLiteral(":00");
}

void SwapStrings(QString& a, QString& b)
{
    a.swap(b);
}

} // namespace corvane
