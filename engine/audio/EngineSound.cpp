/*
 * Drives the pitch and gain of a neighbouring AudioSource from one level.
 */
#include "engine/audio/EngineSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace np {

void EngineSound::onStart() { setLevel(level_); }

void EngineSound::setLevel(float level) {
    level_ = std::clamp(level, 0.0f, 1.0f);
    AudioSource* s = object().get<AudioSource>();
    if (!s) return;
    // With the default fields, level 0.5 gives pitch 1.3 and gain 0.75.
    s->setPitch(minPitch + (maxPitch - minPitch) * level_);
    s->setGain(minVolume + (maxVolume - minVolume) * level_);
}

} // namespace np
