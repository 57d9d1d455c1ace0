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
    if (event == Event::Loaded || event == Event::FailedToLoad) {
        const int id = target(kind, false);
        if (id < 0) return false;
        postEvent(id, event, std::move(message), {}, false);
        return true;
    }
    // Which ad is on screen is known only once the events before this one have landed.
    if (target(kind, false) < 0) return false;
    postJob([this, kind, event] {
        const int id = target(kind, true);
        if (id >= 0) deliver(id, event);
    }, false);
    return true;
}

bool ScriptedAds::loaded(Ad ad) { return trigger(ad, Event::Loaded); }
bool ScriptedAds::failed(Ad ad, std::string message) { return trigger(ad, Event::FailedToLoad, std::move(message)); }
bool ScriptedAds::opened(Ad ad) { return trigger(ad, Event::Opening); }
bool ScriptedAds::closed(Ad ad) { return trigger(ad, Event::Closed); }

bool ScriptedAds::reward(AdReward reward) {
    postJob([this, reward = std::move(reward)] {
        const bool playing = onScreen(kVideoId);
        deliver(kVideoId, Event::Rewarded, {}, reward);
        if (playing) deliver(kVideoId, Event::Closed);
    }, false);
    return true;
}

} // namespace np
