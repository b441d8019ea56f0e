// The game window on Windows: controls where the layout has windows, drawing where it has none,
// keys from the message loop.
#include "win32/gamewindow.h"

#include <oleacc.h>

#include <algorithm>
#include <utility>

#include "ui/keys.h"
#include "ui/layout.h"
#include "ui/texts.h"
#include "win32/controls.h"
#include "win32/fonts.h"
#include "win32/text.h"

namespace janken::win32 {
namespace {

using E = ElementId;

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr E kPictureButtons[] = {E::gu, E::ty, E::pa};
// Rows at 100 % drawn off screen at a time when painting.
constexpr int kPaintBandRows = 96;

// The message line and the life bars are windows of their own, under everything else, so that
// a screen reader reads their texts; every other windowless element is drawn on its parent.
bool isReadWindow(E id) { return id == E::lblMsg || id == E::tLife || id == E::pLife; }

bool hasWindow(E id) { return isWindowed(elementInfo(id).kind) || isReadWindow(id); }

COLORREF colourOf(Fill fill) {
    if (fill.kind == Fill::ButtonFace) return GetSysColor(COLOR_BTNFACE);
    return RGB(fill.red, fill.green, fill.blue);
}

void fill(HDC dc, const RECT& area, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// An area in its fill, inside a thin black line one pixel wide at 100 %.
void fillOutlined(HDC dc, const RECT& area, COLORREF colour, int line) {
    fill(dc, area, RGB(0, 0, 0));
    fill(dc, {area.left + line, area.top + line, area.right - line, area.bottom - line}, colour);
}

// A picture from the area's top left corner, cut to the area.
void drawClipped(HDC dc, const Picture& picture, const RECT& area) {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    drawPicture(dc, picture, area.left, area.top);
    RestoreDC(dc, saved);
}

// Text wrapped at the area's words, from its top left corner, in the font and colour given.
void drawWrapped(HDC dc, std::string_view text, RECT area, HFONT font, COLORREF colour) {
    const std::wstring line = wide(text);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &area,
              DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

// A Windows key as the game's; the numeric keypad's Enter is the extended Return.
Key gameKey(WPARAM vk, LPARAM lParam) {
    switch (vk) {
        case VK_SPACE: return Key::Space;
        case VK_RETURN: return (lParam & (LPARAM{1} << 24)) ? Key::Enter : Key::Return;
        case VK_DOWN: return Key::Down;
        case VK_ESCAPE: return Key::Escape;
        case 'S': return Key::S;
        case 'Q': return Key::Q;
        case 'G': return Key::G;
        case 'C': return Key::C;
        case 'P': return Key::P;
        case '1':
        case VK_NUMPAD1: return Key::One;
        case '2':
        case VK_NUMPAD2: return Key::Two;
        case '3':
        case VK_NUMPAD3: return Key::Three;
        default: return Key::Other;
    }
}

// Tells screen readers a text as a property of the window that Windows itself does not keep
// (the hands as the line's description; the line as a polite live region). Silently nothing
// where the system offers no annotations.
void annotate(HWND window, const MSAAPROPID& property, const std::wstring* text, int live) {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return;
    if (text) {
        services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                                 text->c_str());
    } else {
        VARIANT value{};  // VT_EMPTY, as VariantInit leaves it, without loading oleaut32 for that
        value.vt = VT_I4;
        value.lVal = live;
        services->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                              value);
    }
    services->Release();
}

// UI Automation's live setting, as an annotation of the message line.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr int kPoliteLiveSetting = 1;
constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED

}  // namespace

GameWindow::GameWindow(Form1& form) : form_(form) {}

GameWindow::~GameWindow() {
    for (Picture& picture : greyedButtons_) DeleteObject(picture.bitmap);
    DeleteObject(messageFont_);
    DeleteObject(interfaceFont_);
}

bool GameWindow::create(HINSTANCE instance) {
    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = formProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXICON),
                                               GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    form.lpszClassName = kWindowClass;
    WNDCLASSEXW panel{};
    panel.cbSize = sizeof(panel);
    panel.lpfnWndProc = panelProc;
    panel.hInstance = instance;
    panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panel.lpszClassName = kPanelClass;
    if (!RegisterClassExW(&form) || !RegisterClassExW(&panel)) return false;

