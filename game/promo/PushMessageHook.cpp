/*
 * Turns push events into log lines through two static handlers, which the subscribed lambdas call
 * with the log.
 */
#include "game/promo/PushMessageHook.h"

#include "engine/core/Context.h"
#include "engine/log/Log.h"

namespace np {

void PushMessageHook::onStart() {
    // Copied to a local so that the lambdas capture the pointer by value; capturing this would tie
    // them to the component's lifetime.
    Log* log = context().log;
    PushSdk& push = *context().push;
    push.subscribeTokenReceived([log](PushSdk& sender, const TokenReceivedEvent& e) { OnTokenReceived(*log, sender, e); });
    push.subscribeMessageReceived(
        [log](PushSdk& sender, const MessageReceivedEvent& e) { OnMessageReceived(*log, sender, e); });
}

void PushMessageHook::OnTokenReceived(Log& log, PushSdk&, const TokenReceivedEvent&) {
    log.write("Received Registration Token: ");
}

void PushMessageHook::OnMessageReceived(Log& log, PushSdk&, const MessageReceivedEvent& e) {
    log.write("Received a new message from: " + e.message.from);
}

} // namespace np
