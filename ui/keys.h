// The game's keys: which key does what, and doing it the way the pointer would.
#pragma once

#include "core/form1.h"

namespace janken {

// The keys the game knows, whatever the toolkit calls them. Each front end maps its own key
// codes onto these; everything else is Other.
enum class Key { Space, Return, Enter, Down, Escape, S, Q, G, C, P, One, Two, Three, Other };

// What a key stands in for: a click on one of the game's buttons, or the pointer's way to a
// title button and a click on it.
enum class KeyAction { None, Message, Rock, Scissors, Paper, Start, Quit };

// The title screen is wherever the game panel is hidden.
bool onTitleScreen(const Form1& form);

// The action of a key pressed now:
//   Space, Return, keypad Enter, Down   the message button
//   G or 1, C or 2, P or 3              rock, scissors, paper
// and on the title screen:
//   Return, Enter, Space or S           start
//   Escape or Q                         quit
// With Ctrl, Alt or the system key held, no key is the game's (those belong to the desktop).
KeyAction keyAction(const Form1& form, Key key, bool commandModifierHeld);

// Does what the action's click does, only where a click could land (canReach): the button's
// handler, or for Start and Quit the pointer's way (takeTitleButton). Returns whether any
// handler ran. Repeats of a held key are the front end's to drop before this.
bool perform(Form1& form, KeyAction action);

// The pointer's way to a title button, each step only where the pointer could take it: across
// the bare background (which shows both normal images), onto the normal image (which lights
// it), a click on the lit one. So it also works after a game, when no title image shows yet.
// Returns whether it got as far as the click.
bool takeTitleButton(Form1& form, bool start);

}  // namespace janken
