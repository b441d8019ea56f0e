// Where the pointer is and what it lands on, worked out from the layout and the element states
// alone.
#pragma once

#include <optional>
#include <span>

#include "core/form1.h"
#include "ui/layout.h"

namespace janken {

// A point in the window's client area, in pixels at 100 % (one pixel is 15 twips).
struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// An area in pixels at 100 %: left and top included, left + width and top + height not.
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool contains(Point p) const {
        return p.x >= left && p.y >= top && p.x < left + width && p.y < top + height;
    }
    bool operator==(const Rect&) const = default;
};

// Every function below that places elements takes the arrangement they lie in: the window's
// unless another (a phone's, layout.h) is given. Points and areas are that stage's pixels.

// The window's client area, or another arrangement's stage.
Rect clientRect(const Layout& layout = windowLayout());

// Where an element lies in its parent's client area (the window's, or the panel's for its
// children): the layout's twips in pixels, a life bar as wide as its Width says now (a share of
// its full width in the arrangement as the Width is of the window's).
Rect elementRect(const Form1& form, ElementId id, const Layout& layout = windowLayout());

// The same area in the window's client coordinates.
Rect windowRect(const Form1& form, ElementId id, const Layout& layout = windowLayout());

// Whether the element is seen: shown itself and, inside the panel, the panel shown too.
bool isShown(const Form1& form, ElementId id);

// The elements of one parent, top of the stack first: windowed elements (picture boxes, the
// panel, buttons) above windowless ones (labels, images, rectangles), each group in the layout's
// order. The one stacking order every edition draws, raises and hit-tests by.
std::span<const ElementId> stackOrder(ElementParent parent);

// The element's height in its parent's stack, for front ends that stack by number: 1 for the
// bottom of stackOrder, higher lies on top.
int stackLevel(ElementId id);

// The element on top at a point of the window, as the pointer would find it: windowed
// elements above windowless ones, an earlier row of the layout above a later one, the panel's
// children above the panel. None over the bare background or outside the window.
std::optional<ElementId> elementAt(const Form1& form, Point p,
                                   const Layout& layout = windowLayout());

// Where in the window a click would land on the element: it is seen, enabled, and on top at
// that point. The centre if it can, else the first such point of a 4-pixel grid that also
// takes in the last row and column, so even a thin uncovered strip is found. None if nowhere.
std::optional<Point> landingPoint(const Form1& form, ElementId id,
                                  const Layout& layout = windowLayout());

// Whether some point of the element is on top: it is seen and not wholly covered. An element
// with no point on top is neither focusable nor offered to assistive technology.
bool hasPointOnTop(const Form1& form, ElementId id, const Layout& layout = windowLayout());

// Whether the pointer could act on the element now: a key stands in for a click only then.
bool canReach(const Form1& form, ElementId id, const Layout& layout = windowLayout());

// A point of the bare window background, found the same way; none if elements cover it all.
std::optional<Point> backgroundPoint(const Form1& form, const Layout& layout = windowLayout());

// The handler the pointer's movement to `p` calls: Form_MouseMove over the bare background,
// Image1_MouseMove or Image3_MouseMove over those images; nothing over any other element.
// For front ends that draw the title images themselves rather than as windows of their own.
void pointerMovedTo(Form1& form, Point p, const Layout& layout = windowLayout());

// The handler a click (press and release) at `p` calls: that of the lit title image or of an
// enabled button on top there; nothing elsewhere. Returns whether a handler ran.
bool pointerClickedAt(Form1& form, Point p, const Layout& layout = windowLayout());

// Runs the click handler of the lit title images and the buttons, as a click that lands on the
// element does; the caller has made sure one could land (canReach, or elementAt and Enabled).
// Returns false, running nothing, for an element that takes no clicks.
bool runClick(Form1& form, ElementId id);

// The twips the handlers' x and y speak, for a window point.
float toTwips(int pixels);

}  // namespace janken
