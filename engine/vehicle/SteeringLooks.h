#pragma once
// What shows the player how the car is steered: the tilt gauge of the tilt mode, and the mark
// on the button of the steering mode in force.
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/ObjectRef.h"
#include "engine/vehicle/SteeringInput.h"

namespace np {

template <> struct EnumNames<SteeringMode> {
    static constexpr std::pair<const char*, SteeringMode> names[] = {
        {"wheel", SteeringMode::Wheel}, {"tilt", SteeringMode::Tilt}, {"buttons", SteeringMode::Buttons}};
};

// The phone's tilt as the tilt mode reads it: a picture of the phone (`phone`) leaning as
// far as the phone does, clockwise on screen for a lean to the right, and a marker
// (`marker`) off the middle of its track as far as that lean steers, `reach` reference
// pixels at full lock (nothing inside the dead zone), lit (its LitLook) while it steers.
class TiltGauge : public Component {
public:
    ObjectRef phone;
    ObjectRef marker;
    float reach = 90;

    // Degrees the phone leans for a tilt reading of -1..1 (full tilt is half of g across).
    static float leanDegrees(float tilt);
    void onUpdate(float dt) override;
};

// Lights its control (its LitLook) exactly while the steering mode is `mode`: the scheme
// button of the mode in force stands out from the others.
class SteeringModeMark : public Component {
public:
    SteeringMode mode = SteeringMode::Wheel;
    void onUiPass() override;
};

} // namespace np
