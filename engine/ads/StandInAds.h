#pragma once
// What the two stand-ins of the ads SDK share (DesktopAds.h, ScriptedAds.h): the ad objects,
// the SDK's own thread on which every event is delivered, and the ads on screen, which the
// overlay draws (AdOverlays.h). What decides a load's result, and when a shown ad opens or
// pays out, is each stand-in's own.
//
// Threads: the game's calls and advance() come from the main thread. Events are delivered
// on the SDK thread, which first changes the ad's state (loaded, on screen) and then calls
// the handlers. One mutex guards the state; no handler runs under it. An event posted from
// the main thread has been delivered before the next advance() returns, so each one lands
// in a known frame; an event posted from another thread (a test's) lands whenever it does.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ads/AdsSdk.h"
#include "engine/tasks/JobThread.h"

namespace np {

class Log;

// What a stand-in has on screen.
struct AdViews {
    enum class FullScreen { None, Interstitial, Video };
    bool banner = false; // a loaded banner that is not hidden
    AdPosition bannerPosition = AdPosition::Bottom;
    FullScreen fullScreen = FullScreen::None;
    double videoLeft = 0; // seconds of the rewarded video still to play
};

class StandInAds : public AdsSdk {
public:
    static constexpr double kVideoSeconds = 5;

    explicit StandInAds(Log& log);
    ~StandInAds() override;

    void initialise(const std::string& applicationId) override;
    MediationAdapter& adapter(int index) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    RewardedVideo& rewardedVideo() override;

    // Main thread, once a frame at the engine's fixed point, with the game time: the video's
    // countdown and the stand-in's own timers; then waits for the events posted since.
    void advance(double now);
    AdViews views() const;
    // Changes whenever views() would give something new; cheap enough for every frame.
    uint64_t viewsVersion() const { return viewsVersion_.load(std::memory_order_acquire); }
    // The player closes the full-screen ad (its close control, the back key): it leaves the
    // screen at once and "closed" follows from the SDK thread. A video closed before its
    // end pays nothing.
    void closeFullScreen();

    // Every call the game made, in order, as short lines ("banner 1 load"), for tests.
    std::vector<std::string> calls() const;
    // Waits until the SDK thread has delivered every event posted so far.
    void sync() { thread_.sync(); }
    bool onSdkThread() const { return thread_.isCurrent(); }

protected:
    enum class Kind { Banner, Interstitial, Video };
    enum class Event { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed };
    static constexpr int kVideoId = 0;

    // A load was asked for (main thread): how and when it ends is the stand-in's.
    virtual void loadAsked(Kind kind, int id, const std::string& unit) = 0;
    // A full-screen ad went up (main thread).
    virtual void fullScreenShown(Kind /*kind*/, int /*id*/) {}
    // The video's countdown ran out; it is still on screen (main thread).
    virtual void videoTimeUp() {}
    // Timers of the stand-in's own, at the frame's game time (main thread).
    virtual void tick(double /*now*/) {}

    // Hands an event of ad `id` to the SDK thread. From the main thread, counted for the
    // wait at the next advance(); from any thread with `counted` false.
    void postEvent(int id, Event event, std::string message = {}, AdReward reward = {}, bool counted = true);
    // Runs a job on the SDK thread, counted like postEvent.
    void postJob(std::function<void()> job, bool counted = true);
    // On the SDK thread: the ad takes the event's state, then its handlers hear it.
    void deliver(int id, Event event, const std::string& message = {}, const AdReward& reward = {});
    // The same for the ad target() names at that moment, chosen under the same lock, so the
    // game cannot let it go in between; false when there is none.
    bool deliverToTarget(Kind kind, bool preferOnScreen, Event event, const std::string& message = {});

    // The newest ad of that kind the game still holds and has asked to load, or the one of
    // that kind on screen when `preferOnScreen`; -1 when there is none.
    int target(Kind kind, bool preferOnScreen) const;
    bool onScreen(int id) const;
    bool initialised() const;
    double now() const { return now_; }
    // A derived stand-in whose jobs use its own members ends the thread first thing in its
    // destructor.
    void stopSdkThread() { thread_.stop(); }
    Log& log_;

private:
    struct Ad {
        Kind kind;
        std::string name; // "banner 2", for calls()
        std::string unit;
        bool asked = false; // a load has been asked for
        bool loaded = false;
        bool hidden = false;
        bool released = false; // the game let go; kept while it is on screen
        AdPosition position = AdPosition::Bottom;
        std::vector<AdEvents> handlers = {};
    };
    class Banner;
    class Interstitial;
    class Video;
    class Adapter;

    int add(Kind kind, const std::string& unit, AdPosition position);
    void release(int id);
    void subscribe(int id, AdEvents events);
    void load(int id, const std::string& unit);
    void show(int id);
    bool isLoaded(int id) const;
    void setHidden(int id, bool hidden);
    void setPosition(int id, AdPosition position);
    void note(std::string call); // under mutex_
    int targetLocked(Kind kind, bool preferOnScreen) const;
    // Under mutex_: the ad takes the event's state; returns the handlers to tell.
    std::vector<AdEvents> take(int id, Event event);
    static void tell(const std::vector<AdEvents>& handlers, Event event, const std::string& message,
                     const AdReward& reward);
    void changed() { viewsVersion_.fetch_add(1, std::memory_order_acq_rel); }

    mutable std::mutex mutex_;
    std::map<int, Ad> ads_;
    int nextId_ = 1;
    int banners_ = 0, interstitials_ = 0;
    int fullScreen_ = -1;
    bool initialised_ = false;
    std::vector<std::string> calls_;
    // Main thread only:
    double now_ = 0;
    double videoShownAt_ = 0;
    bool videoTimeUp_ = false;
    long postedSinceSync_ = 0;

    std::atomic<double> videoLeft_{0};
    std::atomic<uint64_t> viewsVersion_{0};
    std::unique_ptr<Video> video_;
    std::vector<std::unique_ptr<Adapter>> adapters_;
    JobThread thread_; // last: it goes first, so no event outlives the state it changes
};

} // namespace np
