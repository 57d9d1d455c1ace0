/*
 * Connects the ads SDK to the game: it loads and shows a banner, an interstitial and a rewarded
 * video, and turns SDK events into flags. onCreate fills in the ids that onStart needs; onStart
 * sets sdk_ only when there is an application id, and without it the request methods do nothing.
 * Events come in on the SDK's thread, so each handler passes its log line and flag change through
 * OnMainThread to the main thread's inbox.
 */
#include "game/promo/AdsBridge.h"

#include <map>
#include <sstream>

#include "engine/core/Context.h"
#include "engine/core/World.h"
#include "engine/host/Settings.h"
#include "engine/log/Log.h"
#include "engine/tasks/MainThreadInbox.h"
#include "game/flow/AppController.h"
#include "game/promo/AppControllerAds.h"

namespace np {

namespace {

// An SDK event's effect, handed from the SDK's thread to the main thread: a line, and the
// flag it sets, applied together when the frame drains the inbox.
struct OnMainThread {
    // Raw pointers, copied into every event handler, so the inbox and the log must outlive the
    // SDK's events. There is no pointer to the AdsBridge, so an event that comes after its
    // destruction does not touch it.
    MainThreadInbox* inbox;
    Log* log;
    void operator()(std::string line, void (*effect)() = nullptr) const {
        // The line and the log pointer are held by value, since the event's own call may be over
        // when this runs.
        inbox->post([log = log, line = std::move(line), effect] {
            if (effect) effect();
            log->write(line);
        });
    }
};

// These effects are plain functions on static flags because OnMainThread takes a function pointer,
// which cannot carry captured state.
void bannerUp() { AppControllerAds::isSdkBannerShowing = true; }
void bannerDown() { AppControllerAds::isSdkBannerShowing = false; }
void interstitialDone() { AppControllerAds::isSdkInterstitialPending = false; }
void videoMissing() { AdsBridge::VideoAdNotAvailable = true; }

// Default stream formatting gives up to six significant digits and no trailing zeros: 10.0 reads
// "10" and 2.5 reads "2.5".
std::string amountText(double amount) {
    std::ostringstream out;
    out << amount;
    return out.str();
}

} // namespace

void AdsBridge::onCreate() {
    instance = this;
    const Settings& settings = *context().settings;
    // An id already set on the component wins over the settings. With neither, the field stays
    // empty.
    auto fromSettings = [&](std::string& field, const char* key) {
        if (field.empty() && settings.has(key)) field = settings.text(key);
    };
    fromSettings(app_ID, "adsApplicationId");
    fromSettings(banner_ID, "adsBannerUnit");
    fromSettings(inter_ID, "adsInterstitialUnit");
    fromSettings(rewarded_ID, "adsRewardedUnit");
}

void AdsBridge::onDestroy() {
    // If a newer AdsBridge has taken over instance, destroying this one must leave it alone.
    if (instance == this) instance = nullptr;
}

void AdsBridge::onStart() {
    // The consent values are fixed: they follow neither the consent record nor anything else.
    const std::map<std::string, std::string> consent{{"gdpr_consent_available", "true"}, {"gdpr", "1"}};
    AdsSdk& sdk = *context().ads;
    if (app_ID.empty()) {
        context().log->write("No ads application id (adsApplicationId in settings.json): the ads stay off");
        world().keepAcrossScreens(object());
        return;
    }
    // Set before the requests below, which return at once while it is null.
    sdk_ = &sdk;
    sdk.initialise(app_ID);
    sdk.adapter(0).setConsent(consent);
    sdk.adapter(1).initialise();
    world().keepAcrossScreens(object());
    // The video object belongs to the SDK and serves every load, so one subscription is enough,
    // made before the first load. Banners and interstitials are new objects at each request and
    // are subscribed to there.
    rewardBasedVideo = &sdk.rewardedVideo();
    rewardBasedVideo->subscribe(videoEvents());
    RequestBanner();
    RequestInterstitial();
    RequestRewardBasedVideo();
    sdk.adapter(2).setConsentGiven(true);
}

void AdsBridge::RequestBanner() {
    if (!sdk_) return;
    // Made, subscribed and loading before it takes the old one's place (which is let go).
    std::shared_ptr<BannerView> banner = sdk_->createBanner(banner_ID, AdSize::SmartBanner, AdPosition::Bottom);
    banner->subscribe(bannerEvents());
    banner->load(createAdRequest());
    bannerView = std::move(banner);
}

// The new ad is subscribed to before it loads, so its first events are heard, and only then
// replaces the one held.
void AdsBridge::RequestInterstitial() {
    if (!sdk_) return;
    std::shared_ptr<InterstitialAd> next = sdk_->createInterstitial(inter_ID);
    next->subscribe(interstitialEvents());
    next->load(createAdRequest());
    interstitial = std::move(next);
}

void AdsBridge::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->load(createAdRequest(), rewarded_ID);
}

