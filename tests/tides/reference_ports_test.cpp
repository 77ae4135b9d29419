// Reference port curves, hour slots from high water and the port tide summaries.
#include "tides/reference_ports.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "support/test_support.h"
#include "tides/port_file.h"
#include "tides/turning_points.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace corvane {
namespace {

// A three-day curve with the sample times the prediction gives and heights from a function
// of the sample number. The function is one smooth tide with no step at midnight, so its
// settled turning points are simply its turns, each in the day of its sample (or of the middle
// of its level run).
template <class F>
RefPortCurve syntheticCurve(F height)
{
    RefPortCurve c;
    for (int k = 1; k <= kRefCurveLastSample; ++k) {
        const int inDay = k <= 144 ? k - 1 : (k <= 288 ? k - 145 : k - 289);
        c.Time[k] = float(inDay / 6.0);
        c.Height[k] = height(k);
    }
    forEachTurn(c.Height, 1, kRefCurveLastSample, [&](const SampleTurn& t) {
        const double sample = t.middle();
        const int day = std::min(2, int((sample - 1) / 144));
        c.Turns[size_t(day)].push_back({float((sample - 1 - 144 * day) / 6.0), c.Height[t.first], t.high});
        return true;
    });
    return c;
}

// A semidiurnal tide with its high water exactly on sample w (between two samples of equal
// height when w is a half).
RefPortCurve tideWithHighWaterAt(double w)
{
    return syntheticCurve([w](int k) { return float(3.0 + 2.0 * std::cos(2 * M_PI * (k - w) / 74.5)); });
}

TEST(ReferencePorts, ThreeDayCurveRestartsItsClockEachMidnight)
{
    HarmonicConstants c;
    c.Z0 = 3.0f;
    c.M2Hm = 2.0f;
    c.MonthlyM2Hm.fill(2.0f);
    const RefPortCurve curve = refPortThreeDayCurve(c, 2026, 152, false);
    EXPECT_NEAR(curve.Time[144], 23 + 5 / 6.0, 1e-5);
    EXPECT_EQ(curve.Time[145], 0.0f);
    EXPECT_EQ(curve.Time[289], 0.0f);
    EXPECT_EQ(curve.Time[433], 24.0f);
    EXPECT_EQ(curve.Time[434], 0.0f);
    EXPECT_EQ(curve.Height[434], 0.0f);
    TideDaySamples day;
    predictTideSamples(c, 2026, 152, 145, 289, day, false);
    EXPECT_EQ(curve.Height[145], day.height[145]);
    EXPECT_EQ(curve.Height[288], day.height[288]);
    // The day after starts from its own prediction; it meets the working day's run closely.
    EXPECT_NEAR(curve.Height[289], day.height[289], 0.05);
}

// Predicted days are kept between calls: a curve taken from kept days must be bit for bit the
// curve predicted afresh, whatever order the days are asked in, and a port whose constants
// differ by the last bit, or another clock, must never be served another port's day.
TEST(ReferencePorts, KeptDaysGiveTheSameCurvesAsFreshPredictions)
{
    HarmonicConstants dover;
    dover.Z0 = 3.67f;
    dover.M2g = 331.0f;
    dover.M2Hm = 2.24f;
    dover.S2g = 21.0f;
    dover.S2Hm = 0.7f;
    dover.K1g = 353.0f;
    dover.K1Hm = 0.06f;
    dover.O1g = 184.0f;
    dover.O1Hm = 0.07f;
    dover.f4 = 300.0f;
    dover.F4 = 0.03f;
    dover.f6 = 30.0f;
    dover.F6 = 0.01f;
    for (int m = 0; m < 12; ++m) {
        dover.MonthlyM2Hm[size_t(m)] = 2.2f + 0.01f * float(m);
        dover.DeltaZ0[size_t(m)] = 0.02f * float(m - 6);
    }
    HarmonicConstants nudged = dover; // one ulp away in a single monthly value
    nudged.MonthlyM2Hm[3] = std::nextafter(nudged.MonthlyM2Hm[3], 10.0f);

    struct Ask {
        const HarmonicConstants* port;
        int year;
        int day;
        bool summer;
    };
    std::vector<Ask> asks;
    for (int day = 0; day <= 367; ++day) // across both year ends, forward
        asks.push_back({&dover, 2024, day, false});
    for (int i = 0; i < 60; ++i) // back and forth over one midnight, both clocks
        asks.push_back({i % 3 == 0 ? &nudged : &dover, 2026, 100 + (i & 1), i % 4 == 0});
    for (int day = 130; day >= 90; --day) // backward, the other port between
        asks.push_back({day % 2 ? &nudged : &dover, 2026, day, false});
    asks.push_back({&dover, 2025, 100, false}); // same day number, another year

    auto curves = [&](size_t capacity) {
        setRefPortDayCacheCapacity(capacity);
        std::vector<RefPortCurve> out;
        for (const Ask& a : asks)
            out.push_back(refPortThreeDayCurve(*a.port, a.year, a.day, a.summer));
        return out;
    };
    const std::vector<RefPortCurve> fresh = curves(0);
    const std::vector<RefPortCurve> roomy = curves(256);
    const std::vector<RefPortCurve> again = curves(256); // now served from kept days
    const std::vector<RefPortCurve> tight = curves(4);   // days pushed out and predicted again
    setRefPortDayCacheCapacity(256);
    for (size_t i = 0; i < asks.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "ask " << i << ": year " << asks[i].year << " day "
                                        << asks[i].day << (asks[i].summer ? " summer" : ""));
        for (const auto* kept : {&roomy, &again, &tight}) {
            ASSERT_EQ(0, std::memcmp(fresh[i].Time.data(), (*kept)[i].Time.data(), sizeof(fresh[i].Time)));
            ASSERT_EQ(0, std::memcmp(fresh[i].Height.data(), (*kept)[i].Height.data(), sizeof(fresh[i].Height)));
            // The settled turns too, worked out in whichever run of days the walk made.
            for (size_t d = 0; d < 3; ++d) {
                const std::vector<HighLowEvent>& want = fresh[i].Turns[d];
                const std::vector<HighLowEvent>& got = (*kept)[i].Turns[d];
                ASSERT_EQ(want.size(), got.size()) << "day " << d;
                for (size_t e = 0; e < want.size(); ++e)
                    ASSERT_TRUE(want[e].Time == got[e].Time && want[e].Height == got[e].Height && want[e].High == got[e].High)
                        << "day " << d << " turn " << e;
            }
        }
    }
    // The nudged port and the other clock really are other days, not the same one served twice.
    const RefPortCurve a = refPortThreeDayCurve(dover, 2026, 100, false);
    EXPECT_NE(a.Height[200], refPortThreeDayCurve(nudged, 2026, 100, false).Height[200]);
    EXPECT_NE(a.Height[200], refPortThreeDayCurve(dover, 2026, 100, true).Height[200]);
    EXPECT_NE(a.Height[200], refPortThreeDayCurve(dover, 2025, 100, false).Height[200]);
}

