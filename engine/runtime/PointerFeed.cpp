/*
 * Turns the frame's pointer records into Ui calls: a down takes the place of a move, while an up
 * may follow either.
 */
#include "engine/runtime/PointerFeed.h"

#include "engine/input/InputState.h"
#include "engine/ui/Ui.h"

namespace np {

void PointerFeed::beginFrame() {
    for (const Pointer& p : input_.pointers) {
        if (p.id < 0) continue;
        Vec2 at(p.x, p.y);
        if (p.down) ui_.pointerDown(p.id, at, {p.taps, p.beforePicture});
        else if (p.held) ui_.pointerMove(p.id, at);
        if (p.up) ui_.pointerUp(p.id, at);
    }
}

} // namespace np
