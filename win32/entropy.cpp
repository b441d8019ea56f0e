// The system's entropy on Windows: RtlGenRandom, the generator every Windows process can reach.
#include "win32/entropy.h"

#include <windows.h>

#include <ntsecapi.h>

namespace janken::win32 {

std::uint64_t systemEntropy() {
    std::uint64_t word = 0;
    if (!RtlGenRandom(&word, sizeof(word))) return 0;
    return word;
}

}  // namespace janken::win32
