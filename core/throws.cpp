// Roll bands and hand tables of a throw.
#include "core/throws.h"

#include <array>
#include <cmath>

namespace janken {
namespace {

// Rock's win band is narrower (20) than the other two (25); every hand loses on 45..100.
// clang-format off
constexpr std::array<HandInfo, 3> kHands{{
    // hand     button         player's picture     opponent's picture      beats     win  draw
    {Hand::Gu,  ElementId::gu, ElementId::picGu,    ElementId::picGuteki,   Hand::Tyo, 20, 44},
    {Hand::Tyo, ElementId::ty, ElementId::picTyo,   ElementId::picTyoteki,  Hand::Pa,  25, 44},
    {Hand::Pa,  ElementId::pa, ElementId::picPa,    ElementId::picPateki,   Hand::Gu,  25, 44},
}};
// clang-format on

}  // namespace

const HandInfo& handInfo(Hand hand) { return kHands[static_cast<std::size_t>(hand)]; }

std::int16_t rollFromDraw(float r) {
    const float scaled = r * 100.0f + 1.0f;
    return static_cast<std::int16_t>(std::floor(scaled));
}

ThrowOutcome outcomeFor(Hand hand, int roll) {
    const HandInfo& info = handInfo(hand);
    if (roll <= info.winUpTo) return ThrowOutcome::Win;
    if (roll <= info.drawUpTo) return ThrowOutcome::Draw;
    return ThrowOutcome::Lose;
}

Hand opponentHand(Hand player, ThrowOutcome outcome) {
    switch (outcome) {
        case ThrowOutcome::Win: return handInfo(player).beats;
        case ThrowOutcome::Draw: return player;
        case ThrowOutcome::Lose: break;
    }
    for (const auto& info : kHands)
        if (info.beats == player) return info.hand;
    return player;  // unreachable: every hand is beaten by one other
}

}  // namespace janken
