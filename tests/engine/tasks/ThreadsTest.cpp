// Work between threads: the job thread runs jobs in order and keeps going past one that
// throws; the main thread's inbox gets every piece posted from any thread exactly once, and
// runs what comes in during a drain at the next one.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/tasks/JobThread.h"
#include "engine/tasks/MainThreadInbox.h"

namespace np {
namespace {

TEST(JobThread, RunsJobsInOrderOnItsOwnThreadAndGoesOnPastOneThatThrows) {
    Log log;
    log.toStderr(false);
    log.capture(true);
    JobThread jobs("test SDK", log);
    std::vector<int> ran; // touched by the job thread only, read after sync
    std::atomic<bool> elsewhere{true};
    const std::thread::id main = std::this_thread::get_id();
    for (int i = 0; i < 100; ++i) {
        if (i == 50) jobs.post([] { throw std::runtime_error("bad event"); });
        jobs.post([&, i] {
            elsewhere = elsewhere && std::this_thread::get_id() != main && jobs.isCurrent();
            ran.push_back(i);
        });
    }
    jobs.sync();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[size_t(i)], i);
    EXPECT_TRUE(elsewhere);
    EXPECT_FALSE(jobs.isCurrent());
    EXPECT_EQ(log.captured(), std::vector<std::string>{"test SDK: a job failed: bad event"});
    jobs.stop();
    jobs.post([&] { ran.push_back(-1); }); // dropped: the thread has ended
    jobs.sync();
    EXPECT_EQ(ran.size(), 100u);
}

TEST(MainThreadInbox, EveryPostFromAnyThreadRunsOnceInTheDrainAfterIt) {
    MainThreadInbox inbox;
    std::multiset<int> got;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) inbox.post([&got, n = t * 1000 + i] { got.insert(n); });
        });
    std::vector<std::string> faults;
    auto onFault = [&](const std::string& what) { faults.push_back(what); };
    while (got.size() < 2000) inbox.drain(onFault); // drains while they post
    for (auto& p : posters) p.join();
    inbox.drain(onFault);
    EXPECT_EQ(got.size(), 2000u);
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 500; ++i) EXPECT_EQ(got.count(t * 1000 + i), 1u);
    EXPECT_TRUE(inbox.empty());

    // Work posted during a drain waits for the next; one that throws leaves the rest.
    int later = 0;
    inbox.post([&] { throw std::runtime_error("broken"); });
    inbox.post([&] { inbox.post([&] { ++later; }); });
    inbox.drain(onFault);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(inbox.empty());
    inbox.drain(onFault);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(faults, std::vector<std::string>{"broken"});
}

TEST(Log, LinesFromManyThreadsArriveWholeAndOnce) {
    Log log;
    log.toStderr(false);
    log.capture(true);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < 1000; ++i) log.write("writer " + std::to_string(t) + " line " + std::to_string(i));
        });
    bool seen = false;
    for (int i = 0; i < 200; ++i) seen = log.contains("writer 0 line 0") || seen; // reading meanwhile
    for (auto& w : writers) w.join();
    const std::vector<std::string> lines = log.captured();
    ASSERT_EQ(lines.size(), 4000u);
    std::set<std::string> distinct(lines.begin(), lines.end());
    EXPECT_EQ(distinct.size(), 4000u);
    for (int t = 0; t < 4; ++t) EXPECT_TRUE(distinct.count("writer " + std::to_string(t) + " line 999"));
    EXPECT_TRUE(log.contains("writer 0 line 0"));
    (void)seen;
}

} // namespace
} // namespace np
