// The window tests' random source: the opponent's rolls come in the order a test queues them.
#pragma once

#include <deque>

#include "core/random.h"

namespace janken {

// Rolls handed out in the order queued, then `fallback`; counts every draw.
class QueuedRandom final : public RandomSource {
public:
    explicit QueuedRandom(int fallbackRoll) : fallback(fallbackRoll) {}

    std::deque<int> rolls;
    int fallback;
    int draws = 0;

    float draw() override {
        ++draws;
        const int roll = rolls.empty() ? fallback : rolls.front();
        if (!rolls.empty()) rolls.pop_front();
        // The middle of the roll's band, so the game's floor lands on the roll itself.
        return (static_cast<float>(roll) - 0.5f) / 100.0f;
    }
};

}  // namespace janken
