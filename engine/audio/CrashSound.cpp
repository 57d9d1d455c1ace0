#include "engine/audio/CrashSound.h"

#include <algorithm>

#include "engine/audio/AudioOut.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"

namespace np {

void CrashSound::onStart() {
    if (!clip.empty()) context().audio->clip(clip.name);
}

void CrashSound::onTriggerEnter(Object& other) { hit(other); }

void CrashSound::onContact(Object& other) { hit(other); }

void CrashSound::hit(const Object& other) {
    if (clip.empty() || tag.empty() || other.tag() != tag) return;
    AudioOut& out = *context().audio;
    const ClipPtr c = out.clip(clip.name);
    if (!c) return;
    // The source's volume carries the player's sound setting; its gain is the engine's
    // rev level, which a crash does not follow.
    const AudioSource* s = object().get<AudioSource>();
    out.engine().playOneShot(c, (s ? s->volume : 1.0f) * std::clamp(volume, 0.0f, 1.0f));
    ++plays_;
}

} // namespace np
