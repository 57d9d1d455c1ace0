// The gameplay screen when the game goes behind other apps: a phone may end it there
// without a word, so a level being driven pauses itself, as the pause button would (its
// dialog's panel places its ad), and waits for the player when the game comes back.
#include "engine/core/Context.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Parking.h"

namespace np {

void GameManager::onEnable() {
    if (behindListener_) return;
    behindListener_ = context().host->lifecycle().addListener([this](bool background) {
        if (background) world().guarded(*this, "pauseBehind", [&] { pauseBehind(); });
    });
}

void GameManager::onDisable() {
    if (behindListener_) context().host->lifecycle().removeListener(behindListener_);
    behindListener_ = 0;
}

// No click: the player pressed nothing. A finished or failed level has its own dialog, and
// a paused one is paused already.
void GameManager::pauseBehind() {
    if (!TimerBool || Parking::gameoverr || Paused) return;
    Paused = true;
    PausedDialogue.setActive(true);
}

} // namespace np
