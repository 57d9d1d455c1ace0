#pragma once
// The signals that ask a program to end (TERM, INT, HUP, QUIT) end the game as quitting it
// does: the handler only sets a flag, the frame loop sees it at the end of a frame, and the
// game ends normally, its pending records committed and the log closed. A second signal
// while that runs ends the program at once. One set per process.
namespace np {

class Log;

class EndSignals {
public:
    // Installs the handlers; SDL, started later, leaves handlers it did not set alone.
    EndSignals();
    // Puts back the handlers there were before.
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // The signal that asked for the end, 0 while none has. Safe to call at any time.
    static int received();
    // Whether the game should end now; says why in the log the first time it is true.
    static bool endRequested(Log& log);
};

} // namespace np
