#pragma once
// GLSL ES 3.00 sources of every pass. Vertex shaders use highp (mediump loses depth
// precision on software rasterisers); fragment shaders use mediump except for positions.

#include <string>

namespace np::shaders {

// Mesh attribute slots shared by the mesh and shadow programs.
inline constexpr unsigned attribPosition = 0, attribNormal = 1, attribColour = 2, attribUv = 3;

// The mesh program's choices, each a compiled variant.
struct MeshVariant {
    bool cutouts = false;        // texels almost fully transparent are dropped (see-through surfaces only)
    bool pixelLighting = false;  // sun, highlight and rim per pixel; otherwise per vertex
    int shadowTaps = 1;          // bilinear shadow-map compares a pixel: 0 (no shadow map), 1 or 4
    bool textured = false;       // the material has a picture
    bool unlit = false;          // the material ignores the sun and the sky light
    bool glow = false;           // alpha carries the glow mask for the bloom pass

    // Lit per vertex and solid: items sharing a mesh are drawn together, their own values
    // (pose, colour, light of their own) read by instance.
    bool instanced() const { return !pixelLighting && !cutouts; }

    static constexpr int count = 96;
    int index() const {
        const int taps = shadowTaps <= 0 ? 0 : shadowTaps == 1 ? 1 : 2;
        int i = taps;
        for (const bool bit : {cutouts, pixelLighting, textured, unlit, glow}) i = i * 2 + (bit ? 1 : 0);
        return i;
    }
};
// Items of one mesh an instanced mesh draw takes at most: ten uniform vectors each, inside
// the 256 every GL ES 3.0 vertex stage has.
inline constexpr int meshInstancesPerDraw = 16;
std::string meshVertexFor(const MeshVariant& v);
std::string meshFragmentFor(const MeshVariant& v);
extern const char* const shadowVertex;
extern const char* const shadowFragment;
// Casters of one mesh drawn by one instanced ground-shadow draw, at most: their poses are
// uniforms, well inside the 256 vectors every GL ES 3.0 vertex stage has.
inline constexpr int groundShadowCastersPerDraw = 32;
extern const char* const groundShadowVertex;
extern const char* const groundShadowFragment;
extern const char* const fullscreenVertex;  // a triangle covering the screen, no buffers
// How far below the horizon (the y of a unit view direction) the sky has faded into its
// ground colour.
inline constexpr float skyGroundBelowHorizon = 0.05f;
extern const char* const skyVertex;  // a grid over the screen, shaded per corner
extern const char* const skyFragment;
extern const char* const sunVertex;
extern const char* const sunFragment;
extern const char* const starVertex;  // GL_POINTS
extern const char* const starFragment;
extern const char* const glowExtractFragment;
extern const char* const blurFragment;
extern const char* const presentVertex;      // a grid over the screen, with the vignette at its corners
extern const char* const compositeFragment;  // scene texture + glow, onto the window
extern const char* const glowAddFragment;    // glow added onto a scene drawn in the window
extern const char* const uiVertex;
extern const char* const uiFragmentBody;  // after #version, UNITS and TEXT or PICTURES (or neither)

} // namespace np::shaders
