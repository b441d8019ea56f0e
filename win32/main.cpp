// Program entry of the Windows edition: the game, its window and the message loop that hands keys
// to the game first.
#include <windows.h>

#include <objbase.h>

#include "core/form1.h"
#include "core/random.h"
#include "ui/fontchoice.h"
#include "win32/entropy.h"
#include "win32/fonts.h"
#include "win32/gamewindow.h"
#include "win32/host.h"
#include "win32/text.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // Pictures are decoded by WIC, a COM library; screen-reader annotations come through COM too.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    // Without any Japanese family every line would be empty boxes: say so once, then play anyway.
    if (!janken::win32::messageFamily())
        MessageBoxW(nullptr, janken::win32::wide(janken::kNoJapaneseFontMessage).c_str(),
                    janken::win32::wide(janken::kAppTitle).c_str(), MB_OK | MB_ICONWARNING);

    janken::ClockRandomSource random(janken::ClockRandomSource::systemClock,
                                     janken::win32::systemEntropy);
    janken::win32::WinHost host;
    janken::Form1 form(random, host);
    form.Form_Load();

    janken::win32::GameWindow window(form);
    if (!window.create(instance)) return 1;
    host.setOwner(window.handle());

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        window.notePointer(msg);
        if (window.routeKey(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return static_cast<int>(msg.wParam);
}
