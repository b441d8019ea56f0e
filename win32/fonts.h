// The fonts of the Windows window: the message line's face and the system's message font, each with
// a Japanese fallback.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace janken::win32 {

// The families the system has with the Japanese character set, in its own order (vertical "@"
// ones included); asked once, at the first call, and kept for the rest of the run.
const std::vector<std::string>& japaneseFamilies();

// The family the message line is drawn with: "ＭＳ Ｐゴシック" where installed, else the first
// Japanese family of the game's preference. None where no family covers Japanese.
std::optional<std::string> messageFamily();

// The message line's font at `dpi`: 14.25 pt, bold, Japanese character set.
HFONT createMessageFont(unsigned dpi);

// The system's own message font at `dpi` for buttons and the panel; its face replaced by a
// Japanese family where it has no Japanese character set.
HFONT createInterfaceFont(unsigned dpi);

}  // namespace janken::win32
