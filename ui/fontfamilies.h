// The Japanese gothic faces the game's text prefers, on every system an edition runs on.
#pragma once

#include <span>
#include <string_view>

namespace janken {

// Face names in order of preference after the layout's own message face: the common Linux
// faces first (Debian's packages), then those that come with Windows, macOS, iOS and Android.
std::span<const std::string_view> japaneseGothicFamilies();

}  // namespace janken
