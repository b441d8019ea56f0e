// Pressing the game's buttons without a hovering pointer: a finger's tap, a focused button's key,
// assistive technology.
#pragma once

#include "core/form1.h"
#include "ui/reach.h"

namespace janken {

// A tap at a window point, for screens without a hovering pointer. The finger arrives before
// its click, never after it:
//   on a title image (lit or not), the pointer's way to it and the click (takeTitleButton),
//     so one tap starts or ends a game;
//   elsewhere the finger's arrival first (pointerMovedTo: on the bare background that shows
//     both title images, so after a game the first tap brings them back), then
//   on the message line, what a click on the message button does, where one could land
//     (the line is the big target on a small screen);
//   anywhere else, the click at that point (pointerClickedAt).
// What the click uncovers under the finger is not arrived on: the tap that ends a game leaves
// the title bare, as a click leaves a resting pointer. Returns whether a handler ran. The point
// lies in `layout`'s stage (the window's unless a phone's is given).
bool tapAt(Form1& form, Point p, const Layout& layout = windowLayout());

// A press of an element's button by keyboard focus or assistive technology: what its click does
// (a title image takes the pointer's way to itself, so the unlit one starts or ends the game as
// well), only where a click could land. Returns whether a handler ran; false for an element
// that is no button.
bool pressElement(Form1& form, ElementId id);

}  // namespace janken
