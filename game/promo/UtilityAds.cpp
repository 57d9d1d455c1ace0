/*
 * Routes an ad request to the promotion display or the ads bridge, whichever exists, and sets up
 * screen orientation and camera aspect together.
 */
#include "game/promo/UtilityAds.h"

#include "engine/core/Context.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSettings.h"
#include "game/promo/AdsBridge.h"
#include "game/promo/AppControllerAds.h"
#include "game/promo/CrossPromotion.h"

namespace np {

void UtilityAds::ShowAds(Context& context) {
    // Counted before anything is chosen, so the number is of placements asked for, not of ads
    // shown.
    ++placements;
    context.log->write("ad placement");
    if (CrossPromotion::cp) return CrossPromotion::cp->ShowInterstitial();
    // Before the promotion display exists (a screen started on its own), the SDK's alone.
    AdsBridge* bridge = AdsBridge::instance;
    if (!bridge) return;
    // An interstitial that is loaded while another is pending also takes the else branch, so it
    // leads to a request and not to a show.
    if (bridge->IsInterstitialLoaded() && !AppControllerAds::isSdkInterstitialPending) bridge->ShowInterstitial();
    else bridge->RequestInterstitial();
}

void UtilityAds::ShowRewardedVideo(Context& context) {
    if (!AdsBridge::instance) return context.log->write("No ads bridge: the rewarded video cannot be asked for");
    AdsBridge::instance->ShowRewardBasedVideo();
}

void UtilityAds::MobileSettings(Context& context, const std::string& kind) {
    // Both stay unset for an unknown kind, which is why that branch must return before they are
    // used.
    Orientation o;
    float aspect;
    if (kind == potrait) o = Orientation::Portrait, aspect = 0.5625f;
    else if (kind == landscape) o = Orientation::LandscapeLeft, aspect = 16.0f / 9.0f;
    else return;
    context.host->setOrientation(o);
    context.render->setMainCameraAspect(aspect);
}

} // namespace np
