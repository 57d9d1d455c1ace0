#pragma once
// The frame-rate governor of a screen: it smooths the duration of every frame and, one
// second after its screen starts, sets the graphics quality once from the frame rate it
// measured, over whatever the settings dialog chose. After that single check it changes
// nothing; a new visit to the screen measures and decides again.
//
// The smoothing is a moving average with weight 0.1 on the newest frame, starting from 0,
// so after n frames of t seconds deltaTime is t × (1 − 0.9ⁿ): at the check a steady 20
// frames a second still reads about 22.8. The frame's duration is the one the game runs
// on: wall-clock time in a window, the fixed frame time in a headless run.
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace np {

class Optimizer : public Component {
public:
    static constexpr double kCheckDelay = 1.0;  // seconds from the screen's start to the check
    static constexpr float kNewestWeight = 0.1f;
    // The level for a measured rate, first matching row: below 20 → 1, below 30 → 3,
    // 50 and up → 5, 40 and up → 4; from 30 up to 40, 0: the level is left as it is.
    static int qualityFor(float fps);

    float deltaTime = 0; // seconds, smoothed
    float fps = 30;      // from deltaTime at the latest UI pass

    void onStart() override;
    void onUpdate(float dt) override { deltaTime += (dt - deltaTime) * kNewestWeight; }
    // Runs after the frame's smoothing, so deltaTime is above 0 by then.
    void onUiPass() override { fps = 1.0f / deltaTime; }

    void chkquality();

private:
    Task chkfpsquality();
};

} // namespace np
