/*
 * Holds the subscribed handlers and runs them on the SDK's thread, where each delivery is posted
 * as a job. The mutex guards the handler lists and the stored token, which both threads reach.
 * Jobs counted on the main thread make the next advance() wait until they have run.
 */
#include "engine/push/StandInPush.h"

#include "engine/core/Random.h"

namespace np {

void StandInPush::subscribeTokenReceived(TokenHandler handler) {
    std::lock_guard lock(mutex_);
    // Copied, not moved: the job posted below may need the handler too.
    tokenHandlers_.push_back(handler);
    // Checked under the lock that deliverToken's job holds while it stores the token and copies
    // the list, so a new handler hears the first token exactly once: through the list or through
    // this job.
    if (!token_) return;
    ++postedSinceSync_; // subscribing is the main thread's: the next advance() waits for it
    thread_.post([this, handler = std::move(handler), token = *token_] { handler(*this, TokenReceivedEvent{token}); });
}

void StandInPush::subscribeMessageReceived(MessageHandler handler) {
    std::lock_guard lock(mutex_);
    messageHandlers_.push_back(std::move(handler));
}

void StandInPush::advance(double now) {
    // Ticking first lets this same call wait for whatever tick() hands over.
    tick(now);
    if (postedSinceSync_ > 0) {
        postedSinceSync_ = 0;
        thread_.sync();
    }
}

void StandInPush::deliverToken(std::string token, bool counted) {
    if (counted) ++postedSinceSync_;
    thread_.post([this, token = std::move(token)] {
        std::vector<TokenHandler> handlers;
        {
            std::lock_guard lock(mutex_);
            token_ = token;
            // Handlers run from a copy with the mutex released, so one that subscribes another
            // does not deadlock.
            handlers = tokenHandlers_;
        }
        for (const TokenHandler& h : handlers) h(*this, TokenReceivedEvent{token});
    });
}

void StandInPush::deliverMessage(PushMessage message, bool counted) {
    if (counted) ++postedSinceSync_;
    thread_.post([this, message = std::move(message)] {
        std::vector<MessageHandler> handlers;
        {
            std::lock_guard lock(mutex_);
            // The list is read at delivery: a message that finds no handler is dropped, not kept
            // as the token is.
            handlers = messageHandlers_;
        }
        for (const MessageHandler& h : handlers) h(*this, MessageReceivedEvent{message});
    });
}

namespace {
std::string deviceToken(uint32_t seed) {
    Random random(seed ^ 0x9e3779b9u);
    static constexpr char hex[] = "0123456789abcdef";
    std::string t = "desktop-";
    for (int i = 0; i < 32; ++i) t += hex[random.range(0, 16)];
    return t;
}
} // namespace

DesktopPush::DesktopPush(Log& log, std::string messageFrom, uint32_t seed)
    : StandInPush(log), messageFrom_(std::move(messageFrom)), token_(deviceToken(seed)) {}

void DesktopPush::tick(double now) {
    if (!tokenSent_ && now + 1e-9 >= kTokenAt) { // the slack keeps rounding from costing a frame
        tokenSent_ = true;
        deliverToken(token_, true);
    }
    if (!messageSent_ && !messageFrom_.empty() && now + 1e-9 >= kMessageAt) {
        messageSent_ = true;
        deliverMessage(PushMessage{messageFrom_, {{"body", "A message from the desktop push stand-in"}}}, true);
    }
}

} // namespace np
