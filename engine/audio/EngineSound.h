#pragma once
// Turns a level 0..1 (how hard a motor works: a car's speed or throttle) into the pitch and
// loudness of the looping AudioSource on the same object. Whoever drives the object calls
// setLevel each frame; the mapping is linear between the min and max fields.
#include "engine/core/Component.h"

namespace np {

class EngineSound : public Component {
public:
    float minPitch = 0.8f;
    float maxPitch = 1.8f;
    float minVolume = 0.5f; // a factor on the source's own volume
    float maxVolume = 1.0f;

    void setLevel(float level); // clamped to 0..1
    float level() const { return level_; }

    void onStart() override;

private:
    float level_ = 0;
};

} // namespace np
