#include "game/menus/MainMenuManager.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Context.h"
#include "engine/tasks/Delayed.h"
#include "game/flow/StoreLinks.h"

namespace np {

void MainMenuManager::SettingBtn() { setActive(settingD, true); }

void MainMenuManager::close() { setActive(settingD, false); }

void MainMenuManager::Play() {
    if (!clicked) startTask(*this, playanimation());
}

Task MainMenuManager::playanimation() {
    clicked = true;
    if (Object* cam = menucam.get())
        if (auto* player = cam->get<AnimationPlayer>()) player->setInteger("state", 1);
    co_await waitSeconds(0.7);
    setActive(vehicleselection, true);
    setActive(vehiclemanager, true);
    setActive(vehiclemenu, true);
    setActive(menu, false);
    co_await waitSeconds(0.25);
    setActive(vehiclecam, true);
    setActive(menucam, false);
    object().setActive(false);
}

void MainMenuManager::OnRat() { openLink(context(), settingText(context(), "otherStoreRateUrl")); }

void MainMenuManager::OnMore() { openLink(context(), settingText(context(), "otherStoreDeveloperUrl")); }

} // namespace np
