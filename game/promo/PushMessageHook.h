#pragma once
// Listens to the push SDK: when its screen (the first one) starts it subscribes
// OnTokenReceived, then OnMessageReceived, and never lets go. Each writes one line and does
// nothing else: "Received Registration Token: " (the token itself is a credential of the
// device and is never written anywhere), and "Received a new message from: " followed by the
// message's sender (nothing when it names none).
//
// Threads: the handlers run on the SDK's own thread, and may run after this component has
// gone with its screen, so they hold only the log (which is safe from any thread and
// outlives the SDK).
#include "engine/core/Component.h"
#include "engine/push/PushSdk.h"

namespace np {

class Log;

class PushMessageHook : public Component {
public:
    void onStart() override;

    static void OnTokenReceived(Log& log, PushSdk& sender, const TokenReceivedEvent& token);
    static void OnMessageReceived(Log& log, PushSdk& sender, const MessageReceivedEvent& message);
};

} // namespace np
