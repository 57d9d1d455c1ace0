/*
 * Plays the click, if the object has a source and a sound, before requesting the screen change.
 */
#include "game/flow/ScreenLink.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/flow/SceneLoader.h"

namespace np {

void ScreenLink::Open() {
    if (auto* source = object().get<AudioSource>(); source && !Click.empty()) source->playOneShot(Click);
    loadThroughSceneLoader(context(), screen);
}

} // namespace np
