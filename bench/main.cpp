// corvane-bench SUBCOMMAND ARGS...
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    std::fprintf(stderr, "usage: corvane-bench tides|streams ...\n");
    return argc > 1 ? 2 : 1;
}
