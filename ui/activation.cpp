// Taps and presses routed like the pointer's way or a click.
#include "ui/activation.h"

#include "ui/keys.h"

namespace janken {

bool tapAt(Form1& form, Point p, const Layout& layout) {
    // The element under the finger is found before any handler runs, so what the arrival shows or
    // hides cannot change which branch is taken.
    const std::optional<ElementId> under = elementAt(form, p, layout);
    if (under == ElementId::Image1 || under == ElementId::Image2)
        return takeTitleButton(form, true);
    if (under == ElementId::Image3 || under == ElementId::Image4)
        return takeTitleButton(form, false);
    // Arrival comes before the click so the hover handlers run first, as they would for a pointer.
    pointerMovedTo(form, p, layout);
    // The message line takes the message button's action through perform, so it runs only where
    // canReach lets comMsg take a click.
    if (under == ElementId::lblMsg) return perform(form, KeyAction::Message);
    return pointerClickedAt(form, p, layout);
}

bool pressElement(Form1& form, ElementId id) {
    switch (id) {
        case ElementId::comMsg: return perform(form, KeyAction::Message);
        case ElementId::gu: return perform(form, KeyAction::Rock);
        case ElementId::ty: return perform(form, KeyAction::Scissors);
        case ElementId::pa: return perform(form, KeyAction::Paper);
        case ElementId::Image1:
        case ElementId::Image2: return perform(form, KeyAction::Start);
        case ElementId::Image3:
        case ElementId::Image4: return perform(form, KeyAction::Quit);
        default: return false;
    }
}

}  // namespace janken
