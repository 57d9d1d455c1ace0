#pragma once
// The GL state between the passes of a frame ("at rest"). Every pass may count on it when it
// starts and puts it back before it ends, so no pass depends on what another drew before it:
//
//   depth test, face culling, blending, stencil and scissor tests,
//   polygon offset                                                       off
//   depth writes                                                         on
//   blend equation                                                       add
//   active texture unit                                                  0
//   vertex array                                                         none bound
//
// What a pass draws into, its viewport, program, textures, blend function and stencil
// settings are its own to set. Two settings outlive a pass, from the scene target's clear to
// the present (FrameTargets): the viewport is the camera's rectangle of the target, and
// colour writes leave alpha alone when the frame has no glow. The present puts the whole
// window and all four channels back (GlowPass).
#include <string>

namespace np {

// How the GL's state differs from the state at rest ("blending on, depth test on"), or empty
// when it does not. Reads the state back from the GL, which stalls it: for checks, not frames.
std::string glStateAwayFromRest();

} // namespace np
