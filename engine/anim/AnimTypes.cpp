/*
 * Makes AnimationPlayer and its three public settings known to the type registry, so screen files
 * can set them by name.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/TypeRegistry.h"

namespace np {

void registerAnimTypes(TypeRegistry& types) {
    types.add<AnimationPlayer>("AnimationPlayer")
        .field("controller", &AnimationPlayer::controller)
        .field("clip", &AnimationPlayer::clip)
        .field("playOnStart", &AnimationPlayer::playOnStart);
}

} // namespace np
