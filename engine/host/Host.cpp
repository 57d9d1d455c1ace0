#include "engine/host/Host.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace np {

void Host::openLink(const std::string& url) {
    lastLink_ = url;
    links_.push_back(url);
    if (launcher_) launcher_(url);
}

bool Host::isAppInstalled(const std::string& appId) const {
    return std::find(installed_.begin(), installed_.end(), appId) != installed_.end();
}

bool Host::callPlugin(const std::string& className, const std::string& method) {
    log_.write("no native activity here: skipped " + className + "." + method);
    return false;
}

} // namespace np
