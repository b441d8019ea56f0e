// The on-screen elements of the game: their names, kinds, parents and mutable states.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace janken {

// Every element of the game window, in the order of the element table below.
enum class ElementId {
    pic1,
    pic2,
    pic3,
    pic4,
    pic5,
    pic6,
    comMsg,
    Frame1,
    picGu,
    picTyo,
    picPa,
    picGuteki,
    picTyoteki,
    picPateki,
    gu,
    ty,
    pa,
    tLife,
    pLife,
    Shape1,
    Shape2,
    Label3_0,
    Label3_2,
    lblMsg,
    Image1,
    Image2,
    Image3,
    Image4,
};

inline constexpr std::size_t kElementCount = static_cast<std::size_t>(ElementId::Image4) + 1;

enum class ElementKind {
    PictureBox,
    CommandButton,
    Panel,
    PictureButton,
    FilledRect,
    Rect,
    Label,
    Image
};

// Where an element lives: directly on the form, or inside the throw panel.
enum class ElementParent { Form1, Frame1 };

// The four properties the game logic may change.
enum class Property { Visible, Enabled, Caption, Width };

// Fixed description of one element plus the state it starts in.
struct ElementInfo {
    ElementId id;
    std::string_view name;
    int index;  // control-array index, or kNoIndex
    ElementKind kind;
    ElementParent parent;
    bool visible;
    bool enabled;
    std::string_view caption;
    float width;  // twips
};

inline constexpr int kNoIndex = -1;

// Mutable state of one element. Names follow the properties the logic speaks of.
struct Element {
    bool Visible = false;
    bool Enabled = true;
    std::string Caption;
    float Width = 0.0f;  // twips, single precision

    bool operator==(const Element&) const = default;
};

// The fixed facts of an element (name, index, kind, parent, start state).
const ElementInfo& elementInfo(ElementId id);

// All elements' fixed facts, indexed by ElementId.
const std::array<ElementInfo, kElementCount>& elementTable();

// Looks an element up by its name and control-array index (kNoIndex for plain elements).
std::optional<ElementId> findElement(std::string_view name, int index = kNoIndex);

// Array position of an element id.
constexpr std::size_t slot(ElementId id) { return static_cast<std::size_t>(id); }

}  // namespace janken
