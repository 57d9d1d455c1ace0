#pragma once
// An optional part of the frame that lives outside the object world: input, physics,
// UI input, animation, drawing. The Engine calls each at its place in the frame order
// documented in engine/core/Component.h, in the order the systems were added.
namespace np {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void beginFrame() {}            // read input
    virtual void physicsStep(float /*dt*/) {} // after onFixedUpdate: step, then report contacts
    virtual void uiInput() {}               // pointer presses reach buttons
    virtual void animate(float /*dt*/) {}
    virtual void endFrame() {}              // after the screen change: draw
};

} // namespace np
