// corvane-bench SUBCOMMAND ARGS...
// Each subcommand computes with the program's own engines, prints its results and how long it took.
#include <cstdio>
#include <cstring>

int benchTides(int argc, char** argv);   // tides_bench.cpp
int benchStreams(int argc, char** argv); // streams_bench.cpp

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "tides") == 0)
        return benchTides(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "streams") == 0)
        return benchStreams(argc - 2, argv + 2);
    std::fprintf(stderr,
                 "usage: corvane-bench tides PORTSFILE RECORD YEAR FIRSTDAY DAYS\n"
                 "       corvane-bench streams AREAFILE YEAR DAY LAT LON HOURS STEPMIN\n");
    return 2;
}
