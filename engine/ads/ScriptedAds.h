#pragma once
// The ads SDK of tests and scenarios: nothing happens by itself. A load waits until the
// script ends it (loaded or failed), a shown ad opens, closes or pays only when the script
// says so; what the player does on screen (closing an ad) still works. Each trigger hands
// its event to the SDK thread, which delivers it as the desktop one does; triggers are safe
// from any thread, and sync() waits until they have been delivered.
#include <string>

#include "engine/ads/StandInAds.h"

namespace np {

class ScriptedAds : public StandInAds {
public:
    enum class Ad { Banner, Interstitial, Video };

    explicit ScriptedAds(Log& log) : StandInAds(log) {}

    // Each acts on the newest ad of that kind the game holds when the event is delivered
    // (open and close on the one on screen, when there is one), and returns false when the
    // game holds none.
    bool loaded(Ad ad);
    bool failed(Ad ad, std::string message = "no fill");
    bool opened(Ad ad);
    // Closes the ad; one on screen leaves it.
    bool closed(Ad ad);
    // The rewarded video pays; on screen, it has played to its end and closes. False when
    // the game never asked it to load.
    bool reward(AdReward reward = {"coins", 10});

private:
    void loadAsked(Kind, int, const std::string&) override {}
    bool trigger(Ad ad, Event event, std::string message = {});
    static Kind kindOf(Ad ad);
};

} // namespace np
