#include "engine/render/Shaders.h"

#include <string>

namespace np::shaders {

namespace {

std::string meshDefines(const MeshVariant& v) {
    std::string d = "#version 300 es\n";
    if (v.cutouts) d += "#define CUTOUTS\n";
    if (v.pixelLighting) d += "#define PIXEL_LIGHTING\n";
    if (v.textured) d += "#define TEXTURED\n";
    if (v.unlit) d += "#define UNLIT\n";
    if (v.glow) d += "#define GLOW\n";
    if (v.instanced()) d += "#define INSTANCES " + std::to_string(meshInstancesPerDraw) + "\n";
    // Unlit surfaces ignore the sun, so they never read the shadow map.
    const int taps = v.unlit || v.shadowTaps <= 0 ? 0 : v.shadowTaps > 1 ? 4 : 1;
    d += "#define SHADOW_TAPS " + std::to_string(taps) + "\n";
    return d;
}

// Every choice a material makes is a compiled variant, never a branch on a uniform: a
// software rasteriser runs both sides of such a branch for every pixel, and pays for each
// operation at every pixel of the course.
//
// Lighting per pixel or per vertex: the course is low-poly with flat faces, so the sun and
// ambient terms come out the same either way; per vertex, the highlights of glossy paint
// soften. Per vertex, fog is worked out at the corners too (the ground is cut into cells
// for it), so a pixel only multiplies by its picture and adds. Shadows stay per pixel.
const char* const meshVertexBody = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
#ifdef INSTANCES
uniform mat4 uModels[INSTANCES];
uniform mat3 uNormalMatrices[INSTANCES];
uniform vec4 uBases[INSTANCES];
uniform vec4 uEmissionGloss[INSTANCES];  // emission, gloss
uniform float uGlows[INSTANCES];
#define uModel uModels[gl_InstanceID]
#define uNormalMatrix uNormalMatrices[gl_InstanceID]
#define uBase uBases[gl_InstanceID]
#define uEmission uEmissionGloss[gl_InstanceID].rgb
#define uGloss uEmissionGloss[gl_InstanceID].a
#define uGlow uGlows[gl_InstanceID]
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uBase;
#endif
uniform mat4 uViewProj;
uniform vec2 uFog;  // start, 1 / (end - start)
#ifdef TEXTURED
out vec2 vUv;
#endif
#if SHADOW_TAPS > 0
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadow;  // the sun's view is orthographic: no divide by w
#endif
#ifdef PIXEL_LIGHTING
// Fog is linear in the view depth, and so is a varying across a triangle: the fragment
// shader only clamps it.
out float vFog;
out vec3 vWorld;
out vec4 vColour;
out vec3 vNormal;
#else
uniform vec3 uLightDir;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
#ifndef INSTANCES
uniform float uGloss;
uniform vec3 uEmission;
uniform float uGlow;
#endif
uniform vec3 uFogColour;
// The colour in parts, each already faded by the fog: what the picture multiplies, what
// the sun adds where no shadow falls, and the light and fog added on top.
out vec3 vShade;
#if !defined(UNLIT) && SHADOW_TAPS > 0
out vec3 vSun;
#endif
#if defined(TEXTURED) || (!defined(UNLIT) && SHADOW_TAPS > 0)
#define SEPARATE_ADD  // with nothing to multiply, the light and fog on top join the shade
out vec3 vAdd;
#endif
#ifdef GLOW
out float vGlow;
#endif
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    gl_Position = uViewProj * world;
#ifdef TEXTURED
    vUv = aUv;
#endif
#if SHADOW_TAPS > 0
    // Sampling the shadow map a little off the surface keeps lit faces free of acne.
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
#endif
#ifdef PIXEL_LIGHTING
    vFog = (gl_Position.w - uFog.x) * uFog.y;
    vWorld = world.xyz;
    vColour = aColour;
    vNormal = n;
#else
    float fog = clamp((gl_Position.w - uFog.x) * uFog.y, 0.0, 1.0);
    float clearAir = 1.0 - fog;
    vec3 albedo = aColour.rgb * mix(vec3(1.0), uBase.rgb, aColour.a);
#ifdef UNLIT
    vShade = albedo * clearAir;
#else
    vec3 toEye = normalize(uCameraPos - world.xyz);
    vec3 halfway = normalize(uLightDir + toEye);
    float spec = pow(max(dot(n, halfway), 0.0), 40.0) * uGloss;
    // A fresnel rim lets glossy paint pick up the sky even in shade.
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * uGloss * 0.25;
    // Sky light from above, a little bounce from the ground below.
    vec3 shade = albedo * uAmbient * (0.78 + 0.22 * n.y) + uAmbient * rim;
    vec3 sun = uLightColour * (albedo * max(dot(n, uLightDir), 0.0) + spec);
#if SHADOW_TAPS > 0
    vShade = shade * clearAir;
    vSun = sun * clearAir;
#else
    vShade = (shade + sun) * clearAir;
#endif
#endif
    vec3 add = uEmission * clearAir + uFogColour * fog;
#ifdef SEPARATE_ADD
    vAdd = add;
#else
    vShade += add;
#endif
#ifdef GLOW
    vGlow = uGlow * clearAir;
#endif
#endif
}
)";

