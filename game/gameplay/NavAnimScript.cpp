/*
 * Starts the idle animation on another object's player, doing nothing when the model or its player
 * is absent.
 */
#include "game/gameplay/NavAnimScript.h"

#include "engine/anim/AnimationPlayer.h"

namespace np {

AnimationPlayer* NavAnimScript::player() const {
    Object* model = Model.get();
    return model ? model->get<AnimationPlayer>() : nullptr;
}

void NavAnimScript::onStart() {
    if (AnimationPlayer* p = player()) p->play("Idle");
}

} // namespace np
