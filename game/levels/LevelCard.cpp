#include "game/levels/LevelCard.h"

#include <algorithm>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/records/RecordStore.h"
#include "game/gameplay/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/records/Keys.h"

namespace np {

void LevelCard::onEnable() {
    shownAt_ = context().clock->now();
    level_ = -1;
    onUpdate(0);
    // The card comes in afresh each time it is shown.
    if (auto* anim = object().get<AnimationPlayer>(); anim && !anim->currentState().empty()) anim->play(anim->currentState());
}

void LevelCard::showLevel(int level) {
    level_ = level;
    const bool night = GameManager::nightSky(level);
    if (title) title->text = "LEVEL " + std::to_string(level + 1);
    if (sky) sky->text = night ? nightText : dayText;
    if (skyBadge) skyBadge->color = night ? nightColor : dayColor;
    if (tip && !tips.empty()) tip->text = tips[size_t(std::max(level, 0)) % tips.size()];
}

void LevelCard::onUpdate(float) {
    // Read each frame: the press that wrote "Level" comes after the overlay is shown.
    if (const int level = context().records->getInt(keys::Level); level != level_) showLevel(level);
    if (progress) progress->setFillAmount(float((context().clock->now() - shownAt_) / LevelManager::kLoadDelay));
}

} // namespace np
