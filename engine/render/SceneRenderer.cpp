/*
 * Turns the live scene into one RenderFrame and passes it to the Renderer. A draw first gathers
 * camera, sky, fog, light and mesh items, then the UI list, and only then sets the quality level
 * and renders. Gathering is also where missing meshes and textures get uploaded, so it needs a
 * working renderer even when nothing is drawn afterwards. What was uploaded stays in the caches
 * held here, and later frames find it by shape, name or image address.
 */
#include "engine/render/SceneRenderer.h"

#include <glm/gtc/constants.hpp>

#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneMeshes.h"
#include "engine/render/UiDraw.h"

namespace np {

namespace {

// A camera component looks along its object's forward (+Z); the renderer's cameras look along -Z.
const Quat cameraTurn = glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0));

} // namespace

SceneRenderer::SceneRenderer(Renderer& renderer, const Font& font, Ui& ui, RenderSettings& settings,
                             const Content* content, Log& log)
    : renderer_(renderer), font_(font), ui_(ui), settings_(settings), content_(content), log_(log) {}

// Made when a mesh first wears them: a screen of menus never does, and its first frame
// need not wait for them.
TextureId SceneRenderer::grain() {
    // The asphalt's grain, a detail texture: drawn from the quality levels that afford it.
    if (!grain_) grain_ = renderer_.uploadTexture(makeGrainImage(256, 7));
    return grain_;
}

TextureId SceneRenderer::spot() {
    if (!spot_) spot_ = renderer_.uploadTexture(makeSpotImage(128));
    return spot_;
}

// Looks in the component's own cache first, then in the shared list, and builds the mesh only when
// both miss. The owner is compared too, because an id remembered from another SceneRenderer means
// nothing to this one's renderer.
MeshId SceneRenderer::meshFor(MeshRenderer& m) {
    const MeshKey key = m.key();
    if (m.cache.owner == this && m.cache.key == key) return m.cache.mesh;
    MeshId id;
    // A key is appended only after this search misses, so at most one entry can match and running
    // on to the end is harmless.
    for (auto& [k, mesh] : meshes_)
        if (k == key) id = mesh;
    if (!id) {
        id = renderer_.upload(buildSceneMesh(key));
        meshes_.emplace_back(key, id);
    }
    m.cache = {this, key, id};
    return id;
}

UiPicture SceneRenderer::picture(const std::string& name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
    UiPicture pic;
    if (content_ && content_->exists("pictures", name)) {
        std::string error;
        PixelImage image = loadImage(content_->path("pictures", name).string(), error);
        if (image.empty()) log_.write("picture " + name + ": " + error);
        else {
            pic.texture = renderer_.uploadTexture(image);
            pic.width = image.width;
            pic.height = image.height;
        }
    } else {
        log_.write("picture " + name + ": no such file in pictures");
    }
    // Failures are stored too, as a picture with no texture set, so the file is not tried again on
    // later frames.
    pictures_.emplace(name, pic);  // a missing picture is reported once
    return pic;
}

UiPicture SceneRenderer::picture(const std::shared_ptr<const PixelImage>& image) {
    if (!image || image->empty()) return {};
    ++draws_;
    MadeSlot* oldest = &made_[0];
    for (MadeSlot& slot : made_) {
        // The address alone could belong to a new image allocated where a freed one lay; while the
        // weak pointer has not expired, the address can only be the same image.
        if (slot.key == image.get() && !slot.image.expired()) {
            slot.lastDrawn = draws_;
            return slot.picture;
        }
        // Stamps start at 1, so unused slots, still at 0, go first: with stamps 5, 3, 0, 0 the
        // third slot is taken.
        if (slot.lastDrawn < oldest->lastDrawn) oldest = &slot;
    }
    if (oldest->picture.texture) renderer_.replaceTexture(oldest->picture.texture, *image);
    else oldest->picture.texture = renderer_.uploadTexture(*image);
    oldest->picture.width = image->width;
    oldest->picture.height = image->height;
    oldest->image = image;
    oldest->key = image.get();
    oldest->lastDrawn = draws_;
    return oldest->picture;
}

void SceneRenderer::gather() {
    RenderFrame& f = frame_;
    f.camera = Camera{};
    if (const SceneCamera* cam = settings_.mainCamera()) {
        const Object& o = cam->object();
        f.camera.position = o.position();
        // The turn is applied before the object's rotation: the renderer's -Z becomes +Z, which
        // the object then rotates to its own forward.
        f.camera.rotation = o.rotation() * cameraTurn;
        f.camera.fovYDegrees = cam->fov;
        f.camera.nearPlane = cam->nearPlane;
        f.camera.farPlane = cam->farPlane;
    } else {
        // No camera: menus over a sky.
        f.camera.position = Vec3(0, 1.6f, 0);
    }
    f.camera.aspect = settings_.drawnAspect();

    const SkyLook sky = settings_.currentSky();
    f.sky.top = sky.top;
    f.sky.horizon = sky.horizon;
    f.sky.ground = sky.ground;
    f.sky.stars = sky.stars;
    f.fog.colour = sky.fogColour;
    f.fog.start = sky.fogStart;
    f.fog.end = sky.fogEnd;

    f.light = DirectionalLight{};
    if (!settings_.scene().lights.empty()) {
        const SceneLight& l = *settings_.scene().lights.back();
        f.light.direction = l.object().rotation() * Vec3(0, 0, 1);
        f.light.colour = l.color * l.intensity;
        f.light.ambient = l.ambient;
    }
    // The sky's light replaces colour and ambient only; the direction still comes from the last
    // light in the scene, or the default.
    if (sky.light) {
        f.light.colour = sky.light->colour;
        f.light.ambient = sky.light->ambient;
    }

    f.items.clear();
    for (MeshRenderer* m : settings_.scene().meshes) {
        DrawItem item;
        item.mesh = meshFor(*m);
        item.world = m->object().worldMatrix();
        item.material = m->material();
        const MeshMaker* maker = m->mesh.maker;
        // Flat shapes on the ground have nothing beneath them to shade.
        item.material.onGround = maker && maker->liesOnGround();
        switch (m->texture) {
        case MeshTexture::Auto: item.material.texture = maker && maker->isGrained() ? grain() : TextureId{}; break;
        // Unlike Auto, which overwrites the texture even when there is no grain, this keeps
        // whatever material() returned.
        case MeshTexture::None: break;
        case MeshTexture::Grain: item.material.texture = grain(); break;
        case MeshTexture::Spot: item.material.texture = spot(); break;
        }
        // Reads the grain_ member rather than calling grain(), which would create the texture just
        // to compare it. The first test keeps an item without a texture from matching a grain_
        // that is still empty.
        item.material.detailTexture = item.material.texture && item.material.texture == grain_;
        f.items.push_back(item);
    }

    UiListBuilder ui(f);
    buildUiList(ui_, font_, *this, settings_.scene(), ui);
    ui.finish();
}

void SceneRenderer::draw() {
    gather();
    renderer_.setQuality(settings_.qualityLevel());
    renderer_.render(frame_);
}

} // namespace np
