/*
 * Turns a panel's opening into an ad placement, raising the shared pause flag first.
 */
#include "game/promo/OnEnableAdCall.h"

#include "game/promo/UtilityAds.h"

namespace np {

void OnEnableAdCall::onEnable() {
    if (isPausePanel) dontShowAd = true;
    UtilityAds::ShowAds(context());
}

void OnEnableAdCall::onDisable() { dontShowAd = false; }

} // namespace np
