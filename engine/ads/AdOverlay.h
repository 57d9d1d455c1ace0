#pragma once
// The picture a stand-in ads SDK puts over the game, as a phone SDK draws its own views over
// the app: a banner strip, a full-screen interstitial, a rewarded video with its countdown.
// It lives in a template (content/templates/AdOverlay.json) that AdOverlays copies when an
// ad first shows, and mirrors AdViews: each part is active while its ad is up. The close
// controls call Close.
#include <functional>

#include "engine/ads/StandInAds.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiElements.h"

namespace np {

class AdOverlay : public Component {
public:
    ObjectRef banner;                 // a strip along the top or bottom edge
    ObjectRef interstitial;           // the whole screen
    ObjectRef video;                  // the whole screen
    ComponentRef<TextLabel> countdown; // "Reward in 5"
    ComponentRef<Image> progress;     // fills as the video plays

    // The handler of the close controls: the player closes the full-screen ad.
    void Close();

    // Puts the views on screen; labels change only when what they say does.
    void show(const AdViews& views);
    void onClose(std::function<void()> close) { close_ = std::move(close); }

private:
    std::function<void()> close_;
    int secondsShown_ = -1;
};

} // namespace np
