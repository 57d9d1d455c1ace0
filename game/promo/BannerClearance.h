#pragma once
// On a screen whose own controls fill the bottom edge when the phone is upright (the
// gameplay screen's wheel and pedals), the house banner stands above them: raised by
// `uprightLift` reference pixels while the screen is taller than wide, back in its place
// when the phone turns or the screen goes.
#include "engine/core/Component.h"

namespace np {

class BannerClearance : public Component {
public:
    float uprightLift = 0;

    void onUpdate(float dt) override;
    void onDestroy() override;
};

} // namespace np
