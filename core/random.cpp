// The game's clock-seeded random source.
#include "random.h"

#include <chrono>

namespace janken {

std::uint64_t mix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

float unitFloat(std::uint64_t bits) {
    return static_cast<float>(bits >> 40) * (1.0f / 16777216.0f);
}

float ClockRandomSource::draw() {
    // Reseed from the time of day before the draw, at nanosecond resolution.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanos = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    const std::uint64_t seed = mix64(nanos) ^ mix64(++draws_ * 0xD1B54A32D192ED03ull);
    return unitFloat(mix64(seed));
}

}  // namespace janken
