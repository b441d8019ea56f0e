// Test doubles for the core: a random source that forces rolls and a host that records.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/form1.h"

namespace janken::testing {

// Hands out the rolls a test asks for, as the draw in [0, 1) that produces each.
class ForcedRandom final : public RandomSource {
public:
    void force(int roll) { rolls_.push_back(roll); }
    float draw() override {
        if (rolls_.empty()) {
            ADD_FAILURE() << "a roll was drawn that the test did not force";
            return 0.5f;
        }
        const int roll = rolls_.front();
        rolls_.pop_front();
        // Midway between the edges of the roll's band, far from any rounding trouble.
        return (static_cast<float>(roll) - 0.5f) / 100.0f;
    }
    bool drained() const { return rolls_.empty(); }

private:
    std::deque<int> rolls_;
};

// Records every message box and every request to end the program, in order.
class RecordingHost final : public Host {
public:
    void showMessage(std::string_view caption, std::string_view text) override {
        calls.push_back("message:" + std::string(caption) + ":" + std::string(text));
    }
    void endProgram() override { calls.push_back("end"); }

    std::vector<std::string> calls;
};

}  // namespace janken::testing
