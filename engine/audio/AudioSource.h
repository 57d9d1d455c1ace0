#pragma once
// A sound that belongs to an object: the menu music, the engine hum, a button's clicks.
// Screen-file fields: "clip" (a sound), "volume" 0..1, "loop", "pitch" (playback speed,
// 0.1..4), "playOnStart" (false unless set: plays whenever the object becomes active,
// at start and again after being deactivated).
// A playing source keeps playing across frames and stops when its object goes inactive,
// the component is disabled, or the object is destroyed. One-shots played through it
// overlap freely and are not stopped with it.
#include "engine/audio/AudioEngine.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"

namespace np {

class AudioSource : public Component {
public:
    SoundRef clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnStart = false;
    float pitch = 1.0f;

    void play();
    void stop();
    bool isPlaying() const;
    void playOneShot(const SoundRef& sound);
    void setVolume(float v);
    void setPitch(float p);
    // A second factor on top of volume, for effects that must not overwrite the volume
    // the game set (an engine's rev level under a muted sound setting). 0..1.
    void setGain(float g);
    float gain() const { return gain_; }

    void onEnable() override;
    void onDisable() override;

private:
    void applyVolume();

    SourceId id_;
    ClipPtr loaded_;
    float gain_ = 1.0f;
    bool joined_ = false;
};

} // namespace np
