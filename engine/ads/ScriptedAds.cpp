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
    const int id = target(kindOf(ad), event == Event::Opening || event == Event::Closed);
    if (id < 0) return false;
    postEvent(id, event, std::move(message), {}, false);
    return true;
}

bool ScriptedAds::loaded(Ad ad) { return trigger(ad, Event::Loaded); }
bool ScriptedAds::failed(Ad ad, std::string message) { return trigger(ad, Event::FailedToLoad, std::move(message)); }
bool ScriptedAds::opened(Ad ad) { return trigger(ad, Event::Opening); }
bool ScriptedAds::closed(Ad ad) { return trigger(ad, Event::Closed); }

bool ScriptedAds::reward(AdReward reward) {
    const bool playing = onScreen(kVideoId);
    postEvent(kVideoId, Event::Rewarded, {}, std::move(reward), false);
    if (playing) postEvent(kVideoId, Event::Closed, {}, {}, false);
    return true;
}

} // namespace np
