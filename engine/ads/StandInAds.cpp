/*
 * Keeps the state of each ad in one map under a mutex and runs the game's event handlers on a
 * separate SDK thread. Calls on the game's handles change that state, record a line and pass loads
 * and shows to the derived class, which may answer by posting events. On the SDK thread an event
 * first updates the state under the mutex, then calls a copy of the handlers with the mutex free.
 * advance() moves the video's clock and waits for the counted jobs, so their results are in before
 * it returns.
 */
#include "engine/ads/StandInAds.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace np {

// The handles the game holds: each names its ad by id in the stand-in, which outlives them.
class StandInAds::Banner : public BannerView {
public:
    Banner(StandInAds& sdk, int id) : sdk_(sdk), id_(id) {}
    ~Banner() override { sdk_.release(id_); }
    void subscribe(AdEvents events) override { sdk_.subscribe(id_, std::move(events)); }
    // The unit is left empty because load() takes one only for the video; a banner keeps the unit
    // it was created with.
    void load(const AdRequest&) override { sdk_.load(id_, {}); }
    void hide() override { sdk_.setHidden(id_, true); }
    void show() override { sdk_.setHidden(id_, false); }
    void setPosition(AdPosition position) override { sdk_.setPosition(id_, position); }

private:
    StandInAds& sdk_;
    const int id_;
};

class StandInAds::Interstitial : public InterstitialAd {
public:
    Interstitial(StandInAds& sdk, int id) : sdk_(sdk), id_(id) {}
    ~Interstitial() override { sdk_.release(id_); }
    void subscribe(AdEvents events) override { sdk_.subscribe(id_, std::move(events)); }
    void load(const AdRequest&) override { sdk_.load(id_, {}); }
    bool isLoaded() const override { return sdk_.isLoaded(id_); }
    void show() override { sdk_.show(id_); }

private:
    StandInAds& sdk_;
    const int id_;
};

// Works on the fixed id kVideoId and, unlike the other handles, releases nothing when destroyed,
// so the video's entry stays in the map for good.
class StandInAds::Video : public RewardedVideo {
public:
    explicit Video(StandInAds& sdk) : sdk_(sdk) {}
    void subscribe(AdEvents events) override { sdk_.subscribe(kVideoId, std::move(events)); }
    void load(const AdRequest&, const std::string& unitId) override { sdk_.load(kVideoId, unitId); }
    bool isLoaded() const override { return sdk_.isLoaded(kVideoId); }
    void show() override { sdk_.show(kVideoId); }

private:
    StandInAds& sdk_;
};

// Only records its calls. Consent pairs come out in key order, as in "adapter 1 consent a=1 b=2".
class StandInAds::Adapter : public MediationAdapter {
public:
    Adapter(StandInAds& sdk, int number) : sdk_(sdk), name_("adapter " + std::to_string(number)) {}
    void setConsent(const std::map<std::string, std::string>& consent) override {
        std::string line = name_ + " consent";
        for (const auto& [key, value] : consent) line += " " + key + "=" + value;
        record(std::move(line));
    }
    void initialise() override { record(name_ + " initialise"); }
    void setConsentGiven(bool given) override { record(name_ + " consent given " + (given ? "true" : "false")); }

private:
    void record(std::string line) {
        std::lock_guard lock(sdk_.mutex_);
        sdk_.note(std::move(line));
    }
    StandInAds& sdk_;
    const std::string name_;
};

StandInAds::StandInAds(Log& log) : log_(log), video_(std::make_unique<Video>(*this)), thread_("ads SDK", log) {
    ads_[kVideoId] = Ad{Kind::Video, "rewarded video", {}};
    // Names count from 1, so adapter(0) is recorded as "adapter 1".
    for (int i = 0; i < kAdapterCount; ++i) adapters_.push_back(std::make_unique<Adapter>(*this, i + 1));
}

// A derived class's members are already gone by now, so one whose jobs use them has to stop the
// thread in its own destructor.
StandInAds::~StandInAds() { thread_.stop(); }

void StandInAds::initialise(const std::string& applicationId) {
    std::lock_guard lock(mutex_);
    initialised_ = !applicationId.empty();
    note("initialise " + applicationId);
}

// An index outside the range throws std::out_of_range.
MediationAdapter& StandInAds::adapter(int index) { return *adapters_.at(size_t(index)); }

std::shared_ptr<BannerView> StandInAds::createBanner(const std::string& unitId, AdSize, AdPosition position) {
    return std::make_shared<Banner>(*this, add(Kind::Banner, unitId, position));
}

std::shared_ptr<InterstitialAd> StandInAds::createInterstitial(const std::string& unitId) {
    return std::make_shared<Interstitial>(*this, add(Kind::Interstitial, unitId, AdPosition::Bottom));
}

RewardedVideo& StandInAds::rewardedVideo() {
    std::lock_guard lock(mutex_);
    note("rewarded video taken");
    return *video_;
}

