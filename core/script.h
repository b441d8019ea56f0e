// The dialogue script that comMsg steps through, as a table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/elements.h"

namespace janken {

// What a step does besides showing its line.
enum class StepAction {
    None,
    ArmHands,      // "じゃんけん....▼", clear the hands, unlock the hand buttons
    ResetToTitle,  // back to the title screen with full lives
    BackToArming,  // after a draw or a loss: the next click arms again
};

struct ScriptStep {
    std::int16_t step;
    std::string_view line;  // new text of lblMsg; empty: the text stays
    StepAction action;
    std::optional<ElementId> hide;  // opponent picture that leaves
    std::optional<ElementId> show;  // opponent picture that comes in
};

// Every step of the script in reading order.
std::span<const ScriptStep> scriptSteps();

// The step numbered `step`, if the script has one.
const ScriptStep* findStep(std::int16_t step);

// The line the script shows when it arms the hands.
inline constexpr std::string_view kArmLine = "じゃんけん....▼";

// The line shown the moment a hand is thrown.
inline constexpr std::string_view kThrowLine = "ぽんっ!!";

}  // namespace janken
