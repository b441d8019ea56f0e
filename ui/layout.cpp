// The window's and the phones' layout tables: each element's place, stacking, picture and fill.
#include "ui/layout.h"

#include <array>

namespace janken {
namespace {

using E = ElementId;

// The window's table: one row an element, aligned by column.
// clang-format off
constexpr std::array<Placement, kElementCount> kLayout{{
    // element       left  top   width height picture               fill
    {E::pic6,        120,  120,  5055, 6975, "pic6.gif",          kButtonFace},
    {E::pic5,        120,  120,  5055, 6975, "pic5.jpg",          kButtonFace},
    {E::pic4,        120,  120,  5055, 6975, "pic4.jpg",          kButtonFace},
    {E::pic3,        120,  120,  5055, 6975, "pic3.jpg",          kButtonFace},
    {E::pic2,        120,  120,  5055, 6975, "pic2.jpg",          kButtonFace},
    {E::comMsg,      6585, 5520, 2910, 495,  "",                  kButtonFace},
    {E::Frame1,      5175, 90,   4335, 5910, "",                  solid(0, 128, 0)},
    // inside Frame1
    {E::picTyo,      2355, 1920, 1665, 1620, "hand-tyo.gif",      solid(0, 128, 0)},
    {E::picPa,       2355, 1920, 1665, 1620, "hand-pa.gif",       solid(0, 128, 0)},
    {E::picGu,       2355, 1920, 1665, 1620, "hand-gu.gif",       solid(0, 128, 0)},
    {E::picPateki,   255,  750,  1665, 1680, "hand-pa-teki.gif",  solid(0, 128, 0)},
    {E::picTyoteki,  255,  750,  1665, 1680, "hand-tyo-teki.gif", solid(0, 128, 0)},
    {E::picGuteki,   255,  750,  1665, 1680, "hand-gu-teki.gif",  solid(0, 128, 0)},
    {E::ty,          1560, 4080, 1215, 1215, "button-ty.gif",     kButtonFace},
    {E::pa,          2880, 4080, 1215, 1215, "button-pa.gif",     kButtonFace},
    {E::gu,          240,  4080, 1215, 1215, "button-gu.gif",     kButtonFace},
    {E::pLife,       1560, 3600, 2535, 375,  "",                  solid(0, 0, 255)},
    {E::Shape2,      1560, 3600, 2535, 375,  "",                  kButtonFace},
    {E::tLife,       1560, 240,  2535, 375,  "",                  solid(0, 0, 255)},
    {E::Label3_2,    360,  240,  855,  255,  "",                  solid(0, 128, 0)},
    {E::Label3_0,    120,  3720, 1335, 255,  "",                  solid(0, 128, 0)},
    {E::Shape1,      1560, 240,  2535, 375,  "",                  solid(0, 0, 0)},
    // back on the form
    {E::pic1,        120,  120,  5055, 6975, "pic1.jpg",          solid(224, 224, 224)},
    {E::lblMsg,      5160, 6000, 4335, 1095, "",                  solid(0, 0, 0)},
    {E::Image1,      2130, 3840, 5325, 1260, "start.gif",         kNoFill},
    {E::Image2,      2160, 3720, 5325, 1380, "start-lit.gif",     kNoFill},
    {E::Image3,      3360, 5760, 2730, 1320, "quit.gif",          kNoFill},
    {E::Image4,      3420, 5640, 2730, 1440, "quit-lit.gif",      kNoFill},
}};
// clang-format on

// The phone arrangements are drawn in CSS pixels, where one twip in fifteen is one pixel; each
// row takes the window's picture and fill for its element.
constexpr Placement px(ElementId id, int left, int top, int width, int height) {
    for (const Placement& row : kLayout)
        if (row.id == id)
            return {id,
                    left * kTwipsPerPixel,
                    top * kTwipsPerPixel,
                    width * kTwipsPerPixel,
                    height * kTwipsPerPixel,
                    row.picture,
                    row.fill};
    return {};
}

// clang-format off: the arrangements are tables, one row an element, aligned by column.
// Upright, 372 x 660 pixels: a phone's 9:16 screen, wide enough for the title's name on the
// background. Scaled to 320 x 568 (0.86) the message line is still 16 px, the other texts 12.9 px,
// the message button 46 px high and the hand buttons 69 px, their pictures whole.
constexpr std::array<Placement, kElementCount> kUpright{{
    //    element       left  top  width height
    px(E::pic6, 0, 0, 372, 262),
    px(E::pic5, 0, 0, 372, 262),
    px(E::pic4, 0, 0, 372, 262),
    px(E::pic3, 0, 0, 372, 262),
    px(E::pic2, 0, 0, 372, 262),
    px(E::comMsg, 0, 606, 372, 54),
    px(E::Frame1, 0, 262, 372, 290),
    // inside Frame1
    px(E::picTyo, 232, 54, 124, 116),
    px(E::picPa, 232, 54, 124, 116),
    px(E::picGu, 232, 54, 124, 116),
    px(E::picPateki, 16, 54, 124, 116),
    px(E::picTyoteki, 16, 54, 124, 116),
    px(E::picGuteki, 16, 54, 124, 116),
    px(E::ty, 128, 204, 116, 80),
    px(E::pa, 250, 204, 116, 80),
    px(E::gu, 6, 204, 116, 80),
    px(E::pLife, 130, 176, 230, 24),
    px(E::Shape2, 130, 176, 230, 24),
    px(E::tLife, 130, 24, 230, 24),
    px(E::Label3_2, 12, 26, 100, 20),
    px(E::Label3_0, 8, 177, 122, 22),
    px(E::Shape1, 130, 24, 230, 24),
    // back on the form
    px(E::pic1, 0, 0, 372, 262),
    px(E::lblMsg, 0, 552, 372, 54),
    px(E::Image1, 8, 300, 355, 84),
    px(E::Image2, 10, 292, 355, 92),
    px(E::Image3, 95, 420, 182, 88),
    px(E::Image4, 99, 412, 182, 96),
}};

// Sideways, 640 x 360 pixels: a phone's 16:9 screen. At 667 x 375 (1.04) the message line is
// 19.8 px, the other texts 15.6 px, the hand buttons 81 px high, their pictures whole.
constexpr std::array<Placement, kElementCount> kSideways{{
    //    element       left  top  width height
    px(E::pic6, 0, 0, 242, 360),
    px(E::pic5, 0, 0, 242, 360),
    px(E::pic4, 0, 0, 242, 360),
    px(E::pic3, 0, 0, 242, 360),
    px(E::pic2, 0, 0, 242, 360),
    px(E::comMsg, 478, 286, 162, 74),
    px(E::Frame1, 242, 0, 398, 286),
    // inside Frame1
    px(E::picTyo, 258, 54, 124, 116),
    px(E::picPa, 258, 54, 124, 116),
    px(E::picGu, 258, 54, 124, 116),
    px(E::picPateki, 16, 54, 124, 116),
    px(E::picTyoteki, 16, 54, 124, 116),
    px(E::picGuteki, 16, 54, 124, 116),
    px(E::ty, 136, 204, 124, 78),
    px(E::pa, 264, 204, 124, 78),
    px(E::gu, 8, 204, 124, 78),
    px(E::pLife, 130, 176, 256, 24),
    px(E::Shape2, 130, 176, 256, 24),
    px(E::tLife, 130, 24, 256, 24),
    px(E::Label3_2, 12, 26, 100, 20),
    px(E::Label3_0, 8, 177, 122, 22),
    px(E::Shape1, 130, 24, 256, 24),
    // back on the form
    px(E::pic1, 0, 0, 242, 360),
    px(E::lblMsg, 242, 286, 236, 74),
    px(E::Image1, 20, 262, 355, 84),
    px(E::Image2, 22, 254, 355, 92),
    px(E::Image3, 420, 258, 182, 88),
    px(E::Image4, 424, 250, 182, 96),
}};

// clang-format on

// Every element must be placed exactly once, in the window's order, so that every arrangement
// stacks alike.
constexpr bool placesEveryElementOnceInOrder(const std::array<Placement, kElementCount>& rows) {
    std::array<int, kElementCount> seen{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].id != kLayout[i].id) return false;
        ++seen[slot(rows[i].id)];
    }
    for (int n : seen)
        if (n != 1) return false;
    return true;
}
static_assert(placesEveryElementOnceInOrder(kLayout),
              "each element needs exactly one row in the layout");
