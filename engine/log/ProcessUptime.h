#pragma once
// How long ago the game's own program image started: what a player waits through before
// the first picture. Counted from the image, not the process: a script that builds the game
// and then execs it (scripts/play.sh) hands over a process that is already old.

namespace np {

// Seconds since this program image began to run its start-up code (the first of its static
// initialisers, after the system loader has mapped it and the libraries it links).
double secondsSinceImageStart();

} // namespace np
