#pragma once
// The level select screen's controller. A press on an open level stores it in "Level",
// shows the loading overlay and loads the gameplay screen 5.5 s later; a press on a locked
// level sounds a negative click and shows the warning for 1.5 s; back returns to the
// garage through an ad placement and the scene loader.
//
// Every press starts its own wait: two quick presses on open levels load the gameplay
// screen when the first wait ends, with the level pressed last; the first warning wait to
// end hides the warning.
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/tasks/Task.h"

namespace np {

class LevelManager : public Component {
public:
    static constexpr double kLoadDelay = 5.5;    // seconds from the press to the gameplay screen
    static constexpr double kWarningTime = 1.5;  // seconds the warning stays

    SoundRef Click;
    SoundRef Clicknegative;
    ObjectRef Loading;  // covers the pause before the gameplay screen
    ObjectRef WarningD; // tells the player the level is locked

    void onStart() override;

    void LevelToLoad(int Lvl);
    void Warning();
    void goToVehicleSelection();
    void playClickSound();
    void playClickSoundN();

private:
    Task LoadAnim();
    Task WD();
};

} // namespace np
