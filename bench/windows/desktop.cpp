// Holds the desktop open during the Windows bench, as a running desktop session does: Wine
// closes its desktop process soon after the last program leaves it, and every start would
// otherwise pay for starting it again.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // A message-only window: it joins the desktop without showing anything.
    WNDCLASSW form{};
    form.lpfnWndProc = DefWindowProcW;
    form.hInstance = instance;
    form.lpszClassName = L"JankenBenchDesktop";
    if (!RegisterClassW(&form)) return 1;
    HWND window = CreateWindowExW(0, form.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  instance, nullptr);
    if (!window) return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}
