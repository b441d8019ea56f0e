// Hands, outcomes and the tables that turn a roll into the opponent's hand.
#pragma once

#include <cstdint>

#include "core/elements.h"

namespace janken {

enum class Hand { Gu, Tyo, Pa };

// The outcome of a throw, for the player.
enum class ThrowOutcome { Win, Draw, Lose };

// A hand's button and pictures, and the roll bands that decide a throw made with it.
struct HandInfo {
    Hand hand;
    ElementId button;
    ElementId playerPicture;
    ElementId opponentPicture;
    Hand beats;
    int winUpTo;   // rolls 1..winUpTo win
    int drawUpTo;  // rolls winUpTo+1..drawUpTo draw, the rest lose
};

// The fixed facts of a hand.
const HandInfo& handInfo(Hand hand);

// Turns a draw r in [0, 1) into a roll: floor(r * 100 + 1) in single precision, 1..100.
std::int16_t rollFromDraw(float r);

// The player's outcome for a hand against a roll of 1..100.
ThrowOutcome outcomeFor(Hand hand, int roll);

// The opponent's hand that produces the given outcome against the player's hand.
Hand opponentHand(Hand player, ThrowOutcome outcome);

}  // namespace janken
