// A game driven through its handlers for the shared layer's tests: forced rolls, a recording host.
#pragma once

#include "core/form1.h"
#include "tests/core/fakes.h"

namespace janken::testing {

struct Playing {
    ForcedRandom random;
    RecordingHost host;
    Form1 form{random, host};

    Playing() { form.Form_Load(); }

    // From the title screen into the game, the pointer's way.
    void start() {
        form.Form_MouseMove(0, 0, 0, 0);
        form.Image1_MouseMove(0, 0, 0, 0);
        form.Image2_Click();
    }
    // The first game's opening lines, up to the hands armed.
    void startAndArm() {
        start();
        for (int click = 0; click < 3; ++click) form.comMsg_Click();
    }
};

}  // namespace janken::testing