const char* const meshFragmentBody = R"(
precision mediump float;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if SHADOW_TAPS > 0
precision highp sampler2DShadow;
in highp vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform highp float uShadowTexel;
#endif
#ifdef PIXEL_LIGHTING
in float vFog;
in highp vec3 vWorld;
in vec4 vColour;
in vec3 vNormal;
uniform highp vec4 uBase;  // the vertex shader reads it too
uniform float uGloss;
uniform vec3 uLightDir;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform highp vec3 uCameraPos;
uniform vec3 uEmission;
uniform vec3 uFogColour;
uniform float uGlow;
#else
in vec3 vShade;
#if !defined(UNLIT) && SHADOW_TAPS > 0
in vec3 vSun;
#endif
#if defined(TEXTURED) || (!defined(UNLIT) && SHADOW_TAPS > 0)
in vec3 vAdd;
#else
const vec3 vAdd = vec3(0.0);  // already in vShade
#endif
#ifdef GLOW
in float vGlow;
#endif
#endif
#ifdef CUTOUTS
uniform float uOpacity;
#endif
layout(location = 0) out vec4 oColour;

#if SHADOW_TAPS > 0
float sunVisibility() {
    highp vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 4
    // Four bilinear-filtered compares: a 4x4 texel footprint, soft without many taps.
    highp float o = uShadowTexel;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(o, -o), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-o, o), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(o, o), p.z));
    s *= 0.25;
#else
    // One bilinear-filtered compare: a 2x2 texel footprint, a quarter of the sampling.
    float s = texture(uShadowMap, p);
#endif
    // Fade out at the edge of the covered area instead of cutting off.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, s, fade);
}
#endif

void main() {
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
#else
    const vec4 t = vec4(1.0);
#endif
#ifdef PIXEL_LIGHTING
    vec3 colour = vColour.rgb * mix(vec3(1.0), uBase.rgb, vColour.a) * t.rgb;
#if !defined(UNLIT)
#if SHADOW_TAPS > 0
    float sun = sunVisibility();
#else
    const float sun = 1.0;
#endif
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uLightDir), 0.0) * sun;
    vec3 ambient = uAmbient * (0.78 + 0.22 * n.y);
    colour *= ambient + uLightColour * diffuse;
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 halfway = normalize(uLightDir + toEye);
    float spec = pow(max(dot(n, halfway), 0.0), 40.0) * uGloss * sun;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * uGloss * 0.25;
    colour += uLightColour * spec + uAmbient * rim;
#endif
    float fog = clamp(vFog, 0.0, 1.0);
    colour = mix(colour + uEmission, uFogColour, fog);
    float glow = uGlow * (1.0 - fog);
#else
#if !defined(UNLIT) && SHADOW_TAPS > 0
    vec3 colour = (vShade + vSun * sunVisibility()) * t.rgb + vAdd;
