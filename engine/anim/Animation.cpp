/*
 * Reads clips and controllers on first request, hands out the same shared object afterwards, and
 * steps the live players in the order they joined. Controllers get their clips through clip(), so
 * a clip used by several of them is read once. Each player stores its own index in the list, so
 * leaving needs no search: it empties the entry, and the end of the next animate() closes the
 * gaps.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/AnimationPlayer.h"
#include "engine/content/Content.h"

namespace np {

Animation::Animation(const Content& content, const TypeRegistry& types, Log& log)
    : content_(content), reader_(content, types), log_(log) {}

std::shared_ptr<const Clip> Animation::clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    // A read that throws leaves the map untouched, so a later request tries the file again.
    auto c = reader_.read(name);
    clips_.emplace(name, c);
    return c;
}

std::shared_ptr<const Controller> Animation::controller(const std::string& name) {
    auto it = controllers_.find(name);
    if (it != controllers_.end()) return it->second;
    auto c = readController(content_, name, [this](const std::string& n) { return clip(n); });
    controllers_.emplace(name, c);
    return c;
}

std::shared_ptr<const Controller> Animation::clipController(const std::string& clipName) {
    auto it = clipControllers_.find(clipName);
    if (it != clipControllers_.end()) return it->second;
    auto c = singleClipController(clip(clipName));
    clipControllers_.emplace(clipName, c);
    return c;
}

void Animation::readAll() {
    const std::string controllerEnd = ".controller";
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(content_.root() / "animations", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end()); // the same file reported first on every machine
    for (const std::string& name : names) {
        // The stem of menu.controller.json is "menu.controller"; cutting the 11-character ending
        // asks for controller "menu".
        if (name.ends_with(controllerEnd)) controller(name.substr(0, name.size() - controllerEnd.size()));
        else clip(name);
    }
}

void Animation::join(AnimationPlayer& player) {
    if (player.slot_ != SIZE_MAX) return;
    player.slot_ = players_.size();
    players_.push_back(&player);
}

void Animation::leave(AnimationPlayer& player) {
    if (player.slot_ == SIZE_MAX) return;
    // Emptied, not erased: animate() may be walking the list by index, and erasing would shift
    // later players away from their stored slots.
    players_[player.slot_] = nullptr;
    player.slot_ = SIZE_MAX;
    ++holes_;
}

void Animation::animate(float dt) {
    // Players that join during the pass (an event enabling another) start next frame;
    // those that leave are skipped from the moment they leave.
    const size_t count = players_.size();
    for (size_t i = 0; i < count; ++i)
        if (AnimationPlayer* p = players_[i]) p->advance(dt);
    if (holes_ == 0) return;
    size_t out = 0;
    for (AnimationPlayer* p : players_)
        if (p) {
            // With [A, null, C], C moves from slot 2 to slot 1, and its stored index must follow
            // or leave() would empty the wrong entry.
            p->slot_ = out;
            players_[out++] = p;
        }
    players_.resize(out);
    holes_ = 0;
}

} // namespace np
