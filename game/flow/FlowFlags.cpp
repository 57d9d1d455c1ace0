#include "game/flow/FlowFlags.h"

#include "game/flow/AppController.h"
#include "game/flow/Consent.h"
#include "game/flow/EscapeScript.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/Splash.h"

namespace np {

void resetFlowFlags() {
    EscapeScript::isRatus = false;
    AppController::isDialogue = false;
    AppController::isGameOver = false;
    AppController::isGamePaused = false;
    AppController::isExitDialoge = false;
    AppController::rewardedVideoCompleted = false;
    SoundPoolInit::activity = false;
    // Cleared by their objects as they go, unless the last run was cut off before.
    SceneLoader::instance = nullptr;
    next::splashInstance = nullptr;
}

} // namespace np