#else
    vec3 colour = vShade * t.rgb + vAdd;
#endif
#ifdef GLOW
    float glow = vGlow;
#else
    const float glow = 0.0;
#endif
#endif
#ifdef CUTOUTS
    // Cut-outs in the textures of see-through surfaces. Solid surfaces never discard: a
    // shader that may discard must shade every pixel before the depth test can drop it.
    if (uOpacity * t.a < 0.02) discard;
#endif
    // Alpha carries how much this pixel glows, for the bloom pass; blending uses the
    // material's opacity through the blend constant.
    oColour = vec4(colour, glow);
}
)";

} // namespace

std::string meshVertexFor(const MeshVariant& v) { return meshDefines(v) + meshVertexBody; }
std::string meshFragmentFor(const MeshVariant& v) { return meshDefines(v) + meshFragmentBody; }

const char* const shadowVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;
void main() { gl_Position = uLightModel * vec4(aPosition, 1.0); }
)";

const char* const shadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Each vertex slides along the sun's rays down to the ground; the shadow fades with the fog.
// Every caster sharing a mesh is one instanced draw: its pose and fade come by instance.
const std::string groundShadowVertexText = "#version 300 es\n#define CASTERS " +
                                           std::to_string(groundShadowCastersPerDraw) + R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uModels[CASTERS];
uniform float uStrengths[CASTERS];
uniform mat4 uViewProj;
uniform vec3 uLight;  // the way the light travels, unit length, downwards
uniform float uHeight;
uniform vec2 uFog;
out float vFog;
flat out float vStrength;
void main() {
    vec4 world = uModels[gl_InstanceID] * vec4(aPosition, 1.0);
    world.xyz -= uLight * ((world.y - uHeight) / uLight.y);
    gl_Position = uViewProj * world;
    vFog = (gl_Position.w - uFog.x) * uFog.y;
    vStrength = uStrengths[gl_InstanceID];
}
)";
const char* const groundShadowVertex = groundShadowVertexText.c_str();

const char* const groundShadowFragment = R"(#version 300 es
precision mediump float;
in float vFog;
flat in float vStrength;
uniform float uDarkness;
layout(location = 0) out vec4 oColour;
void main() { oColour = vec4(0.0, 0.0, 0.0, uDarkness * vStrength * (1.0 - clamp(vFog, 0.0, 1.0))); }
)";

const char* const fullscreenVertex = R"(#version 300 es
precision highp float;
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The sky is shaded at the corners of a coarse grid over the screen and interpolated: its
// colours change slowly, and per pixel it would cost as much as the whole course.
const std::string skyVertexText =
    "#version 300 es\n#define GROUND_BELOW " + std::to_string(skyGroundBelowHorizon) + R"(
precision highp float;
layout(location = 0) in vec2 aCorner;  // clip space
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
uniform float uSunStrength;
out vec3 vColour;
void main() {
    vec4 far = uInvViewProj * vec4(aCorner, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = dir.y;
    vec3 colour = up >= 0.0 ? mix(uHorizon, uTop, pow(up, 0.55))
                            : mix(uHorizon, uGround, clamp(-up / GROUND_BELOW, 0.0, 1.0));
    // The wide haze around the sun; its disc is drawn apart, where it is.
    colour += uSunColour * uSunStrength * pow(max(dot(dir, uSunDir), 0.0), 12.0) * 0.18;
    vColour = colour;
    // On the far plane: drawn after the solid meshes, it shades only the pixels they leave.
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";
const char* const skyVertex = skyVertexText.c_str();

const char* const skyFragment = R"(#version 300 es
precision mediump float;
in vec3 vColour;
layout(location = 0) out vec4 oColour;
void main() { oColour = vec4(vColour, 0.0); }
)";

// The sun's disc: a small square around the sun's direction, added onto the sky.
const char* const sunVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aCorner;  // -1..1 across the square
uniform mat4 uViewRotationProj;        // the camera's rotation and lens, no position
uniform vec3 uSunDir;
uniform float uHalfSize;
out vec3 vDir;
void main() {
    vec3 side = normalize(cross(abs(uSunDir.y) > 0.99 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0), uSunDir));
    vec3 up = cross(uSunDir, side);
    vDir = uSunDir + (side * aCorner.x + up * aCorner.y) * uHalfSize;
    vec4 p = uViewRotationProj * vec4(vDir, 1.0);
    gl_Position = p.xyww;
}
)";

