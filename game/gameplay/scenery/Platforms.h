#pragma once
// Platforms that answer the player's car (an object tagged "Player") touching them:
//  - UpwardsMovement, a kick pad: half a second after each touch its own body gets an
//    upward impulse of kKick N·s; every touch starts its own wait, so two touches give two
//    kicks however close together;
//  - Suspension, a drop bridge: held kinematic by the screen until a touch, it is let go
//    a second later and falls under gravity. Anything else touching it leaves it held.
// The platform's body is the PhysicsBody of its own object. The waits are delayed calls of
// Kick and Drop, which cost a running level no allocation (a task would, for its frame).
#include "engine/core/Component.h"

namespace np {

inline constexpr const char* kPlayerTag = "Player";

class UpwardsMovement : public Component {
public:
    static constexpr double kDelay = 0.5;  // s from the touch to the kick
    static constexpr float kKick = 10;     // N·s, along the world vertical

    void onContact(Object& other) override;
    void Kick();
};

class Suspension : public Component {
public:
    static constexpr double kDelay = 1.0; // s from the touch to the drop

    void onContact(Object& other) override;
    void Drop();
};

} // namespace np
