#pragma once
// What the player sees the moment the car touches an obstacle, a fifth of a second before
// the failed dialog comes up: a burst of light where the two touched (`Flash`, moved there,
// growing and fading out over `time`) and the car outlined (`Outline`, shown from then on,
// until the screen goes). It hears the same touches as the parking judge, obstacles tagged
// `tag`, and changes nothing the judge or the controller keep.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace np {

class ContactFlash : public Component {
public:
    ObjectRef Flash;    // a burst of light, inactive in the screen data; its meshes fade out
    ObjectRef Outline;  // the car's outline, inactive in the screen data
    std::string tag = "Hurdles";
    float time = 0.45f; // s, the burst from its start to gone
    float growth = 2.5f; // the burst's size at its end, times its size at the start

    void onStart() override;
    void onTriggerEnter(Object& other) override;
    void onUpdate(float dt) override;

    // Where this car and that obstacle touch: between the nearest points of the car's body
    // and the obstacle's volume, world metres.
    Vec3 contactPoint(const Object& obstacle) const;
    bool flashing() const { return age_ >= 0; }

private:
    void showBurst(float u);  // u: 0 at the touch, 1 at the end
    float age_ = -1;          // s since the last touch; below 0: no burst
};

} // namespace np