const char* const sunFragment = R"(#version 300 es
precision mediump float;
in highp vec3 vDir;
uniform highp vec3 uSunDir;
uniform vec3 uSunColour;
uniform float uSunStrength;
layout(location = 0) out vec4 oColour;
void main() {
    highp float toSun = max(dot(normalize(vDir), uSunDir), 0.0);
    oColour = vec4(uSunColour * uSunStrength * pow(toSun, 900.0) * 3.0, 0.0);
}
)";

// Stars as points at infinity, made once; each carries its brightness.
const char* const starVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec4 aStar;  // direction, brightness
uniform mat4 uViewRotationProj;
uniform float uPointSize;
out float vBrightness;
void main() {
    vec4 p = uViewRotationProj * vec4(aStar.xyz, 1.0);
    gl_Position = p.xyww;
    gl_PointSize = uPointSize;
    // Fading into the glow along the horizon.
    vBrightness = aStar.w * smoothstep(0.0, 0.25, aStar.y);
}
)";

const char* const starFragment = R"(#version 300 es
precision mediump float;
in float vBrightness;
layout(location = 0) out vec4 oColour;
void main() {
    vec2 c = gl_PointCoord - 0.5;
    float round = smoothstep(0.25, 0.0, dot(c, c));
    oColour = vec4(vec3(0.9, 0.92, 1.0) * vBrightness * round, 0.0);
}
)";

const char* const glowExtractFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
layout(location = 0) out vec4 oColour;
vec3 glowAt(vec2 uv) {
    vec4 s = texture(uScene, uv);
    return s.rgb * s.a;
}
void main() {
    vec3 sum = glowAt(vUv + vec2(-uTexel.x, -uTexel.y)) + glowAt(vUv + vec2(uTexel.x, -uTexel.y)) +
               glowAt(vUv + vec2(-uTexel.x, uTexel.y)) + glowAt(vUv + vec2(uTexel.x, uTexel.y));
    oColour = vec4(sum * 0.25, 1.0);
}
)";

const char* const blurFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
layout(location = 0) out vec4 oColour;
void main() {
    // Nine gaussian taps folded into five bilinear reads.
    vec3 c = texture(uSource, vUv).rgb * 0.2270270;
    c += texture(uSource, vUv + uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv - uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv + uStep * 3.2307692).rgb * 0.0702703;
    c += texture(uSource, vUv - uStep * 3.2307692).rgb * 0.0702703;
    oColour = vec4(c, 1.0);
}
)";

// The two passes that cover the whole screen share the vignette: a light darkening toward
// the corners that pulls the eye to the middle of the course. It changes slowly across the
// screen, so it is worked out at the corners of a grid and interpolated, not per pixel.
const char* const presentVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aCorner;  // clip space
out vec2 vUv;
out float vVignette;
void main() {
    vUv = aCorner * 0.5 + 0.5;
    vec2 c = vUv - 0.5;
    vVignette = 1.0 - 0.22 * smoothstep(0.25, 0.85, dot(c, c) * 2.2);
    gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

const char* const compositeFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in float vVignette;
uniform sampler2D uScene;
uniform sampler2D uGlow;
uniform float uGlowStrength;
layout(location = 0) out vec4 oColour;
void main() {
    vec3 colour = texture(uScene, vUv).rgb * vVignette;
    if (uGlowStrength > 0.0) colour += texture(uGlow, vUv).rgb * uGlowStrength;
    oColour = vec4(colour, 1.0);
}
)";

// Blended as glow + picture × alpha: the vignette darkens the picture, not its glow.
const char* const glowAddFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in float vVignette;
uniform sampler2D uGlow;
uniform float uGlowStrength;
layout(location = 0) out vec4 oColour;
void main() { oColour = vec4(texture(uGlow, vUv).rgb * uGlowStrength, vVignette); }
)";


