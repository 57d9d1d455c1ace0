#pragma once
// How long ago the system started this process, loading its libraries included: what a
// player waits through before the first picture.

namespace np {

// Seconds since the process started, at the system clock's tick (10 ms here); a negative
// value when the system does not say.
double secondsSinceProcessStart();

} // namespace np
