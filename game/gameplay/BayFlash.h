#pragma once
// The lit bay's glow, which no other bay has: while the player drives to it, its glowing
// parts breathe slowly, brighter and dimmer about their own glow, so it stands out from the
// painted bays and from every steady neon; while the player's car stands in it with both
// ends, both markers touched, they flash instead, brighter and a little toward white, a few
// times a second, so the moment to park shows on the bay itself, where the player is
// looking. Only the glow of their meshes changes (emission colour and strength), and it is
// put back as the screen set it when the bay goes (the level done).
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
    float breathRate = 0.7f;      // breaths a second while the car is not in the bay
    float breathDepth = 0.35f;    // how far a breath goes above and below the own glow, a fraction

    void onStart() override;
    void onUpdate(float dt) override;
    void onDisable() override { show(1, 0); }

    // Both ends of the active car are in the bay now.
    bool carInBay() const;
    bool flashing() const { return flashing_; }

private:
    struct Glow {
        Vec3 emission;
        float strength;
    };
    // Each part's glow at `strength` times its own, `white` of the way to white.
    void show(float strength, float white);

    std::vector<Glow> own_; // each part's glow as the screen set it
    float clock_ = 0;       // s, since the car came in (flashing) or since the start (breathing)
    bool flashing_ = false;
};

} // namespace np
