#pragma once
// Fingers and the mouse reach the UI through this: each frame's downs, drags and lifts, in
// the order the input holds them, at the input place of the frame.
#include "engine/core/FrameSystem.h"

namespace np {

class Ui;
struct InputState;

class PointerFeed : public FrameSystem {
public:
    PointerFeed(const InputState& input, Ui& ui) : input_(input), ui_(ui) {}
    void beginFrame() override;

private:
    const InputState& input_;
    Ui& ui_;
};

} // namespace np
