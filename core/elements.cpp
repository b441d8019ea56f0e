// The element table: every element of the window with the state it starts in.
#include "core/elements.h"

namespace janken {
namespace {

using K = ElementKind;
using P = ElementParent;
using E = ElementId;

// Widths are the elements' widths in twips; the two bars and Shape1 are the ones the
// logic reads and writes.
// A table: one row a line, its columns aligned.
// clang-format off
constexpr std::array<ElementInfo, kElementCount> kElements{{
    // id            name          index     kind              parent     shown  enabled caption                          width
    {E::pic1,       "pic1",       kNoIndex, K::PictureBox,    P::Form1,  false, true,  "",                              5055},
    {E::pic2,       "pic2",       kNoIndex, K::PictureBox,    P::Form1,  false, true,  "",                              5055},
    {E::pic3,       "pic3",       kNoIndex, K::PictureBox,    P::Form1,  false, true,  "",                              5055},
    {E::pic4,       "pic4",       kNoIndex, K::PictureBox,    P::Form1,  false, true,  "",                              5055},
    {E::pic5,       "pic5",       kNoIndex, K::PictureBox,    P::Form1,  false, true,  "",                              5055},
    {E::pic6,       "pic6",       kNoIndex, K::PictureBox,    P::Form1,  false, true,  "",                              5055},
    {E::comMsg,     "comMsg",     kNoIndex, K::CommandButton, P::Form1,  false, true,  "メッセージ送りボタン",             2910},
    {E::Frame1,     "Frame1",     kNoIndex, K::Panel,         P::Form1,  false, true,  "ゲームインターフェイス部分",       4335},
    {E::picGu,      "picGu",      kNoIndex, K::PictureBox,    P::Frame1, false, true,  "",                              1665},
    {E::picTyo,     "picTyo",     kNoIndex, K::PictureBox,    P::Frame1, false, true,  "",                              1665},
    {E::picPa,      "picPa",      kNoIndex, K::PictureBox,    P::Frame1, false, true,  "",                              1665},
    {E::picGuteki,  "picGuteki",  kNoIndex, K::PictureBox,    P::Frame1, false, true,  "",                              1665},
    {E::picTyoteki, "picTyoteki", kNoIndex, K::PictureBox,    P::Frame1, false, true,  "",                              1665},
    {E::picPateki,  "picPateki",  kNoIndex, K::PictureBox,    P::Frame1, false, true,  "",                              1665},
    {E::gu,         "gu",         0,        K::PictureButton, P::Frame1, true,  false, "",                              1215},
    {E::ty,         "ty",         2,        K::PictureButton, P::Frame1, true,  false, "",                              1215},
    {E::pa,         "pa",         1,        K::PictureButton, P::Frame1, true,  false, "",                              1215},
    {E::tLife,      "tLife",      1,        K::FilledRect,    P::Frame1, true,  true,  "",                              2535},
    {E::pLife,      "pLife",      0,        K::FilledRect,    P::Frame1, true,  true,  "",                              2535},
    {E::Shape1,     "Shape1",     kNoIndex, K::Rect,          P::Frame1, true,  true,  "",                              2535},
    {E::Shape2,     "Shape2",     kNoIndex, K::Rect,          P::Frame1, true,  true,  "",                              2535},
    {E::Label3_0,   "Label3",     0,        K::Label,         P::Frame1, true,  true,  "プレイヤーライフ",                 1335},
    {E::Label3_2,   "Label3",     2,        K::Label,         P::Frame1, true,  true,  "",                               855},
    {E::lblMsg,     "lblMsg",     kNoIndex, K::Label,         P::Form1,  false, true,  "ラピコへようこそ。▼",              4335},
    {E::Image1,     "Image1",     kNoIndex, K::Image,         P::Form1,  true,  true,  "",                              5325},
    {E::Image2,     "Image2",     kNoIndex, K::Image,         P::Form1,  false, true,  "",                              5325},
    {E::Image3,     "Image3",     kNoIndex, K::Image,         P::Form1,  true,  true,  "",                              2730},
    {E::Image4,     "Image4",     kNoIndex, K::Image,         P::Form1,  false, true,  "",                              2730},
}};
// clang-format on

// The table is indexed by id; a row out of place would address the wrong element.
constexpr bool tableInIdOrder() {
    // Checks each row against its own position, so a swapped row makes the function false.
    for (std::size_t i = 0; i < kElements.size(); ++i)
        if (slot(kElements[i].id) != i) return false;
    return true;
}
// The check is a constant expression, so a row out of ElementId order stops the build instead of
// making elementInfo return another element's facts at run time.
static_assert(tableInIdOrder(), "element table rows must follow ElementId order");

}  // namespace

// Constant-time lookup by position. It is correct only because the static_assert above holds, and
// every enumerator has a row because the array has exactly kElementCount entries.
const ElementInfo& elementInfo(ElementId id) { return kElements[slot(id)]; }

// The Form1 constructor walks this table to give every element its start state.
const std::array<ElementInfo, kElementCount>& elementTable() { return kElements; }

// A linear search that must match both name and index, since names repeat: the two Label3 rows
// differ only by index, so findElement("Label3", 2) yields Label3_2. Control-array members carry
// an index, so findElement("gu") with the default kNoIndex finds nothing and findElement("gu", 0)
// is needed; ty is index 2 and pa index 1, not in id order.
std::optional<ElementId> findElement(std::string_view name, int index) {
    for (const auto& info : kElements)
        if (info.name == name && info.index == index) return info.id;
    // No row has this name and index pair, e.g. ("Label3", 1) or ("pic1", 0).
    return std::nullopt;
}

}  // namespace janken
