#pragma once
// The ads SDK the desktop game runs with: an ad network simulated in the program. A load
// ends `latency` seconds of game time after it was asked for, filled or not as the network
// decides on the SDK thread; a shown interstitial opens at once and stays until the player
// closes it; a rewarded video opens and starts at once, plays for five seconds, then pays
// its reward and closes (closed earlier, it pays nothing). Every event comes from the SDK
// thread.
#include <string>
#include <vector>

#include "engine/ads/StandInAds.h"
#include "engine/core/Random.h"

namespace np {

class Settings;

struct AdNetwork {
    double latency = 0.3;       // seconds from a load to its result
    int fillPercent = 100;      // the share of loads that fill
    int fillsBeforeNoFill = -1; // after this many filled loads none fills (0: no ads); -1: no end
    std::vector<std::string> units; // the ad units the network serves; empty: any
    uint32_t seed = 1;

    // adsLatencyMs (whole milliseconds), adsFillPercent (0 to 100) and the list adUnits,
    // each optional; a value that is not a number in range is one line naming it, and the
    // default stays.
    static AdNetwork fromSettings(const Settings& settings, Log& log);
};

class DesktopAds : public StandInAds {
public:
    // What the desktop rewarded video pays, by the network's count.
    static constexpr const char* kRewardType = "coins";
    static constexpr double kRewardAmount = 10;

    DesktopAds(Log& log, AdNetwork network);
    ~DesktopAds() override;

private:
    struct PendingLoad {
        double due;
        int id;
        std::string unit;
    };

    void loadAsked(Kind kind, int id, const std::string& unit) override;
    void fullScreenShown(Kind kind, int id) override;
    void videoTimeUp() override;
    void tick(double now) override;
    // On the SDK thread: why the load fails, or "" when it fills.
    std::string refusal(const std::string& unit);

    const AdNetwork network_;
    std::vector<PendingLoad> pending_; // main thread
    Random random_;                    // SDK thread
    int filled_ = 0;                   // SDK thread
};

} // namespace np
