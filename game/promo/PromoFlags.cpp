#include "game/promo/PromoFlags.h"

#include "game/promo/AdsBridge.h"
#include "game/promo/AppControllerAds.h"
#include "game/promo/CrossPromotion.h"
#include "game/promo/GetSplashLink.h"
#include "game/promo/OnEnableAdCall.h"
#include "game/promo/UtilityAds.h"

namespace np {

void resetPromoFlags() {
    AppControllerAds::PutOffLogs = true;
    AppControllerAds::isSdkBannerShowing = false;
    AppControllerAds::isSdkInterstitialPending = false;
    AdsBridge::VideoAdNotAvailable = false;
    AdsBridge::instance = nullptr; // cleared by the bridge as it goes, unless the last run was cut off
    OnEnableAdCall::dontShowAd = false;
    UtilityAds::placements = 0;
    CrossPromotion::resetShared();
    GetSplashLink::getSplashLink = nullptr;
}

} // namespace np
