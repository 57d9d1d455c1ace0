/*
 * Puts a snapshot of the ad views onto the overlay's objects by switching parts active and setting
 * anchors, fill and countdown text, and passes a close press to the callback it was given.
 */
#include "engine/ads/AdOverlay.h"

#include <cmath>


namespace np {

void AdOverlay::Close() {
    if (close_) close_();
}

void AdOverlay::show(const AdViews& v) {
    banner.setActive(v.banner);
    if (UiElement* e = banner ? banner->get<UiElement>() : nullptr) {
        const float edge = v.bannerPosition == AdPosition::Top ? 0.0f : 1.0f; // y points down
        e->anchorMin = {0, edge};
        e->anchorMax = {1, edge};
        e->pivot = {0.5f, edge};
    }
    interstitial.setActive(v.fullScreen == AdViews::FullScreen::Interstitial);
    const bool playing = v.fullScreen == AdViews::FullScreen::Video;
    video.setActive(playing);
    if (!playing) {
        // No real count is -1, so the next video writes its label from the start.
        secondsShown_ = -1;
        return;
    }
    if (Image* bar = progress.get())
        bar->setFillAmount(float(1.0 - v.videoLeft / StandInAds::kVideoSeconds));
    // Rounds up: 4.2 s left reads 5, and 0 comes only when no time is left.
    const int seconds = int(std::ceil(v.videoLeft));
    if (seconds == secondsShown_) return;
    secondsShown_ = seconds;
    if (TextLabel* label = countdown.get())
        label->text = seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned";
}

} // namespace np
