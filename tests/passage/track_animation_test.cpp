// Playing the computed track: ticks, their ends, the texts, the cross-track error, a track
// rebuilt shorter under a running play, leaving the animation and the T key.
#include "foundation/config.h"
#include "foundation/program_clock.h"
#include "passage/track_animation.h"
#include "routes/route_service.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

constexpr float kNm = 1.0f / 60.0f;  // a nautical mile of latitude, degrees

class TrackAnimation : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = SavedProgramTime;
        SetProgramDate(160, 2026, 8.25f);  // 9 June 2026, 08:15
        UserTimeSet = 0;
        RefreshSavedProgramTime();
        layTrack(11, 0.5f);
        layRoute({{50.0f, -1.0f}, {50.0f + 20 * kNm, -1.0f}});
    }
    void TearDown() override { SavedProgramTime = saved; }

    // Points 0..last due north from 50N, `east` nm east of the meridian 1W, one a quarter hour
    // from 10:00 on 9 June 2026.
    void layTrack(int last, float east)
    {
        store.CogPoints.clear();
        for (int i = 0; i <= last; ++i) {
            CogPoint p;
            p.Lat = 50.0f + float(i) * kNm;
            p.Lon = -1.0f + east * kNm / 0.6427876f;  // cos 50 degrees
            p.Hours = 10.0f + float(i) * 0.25f;
            p.DayOfYear = 160;
            p.Year = 2026;
            store.CogPoints.push_back(p);
        }
    }
    void layRoute(std::vector<std::pair<float, float>> points)
    {
        routes.ClearRoute();
        for (const auto& [lat, lon] : points) {
            RouteLeg p;
            p.Lat = lat;
            p.Lon = lon;
            routes.CurrentRoute.push_back(p);
        }
    }
    std::vector<int> playToTheEnd()
    {
        std::vector<int> shown;
        for (int guard = 0; guard < 100; ++guard) {
            const AnimationFrame f = AnimationTick(store, routes);
            if (f.kind != AnimationFrame::Kind::Shown)
                break;
            shown.push_back(f.index);
        }
        return shown;
    }

    SavedTime saved;
    ConfigRecord config;
    WindConfigRecord wind;
    RouteService routes{config, wind};
    PassageService store;
};

TEST_F(TrackAnimation, ForwardShowsEveryThirdPointFromIndexThreeAndStopsAtTheEnd)
{
    AnimationForward(store);
    EXPECT_EQ(playToTheEnd(), (std::vector<int>{3, 6, 9, 11}));
    EXPECT_EQ(store.AnimationIndex, 11);
    EXPECT_EQ(store.HighlightedTrackPoint, 11);
    // The end leaves the play active and forward, and the point marked.
    EXPECT_EQ(store.AnimationOn, -1);
    EXPECT_EQ(store.AnimationDirection, AnimationForwardDirection);
    EXPECT_EQ(AnimationTick(store, routes).kind, AnimationFrame::Kind::AtEnd);

    // Forward from the end plays again from the start.
    AnimationForward(store);
    EXPECT_EQ(store.AnimationIndex, 0);
    EXPECT_EQ(AnimationTick(store, routes).index, 3);
}

TEST_F(TrackAnimation, ReverseFromRestStartsThreeBeforeTheEndAndShowsTheStartUnmarked)
{
    AnimationReverse(store);
    EXPECT_EQ(store.AnimationIndex, 11);
    EXPECT_EQ(playToTheEnd(), (std::vector<int>{8, 5, 2, 0}));
    // Index 0 is shown (working time and texts) but marks nothing on the chart.
    EXPECT_EQ(store.HighlightedTrackPoint, 0);
    EXPECT_FLOAT_EQ(ProgramHours, 10.0f);
    EXPECT_TRUE(store.HighlightedTrackLabel.startsWith(QStringLiteral("ETA : 10:00")));
}

