#include "service_fixture.h"
#include "platform/number_text.h"
#include "streams/stream_results.h"

#include <QFileInfo>

using namespace corvane;
using corvane::test::makeDiamond;
using corvane::test::setSlot;

namespace {

struct SummarySnapshot {
    std::vector<int> hourSlots, slotMinutes, eventCounts;
    QStringList texts;
    bool operator==(const SummarySnapshot&) const = default;
};

SummarySnapshot snapshot()
{
    SummarySnapshot s;
    for (size_t j = 1; j < PortTideSummaries.size(); ++j) {
        const PortTideSummary& p = PortTideSummaries[j];
        s.hourSlots.push_back(p.HourSlot);
        s.slotMinutes.push_back(p.SlotMinutes);
        s.eventCounts.push_back(p.EventCount);
        s.texts << p.HWTimeText << p.TideRangeText << p.RefName << QString::number(p.TideRange, 'g', 9);
        for (int k = 1; k <= p.EventCount; ++k)
            s.texts << p.EventTexts[1][k] << p.EventTexts[2][k];
    }
    return s;
}

std::vector<PortMoment> momentsFromSummaries()
{
    std::vector<PortMoment> m(PortTideSummaries.size());
    for (size_t j = 1; j < m.size(); ++j) {
        m[j].Known = PortTideSummaries[j].Valid;
        m[j].HourSlot = PortTideSummaries[j].HourSlot;
        m[j].SlotMinutes = PortTideSummaries[j].SlotMinutes;
        m[j].Range = PortTideSummaries[j].TideRange;
    }
    return m;
}

std::vector<DiamondRecord> strait()
{
    // Record 1 on Dover, record 2 on Calais, record 3 on Dover again with its own rates.
    std::vector<DiamondRecord> r;
    r.push_back(makeDiamond(1892, 1, 1, 5.9f, 3.2f, 51.05f, 1.45f));
    r.push_back(makeDiamond(1892, 2, 2, 6.2f, 3.5f, 51.0f, 1.8f));
    DiamondRecord c = makeDiamond(1892, 3, 1, 5.9f, 3.2f, 50.8f, 1.3f);
    for (int s = 1; s <= 13; ++s)
        c.SpRate[s] = 3.0f - s * 0.1f;
    r.push_back(c);
    return r;
}

} // namespace

using StreamService = corvane::test::StreamServiceFixture;

// The per-minute tide moments give exactly what a full recomputation of the summaries gives,
// and leave the summaries as that recomputation would.
TEST_F(StreamService, SameAnswersAndSummariesAsAFullRecomputation)
{
    loadArea(strait());
    ASSERT_EQ(RefPortNumbers, (std::vector<int16_t>{0, 1, 2}));
    struct Ask {
        int16_t day;
        float hours;
        float lat, lon;
    };
    const Ask asks[] = {
        {100, 0.0f, 51.0f, 1.5f},      {100, 0.01f, 51.0f, 1.5f},   {100, 6.5f, 51.0f, 1.75f},
        {100, 6.5f, 50.85f, 1.3f},     {100, 12.25f, 51.0f, 1.75f}, {100, 23.99f, 51.0f, 1.5f},
        {100, 23.999f, 51.0f, 1.75f},  {100, 3.0f, 51.0f, 1.5f},    {101, 3.0f, 51.0f, 1.5f},
        {101, 17.4f, 50.85f, 1.3f},    {100, 17.4f, 50.85f, 1.3f},  {100, 24.5f, 51.0f, 1.5f},
        {100, -0.5f, 51.0f, 1.5f},
    };
    for (int pass = 0; pass < 2; ++pass) { // the second pass is served from the table
        for (const Ask& a : asks) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << " day " << a.day << " hours " << a.hours);
            float rate = -1, dir = -1;
            int16_t slot = -99;
            QString label;
            CalculateStreamAtPosition(a.lat, a.lon, a.hours, a.day, 2026, rate, dir, slot, label);
            EXPECT_EQ(RefTidesDayOfYear, a.day);
            const SummarySnapshot after = snapshot();

            FillPortTideSummaries(-1, a.hours);
            EXPECT_EQ(after, snapshot());
            const std::vector<PortMoment> m = momentsFromSummaries();
            const StreamLookup table(Diamond, RefPortNumbers);
            const StreamAtPosition want = streamAtPosition(table, m.data(), int(m.size()), a.lat, a.lon);
            ASSERT_EQ(want.kind, StreamAtPosition::Kind::Stream);
            EXPECT_EQ(rate, want.value.Rate);
            EXPECT_EQ(dir, want.value.Direction);
            EXPECT_EQ(slot, want.value.Slot);
            EXPECT_EQ(label, table.positionLabel(want.diamond));
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StreamService, ChangedTidesAreNoticed)
{
    loadArea(strait());
    float rate = 0, dir = 0;
    int16_t slot = 0;
    QString label;
    CalculateStreamAtPosition(51.0f, 1.5f, 9.0f, 100, 2026, rate, dir, slot, label);
    // Someone else recomputes the tides for another day and fills the summaries for another time.
    InitialiseTides(200, 2026);
    FillPortTideSummaries(-1, 14.0f);
    float rate2 = 0, dir2 = 0;
    int16_t slot2 = 0;
    CalculateStreamAtPosition(51.0f, 1.5f, 9.0f, 200, 2026, rate2, dir2, slot2, label);
    const SummarySnapshot mine = snapshot();
    FillPortTideSummaries(-1, 9.0f);
    EXPECT_EQ(mine, snapshot());
    const std::vector<PortMoment> m = momentsFromSummaries();
    const StreamValue want = streamOfDiamond(Diamond[1], m[1], StreamRule::AtPosition);
    EXPECT_EQ(rate2, want.Rate);
    EXPECT_EQ(slot2, want.Slot);
}

