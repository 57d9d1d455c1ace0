#pragma once
// The whole game over the real content folder and a fresh data folder, started on one
// screen, for tests of the garage and level select screens as the player meets them.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/runner/Game.h"
#include "engine/audio/AudioOut.h"
#include "engine/core/ComponentType.h"
#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

namespace np::test {

class GameRig {
public:
    // Records can be set before the first frame: the screen's starts have not run yet.
    explicit GameRig(const std::string& screen) {
        log.toStderr(false);
        log.capture(true);
        start(screen);
    }

    // A new run on the same data folder, as when the player opens the game again.
    void start(const std::string& screen) {
        game.reset();
        GameOptions o;
        o.content = NEONPARK_CONTENT_DIR;
        o.data = dir.path() / "data";
        o.startScreen = screen;
        game = std::make_unique<Game>(o, log);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(Engine::kHeadlessFrame);
    }
    void seconds(double s) { frames(Engine::headlessFrames(s)); }

    World& world() { return game->engine().world(); }
    RecordStore& records() { return game->records(); }
    const std::string& screen() { return game->engine().screens().currentName(); }

    Object& object(const std::string& name) {
        Object* o = world().findAny(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    template <class T> T& get(const std::string& name) {
        T* t = object(name).get<T>();
        if (!t) throw std::runtime_error("object " + name + " lacks the component asked for");
        return *t;
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }

    // Calls a handler by its registered name, as a button bound to it would.
    void call(Component& c, const std::string& handler) {
        const HandlerInfo* h = c.type().handler(handler, HandlerArg::None);
        if (!h) throw std::runtime_error("no handler " + handler);
        h->call(c, 0, nullptr);
    }
    void call(Component& c, const std::string& handler, int arg) {
        const HandlerInfo* h = c.type().handler(handler, HandlerArg::Int);
        if (!h) throw std::runtime_error("no handler " + handler);
        h->call(c, arg, nullptr);
    }

    // Plays of a clip since the run began, and how many of them started at time t.
    int plays(const std::string& clip) {
        int n = 0;
        for (auto& p : game->engine().context().audio->played()) n += p.clip == clip;
        return n;
    }
    double lastPlayTime(const std::string& clip) {
        double t = -1;
        for (auto& p : game->engine().context().audio->played())
            if (p.clip == clip) t = p.time;
        return t;
    }

    TempDir dir;
    Log log;
    std::unique_ptr<Game> game;
};

} // namespace np::test
