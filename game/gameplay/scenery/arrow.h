#pragma once
// A guide that keeps its object's forward pointed at EndPoint (the lit bay), from the
// screen's start and every frame after, wherever its object is carried.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace np {

class arrow : public Component {
public:
    ObjectRef EndPoint;

    void onStart() override { point(); }
    void onUpdate(float) override { point(); }

private:
    void point() {
        if (Object* target = EndPoint.get()) object().turnToFace(target->position());
    }
};

} // namespace np
