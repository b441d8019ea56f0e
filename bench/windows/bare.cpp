// The Windows start-up yardstick: a bare window the game's size with one Japanese label, no more.
#include <windows.h>

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr int kWidth = 640, kHeight = 479;  // the game's client area at 100 %

HFONT labelFont = nullptr;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CTLCOLORSTATIC: {
            // White on black, as the game's message line.
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, RGB(255, 255, 255));
            SetBkColor(dc, RGB(0, 0, 0));
            return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

int scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = windowProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    form.lpszClassName = L"JankenBareWindow";
    if (!RegisterClassExW(&form)) return 1;

    // The game's title, border and client size at the screen's dpi, centred on the work area.
    const UINT dpi = GetDpiForSystem();
    RECT frame{0, 0, scaled(kWidth, dpi), scaled(kHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, 0, dpi);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    HWND window = CreateWindowExW(0, form.lpszClassName, L"ラピコ～ミルテ編～", kStyle, left, top,
                                  width, height, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;

    // One message line in the game's message font where the game's sits, so the yardstick pays for
    // a Japanese face and its glyphs too.
    LOGFONTW font{};
    font.lfHeight = -MulDiv(1425, static_cast<int>(dpi), 72 * 100);  // 14.25 pt
    font.lfWeight = FW_BOLD;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(font.lfFaceName, L"ＭＳ Ｐゴシック", LF_FACESIZE);
    labelFont = CreateFontIndirectW(&font);
    HWND label = CreateWindowExW(
        0, L"STATIC", L"ラピコへようこそ。▼", WS_CHILD | WS_VISIBLE | SS_LEFT, scaled(344, dpi),
        scaled(400, dpi), scaled(289, dpi), scaled(73, dpi), window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont), FALSE);

    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(labelFont);
    return static_cast<int>(msg.wParam);
}
