// Prints the first draw of the random source as the Windows program makes it, its clock held:
// two processes started at one instant print different numbers only if entropy reaches it.
#include <cstdio>

#include "core/random.h"
#include "win32/entropy.h"

int main() {
    const janken::ClockRandomSource::Clock stopped = []() -> std::uint64_t { return 0; };
    janken::ClockRandomSource source(stopped, janken::win32::systemEntropy);
    std::printf("%.8f\n", static_cast<double>(source.draw()));
    return 0;
}
