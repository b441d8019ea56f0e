// Prints the first draw of the game's random source as the Windows program makes it, with its clock held still:
// two processes started at one instant print different numbers only if the system's entropy reaches it.
#include <cstdio>

#include "entropy.h"
#include "random.h"

int main() {
    janken::ClockRandomSource source([]() -> std::uint64_t { return 0; }, janken::win32::systemEntropy);
    std::printf("%.8f\n", static_cast<double>(source.draw()));
    return 0;
}
