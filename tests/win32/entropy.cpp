// Prints the first draw of the game's random source with its clock held still: two processes started at one
// instant print different numbers only if the source draws real entropy from the system.
#include <cstdio>

#include "random.h"

int main() {
    janken::ClockRandomSource source([]() -> std::uint64_t { return 0; });
    std::printf("%.8f\n", static_cast<double>(source.draw()));
    return 0;
}
