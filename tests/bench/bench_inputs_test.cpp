// corvane-bench on inputs it cannot use: each is named on standard error with the reason, the
// exit status is 1, and no timing loop runs over it. Filler in a GRIB file is no such input.
#include "support/test_support.h"
#include "foundation/config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace corvane;

namespace {

struct BenchRun {
    int exitCode = -1;
    QString out, err;
};

BenchRun bench(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(CORVANE_BENCH_PROGRAM), args);
    BenchRun r;
    if (!p.waitForFinished(120000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

} // namespace

TEST(BenchInputs, UnusableInputsAreNamedAndNotTimed)
{
    // A copy of the sample area whose reference ports file is random bytes, beside the sound one.
    test::TempFolders folders(true); // CORVANE_APP_DIR is the copy, the children inherit it
    const QString app = folders.app();
    const QString area = app + QStringLiteral("/TS/Sample Chart.l25");
    const QString randomArea = app + QStringLiteral("/TS/Random.l25");
    ASSERT_TRUE(test::writeFile(randomArea, test::randomBytes(1960, 28)));
    const QString emptyRte = folders.root() + QStringLiteral("/empty_rte.gpx");
    ASSERT_TRUE(test::writeFile(emptyRte, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n<rte>\n</rte>\n</gpx>\n"));
    const QString nanRte = test::testDataFolder() + QStringLiteral("/waypoints/damaged/route_nan.gpx");
    const QString emptyGrib = folders.root() + QStringLiteral("/empty.grb");
    ASSERT_TRUE(test::writeFile(emptyGrib, QByteArray()));
    const QString mailGrib = folders.root() + QStringLiteral("/mail.grb");
    ASSERT_TRUE(test::writeFile(mailGrib, "Forecast follows by mail\n"));
    const QString damagedGpx = test::testDataFolder() + QStringLiteral("/waypoints/damaged/lat_nan.gpx");
    // A sound diamond file the program cannot choose as its area: it is not in <App>/TS.
    const QString strayArea = folders.root() + QStringLiteral("/Stray.l25");
    ASSERT_TRUE(QFile::copy(area, strayArea));
    const QString sampleRoute = app + QStringLiteral("/Routes/Sample Route.gpx");

    struct Case {
        const char* what;
        QStringList args;
        QString says; // on standard error
    };
    const QStringList when = {"2026", "150", "51.05", "1.45", "6", "30"};
    const Case cases[] = {
        {"streams over a diamond file of random bytes", QStringList{"streams", randomArea} + when,
         "cannot use " + randomArea + ": it holds no diamond that can be used"},
        {"passage on a route file with an empty rte", {"passage", emptyRte, area, "2026", "150", "10:00"},
         "cannot use " + emptyRte + ": it holds no route point"},
        {"passage on a route with a NaN point", {"passage", nanRte, area, "2026", "150", "10:00"},
         "cannot use " + nanRte + ": "},
        {"grib on an empty file", {"grib", emptyGrib}, "cannot use " + emptyGrib + ": the file is empty"},
        {"grib on a file without a message", {"grib", mailGrib}, "cannot use " + mailGrib + ": the file holds no GRIB message"},
        {"gpx on a file with a garbled position", {"gpx", damagedGpx}, "line 3, wpt \"Nan\": lat \"NaN\" is not a number"},
        {"sweep over an area file outside the program folder", {"sweep", sampleRoute, strayArea, "2026", "166", "06:00", "7", "60"},
         "cannot use " + strayArea + ": an area's diamond file is NAME.l25 in the program folder's TS folder"},
    };
    for (const Case& c : cases) {
        const BenchRun r = bench(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << c.what << ": " << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("per second"))) << c.what;
    }
    // The route's refusal says which point and why.
    EXPECT_TRUE(bench({"passage", nanRte, area, "2026", "150", "10:00"}).err.contains("rtept \"Start\": lat \"NaN\""));

    // The reference ports file of random bytes: its records are listed, then it is refused.
    ASSERT_TRUE(test::writeFile(app + QStringLiteral("/Refports.hc"), test::randomBytes(197 * 40, 31)));
    const BenchRun refPorts = bench(QStringList{"streams", area} + when);
    EXPECT_EQ(refPorts.exitCode, 1) << refPorts.err.toStdString();
    EXPECT_TRUE(refPorts.err.contains("cannot use " + app + "/Refports.hc: none of the ")) << refPorts.err.toStdString();
    EXPECT_FALSE(refPorts.out.contains(QStringLiteral("per second")));
}

// Filler before, between and after the messages is stepped over without an ERROR line.
TEST(BenchInputs, GribFillerIsNoError)
{
    test::TempFolders folders;
    const QByteArray good = test::readFile(test::testDataFolder() + QStringLiteral("/weather/bitmap.grb"));
    ASSERT_FALSE(good.isEmpty());
    const int second = (uint8_t(good[4]) << 16) | (uint8_t(good[5]) << 8) | uint8_t(good[6]);
    const QString padded = folders.root() + QStringLiteral("/padded.grb");
    ASSERT_TRUE(test::writeFile(padded, good.left(second) + QByteArray(12, '\0') + good.mid(second) + QByteArray(1024, '\0')));
    const BenchRun r = bench({"grib", padded});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count(QStringLiteral("\nMSG ")), 3) << r.out.left(400).toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("ERROR"))) << r.out.left(400).toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

// The README's list of benchmarks gives an example of every subcommand corvane-bench lists when
// it is run without one, and names none it does not have.
TEST(BenchInputs, TheReadmeShowsEverySubcommand)
{
    const BenchRun usage = bench({});
    EXPECT_EQ(usage.exitCode, 2) << usage.err.toStdString();
    QSet<QString> listed;
    static const QRegularExpression usageLine(QStringLiteral("corvane-bench (\\S+)"));
    for (auto it = usageLine.globalMatch(usage.err); it.hasNext();)
        listed << it.next().captured(1);
    ASSERT_GT(listed.size(), 10) << usage.err.toStdString();

    const QString readme = QString::fromUtf8(test::readFile(QStringLiteral(CORVANE_SOURCE_DIR "/README.md")));
    ASSERT_FALSE(readme.isEmpty()) << CORVANE_SOURCE_DIR "/README.md";
    QSet<QString> shown;
    static const QRegularExpression example(QStringLiteral("build/bench/corvane-bench (\\S+)"));
    for (auto it = example.globalMatch(readme); it.hasNext();)
        shown << it.next().captured(1);
    for (const QString& command : listed)
        EXPECT_TRUE(shown.contains(command)) << "README.md gives no example of corvane-bench " << command.toStdString();
    for (const QString& command : shown)
        EXPECT_TRUE(listed.contains(command)) << "README.md shows corvane-bench " << command.toStdString() << ", which it does not list";
}

namespace {

// "YYYY-MM-DD HH:MM MINUTES OK|NOTACHIEVED" lines of a sweep: departure and minutes.
QList<QPair<QString, int>> sweepDepartures(const QString& out)
{
    QList<QPair<QString, int>> d;
    static const QRegularExpression line(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d (\\d\\d:\\d\\d) (\\d+) (OK|NOTACHIEVED)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        d.append({m.captured(1), m.captured(2).toInt()});
    }
    return d;
}

} // namespace

// The engine's sweep runs with the program's settings, as the program's own windows do: with
// "Use Tidal Streams in Calculations" off in the settings file every departure sails still water
// and takes the same time.
TEST(BenchInputs, TheSweepRunsWithTheProgramsSettings)
{
    test::TempFolders folders(true); // CORVANE_APPDATA and the rest, inherited by the benchmark
    ConfigRecord still = defaultConfig(folders.app(), folders.documents());
    still.StreamDataAvailable = 0;
    QDir().mkpath(QFileInfo(configFilePath(folders.appData())).path());
    ASSERT_TRUE(writeConfigFile(configFilePath(folders.appData()), still));
    const QString area = folders.app() + QStringLiteral("/TS/Sample Chart.l25");
    const QString route = folders.app() + QStringLiteral("/Routes/Sample Route.gpx");
    const BenchRun r = bench({"sweep", route, area, "2026", "166", "06:00", "7", "60"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("# loaded as the program starts: settings ")
                               + QDir::toNativeSeparators(configFilePath(folders.appData()))))
        << r.out.left(400).toStdString();
    const auto departures = sweepDepartures(r.out);
    ASSERT_EQ(departures.size(), 8) << r.out.toStdString();
    for (const auto& d : departures)
        EXPECT_EQ(d.second, departures.front().second) << "departure " << d.first.toStdString() << "\n" << r.out.toStdString();
}

// The optimisation window, driven as a person drives it, finds the quickest departure the
// engine's sweep finds over the same hours of the same day on the same route.
TEST(BenchInputs, TheOptimisationWindowFindsTheSweepsQuickestDeparture)
{
    test::TempFolders folders(true);
    const QString route = folders.root() + QStringLiteral("/zigzag.gpx");
    const BenchRun made = bench({"route-zigzag", "40", route});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const BenchRun window = bench({"optimise-window", route, "2026", "166", folders.app()});
    ASSERT_EQ(window.exitCode, 0) << window.err.toStdString() << window.out.toStdString();
    static const QRegularExpression shown(QStringLiteral("depart (\\d\\d:\\d\\d) arrive \\d\\d:\\d\\d time taken (\\d+)Hrs (\\d+)Min"));
    const auto best = shown.match(window.out);
    ASSERT_TRUE(best.hasMatch()) << window.out.toStdString();
    EXPECT_TRUE(window.out.contains(QStringLiteral(", 24 departures"))) << window.out.toStdString();

    const BenchRun sweep = bench({"sweep", route, folders.app() + QStringLiteral("/TS/Sample Chart.l25"), "2026", "166", "00:00", "23", "60"});
    ASSERT_EQ(sweep.exitCode, 0) << sweep.err.toStdString();
    static const QRegularExpression quickest(QStringLiteral("# quickest \\d{4}-\\d\\d-\\d\\d (\\d\\d:\\d\\d) (\\d+) minutes"));
    const auto q = quickest.match(sweep.out);
    ASSERT_TRUE(q.hasMatch()) << sweep.out.toStdString();
    EXPECT_EQ(best.captured(1), q.captured(1)) << window.out.toStdString() << sweep.out.toStdString();
    // The window shows the time to the minute; the sweep's line gives whole minutes.
    const int windowMinutes = best.captured(2).toInt() * 60 + best.captured(3).toInt();
    EXPECT_LE(std::abs(windowMinutes - q.captured(2).toInt()), 1) << window.out.toStdString() << sweep.out.toStdString();
}