TEST_F(StreamService, NoDiamondsLeavesEverythingAlone)
{
    loadArea({});
    ASSERT_EQ(Diamond.size(), 1u);
    float rate = 1.5f, dir = 77;
    int16_t slot = 3;
    QString label = QStringLiteral("before");
    EXPECT_FALSE(CalculateStreamAtPosition(51.0f, 1.5f, 9.0f, 150, 2026, rate, dir, slot, label)); // no answer
    EXPECT_EQ(NearestDiamond(51.0f, 1.5f), 0);
    EXPECT_EQ(rate, 1.5f);
    EXPECT_EQ(dir, 77.0f);
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(label, QStringLiteral("before"));
    EXPECT_EQ(RefTidesDayOfYear, 100); // no tide recomputed for day 150
    int16_t n = -1;
    CalculateTidalStreams(n);
    EXPECT_EQ(n, 0);
}

TEST_F(StreamService, OutOfReachAndUnknownPortGiveNone)
{
    loadArea(strait());
    // A diamond copied in from another file, on a reference port the area does not use.
    DiamondRecord stray = makeDiamond(7, 7, 5, 6, 2, 50.6f, 0.7f);
    Diamond.push_back(stray);
    struct Case {
        const char* what;
        float lat, lon;
    };
    const Case cases[] = {{"far away", 52.5f, 3.0f}, {"on the stray diamond", 50.6f, 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float rate = 9, dir = 9;
        int16_t slot = 9;
        QString label;
        EXPECT_FALSE(CalculateStreamAtPosition(c.lat, c.lon, 9.0f, 100, 2026, rate, dir, slot, label));
        EXPECT_EQ(rate, 0.0f);
        EXPECT_EQ(dir, 0.0f);
        EXPECT_EQ(slot, 0);
        EXPECT_EQ(label, QStringLiteral("NONE"));
    }
    float rate = 9, dir = 9;
    int16_t slot = 9;
    QString label;
    EXPECT_FALSE(CalcDaysStream(stray, 9.0f, 100, 2026, rate, dir, slot, label));
    EXPECT_EQ(label, QStringLiteral("NONE"));
    EXPECT_EQ(rate, 0.0f);
    // A diamond of the area answers, and says so.
    EXPECT_TRUE(CalculateStreamAtPosition(51.0f, 1.5f, 9.0f, 100, 2026, rate, dir, slot, label));
    EXPECT_TRUE(CalcDaysStream(Diamond[1], 9.0f, 100, 2026, rate, dir, slot, label));

    int16_t n = 0;
    CalculateTidalStreams(n);
    EXPECT_EQ(n, 4);
    EXPECT_TRUE(StreamResults[3].Valid);
    EXPECT_FALSE(StreamResults[4].Valid);
    EXPECT_EQ(StreamResults[4].Rate, 0.0f);
}

TEST_F(StreamService, EqualRangesReportedOnceAtLoad)
{
    std::vector<DiamondRecord> area = strait();
    area[0].Nprange = area[0].Sprange;
    loadArea(area);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("1892, 1"))) << messages[0].toStdString();
    for (float h = 0; h < 24; h += 0.5f) {
        float rate = 0, dir = 0;
        int16_t slot = 0;
        QString label;
        CalculateStreamAtPosition(51.05f, 1.45f, h, 100, 2026, rate, dir, slot, label);
        EXPECT_EQ(rate, Diamond[1].SpRate[slot + 7] - (60 - PortTideSummaries[1].SlotMinutes)
                            * (Diamond[1].SpRate[slot + 7] - Diamond[1].SpRate[slot == 6 ? 1 : slot + 8]) / 60.0f)
            << h;
        int16_t n = 0;
        CalculateTidalStreams(n);
    }
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(StreamService, ChartTableFollowsTheLastMomentAsked)
{
    loadArea(strait());
    float rate = 0, dir = 0;
    int16_t slot = 0;
    QString label;
    CalculateStreamAtPosition(51.0f, 1.5f, 15.5f, 100, 2026, rate, dir, slot, label);
    int16_t n = 0;
    CalculateTidalStreams(n);
    ASSERT_EQ(n, 3);
    FillPortTideSummaries(-1, 15.5f);
    const std::vector<PortMoment> m = momentsFromSummaries();
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const StreamValue want = streamOfDiamond(Diamond[size_t(i)], m[size_t(Diamond[size_t(i)].RefPortNo)],
                                                 StreamRule::ChartTable);
        EXPECT_EQ(StreamResults[size_t(i)].Rate, want.Rate);
        EXPECT_EQ(StreamResults[size_t(i)].Direction, want.Direction);
        EXPECT_EQ(StreamResults[size_t(i)].Label, diamondTableLabel(Diamond[size_t(i)]));
        EXPECT_EQ(StreamResults[size_t(i)].Lat, double(Diamond[size_t(i)].Lat));
    }
}

