// Reference port curves, hour slots from high water and the port tide summaries.
#include "tides/reference_ports.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "support/test_support.h"
#include "tides/port_file.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace corvane {
namespace {

// A three-day curve with the sample times the prediction gives and heights from a function
// of the sample number.
template <class F>
RefPortCurve syntheticCurve(F height)
{
    RefPortCurve c;
    for (int k = 1; k <= kRefCurveLastSample; ++k) {
        const int inDay = k <= 144 ? k - 1 : (k <= 288 ? k - 145 : k - 289);
        c.Time[k] = float(inDay / 6.0);
        c.Height[k] = height(k);
    }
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
