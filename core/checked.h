// Overflow-checked 16-bit arithmetic for the game variables.
#pragma once

#include <cstdint>

namespace janken {

enum class Op { Add, Sub, Mul };

// Returns a op b if it fits in a signed 16-bit integer. Otherwise the game cannot go on
// sensibly: prints one line on stderr and ends the program abnormally (like a run-time
// overflow error would).
std::int16_t checked(std::int16_t a, Op op, std::int16_t b);

}  // namespace janken
