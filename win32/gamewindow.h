// The game's Windows window: Form1's elements as controls and drawings, kept in step with the game.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "core/form1.h"
#include "ui/pointer.h"
#include "ui/reach.h"
#include "win32/pictures.h"

namespace janken::win32 {

class GameWindow {
public:
    explicit GameWindow(Form1& form);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    // Creates the window with every element, sized for the dpi of the screen it opens on,
    // centred on that screen's work area, and shows it. False if Windows refused.
    bool create(HINSTANCE instance);

    HWND handle() const { return window_; }

    // Called by the message loop for every message before it is dispatched: a key of the game's
    // table acts here, whatever has the focus, only where a click could land; a held key once.
    // Returns whether the message was the game's (then it goes no further).
    bool routeKey(const MSG& msg);

    // Called by the message loop for every message before it is dispatched: notes where each
    // mouse message, the buttons' too, found the cursor, so that a WM_MOUSEMOVE the system sends
    // to a resting cursor when the windows under it change is not taken for a movement.
    void notePointer(const MSG& msg);

private:
    static LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onForm(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onPanel(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

    RECT frameAt(unsigned dpi, HMONITOR screen) const;
    void createElements(HINSTANCE instance);
    void stackElements();
    void applyDpi(unsigned dpi);
    void placeElements();
    void showState(ElementId id, Property property);
    void paintParent(HWND parent, ElementParent which);
    void paintContent(HDC buffer, const RECT& client, ElementParent which);
    void paintWindowless(HDC dc, ElementParent which);
    void drawItem(const DRAWITEMSTRUCT& item);
    void click(ElementId button);
    void announceHands();

    int scaled(int pixels) const;
    RECT deviceRect(ElementId id) const;  // in its parent's client area
    Point layoutPoint(LPARAM lParam) const;

    Form1& form_;
    HWND window_ = nullptr;
    std::array<HWND, kElementCount> controls_{};
    unsigned dpi_ = USER_DEFAULT_SCREEN_DPI;
    HFONT messageFont_ = nullptr;
    HFONT interfaceFont_ = nullptr;
    PictureCache pictures_;
    std::array<Picture, 3> greyedButtons_{};
    std::optional<ElementId> pressedOn_;
    PointerTrack pointer_;       // the cursor's screen position at the last mouse message
    bool pointerMoved_ = false;  // whether the mouse move being dispatched moved the cursor
    std::string hands_;
};

}  // namespace janken::win32
