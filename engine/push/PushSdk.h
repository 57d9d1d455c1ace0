#pragma once
// The face of a push-messaging SDK, as the game sees it: the device's registration token
// when it arrives, and each message that arrives. A phone SDK and the desktop and scripted
// stand-ins (StandInPush.h) sit behind it.
//
// Threads: subscribing happens on the main thread; the handlers are called on the SDK's own
// thread, never the main thread, with the SDK itself as the sender.
#include <functional>
#include <map>
#include <string>

namespace np {

class PushSdk;

struct PushMessage {
    std::string from; // the sender; empty when the message names none
    std::map<std::string, std::string> data;
};

struct TokenReceivedEvent {
    std::string token; // a credential of the device: never log it
};

struct MessageReceivedEvent {
    PushMessage message;
};

class PushSdk {
public:
    using TokenHandler = std::function<void(PushSdk& sender, const TokenReceivedEvent& event)>;
    using MessageHandler = std::function<void(PushSdk& sender, const MessageReceivedEvent& event)>;

    virtual ~PushSdk() = default;
    // A handler subscribed after the token arrived hears it at once.
    virtual void subscribeTokenReceived(TokenHandler handler) = 0;
    virtual void subscribeMessageReceived(MessageHandler handler) = 0;
};

} // namespace np