TEST_F(StreamService, LoadersAndTheirFailures)
{
    // A missing area file: FindRefPorts leaves the list alone, LoadDiamonds says so and creates
    // nothing.
    RefPortNumbers = {0, 3};
    FindRefPorts();
    EXPECT_EQ(RefPortNumbers, (std::vector<int16_t>{0, 3}));
    LoadDiamonds();
    EXPECT_FALSE(QFileInfo::exists(AreaDiamondFilePath()));
    EXPECT_EQ(Diamond.size(), 1u);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("does not exist"))) << messages[0].toStdString();
    messages.clear();

    // No TS folder: the load reports the error.
    Config.TidalAreaName = QStringLiteral("Elsewhere");
    QDir(folders.app() + QStringLiteral("/TS")).removeRecursively();
    LoadDiamonds();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("LoadDiamondsError "))) << messages[0].toStdString();

    // Second files: a bare name inside TS, every record kept.
    QDir().mkpath(folders.app() + QStringLiteral("/TS"));
    ASSERT_TRUE(writeDiamondFile(folders.app() + QStringLiteral("/TS/second.l25"),
                                 {DiamondRecord{}, makeDiamond(1, 1, 1, 6, 2, 51, 1)}));
    EXPECT_TRUE(LoadSlDiamonds(QStringLiteral(" second.l25 ")));
    EXPECT_EQ(SecondDiamonds.size(), 3u);
    EXPECT_FALSE(LoadSlDiamonds(QStringLiteral("../TS/second.l25")));
    EXPECT_EQ(SecondDiamonds.size(), 1u);
    EXPECT_FALSE(LoadSlDiamonds(QString()));
    EXPECT_FALSE(LoadSlDiamonds(QStringLiteral("absent.l25")));
    EXPECT_EQ(messages.size(), 4);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("LoadSlDiamondsError ")));
}