    // Made at its size for the screen's dpi, centred on the work area of the screen it opens on: a
    // window that is resized once shown may keep the first size under some window managers.
    dpi_ = GetDpiForSystem();
    RECT frame = frameAt(dpi_, MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
    window_ = CreateWindowExW(0, kWindowClass, wide(kAppTitle).c_str(), kWindowStyle, frame.left,
                              frame.top, frame.right - frame.left, frame.bottom - frame.top,
                              nullptr, nullptr, instance, this);
    if (!window_) return false;
    createElements(instance);
    applyDpi(GetDpiForWindow(window_));
    const RECT placed = frameAt(dpi_, MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY));
    if (!EqualRect(&placed, &frame))
        SetWindowPos(window_, nullptr, placed.left, placed.top, placed.right - placed.left,
                     placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);

    // The cursor already rests somewhere: arriving under it is no movement of the player's.
    if (POINT cursor; GetCursorPos(&cursor)) pointer_.restAt(cursor.x, cursor.y);
    form_.onChange([this](ElementId id, Property property) { showState(id, property); });
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    SetFocus(window_);
    return true;
}

RECT GameWindow::frameAt(unsigned dpi, HMONITOR screen) const {
    // The frame that holds the client area at this dpi, centred on the screen's work area.
    RECT frame{0, 0, MulDiv(clientRect().width, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI),
               MulDiv(clientRect().height, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI)};
    AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, dpi);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(screen, &monitor);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const RECT& work = monitor.rcWork;
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    return {left, top, left + width, top + height};
}

void GameWindow::createElements(HINSTANCE instance) {
    // Parents before children: the form's own elements, then the panel's.
    for (ElementParent pass : {ElementParent::Form1, ElementParent::Frame1}) {
        for (const Placement& place : layoutTable()) {
            const ElementInfo& info = elementInfo(place.id);
            if (info.parent != pass || !hasWindow(place.id)) continue;
            HWND parent = pass == ElementParent::Form1 ? window_ : controls_[slot(E::Frame1)];
            const Element& state = form_.element(place.id);
            const wchar_t* windowClass = L"STATIC";
            DWORD style = WS_CHILD | WS_CLIPSIBLINGS | SS_OWNERDRAW;
            DWORD extended = 0;
            std::string text(spokenName(place.id));
            switch (info.kind) {
                case ElementKind::PictureBox: extended = WS_EX_CLIENTEDGE; break;
                case ElementKind::CommandButton:
                    windowClass = L"BUTTON";
                    style = WS_CHILD | WS_CLIPSIBLINGS | BS_PUSHBUTTON;
                    text = state.Caption;
                    break;
                case ElementKind::PictureButton:
                    windowClass = L"BUTTON";
                    style = WS_CHILD | WS_CLIPSIBLINGS | BS_OWNERDRAW;
                    break;
                case ElementKind::Panel:
                    windowClass = kPanelClass;
                    style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
                    text = state.Caption;
                    break;
                default:
                    text = place.id == E::lblMsg ? state.Caption : lifeText(form_, place.id);
                    break;
            }
            if (state.Visible) style |= WS_VISIBLE;
            if (!state.Enabled) style |= WS_DISABLED;
            HWND control = CreateWindowExW(
                extended, windowClass, wide(text).c_str(), style, 0, 0, 0, 0, parent,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(place.id))), instance, this);
            controls_[slot(place.id)] = control;
        }
    }
    annotate(controls_[slot(E::lblMsg)], kLiveSettingProperty, nullptr, kPoliteLiveSetting);
    stackElements();
}

