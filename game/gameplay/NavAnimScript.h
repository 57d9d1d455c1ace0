#pragma once
// The starter character beside the car at the start of a level: it stands idle from the
// screen's start; the intro's countdown has it celebrate at the start signal.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace np {

class AnimationPlayer;

class NavAnimScript : public Component {
public:
    ObjectRef Model; // carries the character's animation player

    void onStart() override;

    // The player on Model, or null when the screen gives none.
    AnimationPlayer* player() const;
};

} // namespace np
