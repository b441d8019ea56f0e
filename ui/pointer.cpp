// The pointer's last position, to tell a movement from an event sent to a resting pointer.
#include "ui/pointer.h"

namespace janken {

bool PointerTrack::moved(double x, double y) {
    const bool moved = !last_ || last_->x != x || last_->y != y;
    last_ = Position{x, y};
    return moved;
}

void PointerTrack::restAt(double x, double y) { last_ = Position{x, y}; }

}  // namespace janken
