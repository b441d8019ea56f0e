// The closing message as a Windows message box, and the program's end.
#pragma once

#include <windows.h>

#include "core/host.h"

namespace janken::win32 {

class WinHost final : public Host {
public:
    // The window the message box belongs to (disabled while it is up).
    void setOwner(HWND owner) { owner_ = owner; }

    // A message box with one OK button and no icon. The repeats of a key held into it are
    // dropped, so the key that opened it never closes it.
    void showMessage(std::string_view caption, std::string_view text) override;

    // Leaves the message loop; the program then ends with status 0.
    void endProgram() override;

private:
    HWND owner_ = nullptr;
};

}  // namespace janken::win32
