#include "engine/log/ProcessUptime.h"

#include <time.h>

namespace np {
namespace {

timespec imageStart{};

// Runs before every ordinary static initialiser of the image.
__attribute__((constructor(101))) void noteImageStart() { clock_gettime(CLOCK_MONOTONIC, &imageStart); }

double seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9; }

} // namespace

double secondsSinceImageStart() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return seconds(now) - seconds(imageStart);
}

} // namespace np
