#pragma once
// Work that other threads (the SDKs' own) hand to the main thread. The engine runs it at one
// fixed point of every frame, just after the input is read (engine/core/Component.h), in
// the order it was posted: a flag an SDK event changes therefore changes between frames,
// never while a component is looking at it, and a headless run stays repeatable.
//
// post() is safe from any thread; drain() belongs to the main thread. An empty inbox costs
// a frame one atomic load, and draining allocates nothing once its lists have grown.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace np {

class MainThreadInbox {
public:
    using Work = std::function<void()>;

    void post(Work work);
    bool empty() const { return !pending_.load(std::memory_order_acquire); }

    // Runs what was posted before the call; work posted meanwhile waits for the next
    // drain. What a piece of work throws goes to onFault(text), and the rest still runs.
    template <class OnFault> void drain(OnFault&& onFault) {
        if (empty()) return;
        takePosted();
        for (Work& w : running_) {
            try {
                w();
            } catch (const std::exception& e) {
                onFault(std::string(e.what()));
            } catch (...) {
                onFault(std::string("an unknown error"));
            }
        }
        running_.clear();
    }

private:
    void takePosted();

    std::mutex mutex_;
    std::vector<Work> posted_;
    std::vector<Work> running_; // main thread only
    std::atomic<bool> pending_{false};
};

} // namespace np
