#pragma once
// How long each pass of a drawn frame took on the GPU side, in milliseconds, for tuning the
// renderer. Measured only while asked for: each pass then ends with glFinish, which costs
// the frame its overlap between CPU and rasteriser.
namespace np {

struct PassTimes {
    double shadows = 0;      // the shadow map
    double sky = 0;          // clearing and the sky behind everything
    double opaque = 0;       // solid meshes, and the shadows flattened onto the ground
    double transparent = 0;  // glass, light pools and beams
    double glow = 0;         // bloom around emissive surfaces, and the scene's copy to the window
    double ui = 0;           // the HUD and menus on top
    double total() const { return shadows + sky + opaque + transparent + glow + ui; }
};

} // namespace np
