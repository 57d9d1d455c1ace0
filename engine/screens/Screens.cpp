#include "engine/screens/Screens.h"

#include <filesystem>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/content/Excerpt.h"
#include "engine/content/JsonText.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/screens/Instantiate.h"
#include "engine/screens/SceneFile.h"

namespace np {

class Screens::LoadOp : public Operation {
public:
    bool done() const override { return done_; }
    bool done_ = false;
};

struct Screens::Pending {
    int position;
    uint64_t dueFrame; // applied at the end of this frame
    std::shared_ptr<LoadOp> op;
};

Screens::Screens(World& world, const Content& content, const TypeRegistry& types, const GameClock& clock, Log& log)
    : world_(world), content_(content), reader_(std::make_unique<SceneFileReader>(content, types)), clock_(clock),
      log_(log) {}

Screens::~Screens() = default;

std::vector<std::string> Screens::parseBuildList(const std::string& text, const std::string& shown) {
    nlohmann::json j = parseJsonText(text, shown);
    if (!j.is_object() || !j.contains("screens") || !j["screens"].is_array() || j.size() != 1)
        throw ContentError(shown + ": expected {\"screens\": [\"FirstScreen\", ...]}");
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < j["screens"].size(); ++i) {
        const auto& s = j["screens"][i];
        if (!s.is_string()) throw ContentError(shown + ": screens[" + std::to_string(i) + "]: expected a screen name");
        std::string name = s.get<std::string>();
        if (!seen.insert(name).second)
            throw ContentError(shown + ": screen '" + excerpt(name) + "' is listed twice");
        names.push_back(name);
    }
    if (names.empty()) throw ContentError(shown + ": the build list is empty");
    return names;
}

namespace {

// Every listed screen and every template and resource file, read and checked in that order.
template <typename Read>
void readEveryFile(const Content& content, const std::vector<std::string>& screens, Read read) {
    for (const auto& name : screens) read("screens", name);
    for (const char* kind : {"templates", "resources"}) {
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(content.root() / kind, ec))
            if (entry.path().extension() == ".json") read(kind, entry.path().stem().string());
    }
}

} // namespace

void Screens::loadBuildList(Checks checks) {
    finishChecks(); // a check still running reads with the types and content as they were
    auto path = content_.root() / "screens" / "build.json";
    std::string shown = content_.shown(path);
    buildList_ = parseBuildList(readTextFile(path, shown), shown);
    // Resolve once, fail loudly: every screen, template and resource is checked before the
    // game's first frame.
    if (checks == Checks::AtOnce) {
        readEveryFile(content_, buildList_, [this](const std::string& kind, const std::string& name) { file(kind, name); });
        return;
    }
    for (auto& name : buildList_)
        if (!content_.exists("screens", name))
            throw ContentError(content_.shown(content_.path("screens", name)) + ": no such file");
    // A reader of its own: its template cache is the only state reading changes.
    checking_ = std::async(std::launch::async, [&content = content_, &types = reader_->types(), list = buildList_] {
        SceneFileReader reader(content, types);
        Files files;
        readEveryFile(content, list, [&](const std::string& kind, const std::string& name) {
            files.emplace(kind + "/" + name, reader.read(kind, name));
        });
        return files;
    });
}

void Screens::finishChecks() {
    if (!checking_.valid()) return;
    Files checked = checking_.get(); // throws what the check found; the future is spent either way
    // What was read here meanwhile stays: objects already built may point into it.
    for (auto& [key, f] : checked) files_.emplace(key, std::move(f));
}

std::shared_ptr<const SceneFile> Screens::file(const std::string& kind, const std::string& name) {
    std::string key = kind + "/" + name;
    auto it = files_.find(key);
    if (it != files_.end()) return it->second;
    // Asked for while the background check runs (the first screen): read here as well.
    auto f = reader_->read(kind, name);
    files_[key] = f;
    return f;
}

int Screens::positionOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return int(i);
    return -1;
}

std::string Screens::nameAt(int position) const {
    return position >= 0 && position < count() ? buildList_[size_t(position)] : std::string();
}

bool Screens::request(int position, std::string_view asked, bool async, std::shared_ptr<LoadOp>* op) {
    if (position < 0) {
        log_.write("no screen named \"" + std::string(asked) + "\" to load");
        return false;
    }
    if (position >= count()) {
        log_.write("no screen at build position " + std::string(asked) + " to load");
        return false;
    }
    auto p = std::make_unique<Pending>();
    p->position = position;
    p->dueFrame = clock_.frameCount() + (async ? 1 : 0);
    if (async) {
        p->op = std::make_shared<LoadOp>();
        *op = p->op;
    }
    pending_.push_back(std::move(p));
    return true;
}

bool Screens::loadNow(std::string_view name) { return request(positionOf(name), name, false, nullptr); }

bool Screens::loadNow(int position) { return request(position, std::to_string(position), false, nullptr); }

std::shared_ptr<const Operation> Screens::loadAsync(std::string_view name) {
    std::shared_ptr<LoadOp> op;
    request(positionOf(name), name, true, &op);
    return op;
}

std::shared_ptr<const Operation> Screens::loadAsync(int position) {
    std::shared_ptr<LoadOp> op;
    request(position, std::to_string(position), true, &op);
    return op;
}

bool Screens::applyPending() {
    bool changed = false;
    // In request order; a load asked for by a hook of the new screen waits for its own frame.
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i]->dueFrame > clock_.frameCount()) {
            ++i;
            continue;
        }
        auto p = std::move(pending_[i]);
        pending_.erase(pending_.begin() + long(i));
        replaceWith(p->position);
        if (p->op) p->op->done_ = true;
        changed = true;
        // The new screen's hooks may have asked for loads that are due now: go round again.
        i = 0;
    }
    return changed;
}

void Screens::replaceWith(int position) {
    auto def = file("screens", buildList_[size_t(position)]);
    world_.flushDestroyed();
    world_.dropScreenObjects();
    world_.beginScreen();
    currentName_ = buildList_[size_t(position)];
    currentPosition_ = position;
    auto roots = instantiate(world_, content_, def->roots, nullptr);
    for (Object* r : roots)
        if (world_.find(r->id())) world_.announce(*r);
    auto listeners = listeners_; // a listener may remove itself
    for (auto& [token, fn] : listeners)
        if (fn) fn(position, currentName_);
}

int Screens::addLoadedListener(LoadedListener fn) {
    listeners_.emplace_back(nextToken_, std::move(fn));
    return nextToken_++;
}

void Screens::removeLoadedListener(int token) {
    std::erase_if(listeners_, [&](auto& l) { return l.first == token; });
}

Object* Screens::copy(const std::string& kind, const std::string& name, Object* parent) {
    std::shared_ptr<const SceneFile> f;
    try {
        f = file(kind, name);
    } catch (const ContentError& e) {
        log_.write(e.what());
        return nullptr;
    }
    auto roots = instantiate(world_, content_, f->roots, parent);
    if (roots.empty()) return nullptr;
    Object* root = roots.front();
    world_.announce(*root);
    return root;
}

} // namespace np