TEST(ReferencePorts, HourSlotTable)
{
    struct Case {
        int x, slot, minutes;
    };
    const Case cases[] = {
        {0, 0, 30},    {30, 0, 0},     {31, 1, 59},    {-30, -1, 0},   {-29, 0, 59},
        {-389, -6, 59}, {-330, -6, 0},  {-329, -5, 59}, {390, 6, 0},    {331, 6, 59},
        {-390, -6, 59}, {391, 6, 59},   {420, 6, 59},   {421, -6, 59},  {-1390, 1, 40},
        {1270, -3, 20}, {-421, 6, 59},  {150, 2, 0},    {151, 3, 59},   {-150, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        int16_t slot = 99, minutes = 99;
        hourSlotFor(c.x, slot, minutes);
        EXPECT_EQ(slot, c.slot);
        EXPECT_EQ(minutes, c.minutes);
    }
}

TEST(ReferencePorts, HighWaterAheadOrBehindTheMoment)
{
    struct Case {
        const char* what;
        double highWaterSample;
        int momentMinutes;
        const char* hwText;
        int slot, minutes;
    };
    const Case cases[] = {
        {"00:00, high water 23:10 the day before", 140, 0, "23:10", 1, 40},
        {"23:00, high water 01:50 the day after", 300, 1380, "01:50", -3, 20},
        {"at high water", 211, 660, "11:00", 0, 30},
        {"31 minutes after", 211, 691, "11:00", 1, 59},
        {"30 minutes before", 211, 630, "11:00", -1, 0},
        {"15:00, high water on two equal samples at 16:00 and 16:10", 241.5, 900, "16:05", -1, 35},
        {"17:00, high water on two equal samples at 16:00 and 16:10 behind", 241.5, 1020, "16:05", 1, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TurningPointsResult r = portTurningPoints(tideWithHighWaterAt(c.highWaterSample), c.momentMinutes);
        EXPECT_EQ(r.hwText, QString::fromLatin1(c.hwText));
        EXPECT_EQ(r.hourSlot, c.slot);
        EXPECT_EQ(r.slotMinutes, c.minutes);
        EXPECT_NEAR(r.range, 4.0, 0.2);
        // The working day lists its high water once, at the time the slots count from.
        const bool today = c.highWaterSample >= 145 && c.highWaterSample < 289;
        const auto listed = std::count_if(r.events.begin(), r.events.end(), [&](const TurningPointEvent& e) {
            return HoursToHHMM(e.Time) == QString::fromLatin1(c.hwText);
        });
        EXPECT_EQ(listed, today ? 1 : 0) << "the day's list: " << r.events.size() << " turns";
    }
}

TEST(ReferencePorts, TheLaterOfTwoHighWatersAheadCounts)
{
    // Peaks at samples 200 and 220 (09:05 and 12:25 of the working day), moment 09:00.
    const RefPortCurve c = syntheticCurve([](int k) {
        return float(3.0 + std::exp(-std::pow((k - 200) / 4.0, 2)) + std::exp(-std::pow((k - 220) / 4.0, 2)));
    });
    EXPECT_EQ(portTurningPoints(c, 540).hwText, QStringLiteral("12:30"));
}

TEST(ReferencePorts, NoHighWaterNearTheMoment)
{
    const RefPortCurve flat = syntheticCurve([](int) { return 2.5f; });
    const TurningPointsResult r = portTurningPoints(flat, 600);
    EXPECT_EQ(r.hwText, QStringLiteral("00:00"));
    EXPECT_EQ(r.range, 0.0f);
    EXPECT_TRUE(r.events.empty()); // a plateau makes no event
    EXPECT_EQ(r.hourSlot, -6);     // 600 minutes after 00:00 is taken as before tomorrow's
    EXPECT_EQ(r.slotMinutes, 59);
}

TEST(ReferencePorts, DayEventsAreThoseOfTheWorkingDay)
{
    // Low waters at sample 144 (23:50 the day before) and at sample 288 (23:50 of the working
    // day), a high water at 145 (00:00): the day lists its own two, the one of the day before
    // belongs to the day before.
    const RefPortCurve c = syntheticCurve([](int k) {
        if (k == 144 || k == 288)
            return 1.0f;
        if (k == 145)
            return 5.0f;
        return 2.0f;
    });
    const TurningPointsResult r = portTurningPoints(c, 600);
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[0].TimeText, QStringLiteral("00:00"));
    EXPECT_EQ(r.events[0].Height, 5.0f);
    EXPECT_EQ(r.events[1].TimeText, QStringLiteral("23:50"));
    EXPECT_EQ(r.events[1].Height, 1.0f);
}

TEST(ReferencePorts, AtMostFifteenTurnsADay)
{
    const RefPortCurve zigzag = syntheticCurve([](int k) { return k % 2 ? 2.0f : 2.5f; });
    const TurningPointsResult r = portTurningPoints(zigzag, 720);
    EXPECT_EQ(r.events.size(), 15u);
    EXPECT_EQ(r.events.front().TimeText, QStringLiteral("00:00"));
}

TEST(ReferencePorts, HeightAndRangeTextsFollowTheLocale)
{
    struct Case {
        const char* locale;
        float height;
        const char* text;
    };
    const Case cases[] = {{"en_GB", 1.25f, "1.2"}, {"en_GB", 1.35f, "1.4"}, {"en_GB", 6.0f, "6"},
                          {"de_DE", 1.35f, "1,4"}, {"de_DE", 0.04f, "0"}};
    const QLocale before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        const RefPortCurve curve = syntheticCurve([&](int k) { return k == 200 ? c.height : 9.0f; });
        const TurningPointsResult r = portTurningPoints(curve, 600);
        ASSERT_EQ(r.events.size(), 1u);
        EXPECT_EQ(r.events[0].HeightText, QString::fromLatin1(c.text));
    }
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(tideNumberText(4.125f), QStringLiteral("4,125"));
    EXPECT_EQ(tideNumberFromText(QStringLiteral("4,125")), 4.125f);
    QLocale::setDefault(before);
}

