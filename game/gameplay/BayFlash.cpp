/*
 * Drives the bay's glow from the judge's two markers. onStart saves each part's own glow, and
 * show() always scales from those saved values, so changes do not add up from frame to frame.
 */
#include "game/gameplay/BayFlash.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/SceneComponents.h"
#include "game/gameplay/Parking.h"

namespace np {

namespace {
MeshRenderer* meshOf(const ObjectRef& part) {
    Object* o = part.get();
    return o ? o->get<MeshRenderer>() : nullptr;
}
} // namespace

void BayFlash::onStart() {
    own_.clear();
    for (const ObjectRef& part : Glows) {
        const MeshRenderer* mesh = meshOf(part);
        // A part without a mesh still gets an entry, which keeps own_[i] matched to Glows[i].
        own_.push_back(mesh ? Glow{mesh->emission, mesh->emissionStrength} : Glow{Vec3(0.0f), 0});
    }
}

bool BayFlash::carInBay() const {
    for (const ObjectRef& car : Cars) {
        Object* o = car.get();
        if (!o || !o->activeInHierarchy()) continue;
        if (const Parking* judge = o->get<Parking>()) return judge->FrontCube && judge->BackCube;
    }
    return false;
}

void BayFlash::onUpdate(float dt) {
    const bool in = carInBay();
    // Restarting the clock at each change makes the first flash rise from the bay's own glow.
    clock_ = in == flashing_ ? clock_ + dt : 0;
    flashing_ = in;
    if (!in) {
        const float breath = std::sin(clock_ * breathRate * 2 * glm::pi<float>());
        return show(1 + breathDepth * breath, 0);
    }
    // A quick rise and a slower fall each flash, as a warning light blinks.
    const float phase = clock_ * rate - std::floor(clock_ * rate);
    // At rate 3 and clock_ 0.5, phase is 0.5 and lit about 0.67; boost 2.5 then gives twice the
    // own strength.
    const float lit = phase < 0.25f ? phase / 0.25f : 1 - (phase - 0.25f) / 0.75f;
    show(1 + (boost - 1) * lit, 0.25f * lit);
}

void BayFlash::show(float strength, float white) {
    for (std::size_t i = 0; i < Glows.size() && i < own_.size(); ++i)
        if (MeshRenderer* mesh = meshOf(Glows[i])) {
            mesh->emissionStrength = own_[i].strength * strength;
            mesh->emission = white > 0 ? glm::mix(own_[i].emission, Vec3(1.0f), white) : own_[i].emission;
        }
}

} // namespace np
