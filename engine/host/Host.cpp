/*
 * Records each link first, then passes it to the launcher if set.
 */
#include "engine/host/Host.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace np {

void Host::openLink(const std::string& url) {
    lastLink_ = url;
    links_.push_back(url);
    if (launcher_) launcher_(url);
}

} // namespace np
