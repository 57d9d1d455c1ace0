#pragma once
// The replay's time bar as a finger drags it: the time follows the finger across the bar.
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiElements.h"

namespace np {

class ScrubBar : public PointerTarget {
public:
    ObjectRef View; // the object with the ReplayView

    void onPointerDown(int pointer, Vec2 at) override { onPointerDrag(pointer, at); }
    void onPointerDrag(int pointer, Vec2 at) override;
};

} // namespace np
