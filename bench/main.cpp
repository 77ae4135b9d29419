// corvane-bench SUBCOMMAND ARGS...
// Each subcommand computes with the program's own engines, prints its results and how long it took.
#include <cstdio>
#include <cstring>

// These declarations are written by hand, so a name or parameter list that differs from the
// definition shows up only when linking. The comment beside each one names the file that defines
// it.
int benchTides(int argc, char** argv);   // tides_bench.cpp
int benchStreams(int argc, char** argv); // streams_bench.cpp
int benchAlmanac(int argc, char** argv); // almanac_bench.cpp
int benchNmea(int argc, char** argv);    // nmea_bench.cpp
int benchGpx(int argc, char** argv);     // waypoints_bench.cpp
int benchGpxSave(int argc, char** argv); // waypoint_save_bench.cpp
int benchAis(int argc, char** argv);     // ais_bench.cpp
int benchAisLoad(int argc, char** argv); // ais_bench.cpp
int benchGrib(int argc, char** argv);    // grib_bench.cpp
int benchPassage(int argc, char** argv); // passage_bench.cpp
int benchSweep(int argc, char** argv);   // passage_bench.cpp
int benchTideSteps(int argc, char** argv); // tidesteps_bench.cpp
int benchRepaint(int argc, char** argv); // repaint_bench.cpp
int benchPolar(int argc, char** argv);   // polar_bench.cpp
int benchSerial(int argc, char** argv);  // serial_bench.cpp
int benchTrack(int argc, char** argv);   // serial_bench.cpp
int benchPortRoad(int argc, char** argv); // serial_bench.cpp
int benchRouteWindow(int argc, char** argv); // route_window_bench.cpp
int benchRouteZigzag(int argc, char** argv); // optimise_window_bench.cpp
int benchOptimiseWindow(int argc, char** argv); // optimise_window_bench.cpp

// Picks the subcommand by an exact, case-sensitive match on argv[1] and returns its result as the
// exit status. The program name and the subcommand are stripped first: "corvane-bench ais --quiet
// log.txt" has argc 4, and benchAis gets argc 2 with "--quiet" as its argv[0].
int main(int argc, char** argv)
{
    // The argc test must come first: with no arguments argv[1] is a null pointer, which strcmp may
    // not be given.
    if (argc >= 2 && std::strcmp(argv[1], "tides") == 0)
        return benchTides(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "streams") == 0)
        return benchStreams(argc - 2, argv + 2);
    // Nothing here treats a leading "-" as an option, so a western longitude such as -1.5 reaches
    // the subcommand as written.
    if (argc >= 2 && std::strcmp(argv[1], "almanac") == 0)
        return benchAlmanac(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "nmea") == 0)
        return benchNmea(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "gpx") == 0)
        return benchGpx(argc - 2, argv + 2);
    // The whole word is compared, so "gpx-save" cannot be caught by the "gpx" test above, and the
    // order of the tests does not matter.
    if (argc >= 2 && std::strcmp(argv[1], "gpx-save") == 0)
        return benchGpxSave(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "ais") == 0)
        return benchAis(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "ais-load") == 0)
        return benchAisLoad(argc - 2, argv + 2);
    // The count passed on may be 0: a bare "corvane-bench grib" still comes here, and benchGrib
    // finds no files, prints its own usage line and returns 2.
    if (argc >= 2 && std::strcmp(argv[1], "grib") == 0)
        return benchGrib(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "passage") == 0)
        return benchPassage(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "sweep") == 0)
        return benchSweep(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "tidesteps") == 0)
        return benchTideSteps(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "repaint") == 0)
        return benchRepaint(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "polar") == 0)
        return benchPolar(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "serial") == 0)
        return benchSerial(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "port-road") == 0)
        return benchPortRoad(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "track") == 0)
        return benchTrack(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "route-window") == 0)
        return benchRouteWindow(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "route-zigzag") == 0)
        return benchRouteZigzag(argc - 2, argv + 2);
    // No QApplication exists at this point; benchOptimiseWindow builds its own from a made-up
    // argument list, so Qt does not take options from the real command line.
    if (argc >= 2 && std::strcmp(argv[1], "optimise-window") == 0)
        return benchOptimiseWindow(argc - 2, argv + 2);
    // Reached with no subcommand or an unknown one. The list is kept by hand, so a new subcommand
    // needs a declaration, a test above and a line here. It goes to standard error, which keeps
    // standard output for results.
    std::fprintf(stderr,
                 "usage: corvane-bench tides PORTSFILE RECORD YEAR FIRSTDAY DAYS\n"
                 "       corvane-bench streams AREAFILE YEAR DAY LAT LON HOURS STEPMIN\n"
                 "       corvane-bench almanac NAME LAT LON ZONE SUMMER YEAR\n"
                 "       corvane-bench nmea FILE\n"
                 "       corvane-bench gpx FILE\n"
                 "       corvane-bench gpx-save FILE\n"
                 "       corvane-bench ais [--quiet] FILE\n"
                 "       corvane-bench ais-load TARGETS SECONDS\n"
                 "       corvane-bench grib [--quiet] FILE...\n"
                 "       corvane-bench passage ROUTEFILE AREAFILE YEAR DAY HH:MM [SPEED]\n"
                 "       corvane-bench sweep ROUTEFILE AREAFILE YEAR DAY HH:MM HOURS STEPMIN [SPEED]\n"
                 "       corvane-bench tidesteps ROUTEFILE AREAFILE YEAR DAY HH:MM STEPS [SPEED]\n"
                 "       corvane-bench repaint FRAMES [APPDIR]\n"
                 "       corvane-bench polar DBFILE SETUP [CLOSEST]\n"
                 "       corvane-bench serial DEVICE BAUD SECONDS\n"
                 "       corvane-bench port-road LOGFILE\n"
                 "       corvane-bench track LOGFILE\n"
                 "       corvane-bench route-window POINTS [APPDIR]\n"
                 "       corvane-bench route-zigzag POINTS FILE\n"
                 "       corvane-bench optimise-window ROUTEFILE YEAR DAY [APPDIR]\n");
    // The same status the subcommands return for a wrong argument count, while 1 is what
    // refuseInput gives for an input that cannot be used.
    return 2;
}
