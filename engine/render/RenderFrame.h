#pragma once
// Everything one frame shows, filled by the game each frame and handed to Renderer::render.
// Plain data: the renderer keeps nothing of it after the call. World units are metres;
// UI units are pixels of the drawable, origin top-left, y down.
#include "engine/render/Material.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <variant>
#include <vector>

namespace np {

// The camera looks along its local -Z with +Y up.
struct Camera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fovYDegrees = 60.0f;
    // Width / height. <= 0 takes the drawable's shape; otherwise the picture keeps this
    // shape, drawn into the drawable's largest centred rectangle of it (SceneViewport.h),
    // with RenderFrame::bands beside or above and below it. The UI always has the whole drawable.
    float aspect = 0.0f;
    float nearPlane = 0.1f;
    float farPlane = 0.0f; // <= 0 uses the quality preset's draw distance
};

// The rotation that makes a camera at `from` look at `to` (up is +Y).
glm::quat lookRotation(const glm::vec3& from, const glm::vec3& to);

struct SkyDef {
    glm::vec3 top{0.22f, 0.45f, 0.85f};
    glm::vec3 horizon{0.70f, 0.82f, 0.95f};
    glm::vec3 ground{0.30f, 0.31f, 0.33f};  // below the horizon, for views under it
    bool stars = false;
};

struct DirectionalLight {
    glm::vec3 direction{-0.4f, -1.0f, -0.3f};  // the way the light travels; need not be unit
    glm::vec3 colour{1.0f, 0.96f, 0.9f};
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
};

struct Fog {
    glm::vec3 colour{0.70f, 0.82f, 0.95f};
    float start = 60.0f;  // metres from the camera; end <= start turns fog off
    float end = 200.0f;
};

struct DrawItem {
    MeshId mesh;
    glm::mat4 world{1.0f};
    Material material;
};

enum class FillMode : std::uint8_t { None, Horizontal, Vertical, Radial360 };

// A filled rectangle: a panel, a picture, a progress bar, a radial timer.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    glm::vec4 colour{1.0f};
    TextureId texture;             // stretched over the rect, tinted by colour
    float fill = 1.0f;             // clamped to 0..1
    FillMode fillMode = FillMode::None;  // Horizontal fills from the left, Vertical from the bottom,
                                         // Radial360 clockwise from twelve o'clock
    float cornerRadius = 0;        // px
    float angle = 0;               // radians, clockwise on screen, about the pivot
    glm::vec2 pivot{0.5f};         // the point it turns about, as a fraction of the rect
};

enum class TextAnchor : std::uint8_t { Left, Centre, Right };

// A line (or lines, split at '\n') of text; (x, y) is the top-left of its box.
struct UiText {
    float x = 0, y = 0;
    std::string text;  // UTF-8
    float size = 24;   // px
    glm::vec4 colour{1.0f};
    TextAnchor align = TextAnchor::Left;
    float boxWidth = 0;  // the width the alignment works in; 0 aligns around x instead
    bool bold = false;
};

using UiItem = std::variant<UiRect, UiText>;

struct RenderFrame {
    Camera camera;
    SkyDef sky;
    DirectionalLight light;
    Fog fog;
    glm::vec3 bands{0.025f, 0.022f, 0.05f};  // where the camera's picture leaves the drawable bare
    std::vector<DrawItem> items;
    std::vector<UiItem> ui;  // drawn in order over the scene
};

} // namespace np
