#pragma once
// The components that put a screen on the display: meshes at their object's pose, cameras,
// the sun, the screen's sky and full-screen pictures. Each one lists itself with the
// screen's RenderSettings (Context::render) while it is active and enabled, and is drawn
// from there; with no RenderSettings in the context they do nothing.
//
// In screen files the camera is "Camera" and the sun "DirectionalLight"; in code they are
// SceneCamera and SceneLight, as the renderer's own frame types take the plain names.
//
// Directions: an object's forward is +Z. A camera looks along its object's forward, a car
// body's nose points along it, and the sun shines along it.
#include <cstdint>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/SkyLook.h"

namespace np {

// The shapes a MeshRenderer can draw. What `size` means for each (a 0 in a component
// takes the shape's own default):
//   box          the box's size
//   cylinder     x: diameter, y: height (around Y, centred)
//   cone         x: base diameter, y: height (base on the ground)
//   wheel        x: tyre width, y: diameter (axle along X, centred)
//   carBody      x: width, y: height, z: length (sits on the ground; wheels optional)
//   barrier      x: length, y: height
//   kerb         x: length, y: height, z: width
//   trafficCone  y: height
//   bayOutline   x: width, z: length (painted lines on the ground; lineWidth, openFront)
//   ground       x: width, z: length (asphalt with lane lines; lanes)
//   decal        x: width, z: length (a flat patch just above the ground)
enum class MeshShape : std::uint8_t { Box, Cylinder, Cone, Wheel, CarBody, Barrier, Kerb, TrafficCone, BayOutline, Ground, Decal };
template <> struct EnumNames<MeshShape> {
    static constexpr std::pair<const char*, MeshShape> names[] = {
        {"box", MeshShape::Box},         {"cylinder", MeshShape::Cylinder},       {"cone", MeshShape::Cone},
        {"wheel", MeshShape::Wheel},     {"carBody", MeshShape::CarBody},         {"barrier", MeshShape::Barrier},
        {"kerb", MeshShape::Kerb},       {"trafficCone", MeshShape::TrafficCone}, {"bayOutline", MeshShape::BayOutline},
        {"ground", MeshShape::Ground},   {"decal", MeshShape::Decal}};
};

enum class CarStyle : std::uint8_t { Hatchback, Sedan, Coupe, Suv, Pickup, Van };
template <> struct EnumNames<CarStyle> {
    static constexpr std::pair<const char*, CarStyle> names[] = {
        {"hatchback", CarStyle::Hatchback}, {"sedan", CarStyle::Sedan}, {"coupe", CarStyle::Coupe},
        {"suv", CarStyle::Suv},             {"pickup", CarStyle::Pickup}, {"van", CarStyle::Van}};
};

enum class MeshBlend : std::uint8_t { Normal, Additive };
template <> struct EnumNames<MeshBlend> {
    static constexpr std::pair<const char*, MeshBlend> names[] = {{"normal", MeshBlend::Normal},
                                                                 {"additive", MeshBlend::Additive}};
};

// What covers a mesh: auto gives the ground its asphalt grain and leaves the rest plain;
// spot is a soft round light falling off to its rim (for light pools drawn additively).
enum class MeshTexture : std::uint8_t { Auto, None, Grain, Spot };
template <> struct EnumNames<MeshTexture> {
    static constexpr std::pair<const char*, MeshTexture> names[] = {
        {"auto", MeshTexture::Auto}, {"none", MeshTexture::None}, {"grain", MeshTexture::Grain}, {"spot", MeshTexture::Spot}};
};

// Everything that decides the triangles of a MeshRenderer (not its colours or material),
// so equal keys share one uploaded mesh.
struct MeshKey {
    MeshShape shape = MeshShape::Box;
    Vec3 size{0.0f};
    CarStyle style = CarStyle::Hatchback;
    int32_t segments = 0;
    int32_t stripes = 0;
    int32_t lanes = 0;
    float lineWidth = 0;
    bool openFront = false;
    bool wheels = false;
    friend bool operator==(const MeshKey&, const MeshKey&) = default;
};

class MeshRenderer : public Component {
public:
    MeshShape mesh = MeshShape::Box;
    Vec3 size{0.0f};
    CarStyle style = CarStyle::Hatchback;  // carBody
    bool wheels = false;                   // carBody: with its four wheels in place
    int32_t segments = 0;                  // round shapes; 0: the shape's own
    int32_t stripes = 0;                   // barrier stripes, kerb blocks; 0: about one a metre
    int32_t lanes = 2;                     // ground
    float lineWidth = 0.12f;               // bayOutline
    bool openFront = true;                 // bayOutline: no line across the entrance (-Z)
    Color color{1, 1, 1, 1};               // tints what the shape lets be tinted (paint, not tyres)
    Vec3 emission{0.0f};
    float emissionStrength = 0;            // 1: as bright as a lit white surface; above 1 glows
    float gloss = 0;
    bool unlit = false;
    float opacity = 1;                     // below 1: see-through
    MeshBlend blend = MeshBlend::Normal;   // additive: light pools and beams
    MeshTexture texture = MeshTexture::Auto;
    bool castsShadow = true;

