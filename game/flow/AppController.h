#pragma once
// Process-wide flags that can hold the back key and the more-games button off. Nothing in
// the game sets the first four yet; a component that sets one holds the back key off for
// as long as it stays set. Main thread only.
namespace np {

struct AppController {
    static inline bool isDialogue = false;
    static inline bool isGameOver = false;
    static inline bool isGamePaused = false;
    static inline bool isExitDialoge = false;
    // A rewarded video has paid out and the coin label has not shown it yet.
    static inline bool rewardedVideoCompleted = false;
};

} // namespace np
