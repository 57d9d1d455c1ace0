#pragma once
// A word that bursts out of its label: the label of its own object starts at font size 80
// and grows by 3 every frame for as long as the object stays active, with no limit (the
// screen switches it off in time).
#include "engine/core/Component.h"
#include "engine/ui/UiElements.h"

namespace np {

class AnimText : public Component {
public:
    static constexpr float kStartSize = 80;
    static constexpr float kGrowthPerFrame = 3;

    TextLabel* Count = nullptr; // the label of its own object, found at start

    void onStart() override;
    void onUpdate(float dt) override;
};

} // namespace np
