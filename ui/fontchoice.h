// Which installed family draws the game's Japanese text, and what the player is told when none can.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace janken {

// Japanese gothic families in the game's order of preference, after the message line's own
// face: the families Windows ships or adds with its Japanese fonts first, then those Linux
// desktops install, then those of the systems a browser may run on. Both the Japanese and the
// English name where a family has two.
std::span<const std::string_view> japaneseFamilyPreference();

// The family to draw Japanese text with, from the families the system says cover Japanese
// (`installed`, in the system's order): `wanted` if installed, else the first installed one of
// the preference list, else the first installed family that is not a vertical-writing one ("@...").
// None when no family covers Japanese.
std::optional<std::string> chooseJapaneseFamily(std::string_view wanted,
                                                std::span<const std::string> installed);

// The message shown once before the game on a Windows with no Japanese font at all: in Japanese
// and in English, naming the fonts to add.
inline constexpr std::string_view kNoJapaneseFontMessage =
    "日本語のフォントが見つかりません。文字が正しく表示されません。\r\n"
    "「設定」→「アプリ」→「オプション機能」から「日本語の追加フォント」を追加してください。\r\n"
    "\r\n"
    "No Japanese font was found, so the game's text cannot be shown properly.\r\n"
    "Add \"Japanese Supplemental Fonts\" in Settings > Apps > Optional features.";

}  // namespace janken
