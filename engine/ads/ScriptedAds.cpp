#include "engine/ads/ScriptedAds.h"

namespace np {

StandInAds::Kind ScriptedAds::kindOf(Ad ad) {
    switch (ad) {
    case Ad::Banner: return Kind::Banner;
    case Ad::Interstitial: return Kind::Interstitial;
    case Ad::Video: break;
    }
    return Kind::Video;
}

bool ScriptedAds::trigger(Ad ad, Event event, std::string message) {
    const Kind kind = kindOf(ad);
    if (target(kind, false) < 0) return false;
    // The ad it acts on is chosen when the events before it have landed: the one on screen
    // by then, or the newest the game holds by then.
    postJob([this, kind, event, message = std::move(message)] {
        deliverToTarget(kind, event == Event::Opening || event == Event::Closed, event, message);
    }, false);
    return true;
}

bool ScriptedAds::loaded(Ad ad) { return trigger(ad, Event::Loaded); }
bool ScriptedAds::failed(Ad ad, std::string message) { return trigger(ad, Event::FailedToLoad, std::move(message)); }
bool ScriptedAds::opened(Ad ad) { return trigger(ad, Event::Opening); }
bool ScriptedAds::closed(Ad ad) { return trigger(ad, Event::Closed); }

bool ScriptedAds::reward(AdReward reward) {
    if (target(Kind::Video, false) < 0) return false;
    postJob([this, reward = std::move(reward)] {
        const bool playing = onScreen(kVideoId);
        deliver(kVideoId, Event::Rewarded, {}, reward);
        if (playing) deliver(kVideoId, Event::Closed);
    }, false);
    return true;
}

} // namespace np
