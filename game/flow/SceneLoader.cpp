/*
 * Carries a screen change from request to finish. LoadScene covers the current screen, schedules
 * the loading screen, then starts a task that polls the asynchronous load once a frame. The finish
 * is handled apart from that task: the loaded listener, held while the loader is enabled, calls
 * OnLevelFinishedLoading.
 */
#include "game/flow/SceneLoader.h"

#include <stdexcept>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/screens/Screens.h"
#include "engine/tasks/Delayed.h"

namespace np {

void SceneLoader::onCreate() {
    world().keepAcrossScreens(object());
    if (!instance) instance = this;
}

void SceneLoader::onEnable() {
    // 0 means no listener is held, so enabling twice registers just one. The lambda captures this,
    // which is why onDisable has to remove it.
    if (!listener_)
        listener_ = context().screens->addLoadedListener([this](int position, const std::string&) {
            world().guarded(*this, "OnLevelFinishedLoading", [&] { OnLevelFinishedLoading(position); });
        });
}

void SceneLoader::onDisable() {
    if (listener_) context().screens->removeLoadedListener(listener_);
    listener_ = 0;
}

void SceneLoader::onDestroy() {
    // A later loader being destroyed must leave the first one in service.
    if (instance == this) instance = nullptr;
}

void SceneLoader::cover() {
    if (!fadePanel.empty()) context().screens->copy("templates", fadePanel.name);
    callLater(*this, "EnableLoadingScreen", loadingTimer);
}

void SceneLoader::LoadScene(int buildIndex) {
    cover();
    startTask(*this, LoadYourAsyncScene(buildIndex));
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    cover();
    startTask(*this, LoadYourAsyncScene(sceneName));
}

void SceneLoader::EnableLoadingScreen() {
    if (loadingScreen.empty()) return;
    // copy can return null. The holder is then emptied, so it does not go on naming an earlier
    // loading screen.
    Object* screen = context().screens->copy("templates", loadingScreen.name);
    loadingScreenHolder = screen ? ObjectRef(*screen) : ObjectRef();
}

void SceneLoader::OnLevelFinishedLoading(int buildIndex) {
    // With lastSceneID at 1, loading position 2 removes the held loading screen, while loading 1
    // again leaves it. The comparison has to come before lastSceneID is overwritten.
    if (buildIndex != lastSceneID)
        if (Object* shown = loadingScreenHolder.get()) world().destroy(*shown);
    lastSceneID = buildIndex;
}

// A target the build list lacks is a fault of whoever asked for it: the task ends with it,
// its one log line naming the target, instead of waiting for a load that never comes.
Task SceneLoader::LoadYourAsyncScene(int buildIndex) {
    Screens& screens = *context().screens;
    if (screens.nameAt(buildIndex).empty())
        throw std::invalid_argument("no screen at build position " + std::to_string(buildIndex) + " to load");
    auto op = screens.loadAsync(buildIndex);
    while (op && !op->done()) co_await nextFrame();
}

// Taken by value, the name is copied into the coroutine's frame and stays valid after the caller's
// string is gone.
Task SceneLoader::LoadYourAsyncScene(std::string sceneName) {
    Screens& screens = *context().screens;
    if (screens.positionOf(sceneName) < 0) throw std::invalid_argument("no screen named \"" + sceneName + "\" to load");
    auto op = screens.loadAsync(sceneName);
    while (op && !op->done()) co_await nextFrame();
}

void loadThroughSceneLoader(Context& context, const std::string& sceneName) {
    if (SceneLoader::instance) return SceneLoader::instance->LoadScene(sceneName);
    context.log->write("no scene loader: loading \"" + sceneName + "\" at once");
    context.screens->loadNow(sceneName);
}

} // namespace np
