#include "tides/reference_ports.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "foundation/program_clock.h"
#include "platform/file_stamp.h"
#include "platform/number_text.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <bit>
#include <cmath>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace corvane {

std::vector<int16_t> RefPortNumbers(1, 0);
std::vector<RefPortRecord> RefPortRecords(1);
std::vector<QString> RefPortNames(1);
std::vector<RefPortCurve> RefPortCurves(1);
std::vector<RefPortWorkRow> RefPortWorkRows(1);
int16_t RefTidesDayOfYear = 0;
int16_t RefTidesYear = 0;
std::vector<PortTideSummary> PortTideSummaries(1);
std::array<TurningPointValue, 16> TurningPointValues{};
std::array<TurningPointText, 16> TurningPointTexts{};

namespace {

// Whether each RefPortCurves element was predicted from a record of the file, and for which
// port number (a curve never stands for another port after RefPortNumbers changed).
std::vector<bool> g_refPortValid(1, false);
std::vector<int16_t> g_curvePorts(1, 0);
uint64_t g_tidesGeneration = 1;
RefPortCurvesMade g_curvesMade; // what RefPortCurves were made for

RefPortRecord zeroRefPortRecord()
{
    // Element 0: every byte zero, so its texts are NUL characters.
    return unpackRefPortRecord(QByteArray(kPortRecordLength, '\0'));
}

bool summerTimeClock()
{
    return Config.PCClockSummerTime == -1;
}

// The curves are made again at every change of day; a damaged file is reported the first time
// only, and again when the file or what is wrong with it changes.
void showFileProblemsOnce(const QString& path, const QString& text)
{
    static QString shownKey;
    const FileStamp stamp = fileStampOf(path);
    const QString key = path + QChar(u'\n') + QString::number(stamp.modified.toMSecsSinceEpoch())
                      + QChar(u'\n') + QString::number(stamp.size) + QChar(u'\n') + text;
    if (key == shownKey)
        return;
    shownKey = key;
    ShowMessage(text);
}

} // namespace

// ---- Three-day curves -------------------------------------------------------------------

namespace {

// Whole-day predictions of reference ports, kept because the stream routines step back and
// forth over midnight and every change of day rebuilds three days per port. A day is keyed by
// the exact bits of the port's constants, the year, the day and the clock, so a kept day is
// the very prediction it stands for, whichever file or record number the constants came from.
class DayRowCache {
public:
    using Heights = DayRunHeights; // indexes 1..148 of the work row

    // The heights of that day, predicted now or taken from the cache.
    const Heights& day(const HarmonicConstants& port, int year, int day, bool summerTime)
    {
        return entry(port, year, day, summerTime, nullptr).heights;
    }

    // The settled high and low waters (highsAndLowsOfDays) of day first + k, taken from the
    // cache or worked out now; days first..first + count - 1 not kept yet are worked out in the
    // same run of days, which costs little more than one of them alone. A window that has moved
    // on by a day (the day before the run is kept) moves on again next: the days ahead of it are
    // worked out in the same run, and likewise the days behind a window moving back, so a walk
    // through the days predicts each day about once instead of three times. The run's heights
    // are kept as the days' heights, which they are.
    std::vector<HighLowEvent> turns(const HarmonicConstants& port, int year, int first, int count, int k,
                                    bool summerTime)
    {
        const int asked = first + k;
        if (const Entry* e = find(port, year, asked, summerTime); e && e->turns)
            return *e->turns;
        int from = asked, to = asked;
        while (from > first && !has(port, year, from - 1, summerTime))
            --from;
        while (to < first + count - 1 && !has(port, year, to + 1, summerTime))
            ++to;
        const int ahead = int(std::min<size_t>(kWalkAhead, capacity_ / 32));
        if (ahead > 0 && has(port, year, from - 1, summerTime)) {
            for (const int last = to + ahead; to < last && !has(port, year, to + 1, summerTime);)
                ++to;
        } else if (ahead > 0 && has(port, year, to + 1, summerTime)) {
            for (const int last = from - ahead; from > last && !has(port, year, from - 1, summerTime);)
                --from;
        }
        const QDate start = QDate(year, 1, 1).addDays(from - 1);
        std::vector<DayRunHeights> heights;
        std::vector<DayHighsAndLows> settled = highsAndLowsOfDays(port, start, to - from + 1, summerTime, &heights);
        const int daysInYear = QDate(year, 1, 1).daysInYear();
        std::vector<HighLowEvent> result;
        for (int d = from; d <= to; ++d) {
            // Day 0 and the days past the year's end are predicted with the year as asked (its
            // monthly values and arguments), which is not the run of that date: their heights
            // are predicted on their own.
            const bool ofTheYear = d >= 1 && d <= daysInYear;
            std::vector<HighLowEvent>& events = settled[size_t(d - from)].events;
            Entry& e = entry(port, year, d, summerTime, ofTheYear ? &heights[size_t(d - from)] : nullptr);
            if (d == asked)
                result = events;
            e.turns = std::move(events);
        }
        return result;
    }

