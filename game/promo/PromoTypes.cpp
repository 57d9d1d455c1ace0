/*
 * Tells the type registry about the promotion components, one chained statement a type: add names
 * the type, field ties a name to a data member and handler ties one to a member function. The
 * names are plain strings, separate from the C++ ones, so renaming a member leaves its entry's
 * name as it was, and a mistyped string still compiles.
 */
#include "game/promo/PromoTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/promo/AdsBridge.h"
#include "game/promo/BannerClearance.h"
#include "game/promo/CrossPromotion.h"
#include "game/promo/GetSplashLink.h"
#include "game/promo/OnEnableAdCall.h"
#include "game/promo/PushMessageHook.h"
#include "game/promo/ShowRewardedVideo.h"

namespace np {

void registerPromoTypes(TypeRegistry& types) {
    // dontShowAd is not bound: it is one static flag for the whole process, not a setting of a
    // single panel.
    types.add<OnEnableAdCall>("OnEnableAdCall").field("isPausePanel", &OnEnableAdCall::isPausePanel);
    types.add<AdsBridge>("AdsBridge")
        .field("app_ID", &AdsBridge::app_ID)
        .field("banner_ID", &AdsBridge::banner_ID)
        .field("inter_ID", &AdsBridge::inter_ID)
        .field("rewarded_ID", &AdsBridge::rewarded_ID)
        .field("bannerIOS_ID", &AdsBridge::bannerIOS_ID)
        .field("interIOS_ID", &AdsBridge::interIOS_ID)
        .field("cpBanner", &AdsBridge::cpBanner)
        .handler("RequestBanner", &AdsBridge::RequestBanner)
        .handler("RequestInterstitial", &AdsBridge::RequestInterstitial)
        .handler("RequestRewardBasedVideo", &AdsBridge::RequestRewardBasedVideo)
        .handler("ShowInterstitial", &AdsBridge::ShowInterstitial)
        .handler("ShowRewardBasedVideo", &AdsBridge::ShowRewardBasedVideo)
        .handler("HideSdkBanner", &AdsBridge::HideSdkBanner)
        .handler("ShowSdkBanner", &AdsBridge::ShowSdkBanner)
        .handler("SetBannerPosition", &AdsBridge::SetBannerPosition)
        .handler("ShowInterstitialRewarded", &AdsBridge::ShowInterstitialRewarded);
    // Only the label and the button's entry point are bound. The amount paid is the constant
    // kReward, so it is no field.
    types.add<ShowRewardedVideo>("ShowRewardedVideo")
        .field("txt", &ShowRewardedVideo::txt)
        .handler("PlayVideoAd", &ShowRewardedVideo::PlayVideoAd);
    // Nothing to bind: the hook has no data members and starts its work from onStart.
    types.add<PushMessageHook>("PushMessageHook");
    types.add<BannerClearance>("BannerClearance").field("uprightLift", &BannerClearance::uprightLift);
    // RequestBanner, RequestInterstitial and ShowInterstitial are also handler names of AdsBridge,
    // so such a name picks out a function only together with its type.
    types.add<CrossPromotion>("CrossPromotion")
        .field("rateUsDB", &CrossPromotion::rateUsDB)
        .handler("ShowInterstitial", &CrossPromotion::ShowInterstitial)
        .handler("RequestInterstitial", &CrossPromotion::RequestInterstitial)
        .handler("ClickInterstitial", &CrossPromotion::ClickInterstitial)
        .handler("CancelInterstitial", &CrossPromotion::CancelInterstitial)
        .handler("HideInterstitial", &CrossPromotion::HideInterstitial)
        .handler("RequestBanner", &CrossPromotion::RequestBanner)
        .handler("ShowBanner", &CrossPromotion::ShowBanner)
        .handler("ClickBanner", &CrossPromotion::ClickBanner)
        .handler("HideBanner", &CrossPromotion::HideBanner)
        .handler("ShowRateUsDB", &CrossPromotion::ShowRateUsDB)
        .handler("CloseRateUsDB", &CrossPromotion::CloseRateUsDB);
    // What the loader fills in while its chain runs (www, ratingDictionary, myLocalCounter) is not
    // bound. The bound name is the member's, and its value is the key or record name: the field
    // "NOBG" holds "NumberOfBannerGamesVar" unless it is replaced.
    types.add<GetSplashLink>("GetSplashLink")
        .field("mainPlistUrl", &GetSplashLink::mainPlistUrl)
        .field("InterstitialLinks", &GetSplashLink::InterstitialLinks)
        .field("BannerLinks", &GetSplashLink::BannerLinks)
        .field("NumberOfGames", &GetSplashLink::NumberOfGames)
        .field("BannerRefreshTime", &GetSplashLink::BannerRefreshTime)
        .field("PortBannerImage", &GetSplashLink::PortBannerImage)
        .field("landBannerImage", &GetSplashLink::landBannerImage)
        .field("IntCrossPromoFirst", &GetSplashLink::IntCrossPromoFirst)
        .field("Repeat", &GetSplashLink::Repeat)
        .field("PortIntImage", &GetSplashLink::PortIntImage)
        .field("landIntImage", &GetSplashLink::landIntImage)
        .field("CPF", &GetSplashLink::CPF)
        .field("NOBG", &GetSplashLink::NOBG)
        .field("NOIG", &GetSplashLink::NOIG);
}

} // namespace np
