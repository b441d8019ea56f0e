// Statistical checks of the real, clock-seeded random source as the game uses it: roll after roll,
// and game after game started at one instant.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/random.h"
#include "core/throws.h"

namespace janken {
namespace {

// Upper critical value of chi-square with `df` degrees of freedom at a one-sided normal
// quantile z (Wilson–Hilferty; accurate to a fraction of a percent for df >= 99).
double chiSquareCritical(double df, double z) {
    const double h = 2.0 / (9.0 * df);
    return df * std::pow(1.0 - h + z * std::sqrt(h), 3.0);
}

// z = 4.753 puts the false-alarm rate of each statistic at 1 in 10^6 for a sound source.
constexpr double kZ = 4.753;

double chiSquare(const std::vector<long>& counts, double expected) {
    double sum = 0.0;
    for (long c : counts)
        sum += (static_cast<double>(c) - expected) * (static_cast<double>(c) - expected) / expected;
    return sum;
}

TEST(ClockRandomSource, BackToBackRollsAreUniformAndIndependent) {
    ClockRandomSource source;
    constexpr int kRolls = 200000;
    std::vector<int> rolls(kRolls);
    for (int& roll : rolls) roll = rollFromDraw(source.draw());

    std::vector<long> single(100, 0);
    for (int roll : rolls) {
        ASSERT_GE(roll, 1);
        ASSERT_LE(roll, 100);
        ++single[static_cast<std::size_t>(roll - 1)];
    }
    const double singleStat = chiSquare(single, kRolls / 100.0);
    EXPECT_LT(singleStat, chiSquareCritical(99, kZ)) << "single rolls are not uniform";

    // Consecutive rolls taken in disjoint pairs: 10^5 pairs over 10^4 cells, 10 expected in each.
    std::vector<long> pairs(100 * 100, 0);
    for (int i = 0; i + 1 < kRolls; i += 2)
        ++pairs[static_cast<std::size_t>((rolls[i] - 1) * 100 + (rolls[i + 1] - 1))];
    const double pairStat = chiSquare(pairs, (kRolls / 2) / 10000.0);
    EXPECT_LT(pairStat, chiSquareCritical(9999, kZ)) << "consecutive rolls depend on each other";

    // Equal neighbours happen 1 time in 100 for independent rolls; a coarse clock seed makes them
    // common.
    long equalNeighbours = 0;
    for (int i = 0; i + 1 < kRolls; ++i) equalNeighbours += rolls[i] == rolls[i + 1];
    const double expected = (kRolls - 1) / 100.0;
    EXPECT_LT(std::abs(static_cast<double>(equalNeighbours) - expected),
              kZ * std::sqrt(expected * 0.99));
}

// One instant for every reading: sources created together, in one program or in two.
std::uint64_t sameInstant() { return 1'700'000'000'123'456'789ull; }

TEST(ClockRandomSource, TwoSourcesReadingTheSameInstantDrawDifferently) {
    ClockRandomSource first(sameInstant);
    ClockRandomSource second(sameInstant);
    EXPECT_NE(first.draw(), second.draw())
        << "two games started at the same instant get the same opponent hands";
}

TEST(ClockRandomSource, FirstRollsOfSourcesStartedAtOneInstantAreUniform) {
    // Every game's first opponent hand, for games all started at the same clock reading: only
    // what each source has of its own tells them apart, and that must spread like a fair roll.
    constexpr int kSources = 10000;
    std::vector<long> first(100, 0);
    for (int i = 0; i < kSources; ++i) {
        ClockRandomSource source(sameInstant);
        const int roll = rollFromDraw(source.draw());
        ASSERT_GE(roll, 1);
        ASSERT_LE(roll, 100);
        ++first[static_cast<std::size_t>(roll - 1)];
    }
    const double stat = chiSquare(first, kSources / 100.0);
    EXPECT_LT(stat, chiSquareCritical(99, kZ))
        << "games started at the same instant do not get independent first hands (chi-square "
        << stat << ")";
}

TEST(ClockRandomSource, UnitFloatCoversTheRangeEvenly) {
    EXPECT_EQ(unitFloat(0), 0.0f);
    EXPECT_EQ(unitFloat(1ull << 63), 0.5f);
    EXPECT_EQ(unitFloat(~0ull), 1.0f - 1.0f / 16777216.0f);
    // Different seeds give different outputs; mixing is not the identity.
    EXPECT_NE(mix64(1), mix64(2));
    EXPECT_NE(mix64(0), 0u);
}

}  // namespace
}  // namespace janken