    void setCapacity(size_t days)
    {
        capacity_ = days;
        while (entries_.size() > capacity_) {
            index_.erase(entries_.back().key);
            entries_.pop_back();
        }
    }

private:
    struct Key {
        std::array<uint32_t, 3 + 13 + 24> bits{};
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            uint64_t h = 1469598103934665603ull; // FNV-1a over the words
            for (uint32_t w : k.bits) {
                h ^= w;
                h *= 1099511628211ull;
            }
            return size_t(h);
        }
    };
    struct Entry {
        Key key;
        Heights heights{};
        std::optional<std::vector<HighLowEvent>> turns; // worked out when first asked for
    };

    // The days a walk works out ahead of its window (with room for them in the cache: a day
    // of each port in use per slot, so 1024 days leave room for a hundred ports).
    static constexpr size_t kWalkAhead = 7;
    static constexpr size_t kDefaultCapacity = 1024;

    const Entry* find(const HarmonicConstants& port, int year, int day, bool summerTime) const
    {
        if (capacity_ == 0)
            return nullptr;
        const auto found = index_.find(keyOf(port, year, day, summerTime));
        return found == index_.end() ? nullptr : &*found->second;
    }

    bool has(const HarmonicConstants& port, int year, int day, bool summerTime) const
    {
        const Entry* e = find(port, year, day, summerTime);
        return e && e->turns.has_value();
    }

    static Key keyOf(const HarmonicConstants& port, int year, int day, bool summerTime)
    {
        Key key;
        key.bits[0] = uint32_t(year);
        key.bits[1] = uint32_t(day);
        key.bits[2] = summerTime ? 1u : 0u;
        const float values[] = {port.Z0, port.M2g, port.M2Hm, port.S2g, port.S2Hm, port.K1g,
                                port.K1Hm, port.O1g, port.O1Hm, port.f4, port.F4, port.f6, port.F6};
        size_t i = 3;
        for (float v : values)
            key.bits[i++] = std::bit_cast<uint32_t>(v);
        for (float v : port.DeltaZ0)
            key.bits[i++] = std::bit_cast<uint32_t>(v);
        for (float v : port.MonthlyM2Hm)
            key.bits[i++] = std::bit_cast<uint32_t>(v);
        return key;
    }

