/*
 * Ties the names used in screen files to the members of the three audio components, and
 * AudioSource's play and stop to handler names.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/CrashSound.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/TypeRegistry.h"

namespace np {

void registerAudioTypes(TypeRegistry& types) {
    // The gain is left out: code sets it through setGain(), as EngineSound does.
    types.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnStart", &AudioSource::playOnStart)
        .field("pitch", &AudioSource::pitch)
        .handler("play", &AudioSource::play)
        .handler("stop", &AudioSource::stop);
    types.add<EngineSound>("EngineSound")
        .field("minPitch", &EngineSound::minPitch)
        .field("maxPitch", &EngineSound::maxPitch)
        .field("minVolume", &EngineSound::minVolume)
        .field("maxVolume", &EngineSound::maxVolume);
    // Both clip and tag must be filled in, since a CrashSound with either one empty plays nothing.
    types.add<CrashSound>("CrashSound")
        .field("clip", &CrashSound::clip)
        .field("tag", &CrashSound::tag)
        .field("volume", &CrashSound::volume);
}

} // namespace np