TEST(ReferencePorts, MomentFromTheGivenHours)
{
    EXPECT_EQ(tideMomentMinutes(-1, 9.5f), 570);
    EXPECT_EQ(tideMomentMinutes(-1, 10.9999f), 660); // 60 minutes count as the next hour
    EXPECT_EQ(tideMomentMinutes(-1, 0.0f), 0);
    const int clock = tideMomentMinutes(0, 9.5f); // the PC clock, whatever the hours say
    EXPECT_GE(clock, 0);
    EXPECT_LT(clock, 1440);
}

class ReferencePortsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        Config.PCClockSummerTime = 0;
    }
    void TearDown() override
    {
        setMessageHandler(previous);
        RefPortNumbers.assign(1, 0);
    }
    test::TempFolders folders{true};
    MessageHandler previous;
    QStringList messages;
};

// A diamond's reference port is a record of the reference ports file: its last record is a port
// with tides; the first number past the file's end names none, and is told with the file's count,
// while the sound port beside it keeps its tides.
TEST_F(ReferencePortsFile, TheLastRecordIsAReferencePortAndTheFirstPastTheEndIsNot)
{
    const PortFileLoad<RefPortRecord> file = loadRefPortFile(refPortsFilePath());
    ASSERT_TRUE(file.opened);
    const int count = int(file.records.size());
    ASSERT_GE(count, 2);
    const struct {
        const char* label;
        int port;
        bool taken;
    } cases[] = {
        {"the last record", count, true},
        {"the first number past the end", count + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RefPortNumbers = {0, 1, int16_t(c.port)};
        messages.clear();
        EXPECT_EQ(InitialiseTides(152, 2026), c.taken);
        ASSERT_EQ(RefPortNames.size(), 3u);
        EXPECT_EQ(RefPortNames[1], QStringLiteral("Dover"));
        FillPortTideSummaries(-1, 12.0f);
        ASSERT_EQ(PortTideSummaries.size(), 3u);
        EXPECT_TRUE(PortTideSummaries[1].Valid);
        EXPECT_EQ(PortTideSummaries[2].Valid, c.taken);
        if (c.taken) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(RefPortNames[2], file.records.back().PortName.trimmed());
            EXPECT_GE(PortTideSummaries[2].EventCount, 3);
            continue;
        }
        EXPECT_TRUE(RefPortNames[2].isEmpty());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("InitialiseTidesError Subscript out of range\r\n")));
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Reference port %1,").arg(c.port))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("holds %1 ports.").arg(count))) << messages[0].toStdString();
    }
}

