#pragma once
// Props that turn about their own vertical axis: RotateObject at a steady speed in degrees
// per second (a neon sign), Turntable by one degree every frame whatever the frame's length,
// so it turns faster where frames come faster.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace np {

class RotateObject : public Component {
public:
    float Speed = 5; // degrees per second

    void onUpdate(float dt) override { object().rotateLocal({0, Speed * dt, 0}); }
};

class Turntable : public Component {
public:
    static constexpr float kDegreesPerFrame = 1;

    void onUpdate(float) override { object().rotateLocal({0, kDegreesPerFrame, 0}); }
};

} // namespace np
