#pragma once
// The two ways to run the game from the command line.
namespace np {

class Log;
struct GameOptions;
struct Options;

// No window, no display: 1/60 s frames for --seconds of game time or until the game quits.
int runHeadless(const GameOptions& game, Log& log, const Options& options);
// The desktop window: real time, paced to the target frame rate, until quit or closed (or
// --seconds of game time); its last log line counts the frames it drew.
int runWindow(const GameOptions& game, Log& log, const Options& options);

} // namespace np
