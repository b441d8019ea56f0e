// The system's entropy on Windows, through the lightest call it offers, for the random source.
#pragma once

#include <cstdint>

namespace janken::win32 {

// A fresh word from the system's random number generator; 0 if it refused (the game still runs).
// Through RtlGenRandom of advapi32, which the program imports anyway: no cryptographic provider
// or certificate library is loaded for it, as CryptAcquireContext would.
std::uint64_t systemEntropy();

}  // namespace janken::win32
