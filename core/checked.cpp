// Overflow-checked 16-bit arithmetic for the game variables.
#include "core/checked.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace janken {

// Both operands are widened to 32 bits, where no sum, difference or product of two 16-bit values
// can overflow, so the range test sees the true result; e.g. 300 * 200 gives 60000, above 32767,
// and aborts.
std::int16_t checked(std::int16_t a, Op op, std::int16_t b) {
    std::int32_t wide = 0;
    char sign = '?';
    switch (op) {
        case Op::Add:
            wide = std::int32_t{a} + b;
            sign = '+';
            break;
        case Op::Sub:
            wide = std::int32_t{a} - b;
            sign = '-';
            break;
        case Op::Mul:
            wide = std::int32_t{a} * b;
            sign = '*';
            break;
    }
    if (wide < std::numeric_limits<std::int16_t>::min() ||
        wide > std::numeric_limits<std::int16_t>::max()) {
        std::fprintf(stderr,
                     "janken: fatal run-time error: overflow in %d %c %d (16-bit game variable)\n",
                     static_cast<int>(a), sign, static_cast<int>(b));
        // Flushed before abort so the line is written out before the process ends.
        std::fflush(stderr);
        std::abort();
    }
    return static_cast<std::int16_t>(wide);
}

}  // namespace janken
