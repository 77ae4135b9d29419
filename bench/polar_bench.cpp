// corvane-bench polar DBFILE SETUP [CLOSEST]
// Looks up the boat speed of the set-up SETUP of the polar database DBFILE (opened as it is, not
// copied) through the program's lookup for every true wind angle 0, 5, ... 180 degrees and every
// true wind speed 0, 2, ... 30 kn, heading 0 and the wind from the angle, with the closest
// sailing angle CLOSEST (default 40, the settings' default). Prints a header line, then one line
// per angle: the angle and the 16 speeds (kn, two decimals, "-" where the lookup refused), then
// "# N lookups in T ms" (the lookups only, printing not counted), then the same grid looked up
// again and again to a million look-ups: "# N lookups in T ms: R lookups per second on one core".
#include "bench_args.h"
#include "polars/polar_service.h"

#include <QCoreApplication>
#include <QString>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFirstAngle = 0;
constexpr int kLastAngle = 180;
constexpr int kAngleStep = 5;
constexpr int kLastWind = 30;
constexpr int kWindStep = 2;

struct Lookup {
    bool ok = false;
    float speed = 0;
};

} // namespace

int benchPolar(int argc, char** argv)
{
    using namespace corvane;
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: corvane-bench polar DBFILE SETUP [CLOSEST]\n");
        return 2;
    }
    std::string error;
    float closest = 40.0f;
    if (argc == 3) {
        const auto value = bench::realArg(argv[2], "CLOSEST", 0, 180, error);
        if (!value) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        closest = float(*value);
    }

    // Qt's SQL drivers are plugins, found through the application object.
    std::unique_ptr<QCoreApplication> app;
    static int appArgc = 1;
    static char appName[] = "corvane-bench";
    static char* appArgv[] = {appName, nullptr};
    if (!QCoreApplication::instance()) {
        app = std::make_unique<QCoreApplication>(appArgc, appArgv);
        // The application object takes the environment's locale; the figures stay with ".".
        std::setlocale(LC_NUMERIC, "C");
    }

    PolarService polars;
    const QString path = QString::fromLocal8Bit(argv[0]);
    const QStringList setUps = polars.LoadSetUps(path);
    if (setUps.isEmpty()) {
        std::fprintf(stderr, "cannot read the set-ups of %s: %s\n", argv[0],
                     qPrintable(polars.lastLoadError().isEmpty() ? QStringLiteral("it lists none")
                                                                 : polars.lastLoadError()));
        return 1;
    }
    const QString wanted = QString::fromLocal8Bit(argv[1]).trimmed();
    int index = -1;
    for (int k = 0; k < setUps.size() && index < 0; ++k) {
        if (setUps[k].trimmed() == wanted)
            index = k;
    }
    for (int k = 0; k < setUps.size() && index < 0; ++k) {
        if (setUps[k].trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            index = k;
    }
    if (index < 0) {
        std::fprintf(stderr, "%s has no set-up \"%s\"; it has: %s\n", argv[0], qPrintable(wanted),
                     qPrintable(setUps.join(QStringLiteral(", "))));
        return 1;
    }
    const QString selectError = polars.SelectSetUp(index);
    if (!selectError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(selectError));
        return 1;
    }

    const int angles = (kLastAngle - kFirstAngle) / kAngleStep + 1;
    const int winds = kLastWind / kWindStep + 1;
    std::vector<Lookup> results(size_t(angles * winds));
    QString firstError;
    const auto start = std::chrono::steady_clock::now();
    for (int a = 0; a < angles; ++a) {
        for (int w = 0; w < winds; ++w) {
            const BoatSpeedEstimate e =
                polars.CalcRouteElement(float(w * kWindStep), float(kFirstAngle + a * kAngleStep), 0.0f, closest);
            Lookup& r = results[size_t(a * winds + w)];
            r.ok = e.ok();
            r.speed = e.speed;
            if (!r.ok && firstError.isEmpty())
                firstError = e.error;
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    std::printf("# %s, set-up \"%s\", closest sailing angle %g: boat speed (kn) by true wind angle (rows) and "
                "true wind speed (columns)\n",
                argv[0], qPrintable(polars.SelectedSetUp()), double(closest));
    std::printf("TWA");
    for (int w = 0; w < winds; ++w)
        std::printf(" %5dkn", w * kWindStep);
    std::printf("\n");
    for (int a = 0; a < angles; ++a) {
        std::printf("%3d", kFirstAngle + a * kAngleStep);
        for (int w = 0; w < winds; ++w) {
            const Lookup& r = results[size_t(a * winds + w)];
            if (r.ok)
                std::printf(" %7.2f", double(r.speed));
            else
                std::printf(" %7s", "-");
        }
        std::printf("\n");
    }
    if (!firstError.isEmpty())
        std::fprintf(stderr, "some lookups were refused: %s\n", qPrintable(firstError));
    std::printf("# %d lookups in %.3f ms\n", angles * winds, ms);

    // Timed loop: the same grid again and again until a million look-ups, nothing printed.
    constexpr long kTimedLookups = 1000000;
    long lookups = 0;
    double checksum = 0;
    const auto loopStart = std::chrono::steady_clock::now();
    while (lookups < kTimedLookups) {
        for (int a = 0; a < angles; ++a) {
            for (int w = 0; w < winds; ++w) {
                const BoatSpeedEstimate e =
                    polars.CalcRouteElement(float(w * kWindStep), float(kFirstAngle + a * kAngleStep), 0.0f, closest);
                checksum += e.ok() ? double(e.speed) : -1.0;
            }
        }
        lookups += angles * winds;
    }
    const double loopSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loopStart).count();
    std::printf("# %ld lookups in %.0f ms: %.0f lookups per second on one core (checksum %.2f)\n", lookups,
                loopSeconds * 1000.0, lookups / loopSeconds, checksum);
    return 0;
}
