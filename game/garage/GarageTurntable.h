#pragma once
// The garage's display stand: turns its object slowly about its own vertical axis, so the
// vehicle on show (placed on a spot on the stand) is seen from every side.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace np {

class GarageTurntable : public Component {
public:
    float degreesPerSecond = 12;

    void onUpdate(float dt) override { object().rotateLocal({0, degreesPerSecond * dt, 0}); }
};

} // namespace np