TEST_F(TrackAnimation, ATickMovesTheWorkingTimeToThePointAndWordsItsTexts)
{
    AnimationForward(store);
    const AnimationFrame f = AnimationTick(store, routes);
    ASSERT_EQ(f.kind, AnimationFrame::Kind::Shown);
    EXPECT_EQ(f.index, 3);
    EXPECT_EQ(f.previousYear, 2026);
    EXPECT_FLOAT_EQ(ProgramHours, 10.75f);
    EXPECT_EQ(ProgramDayOfYear, 160);
    EXPECT_EQ(ProgramDay, 9);
    EXPECT_EQ(ProgramMonth, 6);
    EXPECT_EQ(UserTimeSet, -1);
    EXPECT_EQ(f.label, QStringLiteral("ETA : 10:45  9 Jun: Cross Track Error = 0.50 nm"));
    EXPECT_EQ(f.statusText, QStringLiteral("ETA : 10:45 : Cross Track Error = 0.50 nm"));
    EXPECT_EQ(store.HighlightedTrackLabel, f.label);
    // The time to go back to is the one before the first tick.
    EXPECT_EQ(SavedProgramTime.Saved, -1);
    EXPECT_FLOAT_EQ(SavedProgramTime.Hours, 8.25f);
    EXPECT_EQ(SavedProgramTime.UserTimeSet, 0);
}

TEST_F(TrackAnimation, TheTextsFollowTheRouteAndTheTrack)
{
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> route;
        int lastIndex;
        const char* label;
        const char* status;
    };
    const Case cases[] = {
        {"one route point: no cross-track part", {{50.0f, -1.0f}}, 11, "ETA : 10:45  9 Jun", "ETA : 10:45"},
        {"no route point", {}, 11, "ETA : 10:45  9 Jun: Cross Track Error = ",
         "ETA : 10:45 : Cross Track Error = "},
        {"two legs: the nearer one", {{49.0f, -3.0f}, {50.0f, -1.0f}, {51.0f, -1.0f}}, 11,
         "ETA : 10:45  9 Jun: Cross Track Error = 0.50 nm", "ETA : 10:45 : Cross Track Error = 0.50 nm"},
        {"a track of three points has no cross-track error", {{50.0f, -1.0f}, {51.0f, -1.0f}}, 2,
         "ETA : 10:30  9 Jun: Cross Track Error = ", "ETA : 10:30 : Cross Track Error = "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layRoute(c.route);
        layTrack(c.lastIndex, 0.5f);
        StopAnimation(store);
        AnimationForward(store);
        const AnimationFrame f = AnimationTick(store, routes);
        EXPECT_EQ(f.label, QString::fromUtf8(c.label));
        EXPECT_EQ(f.statusText, QString::fromUtf8(c.status));
    }
}

TEST_F(TrackAnimation, CrossTrackErrorIsTheDistanceFromTheNearestLegsLine)
{
    // A leg along the equator from the meridian: a point 2 nm north of it and 3 nm along.
    layRoute({{0.0f, 0.0f}, {0.0f, 10 * kNm}});
    std::optional<float> xte = CrossTrackError(routes, 2 * kNm, 3 * kNm);
    ASSERT_TRUE(xte.has_value());
    EXPECT_NEAR(*xte, 2.0f, 0.01f);
    EXPECT_NEAR(routes.point(1).Bearing, 90.0f, 0.01f);
    EXPECT_EQ(CrossTrackErrorText(*xte), QStringLiteral("2.00 nm"));

    // A second leg turning north: the point is nearer its line.
    layRoute({{0.0f, 0.0f}, {0.0f, 10 * kNm}, {10 * kNm, 10 * kNm}});
    xte = CrossTrackError(routes, 5 * kNm, 9 * kNm);
    ASSERT_TRUE(xte.has_value());
    EXPECT_NEAR(*xte, 1.0f, 0.01f);

    layRoute({{0.0f, 0.0f}});
    EXPECT_FALSE(CrossTrackError(routes, 1.0f, 1.0f).has_value());
}

TEST_F(TrackAnimation, ATrackWithLastIndexTwoShowsItsEndThenStops)
{
    layTrack(2, 0.5f);
    AnimationForward(store);
    EXPECT_EQ(playToTheEnd(), std::vector<int>{2});
}

