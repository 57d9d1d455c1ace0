#pragma once
// Where a camera's picture goes on a screen. A camera with an aspect of its own that the
// screen does not share is drawn undistorted into the largest centred rectangle of its
// aspect (bands above and below on a taller screen, beside it on a wider one); with no
// aspect of its own (0), or one within a pixel of the screen's, it fills the screen.
// No GL here: the UI lays out against the same rectangle.
#include <cmath>

namespace np {

struct ViewportRect {
    int x = 0, y = 0, w = 0, h = 0;  // pixels, origin at the top-left
    bool operator==(const ViewportRect&) const = default;
};

inline ViewportRect sceneViewport(int width, int height, float aspect) {
    const ViewportRect whole{0, 0, width, height};
    if (!(aspect > 0) || !std::isfinite(aspect) || width <= 0 || height <= 0) return whole;
    const float wide = static_cast<float>(width) / static_cast<float>(height);
    if (aspect < wide) {
        const int w = static_cast<int>(std::lround(static_cast<float>(height) * aspect));
        if (w >= width - 1 || w < 1) return whole;
        return {(width - w) / 2, 0, w, height};
    }
    const int h = static_cast<int>(std::lround(static_cast<float>(width) / aspect));
    if (h >= height - 1 || h < 1) return whole;
    return {0, (height - h) / 2, width, h};
}

} // namespace np
