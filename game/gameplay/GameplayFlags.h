#pragma once
namespace np {
// Puts the gameplay screen's process-wide flags back to their first-use values:
// GameManager's TimerBool, DontPlayVideo and Paused, Parking's gameoverr, AppgController's
// level clock.
void resetGameplayFlags();
} // namespace np
