/*
 * Jobs wait in a queue that one thread, started by the first post, empties in order. The mutex
 * guards the queue, the counters and the stop flag, but is released while a job runs, so a job may
 * itself post. sync() compares the count of posted jobs with the count of finished ones.
 */
#include "engine/tasks/JobThread.h"

#include <exception>

#include "engine/log/Log.h"

namespace np {

JobThread::~JobThread() { stop(); }

void JobThread::stop() {
    // Outlives the lock below, so dropped jobs are destroyed with the mutex free, whatever their
    // destructors call.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    finished_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void JobThread::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        ++posted_;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void JobThread::sync() {
    std::unique_lock lock(mutex_);
    if (thread_.get_id() == std::this_thread::get_id()) return;
    // With 5 posted and 3 done this waits for done_ to reach 5; jobs posted meanwhile do not
    // lengthen the wait.
    const uint64_t target = posted_;
    finished_.wait(lock, [&] { return done_ >= target || stopping_; });
}

bool JobThread::isCurrent() const {
    std::lock_guard lock(mutex_);
    return thread_.get_id() == std::this_thread::get_id();
}

void JobThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            log_.write(name_ + ": a job failed: " + e.what());
        } catch (...) {
            log_.write(name_ + ": a job failed");
        }
        job = nullptr; // what it held goes on this thread, before the next job
        lock.lock();
        // Counted after a throw too, or sync() would wait forever.
        ++done_;
        finished_.notify_all();
    }
}

} // namespace np
