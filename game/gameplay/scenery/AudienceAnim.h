#pragma once
// Spectators who applaud for as long as they are on screen: every frame their animation
// player is kept in its "applause" state. The state is entered when the player is in any
// other; one already applauding is left to run, since entering a state again restarts its
// clip and would hold the crowd still on the clip's first frame.
#include "engine/core/Component.h"

namespace np {

class AudienceAnim : public Component {
public:
    static constexpr const char* kApplause = "applause";

    void onUpdate(float dt) override;
};

} // namespace np