void GameWindow::stackElements() {
    // Windowed elements from the bottom of each stack up, each put on top; then the read windows
    // at the bottom, so every element the stacking order puts over them stays over them.
    for (ElementParent parent : {ElementParent::Form1, ElementParent::Frame1}) {
        const auto stack = stackOrder(parent);
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (isWindowed(elementInfo(*it).kind))
                SetWindowPos(controls_[slot(*it)], HWND_TOP, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    for (E id : {E::lblMsg, E::tLife, E::pLife})
        SetWindowPos(controls_[slot(id)], HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void GameWindow::applyDpi(unsigned dpi) {
    dpi_ = dpi == 0 ? USER_DEFAULT_SCREEN_DPI : dpi;
    DeleteObject(messageFont_);
    DeleteObject(interfaceFont_);
    messageFont_ = createMessageFont(dpi_);
    interfaceFont_ = createInterfaceFont(dpi_);
    // The greyed hands are made again at the new dpi when a disabled button is next drawn.
    for (Picture& picture : greyedButtons_) DeleteObject(std::exchange(picture, Picture{}).bitmap);
    for (HWND control : controls_)
        if (control)
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(interfaceFont_), FALSE);
    placeElements();
    InvalidateRect(window_, nullptr, TRUE);
}

int GameWindow::scaled(int pixels) const {
    return MulDiv(pixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

RECT GameWindow::deviceRect(ElementId id) const {
    // Edges scale, not sizes: elements that touch at 100 % still touch at any scale.
    const Rect r = elementRect(form_, id);
    return {scaled(r.left), scaled(r.top), scaled(r.left + r.width), scaled(r.top + r.height)};
}

Point GameWindow::layoutPoint(LPARAM lParam) const {
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    return {MulDiv(x, USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi_)),
            MulDiv(y, USER_DEFAULT_SCREEN_DPI, static_cast<int>(dpi_))};
}

void GameWindow::placeElements() {
    for (const ElementInfo& info : elementTable()) {
        HWND control = controls_[slot(info.id)];
        if (!control) continue;
        const RECT r = deviceRect(info.id);
        SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void GameWindow::showState(ElementId id, Property property) {
    HWND control = controls_[slot(id)];
    const Element& state = form_.element(id);
    switch (property) {
        case Property::Visible:
            if (control) {
                ShowWindow(control, state.Visible ? SW_SHOWNA : SW_HIDE);
            } else {
                const RECT r = deviceRect(id);
                InvalidateRect(elementInfo(id).parent == ElementParent::Form1
                                   ? window_
                                   : controls_[slot(E::Frame1)],
                               &r, FALSE);
            }
            if (elementInfo(id).parent == ElementParent::Frame1 || id == E::Frame1) announceHands();
            break;
        case Property::Enabled:
            if (control) EnableWindow(control, state.Enabled);
            break;
        case Property::Caption:
            if (control) {
                // Setting the text tells screen readers the new name; the live region says it now.
                SetWindowTextW(control, wide(state.Caption).c_str());
                InvalidateRect(control, nullptr, FALSE);
                if (id == E::lblMsg)
                    NotifyWinEvent(kLiveRegionChanged, control, OBJID_CLIENT, CHILDID_SELF);
            }
            break;
        case Property::Width:
            if (control) {
                const RECT r = deviceRect(id);
                SetWindowPos(control, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                             SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
                const std::wstring name = wide(lifeText(form_, id));
                wchar_t old[64] = {};
                GetWindowTextW(control, old, 64);
                if (name != old) SetWindowTextW(control, name.c_str());
                InvalidateRect(control, nullptr, FALSE);
            }
            break;
    }
}

void GameWindow::announceHands() {
    const std::string hands = handsSentence(form_);
    if (hands == hands_) return;
    hands_ = hands;
    HWND line = controls_[slot(E::lblMsg)];
    const std::wstring text = wide(hands);
    annotate(line, PROPID_ACC_DESCRIPTION, &text, 0);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, line, OBJID_CLIENT, CHILDID_SELF);
    if (!hands.empty()) NotifyWinEvent(kLiveRegionChanged, line, OBJID_CLIENT, CHILDID_SELF);
}

bool GameWindow::routeKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    if (!window_ || !msg.hwnd || GetAncestor(msg.hwnd, GA_ROOT) != window_) return false;
    // Alt (bit 29), Ctrl and the Windows keys make a key the desktop's: Alt+F4, Alt+Space ...
    const bool command = (msg.lParam & (LPARAM{1} << 29)) || GetKeyState(VK_CONTROL) < 0 ||
                         GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0;
    const KeyAction action = keyAction(form_, gameKey(msg.wParam, msg.lParam), command);
    if (action == KeyAction::None) return false;
    // Bit 30: the key was already down. A held key acts once.
    if (!(msg.lParam & (LPARAM{1} << 30))) perform(form_, action);
    return true;
}

void GameWindow::notePointer(const MSG& msg) {
    if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) return;
    const bool moved = pointer_.moved(msg.pt.x, msg.pt.y);
    if (msg.message == WM_MOUSEMOVE) pointerMoved_ = moved;
}

void GameWindow::click(ElementId button) {
    // Windows has found the button under the pointer; the game's own hit test must agree.
    if (canReach(form_, button)) runClick(form_, button);
}

LRESULT CALLBACK GameWindow::formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<GameWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<GameWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->onForm(message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK GameWindow::panelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(
            panel, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<GameWindow*>(GetWindowLongPtrW(panel, GWLP_USERDATA));
    return self ? self->onPanel(panel, message, wParam, lParam)
                : DefWindowProcW(panel, message, wParam, lParam);
}

LRESULT GameWindow::onForm(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: paintParent(window_, ElementParent::Form1); return 0;
        case WM_DRAWITEM: drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED) {
                // No control keeps the focus from a click: keys stay the window's. Taken back
                // before the click acts, so no one sees the click's effect with the focus still
                // on the button.
                SetFocus(window_);
                for (E button : {E::comMsg, E::gu, E::ty, E::pa})
                    if (LOWORD(wParam) == controlId(button)) click(button);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (std::exchange(pointerMoved_, false)) pointerMovedTo(form_, layoutPoint(lParam));
            return 0;
        case WM_LBUTTONDOWN:
            SetCapture(window_);
            pressedOn_ = elementAt(form_, layoutPoint(lParam));
            return 0;
        case WM_LBUTTONUP: {
            ReleaseCapture();
            const Point p = layoutPoint(lParam);
            const std::optional<ElementId> pressed = std::exchange(pressedOn_, std::nullopt);
            if (pressed && elementAt(form_, p) == pressed) pointerClickedAt(form_, p);
            return 0;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) SetFocus(window_);
            return 0;
        case WM_DPICHANGED: {
            applyDpi(HIWORD(wParam));
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_CLOSE: {
            int cancel = 0;
            form_.Form_Unload(cancel);  // the closing message; closing always goes on
            DestroyWindow(window_);
            return 0;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window_, message, wParam, lParam);
    }
}

LRESULT GameWindow::onPanel(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: paintParent(panel, ElementParent::Frame1); return 0;
        // The panel passes its children's notifications on to the window, unlike a group box.
        case WM_COMMAND:
        case WM_DRAWITEM: return SendMessageW(window_, message, wParam, lParam);
        default: return DefWindowProcW(panel, message, wParam, lParam);
    }
}

void GameWindow::paintParent(HWND parent, ElementParent which) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(parent, &paint);
    RECT client;
    GetClientRect(parent, &client);
    // Drawn off screen first, so nothing flickers between the background and the elements: a
    // band of rows at a time, so the buffer is a fraction of the window's size in memory.
    const RECT& area = paint.rcPaint;
    const int bandRows = std::min<int>(scaled(kPaintBandRows), area.bottom - area.top);
    HDC buffer = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, std::max(bandRows, 1));
    HGDIOBJ oldBitmap = SelectObject(buffer, bitmap);
    for (int top = area.top; top < area.bottom; top += bandRows) {
        // The band's first row is the buffer's first: all is drawn where it is in the window.
        SetViewportOrgEx(buffer, 0, -top, nullptr);
        paintContent(buffer, client, which);
        const int rows = std::min<int>(bandRows, area.bottom - top);
        BitBlt(dc, area.left, top, area.right - area.left, rows, buffer, area.left, top, SRCCOPY);
    }
    SelectObject(buffer, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(buffer);
    EndPaint(parent, &paint);
}

void GameWindow::paintContent(HDC buffer, const RECT& client, ElementParent which) {
    if (which == ElementParent::Form1) {
        fill(buffer, client, RGB(0, 0, 0));
        // Only the part of the background the window shows is decoded and kept.
        const SIZE shown{client.right, client.bottom};
        drawPicture(buffer, pictures_.get(kBackgroundPicture, dpi_, shown), 0, 0);
    } else {
        // The panel: its fill, an etched frame half a text line down, the caption across its top
        // line.
        const COLORREF green = colourOf(placement(E::Frame1).fill);
        fill(buffer, client, green);
        HGDIOBJ oldFont = SelectObject(buffer, interfaceFont_);
        TEXTMETRICW metrics;
        GetTextMetricsW(buffer, &metrics);
        RECT frame{0, metrics.tmHeight / 2, client.right - 1, client.bottom - 1};
        DrawEdge(buffer, &frame, EDGE_ETCHED, BF_RECT);
        const std::wstring caption = wide(form_.element(E::Frame1).Caption);
        SIZE size;
        GetTextExtentPoint32W(buffer, caption.c_str(), static_cast<int>(caption.size()), &size);
        RECT captionArea{scaled(8), 0, scaled(8) + size.cx + scaled(6), metrics.tmHeight};
        fill(buffer, captionArea, green);
        SetBkMode(buffer, TRANSPARENT);
        SetTextColor(buffer, RGB(255, 255, 255));
        DrawTextW(buffer, caption.c_str(), static_cast<int>(caption.size()), &captionArea,
                  DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(buffer, oldFont);
    }
    paintWindowless(buffer, which);
}

void GameWindow::paintWindowless(HDC dc, ElementParent which) {
    // Bottom of the stack first, so what lies on top is drawn last.
    const auto stack = stackOrder(which);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const ElementId id = *it;
        const ElementInfo& info = elementInfo(id);
        if (hasWindow(id) || !form_.element(id).Visible) continue;
        const Placement& place = placement(id);
        const RECT r = deviceRect(id);
        switch (info.kind) {
            case ElementKind::Image: drawClipped(dc, pictures_.get(place.picture, dpi_), r); break;
            case ElementKind::Rect:
            case ElementKind::FilledRect:
                fillOutlined(dc, r, colourOf(place.fill), scaled(1));
                break;
            case ElementKind::Label:
                fill(dc, r, colourOf(place.fill));
                drawWrapped(dc, form_.element(id).Caption, r, interfaceFont_, RGB(255, 255, 255));
                break;
            default: break;
        }
    }
}

void GameWindow::drawItem(const DRAWITEMSTRUCT& item) {
    const auto id = static_cast<ElementId>(item.CtlID - controlId(E::pic1));
    const Placement& place = placement(id);
    HDC dc = item.hDC;
    const RECT& area = item.rcItem;
    const ElementKind kind = elementInfo(id).kind;
    if (kind == ElementKind::PictureBox) {
        fill(dc, area, colourOf(place.fill));
        drawClipped(dc, pictures_.get(place.picture, dpi_), area);
    } else if (kind == ElementKind::PictureButton) {
        RECT face = area;
        const bool pushed = item.itemState & ODS_SELECTED;
        const bool disabled = item.itemState & ODS_DISABLED;
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
        std::size_t which = 0;
        while (kPictureButtons[which] != id) ++which;
        // Greyed only when first drawn disabled: the title screen shows no hand button.
        if (disabled && !greyedButtons_[which].bitmap)
            greyedButtons_[which] = greyedCopy(pictures_.get(place.picture, dpi_));
        const Picture& picture =
            disabled ? greyedButtons_[which] : pictures_.get(place.picture, dpi_);
        const int shift = pushed ? scaled(1) : 0;
        drawPicture(dc, picture, (area.left + area.right - picture.width) / 2 + shift,
                    (area.top + area.bottom - picture.height) / 2 + shift);
    } else if (id == E::lblMsg) {
        fill(dc, area, colourOf(place.fill));
        drawWrapped(dc, form_.element(id).Caption, area, messageFont_, colourOf(kMessageText));
    } else {
        // A life bar: its colour inside a thin black line.
        fillOutlined(dc, area, colourOf(place.fill), scaled(1));
    }
}

}  // namespace janken::win32
