#include "game/promo/PromoFlags.h"

#include "game/promo/AppControllerAds.h"
#include "game/promo/OnEnableAdCall.h"
#include "game/promo/UtilityAds.h"

namespace np {

void resetPromoFlags() {
    AppControllerAds::PutOffLogs = true;
    OnEnableAdCall::dontShowAd = false;
    UtilityAds::placements = 0;
}

} // namespace np
