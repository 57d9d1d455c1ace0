#include "game/gameplay/scenery/AudienceAnim.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Object.h"

namespace np {

void AudienceAnim::onUpdate(float) {
    AnimationPlayer* player = object().get<AnimationPlayer>();
    if (player && player->currentState() != kApplause) player->play(kApplause);
}

} // namespace np
