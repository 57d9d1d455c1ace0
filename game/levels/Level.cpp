#include "game/levels/Level.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Context.h"
#include "engine/records/FirstUse.h"
#include "engine/records/RecordStore.h"
#include "game/records/Keys.h"

namespace np {

void Level::onCreate() {
    if (auto* player = object().get<AnimationPlayer>()) player->setEnabled(false);
}

void Level::onStart() {
    int unlocked = intWithDefault(*context().records, keys::ulevels, 0);
    if (LeveLId <= unlocked) {
        // A button without a lock mark can still open.
        xLock.setActive(false);
        Locked = false;
        if (auto* button = object().get<Button>()) button->interactable = true;
    }
    levelImage = ComponentRef<Image>(ObjectRef(object()));
    // Whether the mark exists, not whether it shows: an open level is gray here too, until
    // the step below turns it white.
    if (levelImage) levelImage->color = xLock ? kGray : kWhite;
    if (Locked) return;
    if (auto* player = object().get<AnimationPlayer>()) player->setEnabled(true);
    if (levelImage) levelImage->color = kWhite;
}

} // namespace np
