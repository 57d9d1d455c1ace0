#pragma once
// The phone's own side of the game: the current activity, the package manager's question
// "is there a launch intent for this application id" (is that game installed), and native
// plugin objects made by class name. A phone build answers from the platform; the desktop
// has no activity and knows only the apps its settings list; tests script their own.
#include <string>
#include <vector>

namespace np {

class Log;

class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    virtual bool hasActivity() const = 0;
    virtual bool hasLaunchIntent(const std::string& appId) const = 0;
    // Makes an object of the native class (no constructor arguments) and calls the method
    // with the current activity as its one argument. False when that could not be done.
    virtual bool createAndCall(const std::string& className, const std::string& method) = 0;
};

class DesktopBridge : public NativeBridge {
public:
    DesktopBridge(Log& log, std::vector<std::string> installedApps) : log_(log), installed_(std::move(installedApps)) {}
    bool hasActivity() const override { return false; }
    bool hasLaunchIntent(const std::string& appId) const override;
    // No activity to hand over: skipped, with a log line.
    bool createAndCall(const std::string& className, const std::string& method) override;
    // A game installed while this one runs.
    void install(std::string appId) { installed_.push_back(std::move(appId)); }

private:
    Log& log_;
    std::vector<std::string> installed_;
};

} // namespace np
