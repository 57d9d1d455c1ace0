// Renders small frames on SDL's offscreen driver and reads the pixels back.
#include "engine/log/Log.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Window.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

namespace np {
namespace {

constexpr int width = 160, height = 100;

struct Rgb {
    int r, g, b;
    int luminance() const { return (r * 3 + g * 6 + b) / 10; }
};

Rgb at(const PixelImage& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2]};
}

bool isRed(const Rgb& c) { return c.r > 150 && c.g < 70 && c.b < 70; }

class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa keeps a few kilobytes per process from context creation and its first draw
        // in a driver it unloads at exit, so they show up as leaks nobody can free; what
        // the tests themselves allocate stays checked.
        __lsan::ScopedDisabler driverAllocations;
#endif
        try {
            window_.emplace(Window::open("render test", width, height, WindowMode::Offscreen));
            font_.emplace(Font::shipped(std::filesystem::path(NEONPARK_CONTENT_DIR) / "fonts"));
            log_ = new Log;
            log_->toStderr(false);
            log_->capture(true);
            renderer_ = new Renderer(*window_, *font_, *log_);
            cube_ = renderer_->upload(makeBox({1.0f, 1.0f, 1.0f}));
            draw(emptyFrame());  // the driver sets itself up on the first draw
        } catch (const RenderError& e) {
            skipReason_ = e.what();
        }
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
        window_.reset();
        delete log_;
    }
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << "no GL context: " << skipReason_;
        renderer_->setQuality(3);
    }

    // Camera at the origin looking down -Z, an even dark-blue sky, no fog, a sun behind the camera.
    static RenderFrame emptyFrame() {
        RenderFrame f;
        f.sky = {{0.0f, 0.0f, 0.6f}, {0.0f, 0.0f, 0.6f}, {0.0f, 0.0f, 0.6f}, false};
        f.fog.end = 0;
        f.light.direction = {0.0f, 0.0f, -1.0f};
        return f;
    }
    static DrawItem box(const glm::vec3& where, const glm::vec4& colour, bool unlit = true) {
        DrawItem item;
        item.mesh = cube_;
        item.world = glm::translate(glm::mat4(1.0f), where);
        item.material.baseColour = colour;
        item.material.unlit = unlit;
        return item;
    }
    static PixelImage draw(const RenderFrame& frame) {
        renderer_->render(frame);
        return renderer_->readPixels();
    }

    static inline std::optional<Window> window_;
    static inline std::optional<Font> font_;
    static inline Log* log_ = nullptr;
    static inline Renderer* renderer_ = nullptr;
    static inline MeshId cube_;
    static inline std::string skipReason_;
};

TEST_F(RendererTest, BoxInFrontIsDrawnOverTheSkyAtEveryQuality) {
    RenderFrame frame = emptyFrame();
    frame.items.push_back(box({0.0f, 0.0f, -5.0f}, {1.0f, 0.0f, 0.0f, 1.0f}));
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        renderer_->setQuality(level);
        const PixelImage image = draw(frame);
        ASSERT_EQ(image.width, width);
        const Rgb middle = at(image, width / 2, height / 2);
        EXPECT_TRUE(isRed(middle)) << middle.r << " " << middle.g << " " << middle.b;
        const Rgb corner = at(image, 2, 2);
        EXPECT_LT(corner.r, 30);
        EXPECT_GT(corner.b, 90);
    }
}

