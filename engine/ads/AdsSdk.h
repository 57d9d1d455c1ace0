#pragma once
// The face of a mobile ads SDK, as the game sees it: initialise with the application id,
// three mediation adapters for other ad networks, banners, interstitials and the single
// rewarded video. A real phone SDK and the desktop and scripted stand-ins (StandInAds.h)
// all sit behind it; the game cannot tell which it talks to.
//
// Threads: every operation is called on the main thread. Every event handler is called on
// the SDK's own thread, never the main thread, as a phone SDK does: a handler must not
// touch the game's objects or records, only hand work over (engine/tasks/MainThreadInbox.h).
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace np {

// A banner as wide as the screen, its height chosen by the SDK for the screen.
enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

// What a load asks for. The game's requests are plain: no keywords, no extras, no consent.
struct AdRequest {};

// What a rewarded video says the player earned: the SDK's own type and amount.
struct AdReward {
    std::string type;
    double amount = 0;
};

// An ad object's events, each optional. started and rewarded come from the rewarded video
// only.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void(const AdReward& reward)> rewarded;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

// Objects the SDK hands out. Letting go of a banner or an interstitial releases it: a
// released banner leaves the screen and its events stop.
class BannerView {
public:
    virtual ~BannerView() = default;
    // Adds handlers: each subscription gets every later event of this banner.
    virtual void subscribe(AdEvents events) = 0;
    // Shown as soon as it has loaded, unless hidden.
    virtual void load(const AdRequest& request) = 0;
    virtual void hide() = 0;
    virtual void show() = 0;
    virtual void setPosition(AdPosition position) = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void subscribe(AdEvents events) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Covers the screen when loaded (an ad is shown once); does nothing otherwise.
    virtual void show() = 0;
};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void subscribe(AdEvents events) = 0;
    virtual void load(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

// An adapter for another ad network that the SDK fetches ads from; each network takes its
// own one of these calls.
class MediationAdapter {
public:
    virtual ~MediationAdapter() = default;
    virtual void setConsent(const std::map<std::string, std::string>& consent) = 0;
    virtual void initialise() = 0;
    virtual void setConsentGiven(bool given) = 0;
};

class AdsSdk {
public:
    static constexpr int kAdapterCount = 3;

    virtual ~AdsSdk() = default;
    virtual void initialise(const std::string& applicationId) = 0;
    // index 0 to kAdapterCount - 1.
    virtual MediationAdapter& adapter(int index) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
    // The SDK's one rewarded video, the same object on every call.
    virtual RewardedVideo& rewardedVideo() = 0;
};

} // namespace np
