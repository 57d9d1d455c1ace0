#include "game/promo/CrossPromotion.h"

#include <exception>

#include "engine/core/Context.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "game/promo/AppControllerAds.h"

namespace np {

void CrossPromotion::resetShared() {
    cp = nullptr;
    interstitialPackages.clear();
    interstitalLinks.clear();
    totalInterstitialLinks = 0;
    linkNumber = 0;
    LoadedInst.reset();
    InterstitialShowed = false;
    bannerPackages.clear();
    bannerLinks.clear();
    totalBannerLinks = 0;
    bannerlinkNumber = -1;
    LoadedBanner.reset();
    bannerShownID = 0;
    BannerShowed = false;
    BannerFirstTime = 0;
}

bool CrossPromotion::IsAppInstalled(Context& context, const std::string& id) {
    if (!AppControllerAds::PutOffLogs) context.log->write("is " + id + " installed?");
    try {
        return context.host->isAppInstalled(id);
    } catch (const std::exception& e) {
        context.log->write(std::string("exception") + e.what());
        return false;
    }
}

void CrossPromotion::onCreate() {
    world().keepAcrossScreens(object());
    LoadedInst.reset();
    cp = this;
}

void CrossPromotion::onDestroy() {
    if (cp == this) cp = nullptr;
}

// The display's own steps come with its banner and interstitial elements.
void CrossPromotion::RequestBanner() {}
void CrossPromotion::RequestInterstitial() {}

} // namespace np