// A shell larger than a box, drawn by its back faces, rims the box with an outline and leaves
// the box itself in view, at every quality.
TEST_F(RendererTest, ABackFacedShellOutlinesWhatItSurrounds) {
    RenderFrame frame = emptyFrame();
    frame.items.push_back(box({0.0f, 0.0f, -5.0f}, {1.0f, 0.0f, 0.0f, 1.0f}));
    DrawItem shell = box({0.0f, 0.0f, -5.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    shell.world = glm::scale(shell.world, glm::vec3(1.6f));
    shell.material.backFaces = true;
    frame.items.push_back(shell);
    const auto isGreen = [](const Rgb& c) { return c.g > 150 && c.r < 70 && c.b < 70; };
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        renderer_->setQuality(level);
        const PixelImage image = draw(frame);
        EXPECT_TRUE(isRed(at(image, width / 2, height / 2)));
        // The box spans about 10 pixels either side of the middle, the shell's rim 16.
        EXPECT_TRUE(isGreen(at(image, width / 2 + 13, height / 2)));
        EXPECT_TRUE(isGreen(at(image, width / 2, height / 2 - 13)));
        EXPECT_LT(at(image, width / 2 + 20, height / 2).g, 60) << "sky beyond the rim";
    }
}

TEST_F(RendererTest, BoxBehindTheCameraIsNotDrawn) {
    RenderFrame frame = emptyFrame();
    frame.items.push_back(box({0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f, 1.0f}));
    const PixelImage image = draw(frame);
    for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; x += 3) ASSERT_FALSE(isRed(at(image, x, y))) << x << "," << y;
    EXPECT_EQ(renderer_->drawnItems(), 0);
}

TEST_F(RendererTest, EmissiveSurfaceOutshinesTheSameColourAtNight) {
    renderer_->setQuality(4);  // glow is drawn from level 4 up
    RenderFrame frame = emptyFrame();
    frame.sky = {{0.0f, 0.0f, 0.02f}, {0.0f, 0.0f, 0.03f}, {0.0f, 0.0f, 0.0f}, true};
    frame.light.colour = glm::vec3(0.02f);
    frame.light.ambient = glm::vec3(0.05f);
    const glm::vec4 teal{0.2f, 0.7f, 0.6f, 1.0f};
    frame.items.push_back(box({-1.3f, 0.0f, -5.0f}, teal, false));
    DrawItem glowing = box({1.3f, 0.0f, -5.0f}, teal, false);
    glowing.material.emission = {0.2f, 0.9f, 0.7f};
    glowing.material.emissionStrength = 1.5f;
    frame.items.push_back(glowing);
    const PixelImage image = draw(frame);
    const Rgb plain = at(image, width / 2 - 24, height / 2);
    const Rgb lit = at(image, width / 2 + 24, height / 2);
    EXPECT_LT(plain.luminance(), 40);
    EXPECT_GT(lit.luminance(), 150);
    // The glow spills onto the sky beside the lit box, not beside the plain one.
    EXPECT_GT(at(image, width / 2 + 46, height / 2).luminance(), at(image, width / 2 - 46, height / 2).luminance() + 8);
}

// The pixel showing the world point p.
Rgb pixelAt(const PixelImage& image, const RenderFrame& frame, const glm::vec3& p) {
    const glm::mat4 proj =
        glm::perspective(glm::radians(frame.camera.fovYDegrees), static_cast<float>(width) / height, 0.1f, 150.0f);
    const glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.0f), frame.camera.position) *
                                        glm::mat4_cast(frame.camera.rotation));
    const glm::vec4 c = proj * view * glm::vec4(p, 1.0f);
    return at(image, static_cast<int>((c.x / c.w * 0.5f + 0.5f) * width),
              static_cast<int>((0.5f - c.y / c.w * 0.5f) * height));
}

// Boxes of one mesh are drawn together, a batch at a time, each with its own pose and colour.
TEST_F(RendererTest, ManyBoxesOfOneMeshEachShowTheirOwnColourWhereTheyStand) {
    RenderFrame frame = emptyFrame();
    frame.sky = {glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), false};
    struct Placed {
        glm::vec3 where;
        Rgb colour;
    };
    std::vector<Placed> boxes;
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 where{-9.0f + 2.0f * float(i % 10), i < 10 ? 1.5f : -1.5f, -12.0f};
        const Rgb colour{40 + i * 10, 230 - i * 10, i % 2 ? 200 : 30};
        boxes.push_back({where, colour});
        frame.items.push_back(box(where, {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f}));
    }
    // Level 5 draws them one at a time, and darkens the corners a little (the vignette).
    // Level 5 also as a phone draws it: multisampled in a target of its own, then copied out.
    struct Case {
        int level;
        bool asPhone;
        int tolerance;
    };
    for (const auto& [level, asPhone, tolerance] : {Case{1, false, 4}, Case{3, false, 4}, Case{5, false, 10}, Case{5, true, 10}}) {
        SCOPED_TRACE(testing::Message() << "level " << level << (asPhone ? " as a phone draws it" : ""));
        if (asPhone) renderer_->setPreset(qualityPreset(level));
        else renderer_->setQuality(level);
        const PixelImage image = draw(frame);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Rgb got = pixelAt(image, frame, boxes[i].where);
            EXPECT_NEAR(got.r, boxes[i].colour.r, tolerance) << "box " << i;
            EXPECT_NEAR(got.g, boxes[i].colour.g, tolerance) << "box " << i;
            EXPECT_NEAR(got.b, boxes[i].colour.b, tolerance) << "box " << i;
        }
    }
}

