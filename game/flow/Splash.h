#pragma once
// What leads from the splash screen to the main menu (build position 1).
//
// next, the splash controller: fixes the frame rate at 60, survives screen changes,
// becomes the shared splashInstance (always: the one that started last), copies
// canshowLogs into AppControllerAds::PutOffLogs, and splashTimer seconds later asks the
// scene loader for the main menu. LoadNextScene(name) loads a screen with the "Fadein"
// overlay of its own, always on splashInstance, whose splash picture stops showing when
// the load is done.
//
// Splash and ChangeLevel: plain timed loaders, build position 1 at once 5 s after their
// screen starts; ChangeLevel also starts and stops three sounds for controls and clips.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/tasks/Task.h"

namespace np {

class next : public Component {
public:
    static inline next* splashInstance = nullptr; // cleared when that controller goes

    bool canshowLogs = false;
    float splashTimer = 0; // seconds

    void onStart() override;
    void onDestroy() override;

    void Fun();
    void LoadNextScene(const std::string& name);
    // parms[0] is the screen's name.
    Task LoadYourAsyncScene(std::vector<std::string> parms);
};

class Splash : public Component {
public:
    static constexpr float kDelay = 5;
    void onStart() override;
    void Fun();
};

class ChangeLevel : public Component {
public:
    ComponentRef<AudioSource> games;
    ComponentRef<AudioSource> tag;
    ComponentRef<AudioSource> pop;

    void onStart() override;
    void changeLevel();
    void playAudioGames();
    void stopAudioGames();
    void playAudioTag();
    void stopAudioTag();
    void playAudiopop();
    void stopAudiopop();
};

} // namespace np
