/*
 * Moves from the menu to the vehicle views in a timed Task, beside plain dialog and link handlers.
 * Play starts the task, whose first step sets clicked so that later presses start no second one.
 */
#include "game/menus/MainMenuManager.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Context.h"
#include "engine/tasks/Delayed.h"
#include "game/flow/StoreLinks.h"

namespace np {

void MainMenuManager::SettingBtn() { settingD.setActive(true); }

void MainMenuManager::close() { settingD.setActive(false); }

void MainMenuManager::Play() {
    if (!clicked) startTask(*this, playanimation());
}

Task MainMenuManager::playanimation() {
    clicked = true;
    if (Object* cam = menucam.get())
        if (auto* player = cam->get<AnimationPlayer>()) player->setInteger("state", 1);
    co_await waitSeconds(0.7);
    vehicleselection.setActive(true);
    vehiclemanager.setActive(true);
    vehiclemenu.setActive(true);
    menu.setActive(false);
    co_await waitSeconds(0.25);
    vehiclecam.setActive(true);
    menucam.setActive(false);
    // The task's own object goes off last, when no wait or step is left to run.
    object().setActive(false);
}

void MainMenuManager::OnRat() { openLink(context(), settingText(context(), "otherStoreRateUrl")); }

void MainMenuManager::OnMore() { openLink(context(), settingText(context(), "otherStoreDeveloperUrl")); }

} // namespace np