// A camera whose shape the drawable does not share keeps its picture undistorted, in the
// largest centred rectangle of its shape, with the bands beside or above and below it in
// the frame's band colour: on the 16:10 drawable, a square camera gets the middle 100 x 100
// and a 4:1 one a 160 x 40 strip; at every quality level, drawn direct or through targets.
TEST_F(RendererTest, ACameraOfAnotherShapeIsDrawnUndistortedBetweenBands) {
    auto extent = [](const PixelImage& image) {
        int minX = width, maxX = -1, minY = height, maxY = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (isRed(at(image, x, y))) {
                    minX = std::min(minX, x); maxX = std::max(maxX, x);
                    minY = std::min(minY, y); maxY = std::max(maxY, y);
                }
        return glm::vec2(maxX - minX + 1, maxY - minY + 1);
    };
    const auto isBand = [](const Rgb& c) { return c.r < 20 && c.g < 20 && c.b < 25; };
    const auto isSky = [](const Rgb& c) { return c.r < 20 && c.g < 20 && c.b > 120; };
    struct Case {
        float aspect;
        int x0, y0, x1, y1;  // the picture's pixels, the rest is bands
    } cases[] = {{float(width) / height, 0, 0, width, height}, {1.0f, 30, 0, 130, height}, {4.0f, 0, 30, width, 70}};
    for (const int quality : {1, 3, 5})
        for (const Case& c : cases) {
            SCOPED_TRACE("quality " + std::to_string(quality) + ", aspect " + std::to_string(c.aspect));
            renderer_->setQuality(quality);
            RenderFrame frame = emptyFrame();
            frame.items.push_back(box({0.0f, 0.0f, -5.0f}, {1.0f, 0.0f, 0.0f, 1.0f}));
            frame.camera.aspect = c.aspect;
            UiRect corner;  // the UI has the whole window, bands and all
            corner.w = corner.h = 6;
            frame.ui.push_back(corner);
            const PixelImage image = draw(frame);
            EXPECT_GT(at(image, 2, 2).luminance(), 240);
            const glm::vec2 size = extent(image);
            EXPECT_NEAR(size.x / size.y, 1.0f, 0.08f);
            // Just inside the picture's edges the sky shows; just outside them, the bands.
            const int midX = (c.x0 + c.x1) / 2, midY = (c.y0 + c.y1) / 2;
            for (const auto& [x, y] : {std::pair{c.x0 + 2, midY}, std::pair{c.x1 - 3, midY}, std::pair{midX, c.y0 + 2},
                                       std::pair{midX, c.y1 - 3}})
                EXPECT_TRUE(isSky(at(image, x, y))) << x << ", " << y;
            for (const auto& [x, y] : {std::pair{c.x0 - 2, midY}, std::pair{c.x1 + 1, midY}, std::pair{midX, c.y0 - 2},
                                       std::pair{midX, c.y1 + 1}}) {
                if (x >= 0 && y >= 0 && x < width && y < height) {
                    EXPECT_TRUE(isBand(at(image, x, y))) << x << ", " << y;
                }
            }
        }
}

