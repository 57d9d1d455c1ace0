#pragma once
// A panel that places an ad each time it opens. The pause panel (isPausePanel) also sets
// dontShowAd while it is open, so leaving the level from it places no second ad; closing
// any such panel clears the flag.
#include "engine/core/Component.h"

namespace np {

class OnEnableAdCall : public Component {
public:
    static inline bool dontShowAd = false;
    bool isPausePanel = false;

    void onEnable() override;
    void onDisable() override;
};

} // namespace np