void AdsBridge::ShowInterstitial() {
    if (interstitial) interstitial->show();
    AppControllerAds::isSdkInterstitialPending = true;
    RequestInterstitial(); // the next one loads while this one is up
}

// With no video ready nothing is shown: the press starts a load instead, and a later press can
// show the result.
void AdsBridge::ShowRewardBasedVideo() {
    if (IsVideoLoaded()) return rewardBasedVideo->show();
    context().log->write("No rewarded video loaded yet: asking for one");
    RequestRewardBasedVideo();
}

bool AdsBridge::IsVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->isLoaded(); }

bool AdsBridge::IsInterstitialLoaded() const { return interstitial && interstitial->isLoaded(); }

// The banner object is kept, only hidden, and the flag drops at once without waiting for an SDK
// event.
void AdsBridge::HideSdkBanner() {
    if (bannerView) bannerView->hide();
    AppControllerAds::isSdkBannerShowing = false;
}

// Each showing starts from a newly requested banner. The flag goes up before the load has
// finished; a failed load takes it down again through bannerEvents.
void AdsBridge::ShowSdkBanner() {
    RequestBanner();
    AppControllerAds::isSdkBannerShowing = true;
    if (bannerView) bannerView->show();
}

void AdsBridge::SetBannerPosition(int position) {
    // The number is checked before anything moves, so a value such as 2 is logged and leaves both
    // banners where they are.
    if (position != int(BannerPosition::Top) && position != int(BannerPosition::Bottom)) {
        context().log->write("SetBannerPosition: " + std::to_string(position) + " is neither Top (0) nor Bottom (1)");
        return;
    }
    const bool top = position == int(BannerPosition::Top);
    if (UiElement* e = cpBanner.get()) {
        const float edge = top ? 0.0f : 1.0f; // the UI's y points down: 0 is the top edge
        // Anchors at x 0 and 1 span the parent's width. With the pivot on the same edge as the
        // anchors, the banner lies inside the screen and not half across its border.
        e->anchorMin = {0, edge};
        e->anchorMax = {1, edge};
        e->pivot = {0.5f, edge};
    }
    if (bannerView) bannerView->setPosition(top ? AdPosition::Top : AdPosition::Bottom);
}

void AdsBridge::ShowInterstitialRewarded() { context().log->write("Interstitial is not ready yet."); }

// Raises a flag and pays nothing itself. Being static, it can be handed to OnMainThread as an
// effect.
void AdsBridge::RewardUser() { AppController::rewardedVideoCompleted = true; }

AdEvents AdsBridge::bannerEvents() const {
    // Handlers capture hop by value, as this local is gone by the time an event comes.
    const OnMainThread hop{context().inbox, context().log};
    AdEvents e;
    e.loaded = [hop] { hop("SDK banner loaded", bannerUp); };
    e.failedToLoad = [hop](const std::string& why) { hop("SDK banner failed to load: " + why, bannerDown); };
    e.opening = [hop] { hop("SDK banner opened"); };
    e.closed = [hop] { hop("SDK banner closed"); };
    e.leavingApplication = [hop] { hop("SDK banner left the application"); };
    return e;
}

// The pending flag is cleared as soon as the ad opens, so it covers the wait for the ad and not
// its time on screen. A failed load clears it too, since no opening would follow.
AdEvents AdsBridge::interstitialEvents() const {
    const OnMainThread hop{context().inbox, context().log};
    AdEvents e;
    e.loaded = [hop] { hop("SDK interstitial loaded"); };
    e.failedToLoad = [hop](const std::string& why) { hop("SDK interstitial failed to load: " + why, interstitialDone); };
    e.opening = [hop] { hop("SDK interstitial opened", interstitialDone); };
    e.closed = [hop] { hop("SDK interstitial closed", interstitialDone); };
    e.leavingApplication = [hop] { hop("SDK interstitial left the application"); };
    return e;
}

// The reward hangs on the rewarded event alone: a video that is closed without one only leaves a
// log line.
AdEvents AdsBridge::videoEvents() const {
    const OnMainThread hop{context().inbox, context().log};
    AdEvents e;
    e.loaded = [hop] { hop("SDK rewarded video loaded"); };
    e.failedToLoad = [hop](const std::string& why) { hop("SDK rewarded video failed to load: " + why, videoMissing); };
    e.opening = [hop] { hop("SDK rewarded video opened"); };
    e.started = [hop] { hop("SDK rewarded video started"); };
    // The SDK's amount is only told: the coin label always pays its own.
    e.rewarded = [hop](const AdReward& r) {
        hop("SDK rewarded video reward: " + amountText(r.amount) + " " + r.type, RewardUser);
    };
    e.closed = [hop] { hop("SDK rewarded video closed"); };
    e.leavingApplication = [hop] { hop("SDK rewarded video left the application"); };
    return e;
}

} // namespace np
