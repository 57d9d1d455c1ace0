#pragma once
// The lit bay flashes while the player's car stands in it with both ends, both markers
// touched, so the moment to park shows on the bay itself, where the player is looking: its
// glowing parts pulse brighter, a little toward white, a few times a second. Only the glow of their
// meshes changes (emission colour and strength), and it is put back as it was the moment
// the car leaves either marker.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace np {

class BayFlash : public Component {
public:
    std::vector<ObjectRef> Cars;  // the player's cars; the judge of the active one is read
    std::vector<ObjectRef> Glows; // the bay's glowing parts, each with a MeshRenderer
    float rate = 3;               // flashes a second
    float boost = 2.5f;           // the glow at a flash's peak, times its own

    void onStart() override;
    void onUpdate(float dt) override;
    void onDisable() override { settle(); }

    // Both ends of the active car are in the bay now.
    bool carInBay() const;
    bool flashing() const { return flashing_; }

private:
    struct Glow {
        Vec3 emission;
        float strength;
    };
    void settle();

    std::vector<Glow> own_; // each part's glow as the screen set it
    float clock_ = 0;
    bool flashing_ = false;
};

} // namespace np
