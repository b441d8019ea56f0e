// What the game's window and a screen reader (or the tests' probe) agree on: class names and
// control ids.
#pragma once

#include "core/elements.h"

namespace janken::win32 {

// The window class of the game's window, and of its panel.
inline constexpr wchar_t kWindowClass[] = L"RapikoMilteWindow";
inline constexpr wchar_t kPanelClass[] = L"RapikoMiltePanel";

// Every element that is a window of its own carries this id, so it can be told apart without its
// text.
constexpr int controlId(ElementId id) { return 100 + static_cast<int>(slot(id)); }

}  // namespace janken::win32