    // The day's entry, made when not kept: its heights are `known` (the day's run, predicted
    // already), or predicted now.
    Entry& entry(const HarmonicConstants& port, int year, int day, bool summerTime, const Heights* known)
    {
        const Key key = keyOf(port, year, day, summerTime);
        if (capacity_ > 0) {
            const auto found = index_.find(key);
            if (found != index_.end()) {
                entries_.splice(entries_.begin(), entries_, found->second); // most recent first
                return *found->second;
            }
        }
        Entry* made = &scratch_;
        if (capacity_ == 0) {
            scratch_ = Entry{};
        } else {
            if (entries_.size() >= capacity_) {
                index_.erase(entries_.back().key);
                entries_.pop_back();
            }
            entries_.push_front(Entry{key, {}, {}});
            index_.emplace(key, entries_.begin());
            made = &entries_.front();
        }
        if (known) {
            std::copy(known->begin() + 1, known->end(), made->heights.begin() + 1);
        } else {
            RefPortWorkRow row;
            predictPortDayHeights(port, year, day, summerTime, row);
            std::copy(row.Height.begin() + 1, row.Height.begin() + 149, made->heights.begin() + 1);
        }
        return *made;
    }

    size_t capacity_ = kDefaultCapacity;
    std::list<Entry> entries_;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    Entry scratch_;
};

DayRowCache& dayRowCache()
{
    static DayRowCache cache;
    return cache;
}

std::mutex g_dayRowCacheMutex;

} // namespace

void setRefPortDayCacheCapacity(size_t days)
{
    const std::lock_guard<std::mutex> lock(g_dayRowCacheMutex);
    dayRowCache().setCapacity(days);
}

RefPortCurve refPortThreeDayCurve(const HarmonicConstants& port, int year, int day, bool summerTime)
{
    // Sample times restart at each midnight: (m - 1)/6 at index m of each day's row.
    RefPortCurve c;
    const std::lock_guard<std::mutex> lock(g_dayRowCacheMutex);
    DayRowCache& cache = dayRowCache();
    const struct {
        int day, first, count;
    } parts[] = {{day - 1, 0, 144}, {day, 144, 144}, {day + 1, 288, 145}};
    // The turns first: working them out keeps the days' heights too.
    for (int k = 0; k < 3; ++k)
        c.Turns[size_t(k)] = cache.turns(port, year, day - 1, 3, k, summerTime);
    for (const auto& part : parts) {
        const DayRowCache::Heights& h = cache.day(port, year, part.day, summerTime);
        for (int m = 1; m <= part.count; ++m) {
            c.Time[size_t(part.first + m)] = float(double(m - 1) / 6.0);
            c.Height[size_t(part.first + m)] = h[size_t(m)];
        }
    }
    return c;
}

RefPortTides computeRefPortTides(const std::vector<RefPortRecord>& records,
                                 const std::vector<int16_t>& refPortNumbers, int year, int day,
                                 bool summerTime, const std::vector<bool>& badRecords)
{
    RefPortTides out;
    const size_t n = std::max<size_t>(refPortNumbers.size(), 1);
    out.names.assign(n, QString());
    out.curves.assign(n, RefPortCurve{});
    out.valid.assign(n, false);
    const RefPortRecord zero = zeroRefPortRecord();
    for (size_t j = 1; j < refPortNumbers.size(); ++j) {
        const int p = refPortNumbers[j];
        const bool inFile = refPortReferenceRange(qint64(records.size()) - 1).contains(p);
        if (!inFile && p != 0) {
            if (out.error.isEmpty())
                out.error = QStringLiteral("Subscript out of range\r\nReference port %1, named by the tidal "
                                           "diamonds, is not a record of the reference ports file, which "
                                           "holds %2 ports.")
                                .arg(p)
                                .arg(records.empty() ? 0 : records.size() - 1);
            continue;
        }
        if (inFile && size_t(p) < badRecords.size() && badRecords[size_t(p)])
            continue; // values out of bounds: no curve, not valid
        // A number let through above is still never read past the table's end.
        if (p != 0 && size_t(p) >= records.size())
            continue;
        const RefPortRecord& rec = p == 0 ? zero : records[size_t(p)];
        out.names[j] = rec.PortName.trimmed();
        // Blanks go; NUL characters (a name written through the full form) stay.
        out.curves[j] = refPortThreeDayCurve(rec, year, day, summerTime);
        out.valid[j] = inFile;
    }
    return out;
}