// Looking straight down on a grey ground; the sun slants in from -X, so shadows fall
// towards +X of their casters.
RenderFrame groundShadowFrame(const DrawItem& groundBox) {
    RenderFrame frame;
    frame.sky = {{0.0f, 0.0f, 0.6f}, {0.0f, 0.0f, 0.6f}, {0.0f, 0.0f, 0.6f}, false};
    frame.fog.end = 0;
    frame.camera.position = {0.0f, 9.0f, -5.0f};
    frame.camera.rotation = lookRotation(frame.camera.position, {0.0f, 0.0f, -5.01f});
    frame.light.direction = {1.0f, -1.0f, 0.0f};
    frame.light.colour = glm::vec3(0.8f);
    frame.light.ambient = glm::vec3(0.3f);
    DrawItem ground = groundBox;
    ground.world = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, -0.005f, -5.0f}), {30.0f, 0.01f, 30.0f});
    ground.material.onGround = true;
    frame.items.push_back(ground);
    return frame;
}

TEST_F(RendererTest, GroundShadowsDarkenOnceWhereverCastersOverlap) {
    RenderFrame frame = groundShadowFrame(box({}, {0.5f, 0.5f, 0.5f, 1.0f}, false));
    // Two casters in a row along Z whose shadows overlap in the middle.
    for (const float z : {-5.6f, -4.4f}) {
        DrawItem caster = box({-2.0f, 1.5f, z}, {0.2f, 0.2f, 0.9f, 1.0f}, false);
        caster.world = glm::scale(caster.world, {1.0f, 1.0f, 1.6f});
        frame.items.push_back(caster);
    }
    // Ground pixels: in the shadow of one caster, where both shadows overlap, and in the sun.
    const glm::vec3 single{-0.5f, 0.0f, -6.2f}, both{-0.5f, 0.0f, -5.0f}, sunny{-3.5f, 0.0f, -5.0f};

    renderer_->setQuality(3);
    const PixelImage shadowed = draw(frame);
    EXPECT_LT(pixelAt(shadowed, frame, single).luminance(), pixelAt(shadowed, frame, sunny).luminance() - 30);
    EXPECT_NEAR(pixelAt(shadowed, frame, both).luminance(), pixelAt(shadowed, frame, single).luminance(), 2)
        << "overlapping shadows darken no more than one";

    renderer_->setQuality(1);  // no shadows at the lowest levels
    const PixelImage plain = draw(frame);
    EXPECT_NEAR(pixelAt(plain, frame, single).luminance(), pixelAt(plain, frame, sunny).luminance(), 2);
}

// Casters sharing a mesh are drawn together, a batch at a time: none may be left out.
TEST_F(RendererTest, EveryOneOfManyCastersOfOneMeshThrowsItsShadow) {
    RenderFrame frame = groundShadowFrame(box({}, {0.5f, 0.5f, 0.5f, 1.0f}, false));
    std::vector<glm::vec3> shadows;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column) {
            const glm::vec3 base{-3.6f + 1.2f * float(column), 0.0f, -8.6f + 1.2f * float(row)};
            DrawItem caster = box(base + glm::vec3(0.0f, 0.6f, 0.0f), {0.2f, 0.2f, 0.9f, 1.0f}, false);
            caster.world = glm::scale(caster.world, {0.25f, 0.25f, 0.25f});
            frame.items.push_back(caster);
            shadows.push_back(base + glm::vec3(0.6f, 0.0f, 0.0f));  // the sun's rays run at 45 degrees
        }
    const PixelImage image = draw(frame);
    const int sunny = pixelAt(image, frame, {-3.0f, 0.0f, -8.0f}).luminance();
    for (std::size_t i = 0; i < shadows.size(); ++i)
        EXPECT_LT(pixelAt(image, frame, shadows[i]).luminance(), sunny - 30) << "caster " << i;
}

