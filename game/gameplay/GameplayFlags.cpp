/*
 * Restores static state that outlives any one screen, so a pause, failure or skipped intro does
 * not carry over.
 */
#include "game/gameplay/GameplayFlags.h"

#include "game/gameplay/AppgController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Parking.h"

namespace np {

void resetGameplayFlags() {
    GameManager::TimerBool = true;
    GameManager::DontPlayVideo = true;
    GameManager::Paused = false;
    Parking::gameoverr = false;
    AppgController::Time = 0;
}

} // namespace np
