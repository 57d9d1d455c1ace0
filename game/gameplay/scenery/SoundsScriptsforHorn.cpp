/*
 * Plays the horn as a one-shot, and stays silent when the object has no audio source or horn is
 * empty.
 */
#include "game/gameplay/scenery/SoundsScriptsforHorn.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace np {

void SoundsScriptsforHorn::BlowUp() {
    if (auto* source = object().get<AudioSource>(); source && !horn.empty()) source->playOneShot(horn);
}

} // namespace np