// Every few minutes of two days (and both midnights): the summaries a look-up leaves and the
// stream it gives are those of a full recomputation at that moment.
TEST_F(StreamService, MinuteByMinuteThroughTwoDays)
{
    loadArea(strait());
    for (int16_t day : {int16_t(100), int16_t(101)}) {
        for (int minute = 0; minute <= 1440; minute += 7) {
            const float hours = minute / 60.0f;
            SCOPED_TRACE(testing::Message() << "day " << day << " minute " << minute);
            float rate = 0, dir = 0;
            int16_t slot = 0;
            QString label;
            CalculateStreamAtPosition(51.02f, 1.62f, hours, day, 2026, rate, dir, slot, label);
            const SummarySnapshot mine = snapshot();
            FillPortTideSummaries(-1, hours);
            ASSERT_EQ(mine, snapshot());
            const std::vector<PortMoment> m = momentsFromSummaries();
            const StreamAtPosition want =
                streamAtPosition(StreamLookup(Diamond, RefPortNumbers), m.data(), int(m.size()), 51.02f, 1.62f);
            ASSERT_EQ(rate, want.value.Rate);
            ASSERT_EQ(dir, want.value.Direction);
        }
    }
}

// New tides for the same day without a summary fill (the summaries emptied) must not leave the
// service answering from stale state, nor make it forget which ports have tides.
TEST_F(StreamService, EmptiedSummariesAreFilledAgain)
{
    loadArea(strait());
    float rate = 0, dir = 0;
    int16_t slot = 0;
    QString label;
    CalculateStreamAtPosition(51.0f, 1.75f, 8.0f, 100, 2026, rate, dir, slot, label);
    InitialiseTides(100, 2026); // same day, summaries emptied
    for (float h : {8.5f, 9.0f}) {
        float r = 0, d = 0;
        CalculateStreamAtPosition(51.0f, 1.75f, h, 100, 2026, r, d, slot, label);
        EXPECT_EQ(label, QStringLiteral("1892, 2"));
        const SummarySnapshot mine = snapshot();
        FillPortTideSummaries(-1, h);
        EXPECT_EQ(mine, snapshot());
        const std::vector<PortMoment> m = momentsFromSummaries();
        EXPECT_EQ(r, streamOfDiamond(Diamond[2], m[2], StreamRule::AtPosition).Rate);
    }
}

namespace {

struct TurningPointsSnapshot {
    int16_t count = 0;
    std::vector<float> values;
    QStringList texts;
    bool operator==(const TurningPointsSnapshot&) const = default;
};

TurningPointsSnapshot turningPoints()
{
    TurningPointsSnapshot t;
    t.count = HighLowCount;
    for (int k = 1; k <= kMaxTideEvents; ++k) {
        t.values.push_back(TurningPointValues[size_t(k)].Time);
        t.values.push_back(TurningPointValues[size_t(k)].Height);
        t.texts << TurningPointTexts[size_t(k)].Time << TurningPointTexts[size_t(k)].Height;
    }
    return t;
}

} // namespace

// Two moments a little either side of the minute where Dover's hour slot turns (unequal
// distances from it, one after the other and back): each gets the slot and minutes of a full
// recomputation at its own minute.
TEST_F(StreamService, EitherSideOfAnHourSlotBoundary)
{
    loadArea(strait());
    FillPortTideSummaries(-1, 9.0f);
    const QString hw = PortTideSummaries[1].HWTimeText;
    const int h = hw.left(2).toInt() * 60 + hw.mid(3, 2).toInt();
    // hour slots turn 30 minutes past each whole hour from high water
    int boundary = h + 30;
    while (boundary < 9 * 60)
        boundary += 60;
    const int minutes[] = {boundary - 1, boundary + 3, boundary - 1, boundary + 3};
    std::vector<int16_t> seen;
    for (int minute : minutes) {
        SCOPED_TRACE(minute);
        const float hours = minute / 60.0f;
        float rate = 0, dir = 0;
        int16_t slot = 0;
        QString label;
        ASSERT_TRUE(CalculateStreamAtPosition(51.05f, 1.46f, hours, 100, 2026, rate, dir, slot, label));
        const SummarySnapshot mine = snapshot();
        FillPortTideSummaries(-1, hours);
        EXPECT_EQ(mine, snapshot());
        const std::vector<PortMoment> m = momentsFromSummaries();
        const StreamValue want = streamOfDiamond(Diamond[1], m[1], StreamRule::AtPosition);
        EXPECT_EQ(slot, want.Slot);
        EXPECT_EQ(rate, want.Rate);
        EXPECT_EQ(dir, want.Direction);
        seen.push_back(slot);
    }
    EXPECT_EQ(seen[1], seen[0] + 1) << "the minutes asked lie either side of a turn of the hour slot";
}

