#include "game/flow/LoadingHelpers.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioOut.h"
#include "engine/core/Context.h"
#include "engine/core/World.h"
#include "engine/screens/Screens.h"
#include "engine/tasks/Delayed.h"
#include "engine/ui/UiElements.h"

namespace np {

void InitLoadScreen::onStart() { callLater(*this, "EnableLoadingScreen", timeToLoad); }

void InitLoadScreen::EnableLoadingScreen() {
    if (!object().children().empty()) object().children().front()->setActive(true);
}

// The audio service keeps every clip it has read for the whole run: reading bg now is
// what keeps it across screen changes.
void DontDestroyOnLoads::onCreate() {
    if (!bg.empty()) context().audio->clip(bg.name);
}

void DestroyFader::onStart() {
    // A fade that plays is removed by its clip's last event, whenever the clip says.
    AnimationPlayer* fade = object().get<AnimationPlayer>();
    if (lifetime > 0 && (!fade || !fade->canPlay())) callLater(*this, "DestroyFadingObj", lifetime);
}

void DestroyFader::DestroyFadingObj() { world().destroy(object()); }

namespace {
void letPressesThrough(Object& o) {
    if (auto* image = o.get<Image>()) image->raycastTarget = false;
    for (Object* child : o.children()) letPressesThrough(*child);
}
} // namespace

void LoadingLook::onEnable() {
    const bool waiting = context().screens->loading();
    if (!waiting) letPressesThrough(object());
    if (auto* anim = object().get<AnimationPlayer>()) anim->play(waiting ? waitingState : revealState);
}

} // namespace np
