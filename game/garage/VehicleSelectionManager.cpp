/*
 * Runs the hand-over between menus as one task, with clicked set before the first wait and not
 * cleared here. The whole move takes 0.95 s, and a missing vehicle menu or animation player skips
 * just the animation.
 */
#include "game/garage/VehicleSelectionManager.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/tasks/Delayed.h"

namespace np {

void VehicleSelectionManager::Start_Button() {
    if (!clicked) startTask(*this, playanimation());
}

Task VehicleSelectionManager::playanimation() {
    clicked = true;
    if (Object* menu = vehiclemenu.get())
        if (auto* player = menu->get<AnimationPlayer>()) player->setInteger("state", 1);
    co_await waitSeconds(kMenuLeaves);
    levelselectionmanager.setActive(true);
    levelselectionmenu.setActive(true);
    vehiclemenu.setActive(false);
    co_await waitSeconds(kHandOver);
    object().setActive(false);
}

} // namespace np
