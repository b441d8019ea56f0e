// The game's modal message on Windows: the system's message box, deaf to held keys.
#include "win32/host.h"

#include "win32/text.h"

namespace janken::win32 {
namespace {

// The message box runs its own message loop; this filter sees each of its messages first.
LRESULT CALLBACK dropHeldKeys(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX) {
        const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
        const bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN ||
                         msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
        // Bit 30: the key was already down. A key held since before the box never acts in it.
        if (key && (msg.lParam & (LPARAM{1} << 30))) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void WinHost::showMessage(std::string_view caption, std::string_view text) {
    HHOOK filter = SetWindowsHookExW(WH_MSGFILTER, dropHeldKeys, nullptr, GetCurrentThreadId());
    MessageBoxW(owner_, wide(text).c_str(), wide(caption).c_str(), MB_OK | MB_SETFOREGROUND);
    if (filter) UnhookWindowsHookEx(filter);
}

void WinHost::endProgram() { PostQuitMessage(0); }

}  // namespace janken::win32