static_assert(placesEveryElementOnceInOrder(kUpright), "the upright rows follow the window's");
static_assert(placesEveryElementOnceInOrder(kSideways), "the sideways rows follow the window's");

// The background lies as in the window, but upright it moves left so the column shows the
// game's name whole.
constexpr Layout kWindow{"window", kClientWidthTwips, kClientHeightTwips, 0, 0, 12, kLayout};
constexpr Layout kUprightLayout{
    "upright", 372 * kTwipsPerPixel, 660 * kTwipsPerPixel, -128 * kTwipsPerPixel, 0, 15, kUpright};
constexpr Layout kSidewaysLayout{"sideways", 640 * kTwipsPerPixel, 360 * kTwipsPerPixel, 0, 0, 15,
                                 kSideways};
constexpr std::array<const Layout*, 3> kLayouts{&kWindow, &kUprightLayout, &kSidewaysLayout};

}  // namespace

const Layout& windowLayout() { return kWindow; }
const Layout& uprightLayout() { return kUprightLayout; }
const Layout& sidewaysLayout() { return kSidewaysLayout; }
std::span<const Layout* const> layouts() { return kLayouts; }

std::span<const Placement> layoutTable() { return kLayout; }

const Placement& placement(ElementId id, const Layout& layout) {
    for (const auto& p : layout.rows)
        if (p.id == id) return p;
    return layout.rows.front();  // unreachable: every table places every element
}

bool isWindowed(ElementKind kind) {
    switch (kind) {
        case ElementKind::PictureBox:
        case ElementKind::CommandButton:
        case ElementKind::Panel:
        case ElementKind::PictureButton: return true;
        case ElementKind::FilledRect:
        case ElementKind::Rect:
        case ElementKind::Label:
        case ElementKind::Image: return false;
    }
    return false;
}

}  // namespace janken
