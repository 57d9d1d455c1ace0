/*
 * Ties a component to a voice in the engine. The voice is claimed by the first play() and held
 * until onDisable(), so the volume, gain and pitch live in the component and are sent again on
 * each play(). Calls made while there is no voice carry an empty id.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioOut.h"
#include "engine/core/Context.h"

namespace np {

void AudioSource::onEnable() {
    context().audio->join(*this);
    joined_ = true;
    if (playOnStart) play();
}

void AudioSource::onDisable() {
    if (!joined_) return;
    AudioOut& out = *context().audio;
    // The voice goes back to the pool: an inactive object holds none.
    out.engine().destroy(id_);
    // A stale id still tests true, so play() would skip createSource() after the object is enabled
    // again and stay silent.
    id_ = {};
    out.leave(*this);
    joined_ = false;
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || clip.empty()) return;
    AudioOut& out = *context().audio;
    // The clip field may be changed between plays; comparing names picks that up and otherwise
    // spares the lookup.
    if (!loaded_ || loaded_->name() != clip.name) loaded_ = out.clip(clip.name);
    if (!loaded_) return;
    AudioEngine& e = out.engine();
    if (!id_) id_ = e.createSource();
    // The id stays empty when no voice was free, so the next play() tries again.
    if (!id_) return;
    applyVolume();
    e.setPitch(id_, pitch);
    e.play(id_, loaded_, loop);
}

void AudioSource::stop() {
    context().audio->engine().stop(id_);
}

bool AudioSource::isPlaying() const {
    return context().audio->engine().isPlaying(id_);
}

void AudioSource::playOneShot(const SoundRef& sound) {
    context().audio->playOneShot(object(), sound);
}

void AudioSource::setVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    applyVolume();
}

void AudioSource::setGain(float g) {
    gain_ = std::clamp(g, 0.0f, 1.0f);
    applyVolume();
}

void AudioSource::setPitch(float p) {
    pitch = std::clamp(p, 0.1f, 4.0f);
    context().audio->engine().setPitch(id_, pitch);
}

void AudioSource::applyVolume() {
    context().audio->engine().setVolume(id_, volume * gain_);
}

} // namespace np
