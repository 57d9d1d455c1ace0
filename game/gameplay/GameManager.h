#pragma once
// The gameplay screen's controller. At screen start it builds the level from the records
// "Level" and "SelectedCar": night sky from level 4 on, the chosen car at its spawn point,
// the level's course, the lit bay at the level's parking point. It shows the failure dialog
// while the level has failed, pays the time-based reward and unlocks the next level on
// completion, pauses and resumes (also by itself, when the game goes behind other apps),
// and switches the steering scheme.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiElements.h"

namespace np {

class GameManager : public Component {
public:
    // The level is running (cleared on completion: the clock stops and the indicator goes out).
    static inline bool TimerBool = true;
    // While true the intro runs normally; a restart clears it to skip the intro once.
    static inline bool DontPlayVideo = true;
    // The pause dialog is open.
    static inline bool Paused = false;

    std::vector<ObjectRef> Levels;
    std::vector<ObjectRef> ParkingPoints;
    ObjectRef NeonParking;
    std::vector<ObjectRef> Cars;
    ObjectRef ParkingSignal;
    ObjectRef LvlCmpltDialogue;
    ObjectRef LvlCmpltDialogueRateus;
    ObjectRef LvlfailedDialogue;
    ObjectRef PausedDialogue;
    ComponentRef<TextLabel> Earned;
    ComponentRef<TextLabel> earneddd;
    MaterialRef Night;
    std::vector<ObjectRef> controlls;
    std::vector<ObjectRef> SpawnPoints;
    SoundRef Click;
    // Shown on the complete dialogs except after the last level, which has no next level.
    std::vector<ObjectRef> NextButtons;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate(float dt) override;

    void OnComplete();
    void OnPause();
    void OnResume();
    void playClickSound();

    // Steering schemes chosen on the gameplay screen.
    void steering();
    void Tilt();
    void Buttons();

    // Leaving the level (GameplayExits.cpp): home to the main menu (with an ad placement
    // unless the pause panel placed one), the same level again without the intro, the
    // next level, and the game's store page.
    void OnHome();
    void OnRestart();
    void OnNext();
    void OnRateUs();

    // The indices actually used for "Level" and "SelectedCar": a stored value outside the
    // screen's lists (a next level after the last one, a hand-edited record) plays the
    // nearest level or vehicle that exists.
    int levelIndex() const;
    int carIndex() const;

    // Levels after the fourth are driven at night.
    static bool nightSky(int level) { return level > 3; }

    // Coins paid for a level finished in t seconds, drawn in the band of that time.
    static int drawReward(float t, class Random& random);

private:
    Object* activeCar() const;
    void showOverlay(int index);
    // The game went behind other apps (GameplayBackground.cpp).
    void pauseBehind();

    int behindListener_ = 0;
};

} // namespace np
