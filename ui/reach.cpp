// The reach rule: hit-testing the layout against the element states, for pointers and for keys.
#include "ui/reach.h"

#include <cmath>
#include <vector>

#include "ui/layout.h"

namespace janken {
namespace {

using E = ElementId;

ElementParent parentOf(ElementId id) { return elementInfo(id).parent; }

// Two passes, windowed elements first and then windowless ones, each keeping layoutTable's row
// order, so a windowed element from a late row still lies above every windowless one of the same
// parent.
std::vector<ElementId> stackOf(ElementParent parent) {
    std::vector<ElementId> stack;
    for (bool windowed : {true, false})
        for (const Placement& place : layoutTable())
            if (parentOf(place.id) == parent && isWindowed(elementInfo(place.id).kind) == windowed)
                stack.push_back(place.id);
    return stack;
}

// The first point, centre first then the grid, that passes the test.
template <typename Test>
std::optional<Point> firstPoint(const Rect& area, Test test) {
    // An area with no width or height has no point; without this, right would be left - 1 and
    // steps would hand back one value outside the area.
    if (area.width <= 0 || area.height <= 0) return std::nullopt;
    // Right and bottom are the last pixels inside, since a Rect leaves out left + width and top +
    // height.
    const int right = area.left + area.width - 1;
    const int bottom = area.top + area.height - 1;
    // Halves round toward the top left: left 0 and width 4 give right 3 and centre x 1.
    const Point centre{(area.left + right) / 2, (area.top + bottom) / 2};
    if (test(centre)) return centre;
    auto steps = [](int from, int to) {
        std::vector<int> values;
        // Every fourth pixel, then the last one if the step missed it: 0 to 9 gives 0, 4, 8, 9; 0
        // to 8 gives 0, 4, 8; 0 to 0 gives 0 alone.
        for (int v = from; v < to; v += 4) values.push_back(v);
        if (values.empty() || values.back() != to) values.push_back(to);
        return values;
    };
    // Rows run top to bottom, each left to right, so the first hit is the topmost, then leftmost,
    // grid point.
    const std::vector<int> xs = steps(area.left, right);
    for (int y : steps(area.top, bottom))
        for (int x : xs)
            if (test(Point{x, y})) return Point{x, y};
    return std::nullopt;
}

}  // namespace

// Built once on the first call, as the layout table never changes; any parent other than Form1
// gets the panel's stack.
std::span<const ElementId> stackOrder(ElementParent parent) {
    static const std::vector<ElementId> form = stackOf(ElementParent::Form1);
    static const std::vector<ElementId> panel = stackOf(ElementParent::Frame1);
    return parent == ElementParent::Form1 ? form : panel;
}

int stackLevel(ElementId id) {
    const std::span<const ElementId> stack = stackOrder(parentOf(id));
    for (std::size_t i = 0; i < stack.size(); ++i)
        if (stack[i] == id) return static_cast<int>(stack.size() - i);
    return 0;
}

Rect clientRect(const Layout& layout) {
    // toPixels rounds to the nearest pixel: the window's 9600 by 7185 twips give 640 by 479.
    return {0, 0, toPixels(layout.width), toPixels(layout.height)};
}

Rect elementRect(const Form1& form, ElementId id, const Layout& layout) {
    const Placement& place = placement(id, layout);
    const bool bar = elementInfo(id).kind == ElementKind::FilledRect;
    // A bar's Width is a single-precision fraction of the window's full width; it rounds to the
    // nearest pixel. Another arrangement scales it to its own full width (the window's by one).
    const float share = static_cast<float>(place.width) / static_cast<float>(placement(id).width);
    // A Width of 900 twips gives 60 pixels in the window; in an arrangement where the bar's full
    // width were twice the window's, share is 2 and it gives 120.
    const int width =
        bar ? static_cast<int>(
                  std::lround(form.element(id).Width / static_cast<float>(kTwipsPerPixel) * share))
            : toPixels(place.width);
    return {toPixels(place.left), toPixels(place.top), width, toPixels(place.height)};
}

Rect windowRect(const Form1& form, ElementId id, const Layout& layout) {
    Rect area = elementRect(form, id, layout);
    // The panel's children are placed relative to the panel, so only they are shifted, and by one
    // level only.
    if (parentOf(id) == ElementParent::Frame1) {
        const Rect panel = elementRect(form, E::Frame1, layout);
        area.left += panel.left;
        area.top += panel.top;
    }
    return area;
}

bool isShown(const Form1& form, ElementId id) {
    if (!form.element(id).Visible) return false;
    // A child of a hidden panel counts as unseen even when its own Visible is true.
    return parentOf(id) != ElementParent::Frame1 || form.element(E::Frame1).Visible;
}

std::optional<ElementId> elementAt(const Form1& form, Point p, const Layout& layout) {
    // Outside the stage nothing is hit, even where an element's area reaches beyond it.
    if (!clientRect(layout).contains(p)) return std::nullopt;
    for (ElementId id : stackOrder(ElementParent::Form1)) {
        if (!form.element(id).Visible || !elementRect(form, id, layout).contains(p)) continue;
        // The first visible element holding the point, walking down the stack, wins.
        if (id != E::Frame1) return id;
        // Inside the panel its children lie on top, clipped to it.
        const Rect panel = elementRect(form, E::Frame1, layout);
        const Point inner{p.x - panel.left, p.y - panel.top};
        // Children are tried only where the point is already within the panel's area, so any part
        // of a child beyond the panel is never hit.
        for (ElementId child : stackOrder(ElementParent::Frame1))
            if (form.element(child).Visible && elementRect(form, child, layout).contains(inner))
                return child;
        // Inside the panel but on no visible child: the panel itself is on top.
        return id;
    }
    return std::nullopt;
}

std::optional<Point> landingPoint(const Form1& form, ElementId id, const Layout& layout) {
    // Unlike hasPointOnTop, a disabled element has no landing point.
    if (!isShown(form, id) || !form.element(id).Enabled) return std::nullopt;
    // The test works in window points, as elementAt does, and passes only where this element wins
    // the hit test.
    return firstPoint(windowRect(form, id, layout),
                      [&](Point p) { return elementAt(form, p, layout) == id; });
}

bool hasPointOnTop(const Form1& form, ElementId id, const Layout& layout) {
    if (!isShown(form, id)) return false;
    return firstPoint(windowRect(form, id, layout),
                      [&](Point p) { return elementAt(form, p, layout) == id; })
        .has_value();
}

bool canReach(const Form1& form, ElementId id, const Layout& layout) {
    return landingPoint(form, id, layout).has_value();
}

std::optional<Point> backgroundPoint(const Form1& form, const Layout& layout) {
    return firstPoint(clientRect(layout),
                      [&](Point p) { return !elementAt(form, p, layout).has_value(); });
}

void pointerMovedTo(Form1& form, Point p, const Layout& layout) {
    // Outside the stage not even Form_MouseMove runs.
    if (!clientRect(layout).contains(p)) return;
    const std::optional<ElementId> under = elementAt(form, p, layout);
    const float x = toTwips(p.x), y = toTwips(p.y);
    if (!under)
        form.Form_MouseMove(0, 0, x, y);
    else if (*under == E::Image1)
        form.Image1_MouseMove(0, 0, x, y);
    else if (*under == E::Image3)
        form.Image3_MouseMove(0, 0, x, y);
}

bool pointerClickedAt(Form1& form, Point p, const Layout& layout) {
    const std::optional<ElementId> under = elementAt(form, p, layout);
    // A disabled element on top takes the click and runs nothing; the click never falls through to
    // what lies beneath.
    return under && form.element(*under).Enabled && runClick(form, *under);
}

bool runClick(Form1& form, ElementId id) {
    // Only the gu, ty and pa handlers take the control-array index; the image and message handlers
    // take none.
    const int index = elementInfo(id).index;
    switch (id) {
        case E::Image2: form.Image2_Click(); break;
        case E::Image4: form.Image4_Click(); break;
        case E::comMsg: form.comMsg_Click(); break;
        case E::gu: form.gu_Click(index); break;
        case E::ty: form.ty_Click(index); break;
        case E::pa: form.pa_Click(index); break;
        default: return false;
    }
    return true;
}

// No rounding is needed: pixel 10 is exactly 150 twips.
float toTwips(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

}  // namespace janken
