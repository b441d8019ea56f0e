// The key table and the keys' way into the game's handlers, under the pointer's reach rule.
#include "ui/keys.h"

#include "ui/reach.h"

namespace janken {
namespace {

using E = ElementId;

// The && short-circuits, so runClick only runs for an element canReach allows; otherwise false
// comes back with no handler run.
bool clickIfReachable(Form1& form, ElementId id) {
    return canReach(form, id) && runClick(form, id);
}

}  // namespace

bool onTitleScreen(const Form1& form) { return !form.element(E::Frame1).Visible; }

// A held command modifier beats every key. Otherwise the screen decides the shared keys: Space
// gives Start on the title and Message in a game, and S, Escape and Q give None in a game.
KeyAction keyAction(const Form1& form, Key key, bool commandModifierHeld) {
    if (commandModifierHeld) return KeyAction::None;
    const bool title = onTitleScreen(form);
    switch (key) {
        case Key::Space:
        case Key::Return:
        case Key::Enter: return title ? KeyAction::Start : KeyAction::Message;
        case Key::Down: return KeyAction::Message;
        case Key::S: return title ? KeyAction::Start : KeyAction::None;
        case Key::Escape:
        case Key::Q: return title ? KeyAction::Quit : KeyAction::None;
        case Key::G:
        case Key::One: return KeyAction::Rock;
        case Key::C:
        case Key::Two: return KeyAction::Scissors;
        case Key::P:
        case Key::Three: return KeyAction::Paper;
        case Key::Other: return KeyAction::None;
    }
    // Only reached for a value outside Key's enumerators.
    return KeyAction::None;
}

bool perform(Form1& form, KeyAction action) {
    switch (action) {
        case KeyAction::None: return false;
        case KeyAction::Message: return clickIfReachable(form, E::comMsg);
        case KeyAction::Rock: return clickIfReachable(form, E::gu);
        case KeyAction::Scissors: return clickIfReachable(form, E::ty);
        case KeyAction::Paper: return clickIfReachable(form, E::pa);
        // Start and Quit check reach inside takeTitleButton, step by step, not here.
        case KeyAction::Start: return takeTitleButton(form, true);
        case KeyAction::Quit: return takeTitleButton(form, false);
    }
    return false;
}

// Crossing the background first shows both normal images, so the normal image has a landing point
// even after a game. A missing background or landing point returns false before any click.
bool takeTitleButton(Form1& form, bool start) {
    const std::optional<Point> background = backgroundPoint(form);
    if (!background) return false;
    pointerMovedTo(form, *background);
    const std::optional<Point> onNormal = landingPoint(form, start ? E::Image1 : E::Image3);
    if (!onNormal) return false;
    pointerMovedTo(form, *onNormal);
    return clickIfReachable(form, start ? E::Image2 : E::Image4);
}

}  // namespace janken
