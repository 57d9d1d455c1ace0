#pragma once
// A coin label with a "watch a video" button. The button (PlayVideoAd) finds the ads bridge
// by its object name and asks it for the rewarded video. Every frame the label shows the
// record "coins"; then, if a reward has come in since (AppController::rewardedVideoCompleted),
// the balance grows by 500, whatever the SDK said it was worth, and the flag is cleared: so
// the label shows the new balance one frame after the reward. Rewards that come in while no
// such label is on screen wait for the next one, and pay 500 once however many there were.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiElements.h"

namespace np {

class ShowRewardedVideo : public Component {
public:
    static constexpr int32_t kReward = 500;

    ComponentRef<TextLabel> txt; // shows the balance

    void PlayVideoAd();
    void onUpdate(float dt) override;
};

} // namespace np
