/*
 * Measures from the end of the first frame to the end of the latest, so both totals leave out the
 * first frame's own time.
 */
#include "app/neonpark/FrameCount.h"

#include <cstdio>

#include "engine/render/FramePacer.h"

namespace np {

void FrameCount::frame(double gameSeconds) {
    last_ = clock_.now();
    if (++frames_ == 0) {
        start_ = last_;
        return;
    }
    game_ += gameSeconds;
}

std::string FrameCount::summary(long lateFrames) const {
    const double real = last_ - start_;
    // Still -1 when no frame came; 601 calls of frame() count as 600.
    const long frames = frames_ < 0 ? 0 : frames_;
    char line[200];
    std::snprintf(line, sizeof line, "window: %ld frames in %.2f s (%.1f fps, %ld past their slot), game time %.2f s (%.1f %% of real time)",
                  frames, real, real > 0 ? frames / real : 0.0, lateFrames, game_, real > 0 ? 100.0 * game_ / real : 0.0);
    return line;
}

} // namespace np
