#pragma once
// Which pairs of bodies touch, step after step: fed this step's touching pairs, it reports
// the pairs that began and the pairs that ended since the previous step. Bodies are slot
// indices; the order of reports is ascending (a, b), so it is the same run after run.
// Allocation-free once the reserved capacity covers the level.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace np {

struct TouchPair {
    std::uint32_t a = 0;   // always a < b
    std::uint32_t b = 0;
    auto operator<=>(const TouchPair&) const = default;
};

class TouchTracker {
public:
    void reserve(std::size_t pairs);
    void beginStep() { next_.clear(); }
    void add(std::uint32_t x, std::uint32_t y);

    // Ends the step: began(pair) for new pairs, ended(pair) for vanished ones.
    template <class Began, class Ended>
    void finishStep(Began&& began, Ended&& ended) {
        sortNext();
        auto cur = current_.begin();
        auto nxt = next_.begin();
        while (cur != current_.end() || nxt != next_.end()) {
            if (nxt == next_.end() || (cur != current_.end() && *cur < *nxt)) {
                ended(*cur++);
            } else if (cur == current_.end() || *nxt < *cur) {
                began(*nxt++);
            } else {
                ++cur;
                ++nxt;
            }
        }
        current_.swap(next_);
    }

    // Drops every pair of `slot` now (the body left the world), calling ended(pair) on each.
    template <class Ended>
    void forget(std::uint32_t slot, Ended&& ended) {
        auto gone = [slot](const TouchPair& p) { return p.a == slot || p.b == slot; };
        for (const TouchPair& p : current_)
            if (gone(p)) ended(p);
        current_.erase(std::remove_if(current_.begin(), current_.end(), gone), current_.end());
    }

    std::size_t size() const { return current_.size(); }

private:
    void sortNext();

    std::vector<TouchPair> current_;   // sorted, unique
    std::vector<TouchPair> next_;
};

} // namespace np
