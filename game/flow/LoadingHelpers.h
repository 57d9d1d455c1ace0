#pragma once
// Small pieces of the loading screens and fades.
//
// InitLoadScreen: timeToLoad seconds after its screen starts, shows its first child (a
// "still loading" hint that needs a moment before it is worth showing).
// DontDestroyOnLoads: keeps the clip bg loaded for the rest of the run, so a screen change
// never has to read it again.
// DestroyFader: DestroyFadingObj, called by the last event of a fade clip, removes the fade.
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
    void DestroyFadingObj();
};

} // namespace np
