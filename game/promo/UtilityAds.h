#pragma once
// The one entry of every ad placement: leaving a level for the menu, leaving the garage,
// going back from level select, a panel with OnEnableAdCall opening. ShowAds counts them,
// writes the line "ad placement" and hands the placement to the promotion display, which
// picks the house interstitial or the SDK's (CrossPromotion::ShowInterstitial). Before the
// display exists, the ads bridge's interstitial is shown when loaded and none is pending,
// otherwise a new one is asked for.
#include <string>

namespace np {

struct Context;

struct UtilityAds {
    static void ShowAds(Context& context);
    // The bridge's rewarded video (AdsBridge::ShowRewardBasedVideo); with no bridge, a line.
    static void ShowRewardedVideo(Context& context);
    // Placements so far in this run.
    static inline int placements = 0;

    static inline std::string potrait = "potrait";
    static inline std::string landscape = "landscape";
    // Screen set-up: potrait gives a portrait screen with camera aspect 9:16 (0.5625),
    // landscape a landscape-left screen with 16:9; any other kind changes nothing.
    static void MobileSettings(Context& context, const std::string& kind);
};

} // namespace np