TEST_F(ReferencePortsFile, CurvesAndSummariesOfTheShippedPorts)
{
    RefPortNumbers = {0, 1, 99, 2};
    EXPECT_FALSE(InitialiseTides(152, 2026));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("InitialiseTidesError Subscript out of range\r\n")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Reference port 99,"))) << messages[0].toStdString();
    EXPECT_EQ(RefTidesDayOfYear, 152);
    EXPECT_EQ(RefTidesYear, 2026);
    ASSERT_EQ(RefPortCurves.size(), 4u);
    ASSERT_EQ(RefPortNames.size(), 4u);
    EXPECT_EQ(RefPortNames[1], QStringLiteral("Dover"));
    EXPECT_EQ(RefPortNames[3], QStringLiteral("Calais"));
    EXPECT_GE(RefPortRecords.size(), 10u);

    FillPortTideSummaries(-1, 12.0f);
    ASSERT_EQ(PortTideSummaries.size(), 4u);
    const PortTideSummary& dover = PortTideSummaries[1];
    EXPECT_TRUE(dover.Valid);
    EXPECT_FALSE(PortTideSummaries[2].Valid);
    EXPECT_EQ(PortTideSummaries[2].EventCount, 0);
    EXPECT_TRUE(PortTideSummaries[3].Valid);
    EXPECT_EQ(dover.RefName, QStringLiteral("Dover"));
    // 1 June 2026: high water at Dover about 11:30 (the independent prediction says 11:36).
    EXPECT_EQ(dover.HWTimeText, QStringLiteral("11:30"));
    EXPECT_EQ(dover.HourSlot, 0);
    EXPECT_EQ(dover.SlotMinutes, 0);
    EXPECT_GT(dover.TideRange, 4.0f);
    EXPECT_LT(dover.TideRange, 5.5f);
    EXPECT_EQ(dover.TideRange, tideNumberFromText(dover.TideRangeText));
    EXPECT_GE(dover.EventCount, 3);
    EXPECT_LE(dover.EventCount, 4);
    for (int k = 1; k <= dover.EventCount; ++k)
        EXPECT_EQ(dover.EventTexts[1][k].size(), 5);
    EXPECT_TRUE(dover.EventTexts[1][dover.EventCount + 1].isEmpty());

    // The same moment through PortTurningPoints, and an index outside the table.
    QString hw;
    float range = 0;
    int16_t slot = 0, minutes = 0;
    EXPECT_TRUE(PortTurningPoints(1, hw, range, slot, minutes, -1, 12.0f));
    EXPECT_EQ(hw, dover.HWTimeText);
    EXPECT_EQ(HighLowCount, dover.EventCount);
    EXPECT_FALSE(PortTurningPoints(7, hw, range, slot, minutes, -1, 12.0f));
    EXPECT_EQ(HighLowCount, 0);

    // Other ports named before the curves are made again: their summaries are not valid.
    RefPortNumbers = {0, 2, 99, 1};
    FillPortTideSummaries(-1, 12.0f);
    EXPECT_FALSE(PortTideSummaries[1].Valid);
    EXPECT_FALSE(PortTideSummaries[3].Valid);
}

