#pragma once
// What the game asks of the device it runs on: open a link, quit, the screen's size and
// orientation, whether another app is installed, and calls into native plugins. The desktop
// and test builds each give their own answers; the game cannot tell which it talks to.
#include <functional>
#include <string>
#include <vector>

namespace np {

class Log;

enum class Orientation { Portrait = 1, LandscapeLeft = 3 };

class Host {
public:
    // Hands a link to the device (browser, store app); openLinks decides whether it is
    // really launched (a desktop window) or only recorded (headless runs, tests).
    using LinkLauncher = std::function<void(const std::string& url)>;

    explicit Host(Log& log) : log_(log) {}

    void openLink(const std::string& url);
    const std::string& lastLink() const { return lastLink_; }
    const std::vector<std::string>& links() const { return links_; }
    void setLinkLauncher(LinkLauncher launcher) { launcher_ = std::move(launcher); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    void setScreenSize(int width, int height) { width_ = width, height_ = height; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation o) { orientation_ = o; }

    // Installed apps, by application id; on desktop only those the settings list.
    void setInstalledApps(std::vector<std::string> ids) { installed_ = std::move(ids); }
    bool isAppInstalled(const std::string& appId) const;

    // The native plugin bridge: a phone creates an object of the named class and calls the
    // method with the current activity. Elsewhere there is no activity: the call is skipped
    // with a log line. Returns whether the call was made.
    bool callPlugin(const std::string& className, const std::string& method);
    bool hasActivity() const { return false; }

private:
    Log& log_;
    LinkLauncher launcher_;
    std::string lastLink_;
    std::vector<std::string> links_;
    bool quitRequested_ = false;
    int width_ = 1280, height_ = 720;
    Orientation orientation_ = Orientation::LandscapeLeft;
    std::vector<std::string> installed_;
};

} // namespace np
