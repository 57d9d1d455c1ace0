/*
 * Keeps one music object alive and decides at each screen load whether it plays on or fades. A
 * later copy's onCreate sets wanted_ on the survivor; screenLoaded then acts on that flag and
 * clears it, so the next screen has to ask again. onUpdate carries out the fade.
 */
#include "game/menus/MenuMusic.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "engine/core/World.h"
#include "engine/screens/Screens.h"

namespace np {

void MenuMusic::onCreate() {
    if (instance && instance != this) {
        instance->wanted_ = true;
        world().destroy(object());
        return;
    }
    instance = this;
    wanted_ = true;
    world().keepAcrossScreens(object());
}

void MenuMusic::onEnable() {
    if (instance != this || listener_) return;
    // Sent after the new screen's objects were made, so a MenuMusic of that screen has
    // spoken by then; the screen this one came with is told too.
    listener_ = context().screens->addLoadedListener([this](int, const std::string&) {
        world().guarded(*this, "screenLoaded", [&] { screenLoaded(); });
    });
}

void MenuMusic::onDisable() {
    if (listener_) context().screens->removeLoadedListener(listener_);
    listener_ = 0;
}

void MenuMusic::onDestroy() {
    // A departing duplicate must not clear the pointer to the one that plays.
    if (instance == this) instance = nullptr;
}

AudioSource* MenuMusic::music() const { return object().get<AudioSource>(); }

void MenuMusic::screenLoaded() {
    AudioSource* source = music();
    if (!source) return;
    if (wanted_) {
        fading_ = false;
        source->setGain(1);
        if (!source->isPlaying()) source->play();
    } else if (source->isPlaying()) {
        fading_ = true;
    }
    wanted_ = false;
}

void MenuMusic::onUpdate(float dt) {
    if (!fading_) return;
    AudioSource* source = music();
    // With 0.6 s and frames of 0.03 s the gain falls by 0.05 a frame, about 20 frames in all. A
    // fade time of 0 or less ends it on this frame.
    const float gain = fadeSeconds > 0 ? source->gain() - dt / fadeSeconds : 0.0f;
    source->setGain(std::max(gain, 0.0f));
    if (gain > 0) return;
    fading_ = false;
    source->stop();
    source->setGain(1);
}

} // namespace np
