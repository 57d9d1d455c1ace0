#pragma once
// What the game asks of the device it runs on: open a link, quit, the screen's size and
// orientation, whether the game is in front of the player (lifecycle()), whether another
// app is installed, and calls into native plugins. The desktop
// and test builds each give their own answers; the game cannot tell which it talks to.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/AppLifecycle.h"
#include "engine/host/NativeBridge.h"

namespace np {

class Log;

// The screen as the player holds it. Landscape left has the phone's top to the left;
// right, the other way round.
enum class Orientation { Portrait = 1, LandscapeLeft = 3, LandscapeRight = 4 };

class Host {
public:
    // Hands a link to the device (browser, store app); openLinks decides whether it is
    // really launched (a desktop window) or only recorded (headless runs, tests).
    using LinkLauncher = std::function<void(const std::string& url)>;

    // Starts with the desktop's answers to the native bridge (no activity, no apps).
    explicit Host(Log& log) : log_(log), desktop_(std::make_unique<DesktopBridge>(log, std::vector<std::string>{})) {}

    void openLink(const std::string& url);
    const std::string& lastLink() const { return lastLink_; }
    const std::vector<std::string>& links() const { return links_; }
    void setLinkLauncher(LinkLauncher launcher) { launcher_ = std::move(launcher); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    AppLifecycle& lifecycle() { return lifecycle_; }
    bool inBackground() const { return lifecycle_.inBackground(); }

    void setScreenSize(int width, int height) { width_ = width, height_ = height; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation o) { orientation_ = o; }

    // The desktop's bridge, knowing the apps the settings list as installed.
    void setInstalledApps(std::vector<std::string> ids) { desktop_ = std::make_unique<DesktopBridge>(log_, std::move(ids)); }
    // The desktop's bridge learns of a game installed while this one runs.
    void installApp(std::string id) { desktop_->install(std::move(id)); }
    // Another bridge (a test's); the host does not own it, and it must outlive the host's use.
    void setBridge(NativeBridge* bridge) { bridge_ = bridge; }
    NativeBridge& bridge() const { return bridge_ ? *bridge_ : *desktop_; }

    bool isAppInstalled(const std::string& appId) const { return bridge().hasLaunchIntent(appId); }
    // Makes the native plugin object and calls its method with the current activity.
    bool callPlugin(const std::string& className, const std::string& method) {
        return bridge().createAndCall(className, method);
    }
    bool hasActivity() const { return bridge().hasActivity(); }

private:
    Log& log_;
    LinkLauncher launcher_;
    std::string lastLink_;
    std::vector<std::string> links_;
    bool quitRequested_ = false;
    AppLifecycle lifecycle_;
    int width_ = 1280, height_ = 720;
    Orientation orientation_ = Orientation::LandscapeLeft;
    std::unique_ptr<DesktopBridge> desktop_;
    NativeBridge* bridge_ = nullptr;
};

} // namespace np
