#pragma once
// A native bridge whose answers a test sets, and which remembers the plugin calls made.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/NativeBridge.h"

namespace np::test {

struct ScriptedBridge : NativeBridge {
    bool activity = true;
    std::vector<std::string> installed;
    std::string failure; // when set, the installed-app query fails with it, as a phone's may
    std::vector<std::pair<std::string, std::string>> calls; // class, method

    bool hasActivity() const override { return activity; }
    bool hasLaunchIntent(const std::string& appId) const override {
        if (!failure.empty()) throw std::runtime_error(failure);
        for (auto& id : installed)
            if (id == appId) return true;
        return false;
    }
    bool createAndCall(const std::string& className, const std::string& method) override {
        if (!activity) return false;
        calls.emplace_back(className, method);
        return true;
    }
};

} // namespace np::test