int StandInAds::add(Kind kind, const std::string& unit, AdPosition position) {
    std::lock_guard lock(mutex_);
    // Ids only grow, so walking the map backwards meets the newest ad first; views() and
    // targetLocked() count on it.
    const int id = nextId_++;
    Ad ad{kind, kind == Kind::Banner ? "banner " + std::to_string(++banners_) : "interstitial " + std::to_string(++interstitials_),
          unit};
    ad.position = position;
    note(ad.name + " create " + unit + (kind == Kind::Banner ? (position == AdPosition::Top ? " top" : " bottom") : ""));
    ads_.emplace(id, std::move(ad));
    return id;
}

void StandInAds::release(int id) {
    std::lock_guard lock(mutex_);
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    if (fullScreen_ == id) { // the SDK keeps an ad on screen until it closes
        it->second.released = true;
        return;
    }
    const bool banner = it->second.kind == Kind::Banner;
    ads_.erase(it);
    // Only a banner can have been visible here, since an ad on the full screen returned above.
    if (banner) changed();
}

void StandInAds::subscribe(int id, AdEvents events) {
    std::lock_guard lock(mutex_);
    // at() finds the entry because an ad is erased only after its handle has let go of it.
    Ad& ad = ads_.at(id);
    ad.handlers.push_back(std::move(events));
    note(ad.name + " subscribe");
}

void StandInAds::load(int id, const std::string& unit) {
    std::string name;
    std::string loadUnit;
    Kind kind;
    {
        std::lock_guard lock(mutex_);
        Ad& ad = ads_.at(id);
        if (ad.kind == Kind::Video) ad.unit = unit;
        ad.asked = true;
        kind = ad.kind;
        loadUnit = ad.unit;
        note(ad.name + " load" + (ad.kind == Kind::Video ? " " + unit : ""));
    }
    // Called with the mutex free, so the derived class may use members that lock it; what it needs
    // was copied out above.
    loadAsked(kind, id, loadUnit);
}

bool StandInAds::isLoaded(int id) const {
    std::lock_guard lock(mutex_);
    auto it = ads_.find(id);
    return it != ads_.end() && it->second.loaded;
}

void StandInAds::show(int id) {
    Kind kind;
    {
        std::lock_guard lock(mutex_);
        Ad& ad = ads_.at(id);
        if (!ad.loaded) return note(ad.name + " show: not loaded");
        // The refused ad keeps its loaded state and can be shown once the screen is free.
        if (fullScreen_ >= 0) return note(ad.name + " show: another ad is on screen");
        note(ad.name + " show");
        ad.loaded = false; // an ad is shown once
        fullScreen_ = id;
        kind = ad.kind;
        if (kind == Kind::Video) {
            videoShownAt_ = now_;
            videoTimeUp_ = false;
            videoLeft_.store(kVideoSeconds);
        }
        changed();
    }
    fullScreenShown(kind, id);
}

void StandInAds::setHidden(int id, bool hidden) {
    std::lock_guard lock(mutex_);
    Ad& ad = ads_.at(id);
    note(ad.name + (hidden ? " hide" : " show"));
    // Repeating hide or show is still recorded, but the views count as changed only when the flag
    // flips.
    if (ad.hidden != hidden) changed();
    ad.hidden = hidden;
}

void StandInAds::setPosition(int id, AdPosition position) {
    std::lock_guard lock(mutex_);
    Ad& ad = ads_.at(id);
    note(ad.name + (position == AdPosition::Top ? " position top" : " position bottom"));
    ad.position = position;
    changed();
}

// The caller holds the mutex, which guards the list; locking here as well would lock twice.
void StandInAds::note(std::string call) { calls_.push_back(std::move(call)); }

std::vector<std::string> StandInAds::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

bool StandInAds::initialised() const {
    std::lock_guard lock(mutex_);
    return initialised_;
}

void StandInAds::advance(double now) {
    now_ = now;
    bool timeUp = false;
    {
        std::lock_guard lock(mutex_);
        if (fullScreen_ == kVideoId && !videoTimeUp_) {
            // A 5 s video shown at 2.0 has 2.5 s left at 4.5. The tiny slack keeps rounding in the
            // clock from leaving a sliver that would cost one more frame.
            const double left = std::max(0.0, kVideoSeconds - (now - videoShownAt_) - 1e-9);
            if (left != videoLeft_.load()) {
                videoLeft_.store(left);
                changed();
            }
            // The flag stays set, so videoTimeUp() runs once per showing even though the video
            // remains on screen until it is closed.
            timeUp = videoTimeUp_ = left <= 0;
        }
    }
    if (timeUp) videoTimeUp();
    tick(now);
    // Comes after videoTimeUp() and tick() so that events they post are delivered before this
    // returns. The mutex must be free: the jobs take it, and waiting for them while holding it
    // would never end.
    if (postedSinceSync_ > 0) {
        postedSinceSync_ = 0;
        thread_.sync();
    }
}

