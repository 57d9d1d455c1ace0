#pragma once
// What the physics benchmarks measure about a step: its time (median and 99th percentile)
// and the heap allocations made meanwhile, ours through operator new and Bullet's through
// its own allocation hook. Include in exactly one source file of a benchmark program: it
// replaces the global allocator with a counting one.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace np::bench {

inline std::atomic<long> allocations{0};

inline void* countedBulletAlloc(size_t size) {
    ++allocations;
    return std::malloc(size);
}
inline void countedBulletFree(void* p) { std::free(p); }

// Bullet allocates through its own hook, not operator new.
inline const bool bulletCounted = [] {
    btAlignedAllocSetCustom(countedBulletAlloc, countedBulletFree);
    return true;
}();

// Times each step of a benchmark loop and counts what it allocates.
class StepMeter {
public:
    StepMeter() { micros_.reserve(1 << 20); }

    template <class Step> void run(benchmark::State& state, Step&& step) {
        const long before = allocations.load();
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            step();
            const auto t1 = std::chrono::steady_clock::now();
            if (micros_.size() < micros_.capacity())
                micros_.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            ++steps_;
        }
        allocated_ = allocations.load() - before;
    }

    // median_us, p99_us and allocs_per_step.
    void report(benchmark::State& state) {
        std::sort(micros_.begin(), micros_.end());
        state.counters["median_us"] = micros_[micros_.size() / 2];
        state.counters["p99_us"] = micros_[(micros_.size() * 99) / 100];
        state.counters["allocs_per_step"] = static_cast<double>(allocated_) / static_cast<double>(steps_);
    }

private:
    std::vector<double> micros_;
    long steps_ = 0;
    long allocated_ = 0;
};

} // namespace np::bench

// Counted replacements of the global allocator; malloc and free underneath on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++np::bench::allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
