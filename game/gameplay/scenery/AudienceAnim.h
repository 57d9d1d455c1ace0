#pragma once
// Spectators who applaud for as long as they are on screen: every frame their animation
// player is kept in its "applause" state. The state is entered when the player is in any
// other; one already applauding is left to run, since entering a state again restarts its
// clip and would hold the crowd still on the clip's first frame.
#include "engine/core/Component.h"

namespace np {

class AnimationPlayer;

class AudienceAnim : public Component {
public:
    static constexpr const char* kApplause = "applause";

    void onStart() override;
    void onUpdate(float dt) override;

private:
    AnimationPlayer* player_ = nullptr; // of its own object, found at start
};

} // namespace np
