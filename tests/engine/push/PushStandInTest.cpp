// The push SDK's stand-ins: when the desktop one's token and message arrive, that a late
// subscriber still hears the token, and that every event comes on the SDK's own thread.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/push/StandInPush.h"

namespace np {
namespace {

// Gathers events as text under a mutex, since the callbacks run on another thread than the test
// that reads them.
struct Heard {
    std::mutex mutex;
    std::vector<std::string> events;
    // Turns false for good at the first event heard on the constructing thread; with no events it
    // stays true, so check the events too.
    bool offMainThread = true;
    const std::thread::id main = std::this_thread::get_id();

    void subscribe(PushSdk& push) {
        push.subscribeTokenReceived([this](PushSdk&, const TokenReceivedEvent& e) { hear("token " + e.token); });
        push.subscribeMessageReceived([this](PushSdk&, const MessageReceivedEvent& e) { hear("from " + e.message.from); });
    }
    void hear(std::string what) {
        std::lock_guard lock(mutex);
        offMainThread = offMainThread && std::this_thread::get_id() != main;
        events.push_back(std::move(what));
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        // Empties the list, so each call returns only what came since the last.
        return std::exchange(events, {});
    }
};

TEST(DesktopPush, TheTokenComesASecondInAndTheMessageTwoSecondsLater) {
    Log log;
    DesktopPush push(log, "Neon Lane", 7);
    Heard heard;
    heard.subscribe(push);
    double now = 0;
    // Steps in 60ths of a second, carrying `now` between calls; 1e-9 absorbs rounding. until(0.98)
    // stops at 58/60, about 0.967, and until(1.01) at 60/60.
    auto until = [&](double t) {
        while (now + 1.0 / 60 <= t + 1e-9) push.advance(now += 1.0 / 60);
    };
    until(0.98);
    EXPECT_TRUE(heard.take().empty());
    until(1.01);
    std::vector<std::string> got = heard.take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].rfind("token desktop-", 0), 0u) << got[0];
    until(2.98);
    EXPECT_TRUE(heard.take().empty());
    until(3.01);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"from Neon Lane"});
    until(30);
    EXPECT_TRUE(heard.take().empty()) << "one token, one message";
    EXPECT_TRUE(heard.offMainThread);

    Heard late;
    late.subscribe(push);
    push.sync();
    // Equality with `got` also fails if the old message is replayed.
    EXPECT_EQ(late.take(), got) << "a late subscriber hears the token it missed";
}

TEST(DesktopPush, WithNoSenderNoMessageComes) {
    Log log;
    DesktopPush push(log, "", 7);
    Heard heard;
    heard.subscribe(push);
    // Ten seconds, well past the three at which a message came above.
    for (int i = 1; i <= 600; ++i) push.advance(i / 60.0);
    EXPECT_EQ(heard.take().size(), 1u);
}

TEST(ScriptedPush, EventsComeWhenTheScriptSaysFromAnyThread) {
    Log log;
    ScriptedPush push(log);
    Heard heard;
    heard.subscribe(push);
    // Nothing may come from time alone: an event here would break the exact list below.
    for (int i = 1; i <= 600; ++i) push.advance(i / 60.0);
    std::thread script([&] {
        push.token("t-1");
        push.message("");
    });
    // Joining first ensures both calls were made before sync().
    script.join();
    push.sync();
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"token t-1", "from "}));
    EXPECT_TRUE(heard.offMainThread);
}

} // namespace
} // namespace np