TEST_F(TrackAnimation, ATrackRebuiltShorterIsNeverReadPastItsEnd)
{
    layTrack(40, 0.5f);
    AnimationForward(store);
    for (int i = 0; i < 10; ++i)
        AnimationTick(store, routes);
    ASSERT_EQ(store.AnimationIndex, 30);

    // Forward over a shorter track: the end is reached at once.
    layTrack(10, 0.5f);
    EXPECT_EQ(AnimationTick(store, routes).kind, AnimationFrame::Kind::AtEnd);
    EXPECT_EQ(store.AnimationIndex, 10);

    // Backward from past the end: play goes back from the new track's end.
    layTrack(40, 0.5f);
    store.AnimationIndex = 30;
    store.AnimationDirection = AnimationBackwardDirection;
    layTrack(10, 0.5f);
    EXPECT_EQ(AnimationTick(store, routes).index, 7);

    // Reverse with the index past the end starts from the end.
    store.AnimationIndex = 30;
    AnimationReverse(store);
    EXPECT_EQ(store.AnimationIndex, 10);

    // No track at all (one blank point): both directions stop at once.
    store.ClearComputedTrack();
    AnimationForward(store);
    EXPECT_EQ(AnimationTick(store, routes).kind, AnimationFrame::Kind::AtEnd);
    AnimationReverse(store);
    EXPECT_EQ(AnimationTick(store, routes).kind, AnimationFrame::Kind::AtEnd);
}

TEST_F(TrackAnimation, NothingHappensUnlessActiveWithADirection)
{
    EXPECT_EQ(AnimationTick(store, routes).kind, AnimationFrame::Kind::Idle);
    store.AnimationOn = -1;  // "Pause" before any play: active, no direction
    EXPECT_EQ(AnimationTick(store, routes).kind, AnimationFrame::Kind::Idle);
    EXPECT_FLOAT_EQ(ProgramHours, 8.25f);
    EXPECT_EQ(SavedProgramTime.Saved, 0);
}

TEST_F(TrackAnimation, ExitPutsBackTheTimeKeptWhenPlayBegan)
{
    AnimationForward(store);
    AnimationTick(store, routes);
    AnimationTick(store, routes);
    ExitAnimation(store);
    EXPECT_EQ(store.AnimationOn, 0);
    EXPECT_EQ(store.AnimationDirection, AnimationNoDirection);
    EXPECT_EQ(store.AnimationIndex, 0);
    EXPECT_EQ(store.HighlightedTrackPoint, 0);
    // The label stays; with the mark gone it is not drawn.
    EXPECT_FALSE(store.HighlightedTrackLabel.isEmpty());
    EXPECT_FLOAT_EQ(ProgramHours, 8.25f);
    EXPECT_EQ(UserTimeSet, 0);
    EXPECT_EQ(SavedProgramTime.Saved, 0);
}

TEST_F(TrackAnimation, ExitWithoutAnyStepKeepsATimeTheUserChose)
{
    SetProgramDate(200, 2026, 15.5f);
    UserTimeSet = -1;
    AnimationForward(store);
    ExitAnimation(store);
    EXPECT_EQ(ProgramDayOfYear, 200);
    EXPECT_FLOAT_EQ(ProgramHours, 15.5f);
    EXPECT_EQ(UserTimeSet, -1);
}

