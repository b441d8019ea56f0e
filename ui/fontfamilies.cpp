// The preference list of Japanese gothic faces.
#include "fontfamilies.h"

#include <array>

namespace janken {

// The span views a function-local static constexpr array, so it stays valid for the whole program,
// and every call gives the same eleven names in order.
std::span<const std::string_view> japaneseGothicFamilies() {
    static constexpr std::array<std::string_view, 11> kFamilies{
        "MS PGothic",         "IPAPGothic",       "Noto Sans CJK JP", "VL PGothic",
        "Source Han Sans JP", "TakaoPGothic",     "Yu Gothic UI",     "Meiryo UI",
        "Hiragino Sans",      "Hiragino Kaku Gothic ProN", "Noto Sans JP",
    };
    return kFamilies;
}

}  // namespace janken