// The UI: each vertex carries its item's look (UiBatch.h), the same over the item, so one
// draw holds many items.
const char* const uiVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec2 aSize;
layout(location = 5) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec4 vColour;
flat out vec2 vSize;
flat out vec4 vShape;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColour = aColour;
    vSize = aSize;
    vShape = aShape;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// vShape: corner radius (px), fill amount, fill mode (0 none, 1 from the left, 2 from the
// bottom, 3 clockwise from twelve o'clock), texture unit (-1 none). A software rasteriser
// runs both sides of every branch at every pixel, so what only some items need is cheap
// arithmetic, and textures are sampled only by the draws that bind them: TEXT (glyph
// coverage, up to 8 sheets), PICTURES (up to 4 pictures) or neither.
const char* const uiFragmentBody = R"(
precision mediump float;
in vec2 vUv;
in highp vec2 vLocal;
flat in vec4 vColour;
flat in highp vec2 vSize;
flat in highp vec4 vShape;
uniform sampler2D uTextures[UNITS];
layout(location = 0) out vec4 oColour;
void main() {
    int unit = int(vShape.w);
    vec4 colour = vColour;
#ifdef TEXT
    // The sheets have no smaller levels: level 0 is what texture() would take, and needs no
    // derivatives inside a branch.
    float coverage = 0.0;
    if (unit == 0) coverage = textureLod(uTextures[0], vUv, 0.0).r;
    else if (unit == 1) coverage = textureLod(uTextures[1], vUv, 0.0).r;
    else if (unit == 2) coverage = textureLod(uTextures[2], vUv, 0.0).r;
    else if (unit == 3) coverage = textureLod(uTextures[3], vUv, 0.0).r;
    else if (unit == 4) coverage = textureLod(uTextures[4], vUv, 0.0).r;
    else if (unit == 5) coverage = textureLod(uTextures[5], vUv, 0.0).r;
    else if (unit == 6) coverage = textureLod(uTextures[6], vUv, 0.0).r;
    else if (unit == 7) coverage = textureLod(uTextures[7], vUv, 0.0).r;
    colour.a *= coverage;
#else
#ifdef PICTURES
    // Sampled before any branch, where the pixels around are there to pick the level.
    vec4 sampled0 = texture(uTextures[0], vUv), sampled1 = texture(uTextures[1], vUv);
    vec4 sampled2 = texture(uTextures[2], vUv), sampled3 = texture(uTextures[3], vUv);
    colour *= unit == 0 ? sampled0 : unit == 1 ? sampled1 : unit == 2 ? sampled2 : unit == 3 ? sampled3 : vec4(1.0);
#endif
    highp vec2 px = vLocal * vSize;
    highp vec2 p = px - vSize * 0.5;
    highp float radius = vShape.x, fill = vShape.y;
    int mode = int(vShape.z);
    float coverage = 1.0;
    if (radius > 0.0) {
        // Rounded box distance in pixels, anti-aliased over one pixel.
        highp vec2 q = abs(p) - (vSize * 0.5 - radius);
        highp float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    }
    if (mode == 1) {
        coverage *= clamp(fill * vSize.x - px.x + 0.5, 0.0, 1.0);
    } else if (mode == 2) {
        coverage *= clamp(fill * vSize.y - (vSize.y - px.y) + 0.5, 0.0, 1.0);
    } else if (mode == 3) {
        // y grows downwards on screen.
        highp float turn = atan(p.x, -p.y) / 6.2831853;
        if (turn < 0.0) turn += 1.0;
        if (turn > fill || fill <= 0.0) coverage = 0.0;
    }
    colour.a *= coverage;
#endif
#ifdef TEXT
    // Most of a glyph's quad is empty: a block of pixels all discarded skips its blending.
    // A rect's clear pixels blend to what is under them anyway, and cost less than a test.
    if (colour.a <= 0.0) discard;
#endif
    oColour = colour;
}
)";

} // namespace np::shaders
