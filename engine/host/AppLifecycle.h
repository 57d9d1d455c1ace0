#pragma once
// Whether the game is in front of the player. A phone sends it behind (the home button,
// another app, a call, the screen going off) and may end it there without another word; a
// desktop window counts as behind while it is minimised or has lost the focus.
// The engine sets the state (Engine::setInBackground) after it has told its own services;
// components that must act on it (a level that pauses itself) listen here.
// Main thread only.
#include <functional>
#include <utility>
#include <vector>

namespace np {

class AppLifecycle {
public:
    // Called with true on going behind, false on coming back to the front.
    using Listener = std::function<void(bool background)>;

    bool inBackground() const { return background_; }

    // Returns an id for removeListener (never 0).
    int addListener(Listener listener);
    void removeListener(int id);

    // Tells every listener, in the order they were added, once per change; the same state
    // again tells nobody. A listener may add or remove listeners while it is told.
    void set(bool background);

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    bool background_ = false;
};

} // namespace np
