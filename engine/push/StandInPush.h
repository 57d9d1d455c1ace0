#pragma once
// What the two stand-ins of the push SDK share (DesktopPush, ScriptedPush below): the
// subscriptions and the SDK's own thread that every event is delivered on. An event handed
// over from the main thread has been delivered before the next advance() returns; one from
// another thread lands whenever it does.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/push/PushSdk.h"
#include "engine/tasks/JobThread.h"

namespace np {

class Log;

class StandInPush : public PushSdk {
public:
    explicit StandInPush(Log& log) : thread_("push SDK", log) {}
    ~StandInPush() override { thread_.stop(); }

    void subscribeTokenReceived(TokenHandler handler) override;
    void subscribeMessageReceived(MessageHandler handler) override;

    // Main thread, once a frame at the engine's fixed point, with the game time.
    void advance(double now);
    // Waits until every event handed over so far has been delivered.
    void sync() { thread_.sync(); }

protected:
    // The stand-in's own timers (main thread).
    virtual void tick(double /*now*/) {}
    // From any thread; `counted` (main thread only) makes the next advance() wait for it.
    void deliverToken(std::string token, bool counted);
    void deliverMessage(PushMessage message, bool counted);

private:
    std::mutex mutex_;
    std::vector<TokenHandler> tokenHandlers_;
    std::vector<MessageHandler> messageHandlers_;
    std::optional<std::string> token_;
    long postedSinceSync_ = 0; // main thread
    JobThread thread_;          // last: it goes first
};

// The desktop game's: the token arrives a second after the start; a message from
// `messageFrom`, when one is given, two seconds later.
class DesktopPush : public StandInPush {
public:
    static constexpr double kTokenAt = 1;
    static constexpr double kMessageAt = 3;

    DesktopPush(Log& log, std::string messageFrom, uint32_t seed);

private:
    void tick(double now) override;

    const std::string messageFrom_;
    const std::string token_;
    bool tokenSent_ = false, messageSent_ = false;
};

// Tests' and scenarios': the token and messages arrive when the script says, from any thread.
class ScriptedPush : public StandInPush {
public:
    using StandInPush::StandInPush;
    void token(std::string token) { deliverToken(std::move(token), false); }
    void message(std::string from) { deliverMessage(PushMessage{std::move(from), {}}, false); }
};

} // namespace np
