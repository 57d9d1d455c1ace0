/*
 * Sets the promotion display's banner lift anew on each update, so a turned phone needs no event
 * of its own; a square screen counts as not upright and gets 0.
 */
#include "game/promo/BannerClearance.h"

#include "engine/core/Context.h"
#include "engine/host/Host.h"
#include "game/promo/CrossPromotion.h"

namespace np {

void BannerClearance::onUpdate(float) {
    if (!CrossPromotion::cp) return;
    const Host& host = *context().host;
    CrossPromotion::cp->setBannerLift(host.screenHeight() > host.screenWidth() ? uprightLift : 0);
}

void BannerClearance::onDestroy() {
    if (CrossPromotion::cp) CrossPromotion::cp->setBannerLift(0);
}

} // namespace np
