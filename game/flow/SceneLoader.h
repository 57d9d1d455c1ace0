#pragma once
// The one scene loader of the process: every screen change that wants a fade goes through
// it. A request covers the current screen with a copy of fadePanel at once, asks for a copy
// of loadingScreen loadingTimer seconds later (even when the load has finished by then: it
// then lands in the new screen), and loads the target asynchronously on the loader's own
// object, which survives screen changes.
//
// The first loader created becomes `instance` and serves the whole run; a later one also
// survives screen changes but nobody reaches it. When a screen of another build position
// than the last one has loaded, the loader removes the loading screen it made last.
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/tasks/Task.h"

namespace np {

struct Context;

class SceneLoader : public Component {
public:
    // The loader every caller uses; cleared when that loader is destroyed.
    static inline SceneLoader* instance = nullptr;

    TemplateRef fadePanel;
    TemplateRef loadingScreen;
    float loadingTimer = 0; // seconds from the request to the loading screen
    int32_t lastSceneID = 0; // build position of the screen that finished loading last
    ObjectRef loadingScreenHolder; // the loading screen made last

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void LoadScene(int buildIndex);
    void LoadScene(const std::string& sceneName);
    // Scheduled by name from a request: makes the loading screen in the screen current then.
    void EnableLoadingScreen();
    // The screen-loaded notification: the build position of the screen that just loaded.
    void OnLevelFinishedLoading(int buildIndex);

    Task LoadYourAsyncScene(int buildIndex);
    Task LoadYourAsyncScene(std::string sceneName);

private:
    void cover();
    int listener_ = 0;
};

// Loads a screen through the scene loader; in a run that has none (a screen started on its
// own) the screen is loaded at once, with a log line, instead of not at all.
void loadThroughSceneLoader(Context& context, const std::string& sceneName);

} // namespace np
