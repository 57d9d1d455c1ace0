#pragma once
// Keeps the attempt of the player's car for the replay: its pose every physics step while
// the level runs (not while paused, not after it is completed or failed), and where it first
// touched an obstacle. It only reads the car.
#include "engine/core/Component.h"
#include "game/assist/AttemptRecord.h"

namespace np {

class AttemptRecorder : public Component {
public:
    void onStart() override {
        record_.clear();
        record_.reserve();
    }
    void onFixedUpdate(float dt) override;
    void onTriggerEnter(Object& other) override;

    const AttemptRecord& attempt() const { return record_; }

private:
    AttemptRecord record_;
};

} // namespace np