uint64_t refPortTidesGeneration()
{
    return g_tidesGeneration;
}

namespace {
FileStamp g_refPortsFileSeen; // the file as LookAtRefPortsFile last found it
} // namespace

void LookAtRefPortsFile()
{
    const QString path = refPortsFilePath();
    const FileStamp now = fileStampOf(path);
    if (now == g_refPortsFileSeen)
        return;
    g_refPortsFileSeen = now;
    // The file is not as last seen: its records are read now, where the reader begins, so the
    // inputs it stamps a result with are those the result is made from. Read later, at the next
    // making of a day's tides inside the calculation, they would change the inputs once more and
    // leave the result made from other inputs than its stamp says.
    (void)loadRefPortFile(path);
}

uint64_t refTideInputsKey()
{
    // The inputs last seen and the number given to them; a change of any makes a new number.
    // The file as it stands counts too: another program's change to it makes new inputs, so the
    // curves made from its old records are made again where they are next read.
    struct Seen {
        bool summerTime = false;
        uint64_t records = 0;
        std::vector<int16_t> ports;
        FileStamp file;
        uint64_t key = 0;
    };
    static Seen seen;
    const bool summer = summerTimeClock();
    const uint64_t records = refPortFileReadGeneration();
    const FileStamp& file = g_refPortsFileSeen;
    if (seen.key == 0 || seen.summerTime != summer || seen.records != records || seen.ports != RefPortNumbers
        || seen.file != file) {
        seen.summerTime = summer;
        seen.records = records;
        seen.ports = RefPortNumbers;
        seen.file = file;
        ++seen.key;
    }
    return seen.key;
}

RefPortCurvesMade refPortCurvesMade()
{
    return g_curvesMade;
}

bool refPortTidesAreFor(int16_t day, int16_t year)
{
    return g_curvesMade.inputs != 0 && g_curvesMade.day == day && g_curvesMade.year == year
        && g_curvesMade.inputs == refTideInputsKey();
}

