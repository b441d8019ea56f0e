// What the game needs from the platform beyond its own state: a modal message and ending the
// program.
#pragma once

#include <string_view>

namespace janken {

// The application title, also the caption of every message box.
inline constexpr std::string_view kAppTitle = "ラピコ～ミルテ編～";

// The closing message shown on quit and on close.
inline constexpr std::string_view kClosingMessage = "終了します";

class Host {
public:
    virtual ~Host() = default;
    // Shows a modal box with the caption, the text and a single OK button, no icon;
    // returns once the player has dismissed it.
    virtual void showMessage(std::string_view caption, std::string_view text) = 0;
    // Ends the program at once with a success status; the close handler does not run.
    virtual void endProgram() = 0;
};

}  // namespace janken