TEST_F(RendererTest, WhatLiesOnTheGroundPaintsFromTheLowestLayerUnderWhatStands) {
    // Looking straight down: a grey ground, a white decal on it listed before the ground,
    // and a red box standing on the decal's right half.
    RenderFrame frame = emptyFrame();
    frame.camera.position = {0.0f, 9.0f, -5.0f};
    frame.camera.rotation = lookRotation(frame.camera.position, {0.0f, 0.0f, -5.01f});
    frame.light.direction = {0.0f, -1.0f, 0.0f};
    auto flat = [](float height, float size, const glm::vec4& colour) {
        DrawItem item = box({0.0f, height, -5.0f}, colour);
        item.world = glm::scale(item.world, {size, 0.001f, size});
        item.material.onGround = true;
        return item;
    };
    frame.items.push_back(flat(0.02f, 3.0f, {1.0f, 1.0f, 1.0f, 1.0f}));
    frame.items.push_back(flat(0.0f, 40.0f, {0.3f, 0.3f, 0.3f, 1.0f}));
    frame.items.push_back(box({0.9f, 0.5f, -5.0f}, {1.0f, 0.0f, 0.0f, 1.0f}));
    // A detail texture on the ground, black so it shows wherever it is drawn: from level 4.
    const std::uint8_t black[] = {0, 0, 0, 255};
    frame.items[1].material.texture = renderer_->uploadTexture(black, 1, 1);
    frame.items[1].material.detailTexture = true;

    renderer_->setQuality(3);
    const PixelImage image = draw(frame);
    EXPECT_GT(at(image, width / 2 - 12, height / 2).luminance(), 200) << "the decal lies over the ground";
    EXPECT_TRUE(isRed(at(image, width / 2 + 12, height / 2))) << "the box stands over the decal";
    const Rgb ground = at(image, 8, 8);
    EXPECT_GT(ground.luminance(), 40) << "no detail texture at level 3";
    renderer_->setPreset(qualityPreset(4));  // a phone's level 4: a software rasteriser leaves the grain out
    EXPECT_LT(at(draw(frame), 8, 8).luminance(), ground.luminance() - 20) << "the detail texture from level 4";
}