AdViews StandInAds::views() const {
    std::lock_guard lock(mutex_);
    AdViews v;
    // Hidden and unloaded banners are passed over: if the newest is hidden, an older loaded one
    // shows in its place.
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) { // the newest banner up shows
        const Ad& ad = it->second;
        if (ad.kind == Kind::Banner && ad.loaded && !ad.hidden) {
            v.banner = true;
            v.bannerPosition = ad.position;
            break;
        }
    }
    if (fullScreen_ >= 0) {
        const bool video = ads_.at(fullScreen_).kind == Kind::Video;
        v.fullScreen = video ? AdViews::FullScreen::Video : AdViews::FullScreen::Interstitial;
        if (video) v.videoLeft = videoLeft_.load();
    }
    return v;
}

void StandInAds::closeFullScreen() {
    int id;
    {
        std::lock_guard lock(mutex_);
        id = fullScreen_;
        if (id < 0) return;
        note(ads_.at(id).name + " closed by the player");
        // Cleared at once, so the views drop the ad without waiting for the SDK thread. It also
        // stops the video's clock in advance(), so a video closed early never reaches its time-up
        // step.
        fullScreen_ = -1;
        changed();
    }
    postEvent(id, Event::Closed);
}

void StandInAds::postEvent(int id, Event event, std::string message, AdReward reward, bool counted) {
    postJob([this, id, event, message = std::move(message), reward = std::move(reward)] { deliver(id, event, message, reward); },
            counted);
}

void StandInAds::postJob(std::function<void()> job, bool counted) {
    // Uncounted jobs do not make advance() wait; the scripted triggers are posted that way.
    if (counted) ++postedSinceSync_;
    thread_.post(std::move(job));
}

void StandInAds::deliver(int id, Event event, const std::string& message, const AdReward& reward) {
    std::vector<AdEvents> handlers;
    {
        std::lock_guard lock(mutex_);
        handlers = take(id, event);
    }
    tell(handlers, event, message, reward);
}

bool StandInAds::deliverToTarget(Kind kind, bool preferOnScreen, Event event, const std::string& message) {
    std::vector<AdEvents> handlers;
    {
        std::lock_guard lock(mutex_);
        // Choosing the ad and applying the event share one lock, so the ad cannot be released in
        // between.
        const int id = targetLocked(kind, preferOnScreen);
        if (id < 0) return false;
        handlers = take(id, event);
    }
    tell(handlers, event, message, {});
    return true;
}

// The caller holds the mutex. Applies what the event changes in the ad's state and returns a copy
// of its handlers, to be called after unlocking.
std::vector<AdEvents> StandInAds::take(int id, Event event) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return {}; // released: its events stop
    Ad& ad = it->second;
    switch (event) {
    case Event::Loaded:
    case Event::FailedToLoad:
        // A failed load also clears an earlier success, so an ad that was ready no longer is.
        ad.loaded = event == Event::Loaded;
        // For the other kinds being loaded shows nothing on screen, so the views stay as they
        // were.
        if (ad.kind == Kind::Banner) changed();
        break;
    case Event::Closed:
        // Not so when the player closed the ad, as closeFullScreen() has already cleared it; the
        // handlers are still told.
        if (fullScreen_ == id) {
            fullScreen_ = -1;
            changed();
        }
        break;
    default:
        break;
    }
    std::vector<AdEvents> handlers = ad.handlers;
    // Finishes a release() put off while the ad was on screen. The handlers are copied first
    // because erasing the entry destroys them.
    if (event == Event::Closed && ad.released) ads_.erase(it);
    return handlers;
}

void StandInAds::tell(const std::vector<AdEvents>& handlers, Event event, const std::string& message,
                      const AdReward& reward) {
    for (const AdEvents& h : handlers) {
        switch (event) {
        case Event::Loaded:
            if (h.loaded) h.loaded();
            break;
        case Event::FailedToLoad:
            if (h.failedToLoad) h.failedToLoad(message);
            break;
        case Event::Opening:
            if (h.opening) h.opening();
            break;
        case Event::Started:
            if (h.started) h.started();
            break;
        case Event::Rewarded:
            if (h.rewarded) h.rewarded(reward);
            break;
        case Event::Closed:
            if (h.closed) h.closed();
            break;
        }
    }
}

int StandInAds::target(Kind kind, bool preferOnScreen) const {
    std::lock_guard lock(mutex_);
    return targetLocked(kind, preferOnScreen);
}

// The caller holds the mutex. Returns an ad's id, or -1 when the game has asked for no load of
// that kind: with interstitial 3 loading and 5 created but never asked to load, the answer is 3.
int StandInAds::targetLocked(Kind kind, bool preferOnScreen) const {
    if (kind == Kind::Video) return ads_.at(kVideoId).asked ? kVideoId : -1;
    // An ad on screen is chosen even after its handle is gone, so a Closed event can still reach
    // it.
    if (preferOnScreen && fullScreen_ >= 0 && ads_.at(fullScreen_).kind == kind) return fullScreen_;
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
        if (it->second.kind == kind && it->second.asked && !it->second.released) return it->first;
    return -1;
}

bool StandInAds::onScreen(int id) const {
    std::lock_guard lock(mutex_);
    return fullScreen_ == id;
}

} // namespace np
