#pragma once
// Small pieces of the loading screens and fades.
//
// InitLoadScreen: timeToLoad seconds after its screen starts, shows its first child (a
// "still loading" hint that needs a moment before it is worth showing).
// DontDestroyOnLoads: keeps the clip bg loaded for the rest of the run, so a screen change
// never has to read it again.
// DestroyFader: DestroyFadingObj, called by the last event of a fade clip, removes the fade.
// When the fade's animation cannot play at all (its file is gone), the fade removes itself
// lifetime seconds after it starts, so it cannot cover the screen for good.
// LoadingLook: picks the loading screen's look as it comes up. Over a screen load still
// under way it plays waitingState (the game's logo and a spinner, covering the old screen
// until the new one replaces it); over a screen that has already loaded it plays
// revealState (a quick fade to nothing) and lets every press through while it fades.
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"

namespace np {

class InitLoadScreen : public Component {
public:
    float timeToLoad = 3; // seconds
    void onStart() override;
    void EnableLoadingScreen();
};

class DontDestroyOnLoads : public Component {
public:
    SoundRef bg;
    void onCreate() override;
};

class DestroyFader : public Component {
public:
    float lifetime = 2; // seconds: longer than any fade clip of the game
    void onStart() override;
    void DestroyFadingObj();
};

class LoadingLook : public Component {
public:
    std::string waitingState = "Waiting";
    std::string revealState = "Reveal";
    void onEnable() override;
};

} // namespace np
