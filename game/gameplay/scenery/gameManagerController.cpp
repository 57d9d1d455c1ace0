/*
 * Copies the first spawn point's pose to the first player, who stays put if either list is empty
 * or either reference is null.
 */
#include "game/gameplay/scenery/gameManagerController.h"

namespace np {

void gameManagerController::onStart() {
    if (Players.empty() || SpwanPoints.empty()) return;
    Object* player = Players.front().get();
    Object* spawn = SpwanPoints.front().get();
    if (!player || !spawn) return;
    player->setPosition(spawn->position());
    player->setRotation(spawn->rotation());
}

} // namespace np
