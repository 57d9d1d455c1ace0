/*
 * Puts components on and off the drawing side's lists and turns their fields into what a renderer
 * takes. On enable, a mesh, camera, light, sky or sprite hands its own pointer to the matching
 * list of the context's scene, and on disable it takes that pointer out again, so the two calls
 * must stay paired. MeshRenderer::material() and ScreenSky::look() build their results afresh from
 * the current fields, except that a sky's material look is held from enable on.
 * registerRenderTypes ties the field names of screen files to these members.
 */
#include "engine/render/SceneComponents.h"

#include "engine/core/Context.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneMeshes.h"

namespace np {

namespace {
SceneList& sceneOf(const Component& c) { return c.context().render->scene(); }
} // namespace

// Opacity alone decides how see-through the mesh is, as the alpha of color is dropped. The texture
// field is not applied here. At opacity 0.5 a normal mesh gets alpha 0.5, Blend::Alpha and no
// shadow, even with castsShadow set.
Material MeshRenderer::material() const {
    Material m;
    const float a = std::clamp(opacity, 0.0f, 1.0f);
    m.baseColour = Vec4(Vec3(color), a);
    m.emission = emission;
    m.emissionStrength = emissionStrength;
    m.gloss = std::clamp(gloss, 0.0f, 1.0f);
    m.unlit = unlit;
    m.backFaces = backFaces;
    m.castsShadow = castsShadow && blend == MeshBlend::Normal && a >= 1.0f;
    // Additive is tested first, so a light beam stays additive at any opacity, which then only
    // scales its strength.
    if (blend == MeshBlend::Additive) m.blend = Blend::Additive;
    else if (a < 1.0f) m.blend = Blend::Alpha;
    return m;
}

void MeshRenderer::onEnable() {
    addLive(sceneOf(*this).meshes, this);
}
void MeshRenderer::onDisable() {
    removeLive(sceneOf(*this).meshes, this);
}

void SceneCamera::onEnable() {
    // A fresh stamp at each enable makes a camera switched off and on again count as the latest,
    // which settles a tie in depth.
    stamp_ = context().render->nextLiveStamp();
    addLive(sceneOf(*this).cameras, this);
}
void SceneCamera::onDisable() {
    removeLive(sceneOf(*this).cameras, this);
}

void SceneLight::onEnable() {
    addLive(sceneOf(*this).lights, this);
}
void SceneLight::onDisable() {
    removeLive(sceneOf(*this).lights, this);
}

// The material's look replaces the fields whole, fog and stars included; the two are never mixed.
SkyLook ScreenSky::look() const {
    if (materialLook_) return *materialLook_;
    SkyLook look;
    look.top = top;
    look.horizon = horizon;
    look.ground = ground;
    look.stars = stars;
    look.fogColour = fogColor;
    look.fogStart = fogStart;
    look.fogEnd = fogEnd;
    return look;
}

void ScreenSky::onEnable() {
    // Dropped first, so a sky whose material was cleared while it was off falls back to its
    // fields. A material changed while the sky is live shows only after the next enable.
    materialLook_.reset();
    if (!material.empty()) materialLook_ = context().render->loadSky(material.name);
    addLive(sceneOf(*this).skies, this);
}
void ScreenSky::onDisable() {
    removeLive(sceneOf(*this).skies, this);
}

// Switches direct children only and leaves its own object alone, so this update can go on to bring
// them back. A child that other code switches is set back at the next update.
void ShownAtNight::onUpdate(float) {
    const bool night = context().render->currentSky().stars;
    for (Object* child : object().children())
        if (child->activeSelf() != night) child->setActive(night);
}

void SpriteRenderer::onEnable() {
    addLive(sceneOf(*this).sprites, this);
}
void SpriteRenderer::onDisable() {
    removeLive(sceneOf(*this).sprites, this);
}

// The mesh reader keeps a reference to the shape registry, which must therefore outlive the
// reading of screen files.
void registerRenderTypes(TypeRegistry& types) {
    MeshMakers& shapes = meshMakersOf(types);
    addEngineShapes(shapes);
    types.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh,
               [&shapes](const FieldValue& v, FieldResolver&, MeshShape& out, std::string& error) {
                   return shapes.read(v, out, error);
               })
        .field("size", &MeshRenderer::size)
        .field("segments", &MeshRenderer::segments)
        .field("color", &MeshRenderer::color)
        .field("emission", &MeshRenderer::emission)
        .field("emissionStrength", &MeshRenderer::emissionStrength)
        .field("gloss", &MeshRenderer::gloss)
        .field("unlit", &MeshRenderer::unlit)
        .field("opacity", &MeshRenderer::opacity)
        .field("blend", &MeshRenderer::blend)
        .field("texture", &MeshRenderer::texture)
        .field("castsShadow", &MeshRenderer::castsShadow)
        .field("backFaces", &MeshRenderer::backFaces);
    types.add<SceneCamera>("Camera")
        .field("fov", &SceneCamera::fov)
        .field("near", &SceneCamera::nearPlane)
        .field("far", &SceneCamera::farPlane)
        .field("main", &SceneCamera::main)
        .field("depth", &SceneCamera::depth);
    types.add<SceneLight>("DirectionalLight")
        .field("color", &SceneLight::color)
        .field("ambient", &SceneLight::ambient)
        .field("intensity", &SceneLight::intensity);
    types.add<ScreenSky>("ScreenSky")
        .field("top", &ScreenSky::top)
        .field("horizon", &ScreenSky::horizon)
        .field("ground", &ScreenSky::ground)
        .field("stars", &ScreenSky::stars)
        .field("fogColor", &ScreenSky::fogColor)
        .field("fogStart", &ScreenSky::fogStart)
        .field("fogEnd", &ScreenSky::fogEnd)
        .field("material", &ScreenSky::material);
    types.add<ShownAtNight>("ShownAtNight");
    // The shown picture has no field name here, as only running code can supply it.
    types.add<SpriteRenderer>("SpriteRenderer")
        .field("picture", &SpriteRenderer::picture)
        .field("fit", &SpriteRenderer::fit)
        .field("color", &SpriteRenderer::color)
        .field("background", &SpriteRenderer::background)
        .field("sortOrder", &SpriteRenderer::sortOrder);
}

} // namespace np