// What the property below finds wrong, the first dozen.
struct Faults {
    QStringList list;
    int count = 0;
    void add(const QString& text)
    {
        if (++count <= 12)
            list << text;
    }
};

QString momentText(const QString& port, const QDate& date, int minute, bool summer)
{
    return QStringLiteral("%1 %2 %3:%4 %5")
        .arg(port, date.toString(Qt::ISODate))
        .arg(minute / 60, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'))
        .arg(summer ? QStringLiteral("summer") : QStringLiteral("standard"));
}

// The tide window's lists of a port: every day from the day before `first` on.
std::vector<DayHighsAndLows> windowLists(const HarmonicConstants& port, const QDate& first, int days, bool summer)
{
    return highsAndLowsOfDays(port, first.addDays(-1), days + 2, summer);
}

// The day's summary events against the tide window's list of the day: the same times, the
// heights to the tenth shown.
void checkDayEvents(const PortTideSummary& s, const std::vector<HighLowEvent>& listed, const QString& at, Faults& faults)
{
    bool same = size_t(s.EventCount) == listed.size();
    for (int k = 1; same && k <= s.EventCount; ++k)
        same = s.EventTexts[1][k] == HoursToHHMM(listed[size_t(k - 1)].Time)
               && std::fabs(tideNumberFromText(s.EventTexts[2][k]) - listed[size_t(k - 1)].Height) <= 0.0501f;
    if (same)
        return;
    QStringList summary, window;
    for (int k = 1; k <= s.EventCount; ++k)
        summary << s.EventTexts[1][k] + QLatin1Char(' ') + s.EventTexts[2][k];
    for (const HighLowEvent& e : listed)
        window << HoursToHHMM(e.Time) + QStringLiteral(" %1").arg(double(e.Height), 0, 'f', 3);
    faults.add(at + QStringLiteral(": summary ") + summary.join(QLatin1Char(',')) + QStringLiteral(", listed ")
               + window.join(QLatin1Char(',')));
}

// The high water an hour counts from at `minute` of day d of the lists (its clock time in
// minutes, with the hour and minutes left shown): a settled high water of the three days, within reach of the
// moment, whose distance gives that hour and those minutes. Its minute from 00:00 of day d, or
// none.
std::optional<int> settledHighWater(const std::vector<DayHighsAndLows>& lists, size_t d, int minute, int clock, int slot,
                                    int left)
{
    for (int k = 0; k < 3; ++k)
        for (const HighLowEvent& e : lists[d + size_t(k)].events) {
            const int inDay = int(std::lround(double(e.Time) * 60.0));
            const int hw = (k - 1) * 1440 + inDay;
            if (!e.High || inDay % 1440 != clock || std::abs(hw - minute) > 440)
                continue;
            // The hour as its clock text gives it: a high water 7 hours and more away is
            // taken as the next or last day's.
            int16_t s = 0, m = 0;
            hourSlotFor(minute - clock, s, m);
            if (s == slot && m == left)
                return hw;
        }
    return std::nullopt;
}

// Whether the lists hold no high water within reach of the moment's sample (10 minutes to
// 6 h 10 min ahead, 7 h 10 min back): the hour then counts from 00:00, as the search gives it.
bool noHighWaterInReach(const std::vector<DayHighsAndLows>& lists, size_t d, int minute)
{
    const int sample = minute / 10 * 10;
    for (int k = 0; k < 3; ++k)
        for (const HighLowEvent& e : lists[d + size_t(k)].events) {
            const double at = (k - 1) * 1440.0 + double(e.Time) * 60.0 - sample;
            if (e.High && at >= -430.001 && at <= 370.001)
                return false;
        }
    return true;
}

// The hour moves on by one, or goes to HW-6 of the next high water as it comes within reach.
struct HourSteps {
    int slot = 99;
    long highWater = 0; // minutes from 1 Jan 2026
    bool movesOn(int now, long hw) const
    {
        return slot == 99 || (hw == highWater && (now == slot || now == slot + 1)) || (now == -6 && (hw > highWater || slot == 6));
    }
};

// Every day of 2026 and 2027 on both clocks, the hour from high water counts from one of
// the settled high waters (the tide window's lists of the three days) and moves on by one or
// wraps from HW+6 to HW-6, and the day's summary events are the tide window's list of that port
// and day: through InitialiseTides and FillPortTideSummaries for every port of the shipped
// reference ports file every half hour, and every ten minutes through the three-day curves the
// summaries are made from, for every port of that file and of UK.hc used as one.
TEST_F(ReferencePortsFile, TheHourCountsFromASettledHighWaterAndTheSummaryIsTheDaysList)
{
    const QDate first(2026, 1, 1), last(2027, 12, 31);
    const int days = int(first.daysTo(last)) + 1;
    Faults faults;

    // The shipped reference ports, as the program fills their summaries.
    const PortFileLoad<RefPortRecord> refPorts = loadRefPortFile(refPortsFilePath());
    ASSERT_TRUE(refPorts.opened);
    RefPortNumbers.assign(1, 0);
    for (qint64 n = 1; n <= qint64(refPorts.records.size()); ++n)
        if (refPorts.usable(n))
            RefPortNumbers.push_back(int16_t(n));
    ASSERT_GE(RefPortNumbers.size(), 11u);
    for (const bool summer : {false, true}) {
        Config.PCClockSummerTime = summer ? -1 : 0;
        const size_t ports = RefPortNumbers.size();
        std::vector<std::vector<DayHighsAndLows>> lists(ports);
        for (size_t j = 1; j < ports; ++j)
            lists[j] = windowLists(refPorts.records[size_t(RefPortNumbers[j] - 1)], first, days, summer);
        std::vector<HourSteps> steps(ports);
        for (int d = 0; d < days; ++d) {
            const QDate date = first.addDays(d);
            ASSERT_TRUE(InitialiseTides(int16_t(date.dayOfYear()), int16_t(date.year())));
            for (int minute = 0; minute < 1440; minute += 30) {
                FillPortTideSummaries(-1, float(minute / 60.0));
                for (size_t j = 1; j < ports; ++j) {
                    const PortTideSummary& s = PortTideSummaries[j];
                    const QString at = momentText(QStringLiteral("Refports.hc ") + s.RefName, date, minute, summer);
                    const int clock = QStringView(s.HWTimeText).left(2).toInt() * 60 + QStringView(s.HWTimeText).mid(3).toInt();
                    const std::optional<int> hw = settledHighWater(lists[j], size_t(d), minute, clock, s.HourSlot, s.SlotMinutes);
                    if (!hw && s.HWTimeText == QLatin1String("00:00") && noHighWaterInReach(lists[j], size_t(d), minute)) {
                        steps[j] = {};
                        continue;
                    }
                    if (!hw) {
                        faults.add(at + QStringLiteral(": HW %1, hour %2, from no settled high water").arg(s.HWTimeText).arg(s.HourSlot));
                        continue;
                    }
                    const long from = d * 1440L + *hw;
                    if (!steps[j].movesOn(s.HourSlot, from))
                        faults.add(at + QStringLiteral(": hour %1 after %2").arg(s.HourSlot).arg(steps[j].slot));
                    steps[j] = {s.HourSlot, from};
                    if (minute == 0)
                        checkDayEvents(s, lists[j][size_t(d + 1)].events, at, faults);
                }
            }
        }
    }

    // Every ten minutes: the ports of both files through the three-day curves the summaries are
    // made from, day by day.
    const PortFileLoad<RefPortRecord> uk = loadRefPortFile(QDir(folders.app()).filePath(QStringLiteral("TS/UK.hc")));
    ASSERT_TRUE(uk.opened);
    int ukPorts = 0;
    std::vector<std::pair<QString, const RefPortRecord*>> everyPort;
    for (qint64 n = 1; n <= qint64(refPorts.records.size()); ++n)
        if (refPorts.usable(n))
            everyPort.push_back({QStringLiteral("Refports.hc "), &refPorts.records[size_t(n - 1)]});
    for (qint64 n = 1; n <= qint64(uk.records.size()); ++n)
        if (uk.usable(n)) {
            ++ukPorts;
            everyPort.push_back({QStringLiteral("UK.hc "), &uk.records[size_t(n - 1)]});
        }
    for (const auto& [file, record] : everyPort) {
        const RefPortRecord& port = *record;
        const QString name = file + port.PortName.trimmed();
        for (const bool summer : {false, true}) {
            const std::vector<DayHighsAndLows> lists = windowLists(port, first, days, summer);
            HourSteps steps;
            for (int d = 0; d < days; ++d) {
                const QDate date = first.addDays(d);
                const RefPortCurve curve = refPortThreeDayCurve(port, date.year(), date.dayOfYear(), summer);
                PortTideSummary s;
                const TurningPointsResult r = portTurningPoints(curve, 0);
                s.EventCount = int16_t(r.events.size());
                for (size_t k = 0; k < r.events.size(); ++k) {
                    s.EventTexts[1][k + 1] = r.events[k].TimeText;
                    s.EventTexts[2][k + 1] = r.events[k].HeightText;
                }
                checkDayEvents(s, lists[size_t(d + 1)].events, momentText(name, date, 0, summer), faults);
                for (int minute = 0; minute < 1440; minute += 10) {
                    const HighLowEvent* hw = highWaterCountedFrom(curve, minute);
                    const int clock = hw ? int(std::lround(double(hw->Time) * 60.0)) % 1440 : 0;
                    int16_t slot = 0, left = 0;
                    hourSlotFor(minute - clock, slot, left);
                    if (!hw && noHighWaterInReach(lists, size_t(d), minute)) {
                        steps = {};
                        continue;
                    }
                    const std::optional<int> settled =
                        hw ? settledHighWater(lists, size_t(d), minute, clock, slot, left) : std::nullopt;
                    if (!settled) {
                        faults.add(momentText(name, date, minute, summer)
                                   + QStringLiteral(": HW %1, hour %2, from no settled high water").arg(clock).arg(slot));
                        continue;
                    }
                    const long from = d * 1440L + *settled;
                    if (!steps.movesOn(slot, from))
                        faults.add(momentText(name, date, minute, summer) + QStringLiteral(": hour %1 after %2").arg(slot).arg(steps.slot));
                    steps = {slot, from};
                }
            }
        }
    }
    EXPECT_GE(ukPorts, 100);
    EXPECT_EQ(faults.count, 0) << qPrintable(faults.list.join(QLatin1Char('\n')));
}

TEST_F(ReferencePortsFile, MissingFileIsReportedAndLeavesEmptyTables)
{
    ASSERT_TRUE(QFile::remove(QDir(folders.app()).filePath(QStringLiteral("Refports.hc"))));
    RefPortNumbers = {0, 1};
    EXPECT_FALSE(InitialiseTides(10, 2025));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral(" Reference ports file in ")
                               + QDir::toNativeSeparators(QDir(folders.app()).filePath(QStringLiteral("Refports.hc")))
                               + QStringLiteral("\r\nCannot be opened."));
    EXPECT_EQ(RefPortCurves.size(), 1u);
    EXPECT_EQ(RefPortNames.size(), 1u);
    EXPECT_EQ(RefTidesDayOfYear, 10);
    EXPECT_EQ(RefTidesYear, 2025);
    // The summaries follow RefPortNumbers and say the port is unknown.
    FillPortTideSummaries(-1, 8.0f);
    ASSERT_EQ(PortTideSummaries.size(), 2u);
    EXPECT_FALSE(PortTideSummaries[1].Valid);
}

TEST_F(ReferencePortsFile, PortZeroTakesTheEmptyRecord)
{
    RefPortNumbers = {0, 0};
    EXPECT_TRUE(InitialiseTides(100, 2026));
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(RefPortNames.size(), 2u);
    // The empty record's name: its NULs are padding, not letters.
    EXPECT_EQ(RefPortNames[1], QString());
    EXPECT_EQ(RefPortCurves[1].Height[200], 0.0f);
    FillPortTideSummaries(-1, 8.0f);
    EXPECT_FALSE(PortTideSummaries[1].Valid);
}

} // namespace
} // namespace corvane
