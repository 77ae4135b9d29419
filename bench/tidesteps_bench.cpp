// corvane-bench tidesteps ROUTEFILE AREAFILE YEAR DAY HH:MM STEPS [SPEED]
// The route calculation departing at HH:MM (as `passage` runs it), then STEPS tide steps
// forward ("Tides >>") and STEPS back ("<< Tides"), each sailing the calculation again from the
// stepped working time as the program does, with the reference ports' tides put back at the
// working time after each. After each step "STEP n HH:MM" (the working time) and every route
// point as "PT i NAME LAT LON" (decimal degrees, 6 decimals, names as in `passage`), then
// "# N steps in T ms" (N = 2 x STEPS; T the steps alone, without the printing). A step moves no
// route point, so the points read the same after every step.
#include "bench_args.h"
#include "foundation/config.h"
#include "passage_setup.h"
#include "passage/program_passage_streams.h"
#include "passage/route_calculation.h"
#include "foundation/position_text.h"
#include "passage/tide_steps.h"
#include "tides/reference_ports.h"

#include <QDir>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace corvane;

void printPoints(int step, const WorkingTime& t, const RouteService& routes)
{
    std::printf("STEP %d %s\n", step, qPrintable(HoursToHHMM(t.hours)));
    for (int k = 1; k <= routes.pointCount(); ++k) {
        const RouteLeg& p = routes.point(k);
        std::printf("PT %d %s %.6f %.6f\n", k, qPrintable(bench::nameField(p.Name)), double(p.Lat), double(p.Lon));
    }
}

} // namespace

int benchTideSteps(int argc, char** argv)
{
    using namespace corvane;
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: corvane-bench tidesteps ROUTEFILE AREAFILE YEAR DAY HH:MM STEPS [SPEED]\n");
        return 2;
    }
    bench::PassageArgs a;
    std::string error;
    std::optional<long long> steps;
    if (!bench::commonArgs(argv, a, error) || !(steps = bench::wholeArg(argv[5], "STEPS", 1, 10000, error))
        || (argc == 7 && !bench::speedArg(argv[6], a, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    RouteService routes(Config, WindSettings);
    if (const int rc = bench::prepare(a, routes))
        return rc;
    PassageService store;
    ProgramPassageStreams streams;
    const PassageSettings settings = PassageSettingsOf(Config);

    RouteCalculationInput input;
    input.departureHours = a.departureHours;
    input.dayOfYear = int16_t(a.day);
    input.year = int16_t(a.year);
    if (!CalculateRoute(routes, store, streams, settings, input).ran) {
        std::fprintf(stderr, "%s holds no leg\n", qPrintable(a.routeFile));
        return 1;
    }
    WorkingTime t{a.departureHours, int16_t(a.day), int16_t(a.year)};
    printPoints(0, t, routes);

    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    const int total = int(*steps) * 2;
    for (int n = 1; n <= total; ++n) {
        const auto start = Clock::now();
        const TideStepPlan plan =
            PlanTideStep(t, -1, {}, n <= *steps ? TideStepDirection::Forward : TideStepDirection::Backward);
        t = plan.to;
        TideStepRerunInput in;
        in.departure = t;
        in.settings = settings;
        in.confirm = [](const QString&) { return true; };
        const TideStepRerun r = RerunStoredCalculation(routes, store, streams, in);
        // The program's tides at the working time once the step is done.
        if (RefTidesDayOfYear != t.dayOfYear || RefTidesYear != t.year)
            InitialiseTides(t.dayOfYear, t.year);
        FillPortTideSummaries(-1, t.hours);
        spent += Clock::now() - start;
        if (!r.refusal.isEmpty()) {
            std::fprintf(stderr, "step %d refused: %s\n", n, qPrintable(r.refusal));
            return 1;
        }
        printPoints(n, t, routes);
    }
    std::printf("# %d steps in %.3f ms\n", total, std::chrono::duration<double>(spent).count() * 1000.0);
    return 0;
}
