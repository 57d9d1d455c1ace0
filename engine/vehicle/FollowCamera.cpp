/*
 * Picks the car once in onCreate, then moves the rig toward a spot behind and above it on each
 * update. While target_ resolves to nothing, as with an empty CarsForCams, updates do nothing.
 * placed_ separates the first jump into place from the eased moves after it.
 */
#include "engine/vehicle/FollowCamera.h"

#include <cmath>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/records/RecordStore.h"

namespace np {

void FollowCamera::onCreate() {
    if (CarsForCams.empty()) return;
    int picked = 0;
    const RecordStore& records = *context().records;
    if (!targetRecord.empty() && records.hasKey(targetRecord)) picked = records.getInt(targetRecord);
    const int last = int(CarsForCams.size()) - 1;
    if (picked < 0 || picked > last) {
        const int clamped = picked < 0 ? 0 : last;
        context().log->write("FollowCamera on " + object().name() + ": record " + targetRecord + " = " +
                       std::to_string(picked) + " is outside CarsForCams (0.." + std::to_string(last) +
                       "), following entry " + std::to_string(clamped));
        picked = clamped;
    }
    index_ = picked;
    target_ = CarsForCams[size_t(picked)];
}

Vec3 FollowCamera::wanted(const Object& car) const {
    Vec3 forward = car.rotation() * Vec3(0, 0, 1);
    forward.y = 0;
    const float len = glm::length(forward);
    // A car pointing straight up or down has almost no heading on the ground, so world +Z replaces
    // a division by nearly zero.
    forward = len > 1e-4f ? forward / len : Vec3(0, 0, 1);
    return car.position() - forward * distance + Vec3(0, height, 0);
}

void FollowCamera::onUpdate(float dt) {
    const Object* car = target_.get();
    if (!car) return;
    const Vec3 goal = wanted(*car);
    if (!placed_) {
        // The first frame starts in place rather than swooping in from wherever the rig was.
        object().setPosition(goal);
        placed_ = true;
    } else {
        // Easing by elapsed time closes the same share of the gap at any frame rate: stiffness 4
        // over 0.1 s gives k = 0.33, in one step or several.
        const float k = 1.0f - std::exp(-std::max(stiffness, 0.0f) * dt);
        object().setPosition(glm::mix(object().position(), goal, k));
    }
    object().turnToFace(car->position());
}

} // namespace np
