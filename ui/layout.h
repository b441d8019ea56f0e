// Where every element sits, in twips, and what it shows: the window's layout as a table, for every
// edition.
#pragma once

#include <span>
#include <string_view>

#include "core/elements.h"

namespace janken {

inline constexpr int kTwipsPerPixel = 15;

// Client area of the window.
inline constexpr int kClientWidthTwips = 9600;
inline constexpr int kClientHeightTwips = 7185;

// What an element's area is filled with under its picture or text: nothing (a title image
// shows the background through), the system's button-face colour, or a colour of its own.
struct Fill {
    enum Kind : unsigned char { None, ButtonFace, Solid };
    Kind kind;
    unsigned char red, green, blue;
};
inline constexpr Fill kNoFill{Fill::None, 0, 0, 0};
inline constexpr Fill kButtonFace{Fill::ButtonFace, 0, 0, 0};
constexpr Fill solid(unsigned char red, unsigned char green, unsigned char blue) {
    return {Fill::Solid, red, green, blue};
}

// One element's place within its parent, the picture it shows (empty: none) and its fill.
struct Placement {
    ElementId id;
    int left, top, width, height;  // twips
    std::string_view picture;      // file name among the embedded pictures
    Fill fill;
};

// One arrangement of every element on a stage of its own size: the window's, or one made for
// a phone's screen. Its rows list the elements in the window's order, so every arrangement
// stacks them alike; the pictures and fills are the window's.
struct Layout {
    std::string_view name;
    int width, height;                  // the stage, twips
    int backgroundLeft, backgroundTop;  // where the background picture's top left lies, twips
    int interfaceTextPixels;            // every text but the message line, CSS pixels
    std::span<const Placement> rows;
};

// The window's own arrangement, the one every desktop window and a large browser window use.
const Layout& windowLayout();

// A phone held upright: one column, the opponent's picture on top, then the panel with the
// lives and the hands, the message line and its button at the bottom, within the thumb's reach;
// the title's two pictures one under the other in the middle.
const Layout& uprightLayout();

// A phone held sideways: the opponent's picture at the left, the panel at the right over the
// message line and its button; the title's two pictures side by side under its name.
const Layout& sidewaysLayout();

// Every arrangement, the window's first.
std::span<const Layout* const> layouts();

// Every element of the window, top of the stack first within each group: a windowed element
// (picture box, panel, button) always lies above a windowless one (label, image, rectangle).
std::span<const Placement> layoutTable();

// The placement of one element in an arrangement (the window's unless another is given).
const Placement& placement(ElementId id, const Layout& layout = windowLayout());

// Windowed elements are real child windows and always lie above the windowless ones.
bool isWindowed(ElementKind kind);

// The window's background picture.
inline constexpr std::string_view kBackgroundPicture = "background.jpg";

// The message line: white on its black fill, in this face and size, bold, Japanese character
// set. Every other text uses the system's own interface font.
inline constexpr Fill kMessageText = solid(255, 255, 255);
inline constexpr std::string_view kMessageFontFamily = "ＭＳ Ｐゴシック";
inline constexpr float kMessageFontPoints = 14.25f;

constexpr int toPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

}  // namespace janken