// A renderer compiles nothing for a scene until one is drawn; frames without a scene (the
// consent screen, a menu) compile, one a frame, every program a level at their quality draws
// with, so that the level's first frame compiles none.
TEST_F(RendererTest, FramesWithoutASceneWarmEveryProgramALevelAtTheirQualityUses) {
    RenderFrame level = groundShadowFrame(box({}, {0.5f, 0.5f, 0.5f, 1.0f}, false));
    level.sky.stars = true;
    level.light.direction = {0.3f, -0.5f, -1.0f};  // the sun (the moon) ahead, in view
    level.camera.rotation = lookRotation(level.camera.position, {0.0f, 8.0f, -20.0f});
    const std::uint8_t white[] = {255, 255, 255, 255};
    const TextureId picture = renderer_->uploadTexture(white, 1, 1);
    for (const bool unlit : {false, true})
        for (const bool textured : {false, true})
            for (const Blend blend : {Blend::Opaque, Blend::Alpha}) {
                DrawItem item = box({-1.0f, 0.6f, -5.0f}, {0.8f, 0.3f, 0.2f, blend == Blend::Opaque ? 1.0f : 0.5f}, unlit);
                item.material.blend = blend;
                item.material.gloss = 0.7f;  // lit per pixel where the level lights so
                if (textured) item.material.texture = picture;
                level.items.push_back(item);
            }
    RenderFrame menu = emptyFrame();
    UiText label;
    label.text = "TAP TO PLAY";
    menu.ui.push_back(label);

    // Levels 3 and 5 as this rasteriser fits them, and 5 as a phone draws it (a shadow map,
    // lighting per pixel, a multisampled target of its own).
    for (const auto& [quality, asPhone] : {std::pair{3, false}, std::pair{5, false}, std::pair{5, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << quality << (asPhone ? " as a phone draws it" : ""));
        Renderer fresh(*window_, *font_, *log_);
        if (asPhone) fresh.setPreset(qualityPreset(quality));
        else fresh.setQuality(quality);
        level.items[0].mesh = level.items[1].mesh = fresh.upload(makeBox({1.0f, 1.0f, 1.0f}));
        for (std::size_t i = 2; i < level.items.size(); ++i) {
            level.items[i].mesh = level.items[0].mesh;
            if (level.items[i].material.texture) level.items[i].material.texture = fresh.uploadTexture(white, 1, 1);
        }
        fresh.render(menu);  // the menu's own programs
        int frames = 0;
        for (int before = -1; before != GlProgram::linkedSoFar() && frames < 100; ++frames) {
            before = GlProgram::linkedSoFar();
            fresh.render(menu);
            EXPECT_LE(GlProgram::linkedSoFar() - before, 1) << "one program a frame at most";
        }
        EXPECT_GT(frames, 4) << "the programs are warmed over several frames";
        const int warmed = GlProgram::linkedSoFar();
        fresh.render(level);
        EXPECT_EQ(GlProgram::linkedSoFar(), warmed) << "the level's first frame compiled a program";
    }
}

// A menu whose opaque backdrop covers the screen is drawn without the sky behind it; one
// that lets any of the sky through, or a screen with meshes, keeps it.
TEST_F(RendererTest, AnOpaqueBackdropOverTheWholeScreenLeavesTheSkyUndrawn) {
    const auto backdrop = [](float w, float alpha) {
        UiRect r;
        r.w = w;
        r.h = height;
        r.colour = {0.9f, 0.1f, 0.1f, alpha};
        return r;
    };
    struct Case {
        const char* what;
        UiRect rect;
        bool withMesh;
        bool skyDrawn;
    };
    const Case cases[] = {
        {"opaque over all of it", backdrop(width, 1.0f), false, false},
        {"a column short", backdrop(width - 1, 1.0f), false, true},
        {"see-through", backdrop(width, 0.95f), false, true},
        {"over a mesh", backdrop(width, 1.0f), true, true},
    };
    RenderFrame bare = emptyFrame();
    draw(bare);
    const int skyCalls = renderer_->drawCalls();
    ASSERT_GT(skyCalls, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderFrame frame = emptyFrame();
        if (c.withMesh) frame.items.push_back(box({0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f, 1.0f}));  // behind: culled
        frame.ui.push_back(c.rect);
        const PixelImage image = draw(frame);
        EXPECT_EQ(renderer_->drawCalls(), (c.skyDrawn ? skyCalls : 0) + 1);
        EXPECT_TRUE(isRed(at(image, width / 2, height / 2)));
        if (c.skyDrawn && c.rect.w < width) {
            const Rgb edge = at(image, width - 1, height / 2);
            EXPECT_GT(edge.b, 90) << "the sky shows in the column left";
        }
    }
}

// Every pass leaves the GL as the next one expects it, down every path a frame can take:
// straight into the window or through a target of its own, with ground shadows or a map,
// with glow or without, with see-through meshes and UI on top.
TEST_F(RendererTest, EveryPassLeavesTheGlAtRestAtEveryQuality) {
    RenderFrame frame = groundShadowFrame(box({}, {0.5f, 0.5f, 0.5f, 1.0f}, false));
    frame.items.push_back(box({-1.0f, 0.6f, -5.0f}, {0.2f, 0.2f, 0.9f, 1.0f}, false));
    DrawItem glass = box({1.0f, 0.6f, -5.0f}, {0.9f, 0.9f, 1.0f, 0.4f}, false);
    glass.material.blend = Blend::Alpha;
    frame.items.push_back(glass);
    DrawItem sign = box({0.0f, 0.6f, -6.0f}, {0.2f, 1.0f, 0.4f, 1.0f});
    sign.material.emission = {0.2f, 1.0f, 0.4f};
    sign.material.emissionStrength = 2.0f;
    frame.items.push_back(sign);
    UiRect panel;
    panel.w = 40;
    panel.h = 20;
    panel.cornerRadius = 6;
    frame.ui.push_back(panel);
    UiText label;
    label.text = "GO";
    frame.ui.push_back(label);
    // Each level as this rasteriser fits it, and as a phone's GPU draws it (scaled down, or
    // multisampled in a target of its own), over the whole window and between bands.
    for (const bool asPhone : {false, true})
        for (int level = 1; level <= 5; ++level)
            for (const float aspect : {0.0f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << "level " << level << (asPhone ? " as a phone draws it" : "")
                                                << ", aspect " << aspect);
                if (asPhone) renderer_->setPreset(qualityPreset(level));
                else renderer_->setQuality(level);
                renderer_->setStateChecks(true);
                frame.camera.aspect = aspect;
                draw(frame);
                EXPECT_EQ(renderer_->stateFaults(), std::vector<std::string>{});
            }
    // The check sees a pass that leaves something behind: here the caller leaves blending on,
    // which the shadow pass never touches and the sky pass, drawing with it, turns off.
    renderer_->setStateChecks(true);
    glEnable(GL_BLEND);
    draw(frame);
    EXPECT_EQ(renderer_->stateFaults(), std::vector<std::string>{"the shadow pass left blending on"});
    renderer_->setStateChecks(false);
}

TEST_F(RendererTest, FillShowsOnlyTheFilledPartOfARect) {
    struct Case {
        const char* name;
        FillMode mode;
        float fill;
        bool left, right, top, bottom, topLeft, topRight, bottomRight;
    };
    const Case cases[] = {
        {"horizontal half", FillMode::Horizontal, 0.5f, true, false, true, true, true, false, false},
        {"over full clamps", FillMode::Horizontal, 1.7f, true, true, true, true, true, true, true},
        {"below empty clamps", FillMode::Horizontal, -1.0f, false, false, false, false, false, false, false},
        {"vertical half fills from the bottom", FillMode::Vertical, 0.5f, true, true, false, true, false, false, true},
        {"radial quarter from twelve o'clock", FillMode::Radial360, 0.25f, false, false, false, false, false, true, false},
        {"no fill mode ignores the amount", FillMode::None, 0.2f, true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFrame frame = emptyFrame();
        frame.sky = {glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), false};
        UiRect rect;
        rect.w = width;
        rect.h = height;
        rect.fill = c.fill;
        rect.fillMode = c.mode;
        frame.ui.push_back(rect);
        const PixelImage image = draw(frame);
        auto shown = [&](float fx, float fy) {
            return at(image, static_cast<int>(fx * width), static_cast<int>(fy * height)).luminance() > 200;
        };
        EXPECT_EQ(shown(0.25f, 0.5f), c.left);
        EXPECT_EQ(shown(0.75f, 0.5f), c.right);
        EXPECT_EQ(shown(0.4f, 0.25f), c.top);
        EXPECT_EQ(shown(0.4f, 0.75f), c.bottom);
        EXPECT_EQ(shown(0.25f, 0.25f), c.topLeft);
        EXPECT_EQ(shown(0.75f, 0.25f), c.topRight);
        EXPECT_EQ(shown(0.75f, 0.75f), c.bottomRight);
    }
}

// Half-transparent white on black, so a pixel drawn twice shows brighter than once: the
// light summed over the picture is the shape's area, corners cut and fringes included.
TEST_F(RendererTest, RoundedRectsCoverTheirAreaOnceWithClearCorners) {
    struct Case {
        const char* name;
        float x, y, w, h, radius;
        FillMode mode;
    };
    const Case cases[] = {
        {"button", 10, 10, 130, 80, 18, FillMode::None},
        {"round (the wheel)", 30.5f, 0.25f, 99.5f, 99.5f, 60, FillMode::None},
        {"pill", 5, 37, 150, 26, 13, FillMode::None},
        {"horizontal fill, full", 10, 10, 130, 80, 18, FillMode::Horizontal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFrame frame = emptyFrame();
        frame.sky = {glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), false};
        UiRect rect;
        rect.x = c.x;
        rect.y = c.y;
        rect.w = c.w;
        rect.h = c.h;
        rect.cornerRadius = c.radius;
        rect.fillMode = c.mode;
        rect.colour = {1.0f, 1.0f, 1.0f, 0.5f};
        frame.ui.push_back(rect);
        const PixelImage image = draw(frame);
        double light = 0;
        int brightest = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                light += at(image, x, y).g / 127.5;
                brightest = std::max(brightest, at(image, x, y).g);
            }
        const float r = std::min(c.radius, std::min(c.w, c.h) * 0.5f);
        const double area = double(c.w) * c.h - (4.0 - 3.14159265) * r * r;
        EXPECT_NEAR(light, area, area * 0.01);
        EXPECT_LE(brightest, 129) << "a pixel drawn twice";
        EXPECT_EQ(at(image, int(c.x) + 1, int(c.y) + 1).g, 0) << "the corner";
        EXPECT_GE(at(image, int(c.x + c.w / 2), int(c.y + c.h / 2)).g, 126) << "the middle";
    }
}

