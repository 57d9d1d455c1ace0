/*
 * Times the way out of the splash screen and offers a load with its own fade-in. next asks the
 * scene loader for the menu, while Splash and ChangeLevel load it directly. LoadNextScene runs its
 * task on splashInstance, which onStart sets, so a controller must have started before it is
 * called.
 */
#include "game/flow/Splash.h"

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneComponents.h"
#include "engine/screens/Screens.h"
#include "engine/tasks/Delayed.h"
#include "game/flow/SceneLoader.h"
#include "game/promo/AppControllerAds.h"

namespace np {

void next::onStart() {
    context().render->setTargetFrameRate(60);
    world().keepAcrossScreens(object());
    splashInstance = this;
    AppControllerAds::PutOffLogs = canshowLogs;
    callLater(*this, "Fun", splashTimer);
}

void next::onDestroy() {
    // An older controller going away must not clear the pointer of one that started after it.
    if (splashInstance == this) splashInstance = nullptr;
}

void next::Fun() {
    if (!SceneLoader::instance) {
        context().log->write("no scene loader: the splash cannot ask for the main menu");
        return;
    }
    SceneLoader::instance->LoadScene(1);
}

void next::LoadNextScene(const std::string& name) {
    std::vector<std::string> parms{name};
    Object* canvas = world().findActive("Canvas");
    // Both are checked before the overlay is made, so a refused call leaves nothing on the screen.
    // If both are missing, the log names only the Canvas.
    if (!canvas || !splashInstance) {
        context().log->write("cannot load \"" + name + "\" with the fade-in: " +
                             (canvas ? "no splash controller has started" : "no object named Canvas"));
        return;
    }
    // The overlay is optional: when copy gives none, the load still goes ahead.
    if (Object* overlay = context().screens->copy("resources", "Fadein")) {
        overlay->setParent(canvas);
        overlay->setLocalPosition(Vec3(0.0f));
    }
    // The vector moves into the task's frame, so the name outlives this call.
    startTask(*splashInstance, splashInstance->LoadYourAsyncScene(std::move(parms)));
}

Task next::LoadYourAsyncScene(std::vector<std::string> parms) {
    auto op = context().screens->loadAsync(parms.front());
    if (!op) co_return;
    while (!op->done()) co_await nextFrame();
    if (auto* sprite = object().get<SpriteRenderer>()) sprite->setEnabled(false);
}

void Splash::onStart() { callLater(*this, "Fun", kDelay); }

void Splash::Fun() { context().screens->loadNow(1); }

void ChangeLevel::onStart() { callLater(*this, "changeLevel", Splash::kDelay); }

void ChangeLevel::changeLevel() { context().screens->loadNow(1); }

namespace {
// A reference that yields no source is skipped silently.
void play(const ComponentRef<AudioSource>& s) {
    if (auto* a = s.get()) a->play();
}
void stop(const ComponentRef<AudioSource>& s) {
    if (auto* a = s.get()) a->stop();
}
} // namespace

void ChangeLevel::playAudioGames() { play(games); }
void ChangeLevel::stopAudioGames() { stop(games); }
void ChangeLevel::playAudioTag() { play(tag); }
void ChangeLevel::stopAudioTag() { stop(tag); }
void ChangeLevel::playAudiopop() { play(pop); }
void ChangeLevel::stopAudiopop() { stop(pop); }

} // namespace np
