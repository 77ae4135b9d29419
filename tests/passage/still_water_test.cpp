// "Use Tidal Streams in Calculations" off: every calculation sails in still water. Each
// calculation is run twice, once with the setting off over a strong stream and once with the
// setting on where no stream runs at all: the two give the same track, times and streams, and
// with the setting off the stream is never asked. The held results carry the settings they were
// worked out with, and a change of any of them makes them outdated.
#include "fake_streams.h"
#include "foundation/config.h"
#include "foundation/program_clock.h"
#include "passage/course_over_ground.h"
#include "passage/departure_sweep.h"
#include "passage/leg_simulation.h"
#include "passage/mob_drift.h"
#include "passage/route_calculation.h"
#include "passage/tide_steps.h"
#include "routes/route_service.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace corvane {
namespace {

using test::FakeStreams;

// A route of three legs off a headland, at 5 kn.
std::vector<RouteLeg> laidRoute()
{
    std::vector<RouteLeg> r(1);
    for (const auto& p : {std::array<float, 2>{51.10f, 1.35f}, {51.05f, 1.45f}, {51.00f, 1.40f}, {50.95f, 1.50f}}) {
        RouteLeg leg;
        leg.Lat = p[0];
        leg.Lon = p[1];
        leg.BoatSpeed = 5;
        leg.Name = QStringLiteral("P%1").arg(r.size());
        r.push_back(leg);
    }
    return r;
}

// What a calculation gives, as text to compare: its track with times, each step's stream and
// label, and its own figures.
QStringList trackText(const PassageService& store)
{
    QStringList out;
    for (const CogPoint& p : store.CogPoints)
        out << QStringLiteral("%1 %2 %3 %4").arg(double(p.Lat), 0, 'f', 6).arg(double(p.Lon), 0, 'f', 6).arg(double(p.Hours), 0, 'f', 5).arg(p.DayOfYear);
    for (const StepStreamInfo& s : store.CogStepStreams)
        out << QStringLiteral("%1@%2 %3%4")
                   .arg(double(s.Rate))
                   .arg(double(s.Direction))
                   .arg(s.DiamondLabel, s.NoDiamond ? QStringLiteral(" (no diamond)") : QString());
    // The history says the same of the steps without a diamond as the results do.
    for (const QString& line : store.CalculationHistory)
        if (line.startsWith(NoDiamondStepsOpening()))
            out << line;
    return out;
}

using Calculation = std::function<QStringList(PassageStreams&, const PassageSettings&, PassageService&)>;

struct CalculationRow {
    const char* name;
    Calculation run;
    bool marksResults; // the calculation makes held results (MarkCalculationRunning)
};

const CalculationRow kCalculations[] = {
    {"one leg's course to steer",
     [](PassageStreams& streams, const PassageSettings& settings, PassageService& store) {
         RouteLeg leg;
         const LegCourseResult r =
             CalculateLegCourseToSteer(51.10f, 1.35f, 51.05f, 1.45f, 5, 10, 350, 2026, settings, streams, store, leg);
         QStringList out = trackText(store);
         out << QStringLiteral("course %1 time %2 achieved %3").arg(double(r.courseToSteer)).arg(double(r.legTime)).arg(r.achieved);
         return out;
     },
     false},
    {"the route calculation",
     [](PassageStreams& streams, const PassageSettings& settings, PassageService& store) {
         ConfigRecord config;
         WindConfigRecord wind;
         RouteService routes(config, wind);
         routes.CurrentRoute = laidRoute();
         RouteCalculationInput in;
         in.departureHours = 10;
         in.dayOfYear = 350;
         const RouteCalculationOutcome o = CalculateRoute(routes, store, streams, settings, in);
         QStringList out = trackText(store);
         out << QStringLiteral("passage %1 sog %2").arg(double(o.passageHours)).arg(double(o.speedOverGround));
         for (const QString& line : store.ResultLines)
             out << line;
         return out;
     },
     true},
    {"a course over ground",
     [](PassageStreams& streams, const PassageSettings& settings, PassageService& store) {
         RouteLeg leg;
         leg.Lat = 51.10f;
         leg.Lon = 1.35f;
         leg.NextLat = 51.05f;
         leg.NextLon = 1.45f;
         leg.BoatSpeed = 5;
         const CourseOverGroundResult r =
             CalculateCourseOverGround(leg, 10, 350, 2026, 1.5f, 120, 9999, settings, streams, store);
         QStringList out = trackText(store);
         out << QStringLiteral("sog %1 end %2 %3").arg(double(r.speedOverGround)).arg(double(r.endLat)).arg(double(r.endLon));
         return out;
     },
     false},
    {"the man-overboard drift",
     [](PassageStreams& streams, const PassageSettings& settings, PassageService& store) {
         MobDriftInput in;
         in.startLat = 51.0f;
         in.startLon = 1.25f;
         in.startHours = 10;
         in.startDay = 350;
         in.durationHours = 2;
         const MobDriftOutcome o = RunMobDrift(in, settings, streams, store);
         QStringList out = trackText(store);
         out << QStringLiteral("drift %1 nm @ %2").arg(double(o.driftDistance)).arg(double(o.driftBearing));
         return out;
     },
     true},
    {"the departure sweep",
     [](PassageStreams& streams, const PassageSettings& settings, PassageService& store) {
         DepartureSweepInput in;
         in.startHours = 6;
         in.startDay = 350;
         in.departures = 6;
         DepartureSweep sweep(laidRoute(), in, settings, streams, store);
         sweep.runAll();
         QStringList out;
         for (const SweepDeparture& d : sweep.results()) {
             out << QStringLiteral("%1 %2 %3").arg(double(d.departureHours)).arg(double(d.passageHours)).arg(double(d.groundDistance));
             if (d.stepsWithoutDiamond > 0)
                 out << QStringLiteral("%1 steps (no diamond)").arg(d.stepsWithoutDiamond);
         }
         return out;
     },
     false},
    {"a tide step sailing the route again",
     [](PassageStreams& streams, const PassageSettings& settings, PassageService& store) {
         ConfigRecord config;
         WindConfigRecord wind;
         RouteService routes(config, wind);
         routes.CurrentRoute = laidRoute();
         store.ResultsKind = ResultsRouteCourse;
         TideStepRerunInput in;
         in.departure = WorkingTime{10.5f, 350, 2026};
         in.settings = settings;
         const TideStepRerun r = RerunStoredCalculation(routes, store, streams, in);
         QStringList out = trackText(store);
         out << QStringLiteral("ran %1").arg(r.ran);
         for (const QString& line : store.ResultLines)
             out << line;
         return out;
     },
     true},
    {"a tide step sailing a course over ground again",
     [](PassageStreams& streams, const PassageSettings& settings, PassageService& store) {
         ConfigRecord config;
         WindConfigRecord wind;
         RouteService routes(config, wind);
         routes.CurrentRoute = laidRoute();
         store.ResultsKind = ResultsCourseOverGround;
         TideStepRerunInput in;
         in.departure = WorkingTime{10.5f, 350, 2026};
         in.settings = settings;
         const TideStepRerun r = RerunStoredCalculation(routes, store, streams, in);
         QStringList out = trackText(store);
         out << QStringLiteral("ran %1").arg(r.ran);
         for (const QString& line : store.ResultLines)
             out << line;
         return out;
     },
     true},
};

TEST(StillWater, EveryCalculationSailsAsWhereNoStreamRunsAndNeverAsksForOne)
{
    for (const CalculationRow& row : kCalculations) {
        SCOPED_TRACE(row.name);
        FakeStreams strong(test::uniformStream(2.5f, 200));
        PassageSettings off;
        off.UseTidalStreams = false;
        PassageService offStore;
        const QStringList stillWater = row.run(strong, off, offStore);
        EXPECT_EQ(strong.lookups, 0) << "the stream was asked for although the streams are not in use";
        // No stream was asked for: no step lacked a diamond.
        QStringList wanting;
        for (const QString& line : stillWater)
            if (line.contains(QStringLiteral("(no diamond)")) || line.startsWith(NoDiamondStepsOpening()))
                wanting << line;
        EXPECT_TRUE(wanting.isEmpty()) << wanting.size()
                                       << " still-water steps or lines counted as having no diamond within reach, first: "
                                       << wanting.value(0).toStdString();

        FakeStreams none(test::noStream(), QString());
        PassageService noneStore;
        const QStringList slack = row.run(none, PassageSettings{}, noneStore);
        EXPECT_GT(none.lookups, 0);
        EXPECT_EQ(stillWater, slack);

        // The same calculation over the strong stream with the streams in use goes elsewhere.
        FakeStreams used(test::uniformStream(2.5f, 200));
        PassageService usedStore;
        EXPECT_NE(row.run(used, PassageSettings{}, usedStore), stillWater);

        if (row.marksResults) {
            EXPECT_FALSE(offStore.ResultsSettings.UseTidalStreams);
            EXPECT_TRUE(usedStore.ResultsSettings.UseTidalStreams);
        }
    }
}

// The held results are worked out with the calculation settings: a change of any of them, the
// streams in use among them, makes them outdated; the settings as they were keep them.
TEST(StillWater, HeldResultsAreOutdatedByAChangeOfAnyCalculationSetting)
{
    const PassageSettings made{7, 0.5f, -3, true};
    PassageService store;
    store.MarkCalculationRunning(made);
    EXPECT_FALSE(store.ResultsOutdated(made));
    const std::pair<const char*, std::function<void(PassageSettings&)>> changes[] = {
        {"the calculation interval", [](PassageSettings& s) { s.CalcInterval = 5; }},
        {"the error circle", [](PassageSettings& s) { s.ErrorCircle = 1; }},
        {"the magnetic variation", [](PassageSettings& s) { s.MagneticVariation = 2; }},
        {"the tidal streams in use", [](PassageSettings& s) { s.UseTidalStreams = false; }},
    };
    for (const auto& [name, change] : changes) {
        PassageSettings now = made;
        change(now);
        EXPECT_TRUE(store.ResultsOutdated(now)) << name;
    }
}

// The settings record gives the calculation its settings, "Use Tidal Streams in Calculations"
// in use only while it is -1 (checked), as every yes/no setting.
TEST(StillWater, TheStreamsAreInUseOnlyWhileTheSettingIsChecked)
{
    ConfigRecord c;
    c.CalcInterval = 3;
    c.ErrorCircle = 0.25f;
    c.MagneticVariation = -1.5f;
    for (const auto& [stored, inUse] : {std::pair<int16_t, bool>{-1, true}, {0, false}, {1, false}}) {
        c.StreamDataAvailable = stored;
        const PassageSettings s = PassageSettingsOf(c);
        EXPECT_EQ(s.UseTidalStreams, inUse) << stored;
        EXPECT_EQ(s.CalcInterval, 3.0f);
        EXPECT_EQ(s.ErrorCircle, 0.25f);
        EXPECT_EQ(s.MagneticVariation, -1.5f);
    }
}

} // namespace
} // namespace corvane