    MeshKey key() const {
        return {mesh, size, style, segments, stripes, lanes, lineWidth, openFront, wheels};
    }
    Material material() const;

    void onEnable() override;
    void onDisable() override;

    // Which uploaded mesh this draws with, kept by the drawing side: the key it was built
    // for and who built it (a new renderer builds its own).
    struct Cache {
        const void* owner = nullptr;
        MeshKey key;
        MeshId mesh;
    };
    Cache cache;
};

class SceneCamera : public Component {
public:
    float fov = 60;     // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 0; // metres; 0: the quality level's draw distance
    bool main = true;   // only main cameras draw the screen
    int32_t depth = 0;  // among main cameras the highest draws; on a tie the one live last

    std::uint64_t liveStamp() const { return stamp_; }
    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t stamp_ = 0;
};

// The sun: travels along the object's forward.
class SceneLight : public Component {
public:
    Vec3 color{1.0f, 0.96f, 0.9f};
    Vec3 ambient{0.35f, 0.38f, 0.45f};
    float intensity = 1;

    void onEnable() override;
    void onDisable() override;
};

// The screen's own sky and fog. With a material set, the material's look is used instead
// of the fields.
class ScreenSky : public Component {
public:
    Vec3 top{0.22f, 0.45f, 0.85f};
    Vec3 horizon{0.70f, 0.82f, 0.95f};
    Vec3 ground{0.30f, 0.31f, 0.33f};
    bool stars = false;
    Vec3 fogColor{0.70f, 0.82f, 0.95f};
    float fogStart = 60;
    float fogEnd = 200;
    MaterialRef material;

    // The look this sky gives: the material's (read when the sky goes live) or the fields.
    SkyLook look() const;
    void onEnable() override;
    void onDisable() override;

private:
    std::optional<SkyLook> materialLook_;
};

enum class SpriteFit : std::uint8_t { Fit, Fill, Stretch };
template <> struct EnumNames<SpriteFit> {
    static constexpr std::pair<const char*, SpriteFit> names[] = {
        {"fit", SpriteFit::Fit}, {"fill", SpriteFit::Fill}, {"stretch", SpriteFit::Stretch}};
};

// A picture over the scene: on the whole screen, or in its object's UiElement rectangle
// when it has one (then it draws in the UI's order). Fit shows the whole picture, fill
// covers the area and crops, stretch ignores the picture's proportions.
class SpriteRenderer : public Component {
public:
    PictureRef picture;
    SpriteFit fit = SpriteFit::Fill;
    Color color{1, 1, 1, 1};
    Color background{0, 0, 0, 1};  // behind a full-screen picture drawn with fit
    int32_t sortOrder = 0;         // full-screen sprites: higher draws on top

    void onEnable() override;
    void onDisable() override;
};

class TypeRegistry;
// Registers MeshRenderer, Camera, DirectionalLight, ScreenSky and SpriteRenderer.
void registerRenderTypes(TypeRegistry& types);

} // namespace np