bool InitialiseTides(int16_t day, int16_t year)
{
    ++g_tidesGeneration;
    RefPortWorkRows.assign(1, RefPortWorkRow{});
    RefPortCurves.assign(1, RefPortCurve{});
    PortTideSummaries.assign(1, PortTideSummary{});
    RefPortNames.assign(1, QString());
    RefPortRecords.assign(1, zeroRefPortRecord());
    g_refPortValid.assign(1, false);
    g_curvePorts.assign(1, 0);

    if (day == 0 || year == 0) {
        day = ProgramDayOfYear;
        year = ProgramYear;
    }
    RefTidesDayOfYear = day;
    RefTidesYear = year;

    const QString path = refPortsFilePath();
    LookAtRefPortsFile();
    const PortFileLoad<RefPortRecord> load = loadRefPortFile(path);
    // Made now, from the file as just read, on the clock and for the ports in force.
    g_curvesMade = RefPortCurvesMade{day, year, refTideInputsKey()};
    if (!load.opened) {
        ShowMessage(QStringLiteral(" Reference ports file in ") + QDir::toNativeSeparators(path)
                    + QStringLiteral("\r\nCannot be opened."));
        return false;
    }
    RefPortRecords.insert(RefPortRecords.end(), load.records.begin(), load.records.end());
    std::vector<bool> bad(RefPortRecords.size(), false);
    for (const RecordProblem& p : load.problems.records)
        bad[size_t(p.record)] = true;
    if (!load.problems.empty())
        showFileProblemsOnce(path, load.problems.text(QStringLiteral("InitialiseTides")));

    RefPortTides tides =
        computeRefPortTides(RefPortRecords, RefPortNumbers, year, day, summerTimeClock(), bad);
    const size_t n = tides.curves.size();
    RefPortNames = std::move(tides.names);
    RefPortCurves = std::move(tides.curves);
    g_refPortValid = std::move(tides.valid);
    g_curvePorts = RefPortNumbers;
    RefPortWorkRows.assign(n, RefPortWorkRow{});
    for (size_t j = 1; j < n; ++j) {
        // The work row holds the last day predicted, the day after, as the prediction left it.
        for (int m = 1; m <= 145; ++m) {
            RefPortWorkRows[j].Time[m] = RefPortCurves[j].Time[288 + m];
            RefPortWorkRows[j].Height[m] = RefPortCurves[j].Height[288 + m];
        }
    }
    PortTideSummaries.assign(n, PortTideSummary{});
    for (auto& e : HighLowTable)
        e = HighLowEvent{};
    if (!tides.error.isEmpty()) {
        showFileProblemsOnce(path, QStringLiteral("InitialiseTidesError ") + tides.error + QStringLiteral("\r\nFile: ")
                                       + QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

// ---- Summaries ----------------------------------------------------------------------------

QString tideNumberText(float value)
{
    return numtext::singleLocaleText(value);
}

float tideNumberFromText(const QString& text, bool* ok)
{
    QString t = text.trimmed();
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        t.replace(point, QStringLiteral("."));
    bool good = false;
    const float v = t.toFloat(&good);
    if (ok)
        *ok = good;
    return good ? v : 0.0f;
}

int tideMomentMinutes(int16_t flag, float hours)
{
    if (flag == -1) {
        if (!std::isfinite(hours))
            return 0;
        const double hh = std::floor(double(hours));
        const double mm = numtext::roundHalfEven((double(hours) - hh) * 60.0);
        const double T = hh * 60.0 + mm;
        return int(std::clamp(T, -1000.0, 4000.0));
    }
    // The computer clock, read as every reader of it reads it.
    const QTime now = ComputerClockNow().time();
    return now.hour() * 60 + now.minute();
}

void hourSlotFor(int x, int16_t& slot, int16_t& minutes)
{
    if (x > 420)
        x -= 1440;
    else if (x < -420)
        x += 1440;
    if (x <= -390) {
        slot = -6;
        minutes = 59;
    } else if (x > 390) {
        slot = 6;
        minutes = 59;
    } else {
        const int s = int(std::ceil((x - 30) / 60.0));
        slot = int16_t(s);
        minutes = int16_t(60 * s + 30 - x);
    }
}

const HighLowEvent* highWaterCountedFrom(const RefPortCurve& curve, int momentMinutes)
{
    // Of the settled turning points, the last high water from 10 minutes to 6 h 10 min after
    // the moment's sample, else the latest from 7 h 10 min before it to 10 minutes after.
    const int sampleMinutes = (std::clamp(momentMinutes, 0, 1440) / 10) * 10;
    const HighLowEvent* ahead = nullptr;
    const HighLowEvent* behind = nullptr;
    for (size_t d = 0; d < curve.Turns.size(); ++d) {
        for (const HighLowEvent& e : curve.Turns[d]) {
            if (!e.High)
                continue;
            const double at = (double(d) - 1.0) * 1440.0 + double(e.Time) * 60.0 - sampleMinutes;
            if (at >= 10.0 - 1e-3 && at <= 370.0 + 1e-3)
                ahead = &e;
            else if (at >= -430.0 - 1e-3 && at < 10.0)
                behind = &e;
        }
    }
    return ahead ? ahead : behind;
}

TurningPointsResult portTurningPoints(const RefPortCurve& curve, int momentMinutes, bool withEvents)
{
    TurningPointsResult out;
    const auto& h = curve.Height;
    // The range reaches 39 samples either side of the moment's sample; keep it inside the curve.
    const int T = std::clamp(momentMinutes, 0, 1440);
    const int n = 145 + T / 10;
    const HighLowEvent* hw = highWaterCountedFrom(curve, T);

    float hi = -9999.0f, lo = 9999.0f;
    for (int k = n - 39; k <= n + 39; ++k) {
        if (h[k] > hi)
            hi = h[k];
        if (h[k] < lo)
            lo = h[k];
    }
    out.range = hi - lo;

    out.hwText = HoursToHHMM(hw ? hw->Time : 0.0f);
    const QStringView hwClock(out.hwText);
    const int H = hwClock.left(2).toInt() * 60 + hwClock.mid(3, 2).toInt();
    hourSlotFor(T - H, out.hourSlot, out.slotMinutes);

    // The working day's own turning points, at most kMaxTideEvents.
    const std::vector<HighLowEvent>& today = curve.Turns[1];
    const size_t count = withEvents ? std::min(today.size(), size_t(kMaxTideEvents)) : 0;
    out.events.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        TurningPointEvent e;
        e.Time = today[k].Time;
        e.Height = today[k].Height;
        e.TimeText = HoursToClockText(e.Time);
        e.HeightText = tideNumberText(float(numtext::roundHalfEven(double(e.Height) * 10.0) / 10.0));
        out.events.push_back(e);
    }
    return out;
}

bool PortTurningPoints(int16_t j, QString& hwText, float& range, int16_t& hourSlot,
                       int16_t& slotMinutes, int16_t flag, float hours)
{
    for (int k = 1; k <= kMaxTideEvents; ++k) {
        TurningPointValues[k] = {};
        TurningPointTexts[k] = {};
    }
    if (j < 1 || size_t(j) >= RefPortCurves.size()) {
        hwText.clear();
        range = 0;
        hourSlot = 0;
        slotMinutes = 0;
        HighLowCount = 0;
        return false;
    }
    const TurningPointsResult r = portTurningPoints(RefPortCurves[size_t(j)], tideMomentMinutes(flag, hours));
    hwText = r.hwText;
    range = r.range;
    hourSlot = r.hourSlot;
    slotMinutes = r.slotMinutes;
    HighLowCount = int16_t(r.events.size());
    for (size_t k = 0; k < r.events.size(); ++k) {
        TurningPointValues[k + 1] = {r.events[k].Time, r.events[k].Height};
        TurningPointTexts[k + 1] = {r.events[k].TimeText, r.events[k].HeightText};
    }
    return true;
}

void FillPortTideSummaries(int16_t flag, float hours)
{
    const size_t n = std::max<size_t>(RefPortNumbers.size(), 1);
    if (PortTideSummaries.size() != n)
        PortTideSummaries.resize(n);
    for (size_t j = 1; j < n; ++j) {
        PortTideSummary& s = PortTideSummaries[j];
        s = PortTideSummary{};
        s.RefName = j < RefPortNames.size() ? RefPortNames[j] : QString();
        const bool known = j < RefPortCurves.size() && j < g_refPortValid.size() && g_refPortValid[j]
                           && j < g_curvePorts.size() && g_curvePorts[j] == RefPortNumbers[j];
        if (!known)
            continue;
        QString hw;
        float range = 0;
        int16_t slot = 0, minutes = 0;
        PortTurningPoints(int16_t(j), hw, range, slot, minutes, flag, hours);
        s.EventCount = HighLowCount;
        s.HourSlot = slot;
        s.SlotMinutes = minutes;
        s.TideRangeText = tideNumberText(range);
        s.TideRange = tideNumberFromText(s.TideRangeText);
        s.HWTimeText = hw;
        for (int k = 1; k <= s.EventCount; ++k) {
            s.EventTexts[1][k] = TurningPointTexts[k].Time;
            s.EventTexts[2][k] = TurningPointTexts[k].Height;
        }
        s.Valid = true;
    }
}

void TidesAtWorkingTime()
{
    if (!refPortTidesAreFor(ProgramDayOfYear, ProgramYear))
        InitialiseTides(0, 0);
    FillPortTideSummaries(UserTimeSet, ProgramHours);
}

} // namespace corvane
