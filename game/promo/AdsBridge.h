#pragma once
// The game's side of the ads SDK: it initialises the SDK, keeps one banner, one interstitial
// and the SDK's rewarded video loaded, shows them on request, and turns the SDK's events
// into the shared flags of AppControllerAds and AppController::rewardedVideoCompleted.
//
// The bridge stands on the splash screen, which every start passes after consent and before
// any placement or rewarded-video button; once started it survives every screen change.
// Its object is named "AdsBridge", by which the rewarded-video buttons find it. The
// application id and the three unit ids come from the settings (adsApplicationId,
// adsBannerUnit, adsInterstitialUnit, adsRewardedUnit) unless the screen sets them; with no
// application id the bridge says so once and leaves the SDK alone.
//
// Threads: the SDK calls the event handlers on its own thread. They change nothing there:
// each hands its flag and its log line to the main thread's inbox, where both are applied
// together before the frame's components run. A handler holds the inbox and the log, which
// outlive the SDK's thread, and never the bridge, which may be gone by then.
#include <memory>
#include <string>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiElements.h"

namespace np {

class AdsBridge : public Component {
public:
    enum class BannerPosition { Top = 0, Bottom = 1 };
    static constexpr const char* kObjectName = "AdsBridge";

    static inline AdsBridge* instance = nullptr; // the bridge created last
    static inline bool VideoAdNotAvailable = false; // a rewarded video failed to load; read by nothing

    std::string app_ID;
    std::string banner_ID;
    std::string inter_ID;
    std::string rewarded_ID;
    std::string bannerIOS_ID; // unit ids for another platform; not used
    std::string interIOS_ID;
    std::shared_ptr<BannerView> bannerView;       // the banner created last
    std::shared_ptr<InterstitialAd> interstitial; // the interstitial created last
    RewardedVideo* rewardBasedVideo = nullptr;    // the SDK's single one, taken at start
    ComponentRef<UiElement> cpBanner;             // the house banner's rectangle

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    // Shows the interstitial, marks an SDK interstitial pending and starts loading the next.
    void ShowInterstitial();
    // Shows the rewarded video if one is loaded; otherwise asks for one.
    void ShowRewardBasedVideo();
    bool IsVideoLoaded() const;
    bool IsInterstitialLoaded() const;
    void HideSdkBanner();
    void ShowSdkBanner();
    // position: BannerPosition's value. Moves cpBanner to that edge, then the SDK banner.
    void SetBannerPosition(int position);
    void ShowInterstitialRewarded();

    // What a reward does, on the main thread: the coin label pays it (ShowRewardedVideo).
    static void RewardUser();

private:
    AdRequest createAdRequest() const { return AdRequest{}; }
    AdEvents bannerEvents() const;
    AdEvents interstitialEvents() const;
    AdEvents videoEvents() const;

    AdsSdk* sdk_ = nullptr; // set at start when there is an application id
};

} // namespace np
