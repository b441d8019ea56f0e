// Where every element sits, in twips, and what it shows: the window's layout as a table.
#pragma once

#include <span>
#include <string_view>

#include "elements.h"

namespace janken {

inline constexpr int kTwipsPerPixel = 15;

// Client area of the window.
inline constexpr int kClientWidthTwips = 9600;
inline constexpr int kClientHeightTwips = 7185;

// One element's place within its parent and the picture it shows (empty: none).
struct Placement {
    ElementId id;
    int left, top, width, height;  // twips
    std::string_view picture;      // file name among the embedded pictures
};

// Every element, top of the stack first within each group: a windowed element (picture
// box, panel, button) always lies above a windowless one (label, image, rectangle).
std::span<const Placement> layoutTable();

// The placement of one element.
const Placement& placement(ElementId id);

// Windowed elements are real child windows and always lie above the windowless ones.
bool isWindowed(ElementKind kind);

// The window's background picture.
inline constexpr std::string_view kBackgroundPicture = "background.jpg";

constexpr int toPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

}  // namespace janken
