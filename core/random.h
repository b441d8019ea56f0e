// The random source behind every throw: one uniform draw in [0, 1) per roll.
#pragma once

#include <cstdint>

namespace janken {

// Source of the opponent's roll. Tests substitute a source that forces any roll.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Returns a value uniformly distributed in [0, 1); never 1.0.
    virtual float draw() = 0;
};

// The game's real source: reseeds from a nanosecond clock before every single draw.
// The clock reading is mixed with a running counter through splitmix64, so two draws
// made within the same clock tick still differ and quick successive rolls stay independent,
// and with a salt of the source's own, so two games started at the same instant (two
// programs, or two sources in one) still get different opponents.
class ClockRandomSource final : public RandomSource {
public:
    // Nanoseconds since the epoch; the default reads the system clock. Tests pass a fixed one.
    using Clock = std::uint64_t (*)();
    static std::uint64_t systemClock();

    // A fresh word from the system's entropy source, 0 where there is none. The default goes
    // through the standard library; an edition passes its system's lightest call instead.
    using Entropy = std::uint64_t (*)();
    static std::uint64_t standardEntropy();

    // Takes its salt from `entropy`, a process-wide counter and its own address.
    explicit ClockRandomSource(Clock clock = systemClock, Entropy entropy = standardEntropy);
    float draw() override;

private:
    Clock clock_;
    std::uint64_t salt_;
    std::uint64_t draws_ = 0;
};

// splitmix64's finaliser: spreads every input bit over the whole output.
std::uint64_t mix64(std::uint64_t x);

// Maps the top 24 bits of a 64-bit word to a float in [0, 1): every value is k / 2^24,
// so the result is exact and can never round up to 1.0.
float unitFloat(std::uint64_t bits);

}  // namespace janken
