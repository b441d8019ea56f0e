// The pointer's real movements, told apart from the move events platforms send to a resting
// pointer.
#pragma once

#include <optional>

namespace janken {

// Where the pointer was last seen, in a front end's own unit (screen pixels, CSS pixels). The
// game's hover rules count what the player did: only a change of this position is a movement.
// Windows sends WM_MOUSEMOVE to a pointer at rest whenever the windows under it change, and a
// browser may send mousemove after a layout change; a click or a tap brings no movement at all.
class PointerTrack {
public:
    // Notes a pointer event at (x, y); true if the pointer moved to get there: no position was
    // known yet, or it differs from the last one noted.
    bool moved(double x, double y);

    // Notes where the pointer rests without calling that a movement (the cursor's position
    // when the window is made, before any event of the window's).
    void restAt(double x, double y);

private:
    struct Position {
        double x, y;
    };
    std::optional<Position> last_;
};

}  // namespace janken
