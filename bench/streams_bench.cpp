#include <cstdio>

int benchStreams(int, char**)
{
    std::fprintf(stderr, "not built yet\n");
    return 1;
}
