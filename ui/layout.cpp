// The layout table: every element's geometry in twips, stacking order, picture and fill.
#include "layout.h"

#include <array>

namespace janken {
namespace {

using E = ElementId;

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

// Every element must be placed exactly once.
constexpr bool everyElementPlacedOnce() {
    std::array<int, kElementCount> seen{};
    for (const auto& p : kLayout) ++seen[slot(p.id)];
    for (int n : seen)
        if (n != 1) return false;
    return true;
}
static_assert(everyElementPlacedOnce(), "each element needs exactly one row in the layout");

}  // namespace

std::span<const Placement> layoutTable() { return kLayout; }

const Placement& placement(ElementId id) {
    for (const auto& p : kLayout)
        if (p.id == id) return p;
    return kLayout.front();  // unreachable: the table places every element
}

bool isWindowed(ElementKind kind) {
    switch (kind) {
        case ElementKind::PictureBox:
        case ElementKind::CommandButton:
        case ElementKind::Panel:
        case ElementKind::PictureButton:
            return true;
        case ElementKind::FilledRect:
        case ElementKind::Rect:
        case ElementKind::Label:
        case ElementKind::Image:
            return false;
    }
    return false;
}

}  // namespace janken