TEST_F(RendererTest, TextDrawsInsideItsBoxOnly) {
    struct Case {
        TextAnchor align;
        float boxWidth;
        bool bold;
    };
    for (const Case& c : {Case{TextAnchor::Left, 0, false}, Case{TextAnchor::Right, 140, true},
                          Case{TextAnchor::Centre, 140, false}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        RenderFrame frame = emptyFrame();
        frame.sky = {glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), false};
        UiText text;
        text.x = 10;
        text.y = 20;
        text.text = "Park ÉÇ";
        text.size = 24;
        text.align = c.align;
        text.boxWidth = c.boxWidth;
        text.bold = c.bold;
        frame.ui.push_back(text);
        const PixelImage image = draw(frame);
        const TextSize size = font_->measure(text.text, text.size, text.bold);
        float left = text.x;
        if (c.align == TextAnchor::Right) left = text.x + c.boxWidth - size.width;
        if (c.align == TextAnchor::Centre) left = text.x + (c.boxWidth - size.width) * 0.5f;
        int inside = 0, outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (at(image, x, y).luminance() < 60) continue;
                const bool in = x >= left - 2 && x <= left + size.width + 2 && y >= text.y - 1 &&
                                y <= text.y + size.height + 1;
                ++(in ? inside : outside);
            }
        EXPECT_GT(inside, 60);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(RendererTest, ScreenshotWritesTheFrameAsPng) {
    RenderFrame frame = emptyFrame();
    frame.items.push_back(box({0.0f, 0.0f, -5.0f}, {1.0f, 0.0f, 0.0f, 1.0f}));
    renderer_->render(frame);
    const auto path = (std::filesystem::temp_directory_path() / "np-render-screenshot.png").string();
    ASSERT_TRUE(renderer_->screenshot(path));
    std::string error;
    const PixelImage back = loadImage(path, error);
    std::filesystem::remove(path);
    ASSERT_EQ(back.width, width) << error;
    ASSERT_EQ(back.height, height);
    EXPECT_TRUE(isRed(at(back, width / 2, height / 2)));
    EXPECT_FALSE(renderer_->screenshot("/nonexistent-dir/shot.png"));
    EXPECT_TRUE(log_->contains("render: cannot write screenshot /nonexistent-dir/shot.png"));
}

TEST_F(RendererTest, BadMeshesAreRefusedAndUnknownIdsSkipped) {
    MeshData broken = makeBox({1.0f, 1.0f, 1.0f});
    broken.indices.push_back(static_cast<std::uint32_t>(broken.vertexCount()));
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    EXPECT_THROW(renderer_->upload(broken), RenderError);
    EXPECT_THROW(renderer_->upload(MeshData{}), RenderError);

    RenderFrame frame = emptyFrame();
    DrawItem ghost = box({0.0f, 0.0f, -5.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    ghost.mesh = MeshId{9999};
    frame.items.push_back(ghost);
    frame.items.push_back(box({0.0f, 0.0f, -5.0f}, {1.0f, 0.0f, 0.0f, 1.0f}));
    const PixelImage image = draw(frame);
    EXPECT_TRUE(isRed(at(image, width / 2, height / 2)));
    EXPECT_EQ(renderer_->drawnItems(), 1);
    draw(frame);
    int lines = 0;
    for (const std::string& line : log_->captured()) lines += line.find("mesh 9999") != std::string::npos;
    EXPECT_EQ(lines, 1);  // said once, not every frame
    EXPECT_FALSE(renderer_->loadTexture("/nonexistent/picture.png"));
}

} // namespace
} // namespace np
