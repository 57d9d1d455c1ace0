/*
 * Looks up the player once at start and checks its state on each update; without one, nothing
 * happens.
 */
#include "game/gameplay/scenery/AudienceAnim.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Object.h"

namespace np {

void AudienceAnim::onStart() { player_ = object().get<AnimationPlayer>(); }

void AudienceAnim::onUpdate(float) {
    if (player_ && player_->currentState() != kApplause) player_->play(kApplause);
}

} // namespace np