// What the look-ups keep (the samples of a day, the summaries of a day left for another, the
// nearest diamond of the last position) must not outlive what it was made from: the reference
// ports file changed under the same day, the working day changed back and forth, the area's
// diamonds moved or replaced.
TEST_F(StreamService, KeptWorkFollowsTheTidesTheDayAndTheArea)
{
    loadArea(strait());
    const float lat = 51.02f, lon = 1.7f; // nearest Calais' diamond, 4 miles off
    auto ask = [&](int16_t day, float hours) {
        float rate = 0, dir = 0;
        int16_t slot = 0;
        QString label;
        const bool known = CalculateStreamAtPosition(lat, lon, hours, day, 2026, rate, dir, slot, label);
        EXPECT_EQ(RefTidesDayOfYear, day);
        // what a full recomputation at this moment leaves and answers
        const SummarySnapshot mine = snapshot();
        const TurningPointsSnapshot myTurns = turningPoints();
        FillPortTideSummaries(-1, hours);
        EXPECT_EQ(mine, snapshot());
        EXPECT_EQ(myTurns, turningPoints());
        const std::vector<PortMoment> m = momentsFromSummaries();
        const StreamLookup table(Diamond, RefPortNumbers);
        const StreamAtPosition want = streamAtPosition(table, m.data(), int(m.size()), lat, lon);
        EXPECT_EQ(known, want.kind == StreamAtPosition::Kind::Stream);
        EXPECT_EQ(rate, want.value.Rate);
        EXPECT_EQ(dir, want.value.Direction);
        EXPECT_EQ(slot, want.value.Slot);
        EXPECT_EQ(label, known ? table.positionLabel(want.diamond) : QStringLiteral("NONE"));
        return std::make_pair(rate, label);
    };

    // Days back and forth, at unequal times, each day's summaries and turning points restored.
    for (const auto& [day, hours] : std::vector<std::pair<int16_t, float>>{
             {100, 9.3f}, {101, 2.7f}, {100, 9.35f}, {102, 23.9f}, {101, 2.75f}, {100, 17.1f}}) {
        SCOPED_TRACE(testing::Message() << "day " << day << " hours " << hours);
        ask(day, hours);
    }

    // The reference ports file changed (Calais' tide an hour later), the tides made again for
    // the same day: nothing kept from the old curves is used.
    const auto before = ask(100, 9.3f);
    std::vector<RefPortRecord> ports = test::referencePorts();
    ports[1].M2g = 15.0f; // from 345
    ports[1].S2g = 65.0f; // from 35
    ASSERT_TRUE(writeRefPortFile(folders.app() + QStringLiteral("/Refports.hc"), ports));
    InitialiseTides(100, 2026);
    const auto after = ask(100, 9.3f);
    EXPECT_NE(before.first, after.first) << "the changed port's stream is asked";
    EXPECT_EQ(after.second, QStringLiteral("1892, 2"));

    // The nearest diamond moved in place, then the area replaced: the position asked again
    // finds the diamond that is nearest now.
    Diamond[2].Lat = 50.7f;
    DiamondTableChanged();
    EXPECT_EQ(ask(100, 9.3f).second, QStringLiteral("1892, 1"));
    std::vector<DiamondRecord> other = strait();
    other.push_back(makeDiamond(1893, 4, 2, 6.2f, 3.5f, 51.03f, 1.71f));
    loadArea(other);
    EXPECT_EQ(ask(100, 9.3f).second, QStringLiteral("1893, 4"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}
