#pragma once
// The components that put a screen on the display: meshes at their object's pose, cameras,
// the sun, the screen's sky and full-screen pictures. Each one lists itself with the
// screen's RenderSettings (Context::render) while it is active and enabled, and is drawn
// from there; with no RenderSettings in the context they do nothing.
//
// In screen files the camera is "Camera" and the sun "DirectionalLight"; in code they are
// SceneCamera and SceneLight, as the renderer's own frame types take the plain names.
//
// Directions: an object's forward is +Z. A camera looks along its object's forward, a mesh
// built facing +Z faces along it, and the sun shines along it.
#include <cstdint>
#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshMakers.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SkyLook.h"

namespace np {

enum class MeshBlend : std::uint8_t { Normal, Additive };
template <> struct EnumNames<MeshBlend> {
    static constexpr std::pair<const char*, MeshBlend> names[] = {{"normal", MeshBlend::Normal},
                                                                 {"additive", MeshBlend::Additive}};
};

// What covers a mesh: auto gives a grained shape (the ground) its asphalt grain and leaves
// the rest plain;
// spot is a soft round light falling off to its rim (for light pools drawn additively).
enum class MeshTexture : std::uint8_t { Auto, None, Grain, Spot };
template <> struct EnumNames<MeshTexture> {
    static constexpr std::pair<const char*, MeshTexture> names[] = {
        {"auto", MeshTexture::Auto}, {"none", MeshTexture::None}, {"grain", MeshTexture::Grain}, {"spot", MeshTexture::Spot}};
};

// A mesh at its object's pose. Its shape is one a MeshMakers registry knows by name
// (MeshMakers.h): the engine's own (SceneMeshes.h) or a game's. What `size` means is the
// shape's to say; a 0 in it takes the shape's own default.
class MeshRenderer : public Component {
public:
    MeshShape mesh;                        // null maker: a box
    Vec3 size{0.0f};
    int32_t segments = 0;                  // round shapes; 0: the shape's own
    Color color{1, 1, 1, 1};               // tints what the shape lets be tinted (paint, not tyres)
    Vec3 emission{0.0f};
    float emissionStrength = 0;            // 1: as bright as a lit white surface; above 1 glows
    float gloss = 0;
    bool unlit = false;
    float opacity = 1;                     // below 1: see-through
    MeshBlend blend = MeshBlend::Normal;   // additive: light pools and beams
    MeshTexture texture = MeshTexture::Auto;
    bool castsShadow = true;
    // Only the faces turned away from the camera: a copy of a mesh scaled up a little, drawn
    // so, rims it with an outline where the mesh does not hide it. Opaque meshes only.
    bool backFaces = false;

    MeshKey key() const { return {mesh, size, segments}; }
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

// Shows its object's children only under a starry sky, the night, and hides them by day:
// headlights, lamplight on the ground.
class ShownAtNight : public Component {
public:
    void onUpdate(float dt) override;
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
    // A picture made while the game runs (one downloaded), drawn in place of `picture`.
    std::shared_ptr<const PixelImage> shown;
    SpriteFit fit = SpriteFit::Fill;
    Color color{1, 1, 1, 1};
    Color background{0, 0, 0, 1};  // behind a full-screen picture drawn with fit
    int32_t sortOrder = 0;         // full-screen sprites: higher draws on top

    void onEnable() override;
    void onDisable() override;
};

class TypeRegistry;
// Registers MeshRenderer, Camera, DirectionalLight, ScreenSky, ShownAtNight and SpriteRenderer, and the
// engine's own mesh shapes with the registry's MeshMakers.
void registerRenderTypes(TypeRegistry& types);

} // namespace np
