// The page's way into the game: plain C functions over the core and the shared window layer.
//
// The page builds its elements from the layout rows read here, forwards pointer, touch and key
// input, and after each call redraws the elements the game reports as changed. Strings go out
// as pointers to UTF-8 that stay valid until the next call of the same function.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/form1.h"
#include "ui/activation.h"
#include "ui/fontchoice.h"
#include "ui/keys.h"
#include "ui/layout.h"
#include "ui/pointer.h"
#include "ui/reach.h"
#include "ui/texts.h"

namespace janken {
namespace {

using E = ElementId;

// The closing message cannot hold the game's call on a page: it is noted here and the page
// opens its own modal dialog once the call returns. The program's end follows at once in
// every handler that shows it, so nothing runs between the two.
class PageHost final : public Host {
public:
    void showMessage(std::string_view caption, std::string_view text) override {
        caption_ = caption;
        text_ = text;
        pending_ = true;
    }
    void endProgram() override { ended_ = true; }

    bool pending_ = false;
    bool ended_ = false;
    std::string caption_, text_;
};

// The clock's rolls, unless a replay has queued its own (the browser tests play known games).
class PageRandom final : public RandomSource {
public:
    float draw() override {
        if (queued_.empty()) return clock_.draw();
        const int roll = queued_.front();
        queued_.pop_front();
        return (static_cast<float>(roll) - 0.5f) / 100.0f;  // the middle of the roll's band
    }
    std::deque<int> queued_;

private:
    ClockRandomSource clock_;
};

struct Game {
    PageRandom random;
    PageHost host;
    Form1 form{random, host};
    PointerTrack pointer;      // the mouse's last position on the page
    std::vector<int> changed;  // elements with a changed property since the page last looked
};

Game& game() {
    static Game* const instance = [] {
        auto* g = new Game;  // lives as long as the page
        g->form.Form_Load();
        g->form.onChange([g](ElementId id, Property) {
            const int n = static_cast<int>(id);
            if (std::find(g->changed.begin(), g->changed.end(), n) == g->changed.end())
                g->changed.push_back(n);
        });
        return g;
    }();
    return *instance;
}

bool validId(int id) { return id >= 0 && id < static_cast<int>(kElementCount); }

// An arrangement by its number in layouts() (0 the window's); the window's for any other number.
const Layout& arrangement(int layout) {
    const auto all = layouts();
    return layout >= 0 && layout < static_cast<int>(all.size())
               ? *all[static_cast<std::size_t>(layout)]
               : windowLayout();
}
ElementId element(int id) { return static_cast<ElementId>(id); }

// Each string function keeps its answer in its own buffer until called again.
const char* keep(std::string& buffer, std::string_view text) {
    buffer.assign(text);
    return buffer.c_str();
}

// Written out by hand: printf's formatting would be the biggest part of the module.
std::string colour(unsigned char red, unsigned char green, unsigned char blue) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text = "#";
    for (unsigned char part : {red, green, blue})
        text.append({digits[part >> 4], digits[part & 15]});
    return text;
}

// Points to two decimals, trailing zeros dropped: 14.25 is "14.25pt".
std::string points(float value) {
    const long hundredths = std::lround(static_cast<double>(value) * 100.0);
    std::string text = std::to_string(hundredths / 100);
    if (const long rest = hundredths % 100; rest != 0) {
        text.append(".").append(std::to_string(rest / 10));
        if (rest % 10 != 0) text.append(std::to_string(rest % 10));
    }
    return text.append("pt");
}

std::string cssFill(Fill fill) {
    switch (fill.kind) {
        case Fill::None: return "transparent";
        case Fill::ButtonFace: return "ButtonFace";
        case Fill::Solid: break;
    }
    return colour(fill.red, fill.green, fill.blue);
}

std::string cssFamilies(std::string_view first) {
    std::string list;
    if (!first.empty()) list.append("\"").append(first).append("\", ");
    for (std::string_view family : japaneseFamilyPreference())
        list.append("\"").append(family).append("\", ");
    return list.append("sans-serif");
}

// The DOM's name of a key (KeyboardEvent.key) as the game's; the keypad's Enter comes apart
// from Return by where it lies on the keyboard.
Key domKey(std::string_view name, bool keypad) {
    if (name == " ") return Key::Space;
    if (name == "Enter") return keypad ? Key::Enter : Key::Return;
    if (name == "ArrowDown") return Key::Down;
    if (name == "Escape") return Key::Escape;
    if (name == "s" || name == "S") return Key::S;
    if (name == "q" || name == "Q") return Key::Q;
    if (name == "g" || name == "G") return Key::G;
    if (name == "c" || name == "C") return Key::C;
    if (name == "p" || name == "P") return Key::P;
    if (name == "1") return Key::One;
    if (name == "2") return Key::Two;
    if (name == "3") return Key::Three;
    return Key::Other;
}

const char* kindName(ElementKind kind) {
    switch (kind) {
        case ElementKind::PictureBox: return "picture";
        case ElementKind::CommandButton: return "button";
        case ElementKind::Panel: return "panel";
        case ElementKind::PictureButton: return "picture-button";
        case ElementKind::FilledRect: return "bar";
        case ElementKind::Rect: return "rect";
        case ElementKind::Label: return "label";
        case ElementKind::Image: return "image";
    }
    return "";
}

char keyName[32];

}  // namespace
}  // namespace janken

