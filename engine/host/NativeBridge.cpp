/*
 * Answers for a desktop: launch intents come from an exact, case-sensitive search of the installed
 * list, and plugin calls are logged and return false.
 */
#include "engine/host/NativeBridge.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace np {

bool DesktopBridge::hasLaunchIntent(const std::string& appId) const {
    return std::find(installed_.begin(), installed_.end(), appId) != installed_.end();
}

bool DesktopBridge::createAndCall(const std::string& className, const std::string& method) {
    log_.write("no native activity here: skipped " + className + "." + method);
    return false;
}

} // namespace np
