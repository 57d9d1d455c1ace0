#pragma once
// The promotion display: the house banner and the house interstitial, shown from the lists
// the feed loader (GetSplashLink) fills. Its state is process-wide, as static members:
//
//   interstitialPackages / interstitalLinks   the interstitial games' application ids and
//       their full-screen pictures, index-aligned: the feed appends an id when its picture's
//       download starts and the picture when it ends, so the ids may run one ahead
//   totalInterstitialLinks   the interstitial list's game count until the feed's chain ends,
//       then the number of pictures; 0 turns the house interstitial off
//   linkNumber / LoadedInst   the interstitial cursor and the picture ready at it
//   bannerPackages / bannerLinks   the banner games' ids and their banner pictures'
//       addresses (not pictures: the display fetches one at a time), filled together
//   totalBannerLinks   the banner list's game count, then the number of addresses
//   bannerlinkNumber / LoadedBanner   the banner prepared last and its fetched picture
//   bannerShownID   the banner on screen, which a tap on it opens
//
// A picture is never null: a download or decode that failed is the placeholder card.
// Records the feed leaves for the display: "CPF" and "Repeat" ("true" or not) and
// "BannerRefreshTime" (whole seconds, as text). Main thread only.
//
// Its object survives every screen change and is drawn over every screen. Its children, by
// position: the first is not used; the second is the house banner (a picture that calls
// ClickBanner); the third is the house interstitial (a full-screen picture that calls
// ClickInterstitial, with a close control that calls CancelInterstitial). A picture is shown
// in the first SpriteRenderer of the element, itself or below it.
//
// At a placement (ShowInterstitial) the house interstitial goes first when record "CPF" is
// "true" and one is ready; otherwise the ads SDK's, when loaded and none is pending, and
// the house one only when the SDK has none. While the SDK's banner is up the house banner
// stays hidden and stops rotating; it comes back when a house interstitial closes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/net/Picture.h"
#include "engine/tasks/Task.h"

namespace np {

struct Context;
class Object;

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

    ObjectRef rateUsDB; // the rate prompt, set on the screen

    // Back to their first values, as a fresh process has them.
    static void resetShared();

    // Whether that game is on the device, asked of the native bridge; a failed query is
    // the line "exception" and its message, and counts as not installed.
    static bool IsAppInstalled(Context& context, const std::string& id);

    void onCreate() override;
    void onDestroy() override;
    void onUpdate(float dt) override;

    // An ad placement: the house interstitial or the SDK's, as told above.
    void ShowInterstitial();
    // Prepares the house interstitial at the cursor, dropping games installed meanwhile.
    void RequestInterstitial();
    bool InterstitialIsLoaded() const { return LoadedInst != nullptr; }
    bool InterstitialShowing() const { return InterstitialShowed; }
    // The two ways of closing the house interstitial: a tap on the picture opens the game's
    // store page first. Both move the rotation on by one game.
    void ClickInterstitial();
    void CancelInterstitial();
    void HideInterstitial();
    void UpdateIntList(int32_t index);

    // Fetches the next banner game's picture.
    void RequestBanner();
    bool BannerIsLoaded() const { return LoadedBanner != nullptr; }
    // Puts the fetched banner up, sets the refresh timer and fetches the next.
    void ShowBanner();
    bool BannerShowing() const { return BannerShowed; }
    void ClickBanner();
    void HideBanner();
    void UpdateBannerList(int32_t index);

    void ShowRateUsDB();
    void CloseRateUsDB();

    // Raises the house banner by that many reference pixels above where its screen file
    // puts it, clear of a screen's own controls (BannerClearance); 0 puts it back.
    void setBannerLift(float lift);

    // The house banner and interstitial elements (second and third child), or null.
    Object* bannerElement() const;
    Object* interstitialElement() const;

private:
    void LoadingInterstitial();
    void ShowCustomInterstitial();
    void ShowBannerVisual();
    Task bannerImageLoading(std::string url);
    void bannerRecovery();
    void setSoundVolume(float volume);
    void openGame(const std::vector<std::string>& ids, int32_t index);
    bool recordIsTrue(const char* key) const;

    float bannerRestY_ = 0; // the banner's height on screen as its file gives it
};

} // namespace np
