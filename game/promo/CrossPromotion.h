#pragma once
// The promotion display: the house banner and the house interstitial, shown from the lists
// the feed loader (GetSplashLink) fills. Its state is process-wide, as static members:
//
//   interstitialPackages / interstitalLinks   the interstitial games' application ids and
//       their full-screen pictures, index-aligned: the feed appends an id when its picture's
//       download starts and the picture when it ends, so the ids may run one ahead
//   totalInterstitialLinks   the interstitial list's game count until the feed's chain ends,
//       then the number of pictures; 0 turns the house interstitial off
//   bannerPackages / bannerLinks   the banner games' ids and their banner pictures'
//       addresses (not pictures: the display fetches one at a time), filled together
//   totalBannerLinks   the banner list's game count, then the number of addresses
//
// A picture is never null: a download or decode that failed is the placeholder card.
// Records the feed leaves for the display: "CPF" and "Repeat" ("true" or not) and
// "BannerRefreshTime" (whole seconds, as text). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/Picture.h"

namespace np {

struct Context;

class CrossPromotion : public Component {
public:
    static inline CrossPromotion* cp = nullptr; // the display, once created

    static inline std::vector<std::string> interstitialPackages;
    static inline std::vector<std::shared_ptr<const Picture>> interstitalLinks;
    static inline int32_t totalInterstitialLinks = 0;
    static inline int32_t linkNumber = 0;
    static inline std::shared_ptr<const Picture> LoadedInst; // null: none ready
    static inline bool InterstitialShowed = false;

    static inline std::vector<std::string> bannerPackages;
    static inline std::vector<std::string> bannerLinks;
    static inline int32_t totalBannerLinks = 0;
    static inline int32_t bannerlinkNumber = -1;
    static inline std::shared_ptr<const Picture> LoadedBanner; // null: none waiting
    static inline int32_t bannerShownID = 0;
    static inline bool BannerShowed = false;
    static inline int32_t BannerFirstTime = 0;

    // Back to their first values, as a fresh process has them.
    static void resetShared();

    // Whether that game is on the device, asked of the native bridge; a failed query is
    // the line "exception" and its message, and counts as not installed.
    static bool IsAppInstalled(Context& context, const std::string& id);

    void onCreate() override;
    void onDestroy() override;

    // Prepare the next house banner and the house interstitial at the cursor.
    void RequestBanner();
    void RequestInterstitial();
};

} // namespace np
