// The 16-bit guard on the game variables: results that fit pass, overflow ends the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/checked.h"

namespace janken {
namespace {

// kMax and kMin are 32767 and -32768, the edges of the 16-bit range. The cases sit right on them,
// so a result landing exactly on a limit must pass while one step past it must die.
constexpr std::int16_t kMax = std::numeric_limits<std::int16_t>::max();
constexpr std::int16_t kMin = std::numeric_limits<std::int16_t>::min();

TEST(CheckedArithmetic, ResultsInRangePass) {
    struct Case {
        std::int16_t a;
        Op op;
        std::int16_t b;
        std::int16_t expected;
    };
    const Case cases[] = {
        {1000, Op::Add, 1, 1001}, {4, Op::Sub, 1, 3},           {4, Op::Mul, 10, 40},
        {0, Op::Sub, 1, -1},      {kMax, Op::Sub, 1, kMax - 1}, {32766, Op::Add, 1, kMax},
        {kMin, Op::Add, 0, kMin}, {-3276, Op::Mul, 10, -32760}, {0, Op::Mul, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checked(c.a, c.op, c.b), c.expected) << c.a << " op " << c.b;
}

TEST(CheckedArithmeticDeathTest, OverflowEndsTheProgramWithAReport) {
    // EXPECT_DEATH matches its second argument as a regular expression against the dying program's
    // error output, so + and * are escaped and - needs none. 3277 * 10 = 32770 is just past 32767,
    // while -3276 * 10 = -32760 above still fits.
    EXPECT_DEATH(checked(kMax, Op::Add, 1), "overflow in 32767 \\+ 1");
    EXPECT_DEATH(checked(kMin, Op::Sub, 1), "overflow in -32768 - 1");
    EXPECT_DEATH(checked(3277, Op::Mul, 10), "overflow in 3277 \\* 10");
}

}  // namespace
}  // namespace janken
