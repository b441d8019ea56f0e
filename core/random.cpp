// The game's clock-seeded random source.
#include "core/random.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <random>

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

std::uint64_t ClockRandomSource::standardEntropy() {
    // 0 where there is none, so the game still runs.
    try {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        return 0;
    }
}

std::uint64_t ClockRandomSource::systemClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

ClockRandomSource::ClockRandomSource(Clock clock, Entropy entropy) : clock_(clock) {
    // Entropy tells programs apart; the counter and the address tell apart sources of one
    // program even where the system offers no entropy.
    static std::atomic<std::uint64_t> created{0};
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(this));
    salt_ = mix64(entropy()) ^ mix64(++created * 0x9E3779B97F4A7C15ull) ^ mix64(address);
}

float ClockRandomSource::draw() {
    // Reseed from the time of day before the draw, at nanosecond resolution.
    const std::uint64_t seed = mix64(clock_()) ^ mix64((++draws_ * 0xD1B54A32D192ED03ull) ^ salt_);
    return unitFloat(mix64(seed));
}

}  // namespace janken
