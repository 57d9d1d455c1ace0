#pragma once
// A parking course as the game would hand it to the renderer: a drive with lane lines,
// rows of bays with parked cars, cones, kerbs, a barrier, lamp posts, the glowing target
// bay and the player's car, plus a HUD. About 300 draw items and 30 UI items.
#include "engine/render/Renderer.h"
#include "game/props/CarBody.h"

namespace np {

struct DemoAssets {
    MeshId ground, bay, cone, kerb, barrier, wheel, post, lampHead, glowColumn, building, windowStrip, pool;
    MeshId bodies[6];
    TextureId grain, spot;
    WheelPlacement wheels[6];
};

DemoAssets uploadDemoAssets(Renderer& renderer);
// Fills frame (cleared first) for a drawable of the given size.
void buildDemoFrame(const DemoAssets& assets, bool night, int width, int height, RenderFrame& frame);
// The same course by day cut down to its ground, eight cones and the player's car, no HUD;
// with copies > 1, that many cars with their eight cones each, side by side and row behind
// row on the ground ahead (4 and 16 fill the view), to see how the frame grows with content.
void buildCarAndConesFrame(const DemoAssets& assets, int width, int height, RenderFrame& frame, int copies = 1);

} // namespace np
