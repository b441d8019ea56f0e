// The Japanese family choice, shared by every edition that asks its system for families.
#include "ui/fontchoice.h"

#include <algorithm>
#include <array>

namespace janken {

std::span<const std::string_view> japaneseFamilyPreference() {
    static constexpr std::array<std::string_view, 19> kFamilies{
        "ＭＳ Ｐゴシック",
        "MS PGothic",
        "Yu Gothic UI",
        "Yu Gothic",
        "游ゴシック",
        "Meiryo UI",
        "Meiryo",
        "メイリオ",
        "MS UI Gothic",
        "IPAPGothic",
        "IPA Pゴシック",
        "Noto Sans CJK JP",
        "Source Han Sans JP",
        "VL PGothic",
        "VL Pゴシック",
        "TakaoPGothic",
        // Where a browser plays the game: macOS, iOS and Android.
        "Hiragino Sans",
        "Hiragino Kaku Gothic ProN",
        "Noto Sans JP",
    };
    return kFamilies;
}

std::optional<std::string> chooseJapaneseFamily(std::string_view wanted,
                                                std::span<const std::string> installed) {
    auto has = [&](std::string_view family) {
        return std::find(installed.begin(), installed.end(), family) != installed.end();
    };
    if (has(wanted)) return std::string(wanted);
    for (std::string_view family : japaneseFamilyPreference())
        if (has(family)) return std::string(family);
    for (const std::string& family : installed)
        if (!family.empty() && family.front() != '@') return family;
    return std::nullopt;
}

}  // namespace janken
