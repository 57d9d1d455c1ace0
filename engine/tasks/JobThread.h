#pragma once
// A thread of its own that runs posted jobs one at a time, in the order they were posted:
// what a phone SDK's delivery thread is to the game. It starts with the first job. A job
// that throws is one log line and the thread goes on. Stopping (or going away) lets the
// running job finish, drops those still waiting and joins.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace np {

class Log;

class JobThread {
public:
    // `name` starts the log line of a job that failed; the log must outlive the thread.
    JobThread(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;
    ~JobThread();

    // From any thread, the job thread itself included.
    void post(std::function<void()> job);
    // Waits until every job posted before the call has run. Called on the job thread
    // itself it returns at once (the jobs before it have run: it is one of them).
    void sync();
    // Whether the caller is running on the job thread.
    bool isCurrent() const;
    // Ends the thread now, as going away does; later posts are dropped. A class whose jobs
    // use its own members calls this first in its destructor.
    void stop();

private:
    void run();

    const std::string name_;
    Log& log_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;     // a job was posted, or the thread is to stop
    std::condition_variable finished_; // a job has run
    std::deque<std::function<void()>> jobs_;
    uint64_t posted_ = 0, done_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace np
