/*
 * Keeps the frame's edges and the fixed table of pointer slots. A touch takes a slot in
 * pointerDown(), holds it through moves, and gives it up in the beginFrame() after its lift, so
 * readers see the lift for one frame.
 */
#include "engine/input/InputState.h"

namespace np {
namespace {

void clearEdges(ButtonState& b) { b.pressed = b.released = false; }

} // namespace

void InputState::beginFrame() {
    clearEdges(back);
    for (ButtonState& k : keys) clearEdges(k);
    for (ButtonState& b : gamepad.buttons) clearEdges(b);
    for (Pointer& p : pointers) {
        if (p.id >= 0 && !p.held) p = Pointer{};
        p.down = p.up = false;
    }
}

Pointer* InputState::find(int id) {
    for (Pointer& p : pointers)
        if (p.id == id && id >= 0) return &p;
    return nullptr;
}

const Pointer* InputState::pointer(int id) const {
    return const_cast<InputState*>(this)->find(id);
}

// Ends by id 10 at the latest, since ten slots can hold at most ten ids; a pointer lifted this
// frame still counts as using its own.
int InputState::freePointerId() const {
    for (int id = 0;; ++id)
        if (!pointer(id)) return id;
}

void InputState::pointerDown(int id, float x, float y, int taps, bool beforePicture) {
    if (id < 0) return;
    Pointer* p = find(id);
    // A known id keeps its slot; otherwise the first free one is taken.
    for (std::size_t i = 0; !p && i < pointers.size(); ++i)
        if (pointers[i].id < 0) p = &pointers[i];
    if (!p) return;
    p->id = id;
    p->x = x;
    p->y = y;
    p->down = true;
    p->held = true;
    p->taps = taps;
    p->beforePicture = beforePicture;
}

void InputState::pointerMove(int id, float x, float y) {
    if (Pointer* p = find(id); p && p->held) {
        p->x = x;
        p->y = y;
    }
}

void InputState::pointerUp(int id, float x, float y) {
    if (Pointer* p = find(id); p && p->held) {
        p->x = x;
        p->y = y;
        p->held = false;
        p->up = true;
    }
}

} // namespace np