TEST_F(TrackAnimation, TheTKeyMarksTheNearestPointAndPlayGoesOnFromIt)
{
    const TrackPointMark m = MarkNearestTrackPoint(store, routes, 50.0f + 5.2f * kNm, -1.0f);
    EXPECT_EQ(m.index, 5);
    EXPECT_EQ(store.HighlightedTrackPoint, 5);
    EXPECT_EQ(store.AnimationIndex, 5);
    EXPECT_FLOAT_EQ(ProgramHours, 11.25f);
    EXPECT_EQ(UserTimeSet, -1);
    EXPECT_EQ(m.previousYear, 2026);
    // A route of one leg gives no cross-track error: there is no second leg to measure it by.
    EXPECT_EQ(m.label, QStringLiteral("ETA : 11:15  9 Jun"));
    EXPECT_FALSE(m.statusText.has_value());
    EXPECT_FLOAT_EQ(SavedProgramTime.Hours, 8.25f);

    // A second key keeps the first copy of the time; a point on the line has no error to show.
    layTrack(11, 0.0f);
    const TrackPointMark on = MarkNearestTrackPoint(store, routes, 50.0f + 8 * kNm, -1.0f);
    EXPECT_EQ(on.index, 8);
    EXPECT_EQ(on.label, QStringLiteral("ETA : 12:00  9 Jun"));
    EXPECT_FALSE(on.statusText.has_value());
    EXPECT_FLOAT_EQ(SavedProgramTime.Hours, 8.25f);

    AnimationForward(store);
    EXPECT_EQ(AnimationTick(store, routes).index, 11);
}

// The T key's cross-track error: none for a route of one leg; from two legs on, the smallest
// distance off the legs' lines, in the label and on the status bar.
TEST_F(TrackAnimation, TheTKeyGivesACrossTrackErrorFromTwoLegsOn)
{
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> route;
        const char* error; // null: none shown
    };
    // The track runs due north 0.5 nm east of 1W; the point marked is 5 nm north of 50N.
    const auto east = [](float nm) { return -1.0f + nm * kNm / 0.6427876f; };
    const Case cases[] = {
        {"one leg along the meridian", {{50.0f, -1.0f}, {50.0f + 20 * kNm, -1.0f}}, nullptr},
        {"two legs, the first nearer",
         {{50.0f, east(0.3f)}, {50.0f + 20 * kNm, east(0.3f)}, {50.0f + 20 * kNm, east(5.0f)}}, "0.20 nm"},
        {"two legs, the second nearer",
         {{50.0f + 8 * kNm, east(10.0f)}, {50.0f + 8 * kNm, east(0.4f)}, {50.0f, east(0.4f)}}, "0.10 nm"},
    };
    for (const Case& c : cases) {
        layRoute(c.route);
        const TrackPointMark m = MarkNearestTrackPoint(store, routes, 50.0f + 5.2f * kNm, -1.0f);
        if (!c.error) {
            EXPECT_EQ(m.label, QStringLiteral("ETA : 11:15  9 Jun")) << c.what;
            EXPECT_FALSE(m.statusText.has_value()) << c.what;
            continue;
        }
        EXPECT_EQ(m.label, QStringLiteral("ETA : 11:15  9 Jun Cross Track Error : ") + QLatin1String(c.error)) << c.what;
        ASSERT_TRUE(m.statusText.has_value()) << c.what;
        EXPECT_EQ(*m.statusText, QStringLiteral("ETA : 11:15 Off Line : ") + QLatin1String(c.error)) << c.what;
    }
}

TEST_F(TrackAnimation, TheTKeyOnATrackOfTwoPointsTakesItsStartAndWithoutATrackDoesNothing)
{
    layTrack(1, 0.5f);
    const TrackPointMark m = MarkNearestTrackPoint(store, routes, 50.0f + kNm, -1.0f);
    EXPECT_TRUE(m.marked);
    EXPECT_EQ(m.index, 0);
    EXPECT_EQ(m.label, QStringLiteral("ETA : 10:00  9 Jun"));

    // The store's blank start has no time: the working time stays where it is.
    store.ClearComputedTrack();
    SetProgramDate(160, 2026, 8.25f);
    UserTimeSet = 0;
    store.HighlightedTrackLabel = QStringLiteral("earlier");
    EXPECT_FALSE(MarkNearestTrackPoint(store, routes, 50.0f, -1.0f).marked);
    EXPECT_EQ(ProgramYear, 2026);
    EXPECT_FLOAT_EQ(ProgramHours, 8.25f);
    EXPECT_EQ(UserTimeSet, 0);
    EXPECT_EQ(store.HighlightedTrackLabel, QStringLiteral("earlier"));
}

} // namespace