using namespace janken;

extern "C" {

// The number of elements; ids run from 0 to this less one.
EMSCRIPTEN_KEEPALIVE int jk_elementCount() { return static_cast<int>(kElementCount); }

// The element of the layout's row `row`, in the layout's order.
EMSCRIPTEN_KEEPALIVE int jk_layoutRow(int row) {
    const auto table = layoutTable();
    return row >= 0 && row < static_cast<int>(table.size())
               ? static_cast<int>(table[static_cast<std::size_t>(row)].id)
               : -1;
}

// The element's name, with its control-array index where it has one ("Label3_0"): the DOM id.
EMSCRIPTEN_KEEPALIVE const char* jk_name(int id) {
    static std::string buffer;
    if (!validId(id)) return keep(buffer, "");
    const ElementInfo& info = elementInfo(element(id));
    std::string name(info.name);
    if (info.index != kNoIndex) name.append("_").append(std::to_string(info.index));
    return keep(buffer, name);
}

// What the element is: picture, button, panel, picture-button, bar, rect, label or image.
EMSCRIPTEN_KEEPALIVE const char* jk_kind(int id) {
    return validId(id) ? kindName(elementInfo(element(id)).kind) : "";
}

// The element's parent: the panel's id for the panel's children, -1 for the window's own.
EMSCRIPTEN_KEEPALIVE int jk_parent(int id) {
    return validId(id) && elementInfo(element(id)).parent == ElementParent::Frame1
               ? static_cast<int>(E::Frame1)
               : -1;
}

// The element's place in its parent's stack, higher on top (the order the pointer's hit test uses).
EMSCRIPTEN_KEEPALIVE int jk_stackLevel(int id) { return validId(id) ? stackLevel(element(id)) : 0; }

// The arrangements the page can take: their number, and each one's name ("window", "upright",
// "sideways"). Every function below with a `layout` takes one of these numbers.
EMSCRIPTEN_KEEPALIVE int jk_layoutCount() { return static_cast<int>(layouts().size()); }
EMSCRIPTEN_KEEPALIVE const char* jk_layoutName(int layout) {
    static std::string buffer;
    return keep(buffer, arrangement(layout).name);
}

// The element's area in its parent, in pixels at 100 % (a bar as wide as its lives now).
EMSCRIPTEN_KEEPALIVE int jk_left(int layout, int id) {
    return validId(id) ? elementRect(game().form, element(id), arrangement(layout)).left : 0;
}
EMSCRIPTEN_KEEPALIVE int jk_top(int layout, int id) {
    return validId(id) ? elementRect(game().form, element(id), arrangement(layout)).top : 0;
}
EMSCRIPTEN_KEEPALIVE int jk_width(int layout, int id) {
    return validId(id) ? elementRect(game().form, element(id), arrangement(layout)).width : 0;
}
EMSCRIPTEN_KEEPALIVE int jk_height(int layout, int id) {
    return validId(id) ? elementRect(game().form, element(id), arrangement(layout)).height : 0;
}

// The stage's size in pixels at 100 %, where its background picture's top left lies, and the
// size of every text but the message line, in CSS pixels.
EMSCRIPTEN_KEEPALIVE int jk_stageWidth(int layout) { return clientRect(arrangement(layout)).width; }
EMSCRIPTEN_KEEPALIVE int jk_stageHeight(int layout) {
    return clientRect(arrangement(layout)).height;
}
EMSCRIPTEN_KEEPALIVE int jk_backgroundLeft(int layout) {
    return arrangement(layout).backgroundLeft / kTwipsPerPixel;
}
EMSCRIPTEN_KEEPALIVE int jk_backgroundTop(int layout) {
    return arrangement(layout).backgroundTop / kTwipsPerPixel;
}
EMSCRIPTEN_KEEPALIVE int jk_interfaceTextPixels(int layout) {
    return arrangement(layout).interfaceTextPixels;
}

// The picture the element shows (a file name; its double-density twin adds "@2x"), or "".
EMSCRIPTEN_KEEPALIVE const char* jk_picture(int id) {
    static std::string buffer;
    return keep(buffer, validId(id) ? placement(element(id)).picture : std::string_view{});
}

// The stage's background picture.
EMSCRIPTEN_KEEPALIVE const char* jk_background() {
    static std::string buffer;
    return keep(buffer, kBackgroundPicture);
}

// What fills the element's area under its picture or text, as a CSS colour.
EMSCRIPTEN_KEEPALIVE const char* jk_fill(int id) {
    static std::string buffer;
    return keep(buffer, validId(id) ? cssFill(placement(element(id)).fill) : "transparent");
}

// The message line's CSS font (bold, its size and faces) and text colour.
EMSCRIPTEN_KEEPALIVE const char* jk_messageFont() {
    static std::string buffer;
    return keep(buffer,
                "bold " + points(kMessageFontPoints) + " " + cssFamilies(kMessageFontFamily));
}
EMSCRIPTEN_KEEPALIVE const char* jk_messageColour() {
    static std::string buffer;
    return keep(buffer, cssFill(kMessageText));
}

// The faces of every other text: the system's interface font, then the Japanese faces.
EMSCRIPTEN_KEEPALIVE const char* jk_interfaceFamilies() {
    static std::string buffer;
    return keep(buffer, "system-ui, " + cssFamilies({}));
}

// The element's current state.
EMSCRIPTEN_KEEPALIVE int jk_visible(int id) {
    return validId(id) && game().form.element(element(id)).Visible;
}
EMSCRIPTEN_KEEPALIVE int jk_enabled(int id) {
    return validId(id) && game().form.element(element(id)).Enabled;
}
EMSCRIPTEN_KEEPALIVE const char* jk_caption(int id) {
    static std::string buffer;
    return keep(buffer, validId(id) ? std::string_view(game().form.element(element(id)).Caption)
                                    : std::string_view{});
}

// Whether some point of the element is on top now; where none is, the page keeps it out of the
// focus order and away from assistive technology.
EMSCRIPTEN_KEEPALIVE int jk_onTop(int layout, int id) {
    return validId(id) && hasPointOnTop(game().form, element(id), arrangement(layout));
}

// The elements whose state changed since the last jk_clearChanges, each once.
EMSCRIPTEN_KEEPALIVE int jk_changeCount() { return static_cast<int>(game().changed.size()); }
EMSCRIPTEN_KEEPALIVE int jk_changed(int i) {
    const auto& changed = game().changed;
    return i >= 0 && i < static_cast<int>(changed.size()) ? changed[static_cast<std::size_t>(i)]
                                                          : -1;
}
EMSCRIPTEN_KEEPALIVE void jk_clearChanges() { game().changed.clear(); }

// What a screen reader hears: the element's fixed name, both hands, a bar's lives.
EMSCRIPTEN_KEEPALIVE const char* jk_spokenName(int id) {
    static std::string buffer;
    return keep(buffer, validId(id) ? spokenName(element(id)) : std::string_view{});
}
EMSCRIPTEN_KEEPALIVE const char* jk_handsSentence() {
    static std::string buffer;
    return keep(buffer, handsSentence(game().form));
}
EMSCRIPTEN_KEEPALIVE const char* jk_lifeText(int id) {
    static std::string buffer;
    return keep(buffer, id == static_cast<int>(E::tLife) || id == static_cast<int>(E::pLife)
                            ? lifeText(game().form, element(id))
                            : "");
}

// The message line: the element a screen reader follows as a live region.
EMSCRIPTEN_KEEPALIVE int jk_messageLine() { return static_cast<int>(E::lblMsg); }

// The game's title, the caption of its message.
EMSCRIPTEN_KEEPALIVE const char* jk_appTitle() { return kAppTitle.data(); }

// The pointer moved to a stage point (x, y) in pixels at 100 %, where the page saw it at
// (clientX, clientY) in CSS pixels: the handler the desktop's pointer reaches there, only where
// the pointer really moved (a browser may send a move to a resting pointer). Nothing once the
// game has ended.
EMSCRIPTEN_KEEPALIVE void jk_pointerMoved(int layout, int x, int y, double clientX,
                                          double clientY) {
    if (game().pointer.moved(clientX, clientY) && !game().host.ended_)
        pointerMovedTo(game().form, Point{x, y}, arrangement(layout));
}

// A click (press and release) at a stage point: the handler of what lies on top there. A click
// is no movement: nothing it uncovers under the resting pointer is arrived on.
EMSCRIPTEN_KEEPALIVE int jk_pointerClicked(int layout, int x, int y) {
    return !game().host.ended_ && pointerClickedAt(game().form, Point{x, y}, arrangement(layout));
}

// A finger's tap at a stage point (see tapAt). Returns whether a handler ran.
EMSCRIPTEN_KEEPALIVE int jk_tap(int layout, int x, int y) {
    return !game().host.ended_ && tapAt(game().form, Point{x, y}, arrangement(layout));
}

// A press of the element's button by the keyboard's focus or assistive technology.
EMSCRIPTEN_KEEPALIVE int jk_press(int id) {
    return validId(id) && !game().host.ended_ && pressElement(game().form, element(id));
}

// Room for a key's DOM name (at most 31 bytes of UTF-8) before jk_key.
EMSCRIPTEN_KEEPALIVE char* jk_keyBuffer() { return keyName; }

// A key pressed (never a repeat: the page drops those) with the name in jk_keyBuffer; `keypad`
// where it lies on the numeric keypad, `command` with Ctrl, Alt or the system key held.
// Returns whether the key is the game's, whether or not its click could land now.
EMSCRIPTEN_KEEPALIVE int jk_key(int keypad, int command) {
    if (game().host.ended_) return 0;
    keyName[sizeof keyName - 1] = '\0';
    const KeyAction action = keyAction(game().form, domKey(keyName, keypad != 0), command != 0);
    if (action == KeyAction::None) return 0;
    perform(game().form, action);
    return 1;
}

// The message the game asked to show, once: 1 the first time it is asked after the message came.
EMSCRIPTEN_KEEPALIVE int jk_takeMessage() {
    const bool pending = game().host.pending_;
    game().host.pending_ = false;
    return pending;
}
EMSCRIPTEN_KEEPALIVE const char* jk_messageCaption() { return game().host.caption_.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* jk_messageText() { return game().host.text_.c_str(); }

// Whether the game has ended (its quit ran); nothing on the stage acts any more.
EMSCRIPTEN_KEEPALIVE int jk_ended() { return game().host.ended_; }

// Queues the opponent's next roll (1..100) ahead of the clock's: replays of known games.
EMSCRIPTEN_KEEPALIVE void jk_queueRoll(int roll) {
    if (roll >= 1 && roll <= 100) game().random.queued_.push_back(roll);
}

}  // extern "C"
