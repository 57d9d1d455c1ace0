#pragma once
// The menu music: loops through every screen that carries a MenuMusic (the main menu, the
// garage, the level select, the showroom) without starting over between them, and fades
// out on a screen that carries none (a level). The first MenuMusic made keeps its object
// across screen changes and plays; one on a later screen only tells it that this screen
// wants the music, and goes. The music is an AudioSource on the same object, so the shared
// sound setting (the listener volume) mutes it with every other sound.
#include "engine/core/Component.h"

namespace np {

class AudioSource;

class MenuMusic : public Component {
public:
    // The one that plays; cleared when it is destroyed.
    static inline MenuMusic* instance = nullptr;

    float fadeSeconds = 0.6f; // how long the music takes to die away on leaving the menus

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onUpdate(float dt) override;

private:
    void screenLoaded();
    AudioSource* music() const;

    bool wanted_ = false; // the screen being loaded carries a MenuMusic
    bool fading_ = false;
    int listener_ = 0;
};

} // namespace np
