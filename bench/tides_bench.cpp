#include <cstdio>

int benchTides(int, char**)
{
    std::fprintf(stderr, "not built yet\n");
    return 1;
}
