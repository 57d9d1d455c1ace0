#pragma once
// A camera rig that chases the player's car: it stays `distance` behind and `height` above
// the car (behind along the car's heading on the ground plane, so a rolling car does not
// tip the view) and turns to look at it, easing toward that spot every frame after physics.
//
// Which car: the entry of CarsForCams picked by the integer record `targetRecord` (the
// garage's selected car), read once when the camera is made. An absent record or store
// picks entry 0; a number outside the list clamps to the nearest entry, with one log line.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace np {

class FollowCamera : public Component {
public:
    std::vector<ObjectRef> CarsForCams;
    std::string targetRecord;
    float distance = 6.0f;    // m behind the car
    float height = 3.0f;      // m above the car's origin
    float stiffness = 4.0f;   // 1/s: the gap to the wanted spot shrinks by e every 1/stiffness s

    Object* target() const { return target_.get(); }
    int targetIndex() const { return index_; }

    void onCreate() override;
    void onUpdate(float dt) override;

private:
    Vec3 wanted(const Object& car) const;

    ObjectRef target_;
    int index_ = -1;
    bool placed_ = false;
};

} // namespace np
