#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioOut.h"
#include "engine/core/Context.h"

namespace np {

void AudioSource::onEnable() {
    AudioOut* out = context().audio;
    if (!out) return;
    out->join(*this);
    joined_ = true;
    if (playOnStart) play();
}

void AudioSource::onDisable() {
    AudioOut* out = context().audio;
    if (!out || !joined_) return;
    // The voice goes back to the pool: an inactive object holds none.
    out->engine().destroy(id_);
    id_ = {};
    out->leave(*this);
    joined_ = false;
}

void AudioSource::play() {
    AudioOut* out = context().audio;
    if (!out || !isActiveAndEnabled() || clip.empty()) return;
    if (!loaded_ || loaded_->name() != clip.name) loaded_ = out->clip(clip.name);
    if (!loaded_) return;
    AudioEngine& e = out->engine();
    if (!id_.valid()) id_ = e.createSource();
    if (!id_.valid()) return;
    applyVolume();
    e.setPitch(id_, pitch);
    e.play(id_, loaded_, loop);
}

void AudioSource::stop() {
    if (AudioOut* out = context().audio) out->engine().stop(id_);
}

bool AudioSource::isPlaying() const {
    AudioOut* out = context().audio;
    return out && out->engine().isPlaying(id_);
}

void AudioSource::playOneShot(const SoundRef& sound) {
    if (AudioOut* out = context().audio) out->playOneShot(object(), sound);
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
    if (AudioOut* out = context().audio) out->engine().setPitch(id_, pitch);
}

void AudioSource::applyVolume() {
    if (AudioOut* out = context().audio) out->engine().setVolume(id_, volume * gain_);
}

} // namespace np
