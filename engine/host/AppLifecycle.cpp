#include "engine/host/AppLifecycle.h"

#include <algorithm>

namespace np {

int AppLifecycle::addListener(Listener listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void AppLifecycle::removeListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void AppLifecycle::set(bool background) {
    if (background == background_) return;
    background_ = background;
    // By id, not by place: a listener told may remove itself or others.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const Entry& e : listeners_) ids.push_back(e.id);
    for (int id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == listeners_.end()) continue;
        Listener call = it->listener; // a copy: the entry may go while it runs
        call(background);
    }
}

} // namespace np
