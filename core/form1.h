// The game object: the four game variables, every element's state and the event handlers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/elements.h"
#include "core/host.h"
#include "core/random.h"
#include "core/throws.h"

namespace janken {

// The game variables, 16-bit signed like the game always kept them.
struct GameVariables {
    std::int16_t msgStep = 0;
    std::int16_t pLifeCount = 0;
    std::int16_t tLifeCount = 0;
    std::int16_t handRoll = 0;

    bool operator==(const GameVariables&) const = default;
};

// Called once per property whose value a handler actually changed.
using ChangeListener = std::function<void(ElementId, Property)>;

class Form1 {
public:
    // Starts with the variables at 0 and every element in its start state. The random
    // source and the host must outlive the form; copies share them.
    Form1(RandomSource& random, Host& host);

    // Once, before the window is first shown: msgStep 100 and five lives each.
    void Form_Load();

    // Hand buttons (the index is the control-array member's and is not used).
    void gu_Click(int index);
    void ty_Click(int index);
    void pa_Click(int index);

    // The message button: runs the script step by step.
    void comMsg_Click();

    // Pointer movement over the bare window background, and over the two normal title images.
    void Form_MouseMove(int button, int shift, float x, float y);
    void Image1_MouseMove(int button, int shift, float x, float y);
    void Image3_MouseMove(int button, int shift, float x, float y);

    // The highlighted start and quit images.
    void Image2_Click();
    void Image4_Click();

    // The window is closing; the close always goes on and `cancel` is left as it is.
    void Form_Unload(int& cancel);

    // One throw with the given hand: the roll, both hands shown, buttons locked, the
    // outcome handed to the script.
    void resolveThrow(Hand hand);

    // Draws a roll of 1..100 and keeps it in handRoll.
    std::int16_t rollHand();

    const GameVariables& vars() const { return vars_; }
    const Element& element(ElementId id) const { return elements_[slot(id)]; }
    const std::array<Element, kElementCount>& elements() const { return elements_; }

    // Subscribes to property changes; the window redraws only what changed.
    void onChange(ChangeListener listener);

    bool operator==(const Form1& other) const {
        return vars_ == other.vars_ && elements_ == other.elements_;
    }

private:
    void advanceMessage();
    void armHands();
    void resetToTitle();
    void updateLifeBars();

    void setVisible(ElementId id, bool visible);
    void setEnabled(ElementId id, bool enabled);
    void setCaption(ElementId id, std::string_view caption);
    void setWidth(ElementId id, float width);
    void notify(ElementId id, Property property);

    RandomSource* random_;
    Host* host_;
    GameVariables vars_;
    std::array<Element, kElementCount> elements_;
    std::vector<ChangeListener> listeners_;
};

}  // namespace janken
