// The tests' screen reader: reads the game's windows under Wine as an assistive program would, one
// JSON line a request. Each line on standard input ("look"; "close" to ask the game's window to
// close; "rest" to send a mouse move to the resting cursor; "settle" to wait for the game to finish
// the message it is handling) is answered with one line. A look's: the game window's title, class,
// client area, dpi and style, whether it holds the focus, each element window's text, visibility,
// enabled state and areas, and every message box the game shows with its texts. GCC 12 warns of an
// overlapping copy inside std::string's operator+ that cannot happen (its bug 105329).
#pragma GCC diagnostic ignored "-Wrestrict"

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "core/elements.h"
#include "win32/controls.h"
#include "win32/text.h"

namespace {

using janken::win32::narrow;

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string textOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return narrow(text);
}

std::string classOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return narrow(name);
}

std::string rectJson(const RECT& r) {
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right - r.left) + "," + std::to_string(r.bottom - r.top) + "]";
}

std::string elementName(int controlId) {
    for (const janken::ElementInfo& info : janken::elementTable())
        if (janken::win32::controlId(info.id) == controlId) {
            std::string name(info.name);
            if (info.index != janken::kNoIndex)
                name.append(1, '_').append(std::to_string(info.index));
            return name;
        }
    return std::string("control").append(std::to_string(controlId));
}

struct Boxes {
    HWND game;
    std::string json;
};

BOOL CALLBACK collectBox(HWND window, LPARAM lParam) {
    auto* boxes = reinterpret_cast<Boxes*>(lParam);
    // Every dialog on the screen: the test's prefix runs nothing but the game, which may show one
    // before its window.
    if (window == boxes->game || !IsWindowVisible(window) || classOf(window) != "#32770")
        return TRUE;
    std::string texts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!texts.empty()) texts += ",";
        texts += quoted(textOf(child));
    }
    RECT r;
    GetWindowRect(window, &r);
    if (!boxes->json.empty()) boxes->json += ",";
    // Foreground: the box holds the keyboard, so a key pressed now reaches it.
    boxes->json += "{\"title\":" + quoted(textOf(window)) +
                   ",\"class\":" + quoted(classOf(window)) + ",\"rect\":" + rectJson(r) +
                   ",\"foreground\":" + (GetForegroundWindow() == window ? "true" : "false") +
                   ",\"texts\":[" + texts + "]}";
    return TRUE;
}

BOOL CALLBACK collectElement(HWND window, LPARAM lParam) {
    auto* json = reinterpret_cast<std::string*>(lParam);
    RECT r;
    GetClientRect(window, &r);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    // The whole window too, its edge included: what it hides of its parent.
    RECT frame;
    GetWindowRect(window, &frame);
    if (!json->empty()) *json += ",";
    *json += quoted(elementName(GetDlgCtrlID(window))) + ":{\"text\":" + quoted(textOf(window)) +
             ",\"class\":" + quoted(classOf(window)) +
             ",\"visible\":" + (IsWindowVisible(window) ? "true" : "false") +
             ",\"enabled\":" + (IsWindowEnabled(window) ? "true" : "false") +
             ",\"rect\":" + rectJson(r) + ",\"frame\":" + rectJson(frame) + "}";
    return TRUE;
}

std::string look() {
    HWND game = FindWindowW(janken::win32::kWindowClass, nullptr);
    Boxes boxes{game, {}};
    EnumWindows(collectBox, reinterpret_cast<LPARAM>(&boxes));
    if (!game) return "{\"found\":false,\"boxes\":[" + boxes.json + "]}";
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(game, &process);
    RECT client;
    GetClientRect(game, &client);
    MapWindowPoints(game, nullptr, reinterpret_cast<POINT*>(&client), 2);
    GUITHREADINFO gui{};
    gui.cbSize = sizeof(gui);
    GetGUIThreadInfo(thread, &gui);
    std::string elements;
    EnumChildWindows(game, collectElement, reinterpret_cast<LPARAM>(&elements));
    return "{\"found\":true,\"title\":" + quoted(textOf(game)) +
           ",\"class\":" + quoted(classOf(game)) + ",\"client\":" + rectJson(client) +
           ",\"dpi\":" + std::to_string(GetDpiForWindow(game)) +
           ",\"style\":" + std::to_string(GetWindowLongW(game, GWL_STYLE)) +
           ",\"visible\":" + (IsWindowVisible(game) ? "true" : "false") +
           ",\"enabled\":" + (IsWindowEnabled(game) ? "true" : "false") + ",\"focus\":" +
           quoted(gui.hwndFocus == game ? "window"
                  : gui.hwndFocus       ? elementName(GetDlgCtrlID(gui.hwndFocus))
                                        : "") +
           ",\"elements\":{" + elements + "},\"boxes\":[" + boxes.json + "]}";
}

// Waits until the game is back in its message loop, so that the next look falls between two of its
// messages, never halfway through one: a click that starts the game shows its windows one by one,
// and a look in between would see half a screen. Answers whether the game answered in time.
std::string settle() {
    HWND game = FindWindowW(janken::win32::kWindowClass, nullptr);
    const bool answered =
        game && SendMessageTimeoutW(game, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr) != 0;
    return std::string("{\"settled\":") + (answered ? "true" : "false") + "}";
}

// What Windows does to a cursor at rest when the windows under it change: a WM_MOUSEMOVE at the
// cursor, to the window under it, in that window's client coordinates. Answers which window got
// it and where.
std::string rest() {
    POINT cursor;
    if (!GetCursorPos(&cursor)) return "{\"rested\":false}";
    HWND under = WindowFromPoint(cursor);
    if (!under) return "{\"rested\":false}";
    POINT local = cursor;
    ScreenToClient(under, &local);
    const BOOL posted = PostMessageW(under, WM_MOUSEMOVE, 0, MAKELPARAM(local.x, local.y));
    const bool game = under == FindWindowW(janken::win32::kWindowClass, nullptr);
    return "{\"rested\":" + std::string(posted ? "true" : "false") +
           ",\"window\":" + quoted(game ? "window" : elementName(GetDlgCtrlID(under))) +
           ",\"class\":" + quoted(classOf(under)) + ",\"at\":[" + std::to_string(local.x) + "," +
           std::to_string(local.y) + "]}";
}

}  // namespace

int main() {
    // Screen coordinates in the screen's own pixels, whatever its scale.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    std::string request;
    while (std::getline(std::cin, request)) {
        if (!request.empty() && request.back() == '\r') request.pop_back();
        if (request == "close") {
            if (HWND game = FindWindowW(janken::win32::kWindowClass, nullptr))
                PostMessageW(game, WM_CLOSE, 0, 0);
            std::cout << "{\"closing\":true}" << std::endl;
        } else if (request == "settle") {
            std::cout << settle() << std::endl;
        } else if (request == "rest") {
            std::cout << rest() << std::endl;
        } else {
            std::cout << look() << std::endl;
        }
    }
    return 0;
}
