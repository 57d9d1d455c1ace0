#pragma once
// Gathers what a frame shows from the live scene components (main camera, sky and fog,
// sun, meshes) and the UI, and draws it with a Renderer at the game's quality level.
// Meshes are built and uploaded the first time a shape is drawn and shared by every
// component of the same shape; pictures likewise. Steady frames allocate nothing.
//
// This header includes the renderer's types; game code reaches drawing through
// RenderSettings and SceneView instead.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneComponents.h"
#include "engine/render/UiListBuilder.h"

namespace np {

class Content;
class Log;
class RenderSettings;
class Ui;

class SceneRenderer : public UiPictures {
public:
    // All must outlive the SceneRenderer. content may be null (no pictures then).
    SceneRenderer(Renderer& renderer, const Font& font, Ui& ui, RenderSettings& settings, const Content* content,
                  Log& log);

    // Fills frame() from the scene as it is now.
    void gather();
    // gather(), then draws into the back buffer.
    void draw();
    const RenderFrame& frame() const { return frame_; }
    Renderer& renderer() { return renderer_; }

    UiPicture picture(const std::string& name) override;
    UiPicture picture(const std::shared_ptr<const PixelImage>& image) override;

private:
    MeshId meshFor(MeshRenderer& m);
    TextureId grain();
    TextureId spot();

    Renderer& renderer_;
    const Font& font_;
    Ui& ui_;
    RenderSettings& settings_;
    const Content* content_;
    Log& log_;
    RenderFrame frame_;
    std::vector<std::pair<MeshKey, MeshId>> meshes_;  // few distinct shapes per screen
    std::map<std::string, UiPicture, std::less<>> pictures_;
    // Pictures made at run time take one of a few textures, the one drawn longest ago, so a
    // banner that changes every half minute for hours uses no more.
    struct MadeSlot {
        std::weak_ptr<const PixelImage> image;
        const PixelImage* key = nullptr; // what image held, to know it again without locking
        UiPicture picture;
        std::uint64_t lastDrawn = 0;
    };
    MadeSlot made_[4];
    std::uint64_t draws_ = 0;
    TextureId grain_;
    TextureId spot_;
};

} // namespace np
