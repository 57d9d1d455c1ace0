/*
 * Answers the release of the back key once no flag or house interstitial holds it off. Away from
 * the main menu it loads GoToLevel; on it, the rating dialog toggles until Rated is set, and after
 * that the quit dialog does, or the game quits at once without showExitDb.
 */
#include "game/flow/EscapeScript.h"

#include "engine/core/Context.h"
#include "engine/host/Host.h"
#include "engine/input/InputState.h"
#include "engine/records/RecordStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/screens/Screens.h"
#include "game/flow/AppController.h"
#include "game/promo/CrossPromotion.h"
#include "game/records/Keys.h"

namespace np {

void EscapeScript::onCreate() {
    context().render->setMainCameraAspect(16.0f / 9.0f);
}

void EscapeScript::onUpdate(float) {
    Context& c = context();
    if (AppController::isDialogue) return;
    if (!c.input->back.released) return;
    // The house interstitial closes on the back key by itself; the screen under it stays.
    if (CrossPromotion::InterstitialShowed) return;
    if (AppController::isGameOver || AppController::isGamePaused || !BackAllowd) return;
    if (!isMainMenu) {
        c.screens->loadNow(GoToLevel);
        return;
    }
    isRatus = !isRatus;
    // Toggling means a second press closes the dialog that the first one opened.
    if (c.records->getInt(keys::Rated) == 0) rateUsDialog.setActive(!rateUsDialog.activeSelf());
    else if (showExitDb) quitdialog.setActive(!quitdialog.activeSelf());
    else c.host->quit();
}

} // namespace np
