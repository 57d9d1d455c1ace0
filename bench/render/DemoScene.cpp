/*
 * Turns a set of uploaded meshes and textures into the lists of draw items and UI items that make
 * up one fixed, repeatable frame. The upload step has to run first, since both builders do no more
 * than refer to its handles and wheel placements. The full builder empties the frame's lists, sets
 * sky, light, fog and camera, then appends the ground, bays, props, skyline, player's car and HUD.
 * The reduced builder runs the full one, filters its items by mesh handle and may repeat what is
 * left in a grid. It counts on the ground being the first item.
 */
#include "bench/render/DemoScene.h"

#include "engine/render/MeshBuilders.h"
#include "game/props/CourseProps.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace np {
namespace {

// The order here is the style index used throughout: the size tables in bodyDef, the bodies and
// wheels arrays of DemoAssets and the style argument of addCar follow it.
constexpr BodyStyle styles[6] = {BodyStyle::Hatchback, BodyStyle::Sedan, BodyStyle::Coupe,
                                 BodyStyle::Suv,       BodyStyle::Pickup, BodyStyle::Van};

// Looks the style and its three measurements up at the same index, so a change of order must be
// made in all four tables. For i = 5 it gives a Van 5.4 long, 2.3 high and 2.0 wide. i must be 0
// to 5.
CarBodyDef bodyDef(int i) {
    CarBodyDef def;
    def.style = styles[i];
    const float lengths[6] = {3.9f, 4.6f, 4.3f, 4.7f, 5.2f, 5.4f};
    const float heights[6] = {1.45f, 1.42f, 1.25f, 1.75f, 1.8f, 2.3f};
    const float widths[6] = {1.75f, 1.8f, 1.8f, 1.9f, 1.95f, 2.0f};
    def.length = lengths[i];
    def.height = heights[i];
    def.width = widths[i];
    return def;
}

// The rotation is applied before the translation, so a thing turns about its own origin and then
// moves to its place. A yaw of half pi turns local +z to world +x.
glm::mat4 placed(const glm::vec3& at, float yawRadians = 0.0f) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), at), yawRadians, glm::vec3(0.0f, 1.0f, 0.0f));
}

// Appends five items: the body, then four wheels. The wheel offsets are in the car's own space, so
// pose must come first in the product for them to turn and move with the body. Lifting them by the
// radius puts the hubs at the right height above the pose's origin.
void addCar(const DemoAssets& a, int style, const glm::mat4& pose, const glm::vec4& paint, RenderFrame& frame) {
    Material body;
    body.baseColour = paint;
    body.gloss = 0.7f;
    frame.items.push_back({a.bodies[style], pose, body});
    const WheelPlacement& w = a.wheels[style];
    Material rubber;
    rubber.baseColour = {0.8f, 0.8f, 0.82f, 1.0f};
    for (const float x : {-w.halfTrack, w.halfTrack})
        for (const float z : {w.frontZ, w.rearZ})
            frame.items.push_back({a.wheel, pose * glm::translate(glm::mat4(1.0f), {x, w.radius, z}), rubber});
}

// The player's car rolling towards the glowing bay, nose first.
void addPlayerCar(const DemoAssets& a, RenderFrame& frame) {
    // The yaw is about 2.59 radians, which points the car's +z, its nose, along roughly (0.52, 0,
    // -0.85): to the right and away from the camera, where the target bay lies.
    addCar(a, 0, placed({1.2f, 0.0f, 0.5f}, glm::pi<float>() - 0.55f), {1.0f, 0.45f, 0.08f, 1.0f}, frame);
}

UiRect panel(float x, float y, float w, float h, const glm::vec4& colour, float radius) {
    UiRect r;
    r.x = x; r.y = y; r.w = w; r.h = h; r.colour = colour; r.cornerRadius = radius;
    return r;
}

// With a box, callers pass a panel's left edge and width as x and box to centre text within it.
// The coins line instead passes no box and gives the middle of the screen as x.
UiText label(float x, float y, const char* text, float size, const glm::vec4& colour, TextAnchor align = TextAnchor::Left,
             float box = 0, bool bold = false) {
    UiText t;
    t.x = x; t.y = y; t.text = text; t.size = size; t.colour = colour; t.align = align; t.boxWidth = box; t.bold = bold;
    return t;
}

} // namespace

// Run this once per renderer and keep the result: the handles mean something to that renderer
// alone.
DemoAssets uploadDemoAssets(Renderer& renderer) {
    DemoAssets a;
    GroundDef ground;
    ground.width = 140;
    ground.length = 140;
    a.ground = renderer.upload(makeGround(ground));
    a.bay = renderer.upload(makeBayOutline(2.7f, 5.4f, 0.12f, true));
    a.cone = renderer.upload(makeTrafficCone());
    a.kerb = renderer.upload(makeKerb(6.0f, 0.3f, 0.14f, 6));
    a.barrier = renderer.upload(makeBarrier(4.0f, 1.1f, 8));
    a.wheel = renderer.upload(makeWheel());
    a.post = renderer.upload(makeCylinder(0.07f, 5.0f, 10, {0.32f, 0.33f, 0.36f, 0.0f}));
    a.lampHead = renderer.upload(makeBox({0.7f, 0.12f, 0.3f}));
    a.glowColumn = renderer.upload(makeBox({2.5f, 1.6f, 5.2f}));
    // Building, window strip and pool are made at unit width, so the scale in each item's matrix
    // is its real size there. Changing these base sizes would resize the whole skyline and the
    // light pools.
    a.building = renderer.upload(makeBox({1.0f, 1.0f, 1.0f}));
    a.windowStrip = renderer.upload(makeBox({1.0f, 0.35f, 0.05f}));
    for (int i = 0; i < 6; ++i) {
        // Body and wheel placement come from the same definition, so index i in both arrays
        // describes one car and its wheels sit where that body expects them.
        a.bodies[i] = renderer.upload(makeCarBody(bodyDef(i)));
        a.wheels[i] = wheelPlacement(bodyDef(i));
    }
    a.pool = renderer.upload(makeGroundDecal(1.0f, 1.0f));
    a.grain = renderer.uploadTexture(makeGrainImage(256, 7));
    a.spot = renderer.uploadTexture(makeSpotImage(128));
    return a;
}

// Both lists are emptied first, so one RenderFrame can be reused from call to call. Night changes
// colours and emission and adds a light pool under each lamp; positions are the same in both. The
// height must not be zero, as the aspect divides by it.
void buildDemoFrame(const DemoAssets& a, bool night, int width, int height, RenderFrame& frame) {
    frame.items.clear();
    frame.ui.clear();
    const glm::vec4 white{1.0f};
    if (night) {
        frame.sky = {{0.015f, 0.02f, 0.07f}, {0.16f, 0.08f, 0.26f}, {0.05f, 0.04f, 0.08f}, true};
        frame.light = {{0.5f, -0.8f, 0.3f}, {0.26f, 0.30f, 0.46f}, {0.14f, 0.14f, 0.24f}};
        frame.fog = {{0.12f, 0.07f, 0.20f}, 35.0f, 120.0f};
    } else {
        frame.sky = {{0.20f, 0.45f, 0.88f}, {0.78f, 0.87f, 0.97f}, {0.4f, 0.4f, 0.42f}, false};
        frame.light = {{-0.45f, -0.8f, -0.35f}, {1.05f, 0.98f, 0.88f}, {0.42f, 0.47f, 0.58f}};
        // By day the fog has exactly the second sky colour, so change the two together.
        frame.fog = {{0.78f, 0.87f, 0.97f}, 50.0f, 150.0f};
    }
    Camera& cam = frame.camera;
    cam.position = {-4.5f, 5.2f, 11.0f};
    cam.rotation = lookRotation(cam.position, {1.0f, 0.3f, -2.5f});
    cam.fovYDegrees = 55.0f;
    // The casts keep the fraction: 1280 by 720 gives about 1.78, where integer division would give
    // 1.
    cam.aspect = static_cast<float>(width) / static_cast<float>(height);

    Material asphalt;
    asphalt.baseColour = white;
    asphalt.texture = a.grain;
    // The ground has to stay the first item, because buildCarAndConesFrame treats everything after
    // it as content to copy.
    frame.items.push_back({a.ground, glm::mat4(1.0f), asphalt});

    // Two rows of bays either side of the drive, facing it.
    const glm::vec4 paints[] = {{0.85f, 0.12f, 0.10f, 1}, {0.12f, 0.35f, 0.80f, 1}, {0.92f, 0.92f, 0.90f, 1},
                                {0.15f, 0.15f, 0.17f, 1}, {0.95f, 0.70f, 0.10f, 1}, {0.20f, 0.60f, 0.35f, 1},
                                {0.60f, 0.62f, 0.66f, 1}};
    Material paint;
    paint.baseColour = {0.96f, 0.96f, 0.94f, 1.0f};
    // Each bay's line material is copied from this one, the target's included, so none of the
    // outlines casts a shadow.
    paint.castsShadow = false;
    const int target = 10;
    int carIndex = 0;
    for (int row = 0; row < 2; ++row) {
        const float side = row == 0 ? -1.0f : 1.0f;
        const float bayZ = 0.0f;
        for (int i = 0; i < 14; ++i) {
            const float x = side * 6.6f;
            // Bays sit 2.8 apart, from z = -30 for i = 0 to 6.4 for i = 13. The target, i = 10 in
            // the right-hand row, lands at z = -2.
            const float z = -30.0f + static_cast<float>(i) * 2.8f + bayZ;
            // The sign of side mirrors the rows: local +z points away from the drive in both, so a
            // car put here unturned has its nose to the kerb and one turned by pi faces out.
            const glm::mat4 bayPose = placed({x, 0.0f, z}, side * glm::half_pi<float>());
            const bool isTarget = row == 1 && i == target;
            Material line = paint;
            if (isTarget) {
                line.baseColour = {0.3f, 1.0f, 0.55f, 1.0f};
                line.emission = {0.25f, 1.0f, 0.5f};
                line.emissionStrength = night ? 2.2f : 1.4f;
                line.unlit = true;
            }
            frame.items.push_back({a.bay, bayPose, line});
            // The target gets a translucent column and a pool of light in place of a parked car.
            // Both use the bay's pose, so they follow the bay if it moves, and the continue keeps
            // the bay free.
            if (isTarget) {
                Material glow;
                glow.baseColour = {0.2f, 1.0f, 0.5f, night ? 0.22f : 0.16f};
                glow.emission = {0.15f, 0.8f, 0.4f};
                glow.emissionStrength = 1.0f;
                glow.blend = Blend::Additive;
                glow.unlit = true;
                // The lift of 0.8 is half the column's height of 1.6, which stands it on the
                // ground.
                frame.items.push_back({a.glowColumn, bayPose * glm::translate(glm::mat4(1.0f), {0.0f, 0.8f, 0.0f}), glow});
                Material pool;
                pool.baseColour = {0.3f, 1.0f, 0.55f, night ? 0.7f : 0.35f};
                pool.texture = a.spot;
                pool.unlit = true;
                pool.blend = Blend::Additive;
                frame.items.push_back({a.pool, bayPose * glm::scale(glm::mat4(1.0f), {5.0f, 1.0f, 8.0f}), pool});
                continue;
            }
            // A fixed pattern rather than a random one, so each run draws the same scene. It
            // leaves out i = 3, 8 and 13 on the left and 4 and 9 on the right, which with the
            // target makes 22 parked cars.
            if ((i * 7 + row * 3) % 5 == 1) continue;  // a few empty bays
            // The right row starts two styles further on, so facing bays differ: at i = 0 a
            // Hatchback on the left and a Coupe on the right. carIndex moves on just for bays that
            // hold a car, so gaps skip no paint.
            const int style = (i + row * 2) % 6;
            // Most parked nose out, towards the drive.
            addCar(a, style, bayPose * placed({0.0f, 0.0f, 0.3f}, (i % 3 == 0) ? 0.0f : glm::pi<float>()),
                   paints[carIndex++ % 7], frame);
        }
        // Kerbs behind the bays.
        Material kerb;
        // The step of 6 matches the 6.0 given to makeKerb, and the quarter turn runs the pieces
        // along z, from -28 to 8.
        for (int k = 0; k < 7; ++k)
            frame.items.push_back({a.kerb, placed({side * 9.6f, 0.0f, -28.0f + k * 6.0f}, glm::half_pi<float>()), kerb});
    }

    // Cones lining the drive.
    Material cone;
    // Cones come in left and right pairs, and i / 2 is meant as integer division so that both of a
    // pair share one z. For i = 5 that is the right side at z = 10; the last pair stands at -32.
    for (int i = 0; i < 48; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        frame.items.push_back({a.cone, placed({side * 3.9f, 0.0f, 14.0f - static_cast<float>(i / 2) * 2.0f}), cone});
    }
    Material barrier;
    // Placed just beyond the last pair of cones, at the far end of the drive.
    frame.items.push_back({a.barrier, placed({0.0f, 0.0f, -34.0f}), barrier});

    // Lamp posts with heads that light up at night.
    Material post;
    Material head;
    head.baseColour = {1.0f, 0.9f, 0.7f, 1.0f};
    head.emission = {1.0f, 0.82f, 0.55f};
    head.emissionStrength = night ? 2.5f : 0.4f;
    // At night the head ignores the scene's light and shows its own colour; by day it is lit like
    // other props, with a faint emission.
    head.unlit = night;
    for (int i = 0; i < 8; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        // Pairs again, at z = 10, -2, -14 and -26. Each post is centred at half its height of 5,
        // and the head sits at its top, 0.3 nearer the drive.
        const float z = 10.0f - static_cast<float>(i / 2) * 12.0f;
        frame.items.push_back({a.post, placed({side * 10.5f, 2.5f, z}), post});
        frame.items.push_back({a.lampHead, placed({side * 10.2f, 5.0f, z}), head});
        if (night) {
            Material pool;
            pool.baseColour = {1.0f, 0.78f, 0.5f, 0.45f};
            pool.texture = a.spot;
            pool.unlit = true;
            pool.blend = Blend::Additive;
            frame.items.push_back({a.pool, placed({side * 9.6f, 0.0f, z}) * glm::scale(glm::mat4(1.0f), {9.0f, 1.0f, 9.0f}), pool});
        }
    }

    // A skyline of blocks with neon window strips behind the course.
    for (int i = 0; i < 14; ++i) {
        const float x = -45.0f + static_cast<float>(i) * 7.0f;
        // The remainder varies the heights between 6 and 16 without random numbers, so the skyline
        // is the same in each run.
        const float h = 6.0f + static_cast<float>((i * 37) % 11);
        Material block;
        block.baseColour = night ? glm::vec4(0.16f, 0.15f, 0.22f, 1.0f) : glm::vec4(0.70f, 0.72f, 0.78f, 1.0f);
        // Raising the block by half its height stands it on the ground. Its depth of 6 puts the
        // front face at z = -52; the strips, 0.05 thick and centred at -51.95, just clear that
        // face and don't fight it for depth.
        frame.items.push_back({a.building, placed({x, h * 0.5f, -55.0f}) * glm::scale(glm::mat4(1.0f), {5.5f, h, 6.0f}), block});
        Material neon;
        const glm::vec3 tints[] = {{1.0f, 0.2f, 0.7f}, {0.2f, 0.8f, 1.0f}, {0.7f, 0.3f, 1.0f}};
        neon.baseColour = glm::vec4(tints[i % 3] * 0.5f, 1.0f);
        neon.emission = tints[i % 3];
        neon.emissionStrength = night ? 1.8f : 0.25f;
        neon.unlit = night;
        // Strips start 2 above the ground, 2.6 apart, and stop 1 short of the roof. A block 6 high
        // gets two, at 2 and 4.6.
        for (float y = 2.0f; y < h - 1.0f; y += 2.6f)
            frame.items.push_back({a.windowStrip,
                                   placed({x, y, -51.95f}) * glm::scale(glm::mat4(1.0f), {4.4f, 1.0f, 1.0f}), neon});
    }

    addPlayerCar(a, frame);

    // HUD.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Sizes and margins are multiplied by u, while w and h anchor items to the right and bottom
    // edges. On a screen 1440 tall u is 2, so the HUD keeps its share of the height.
    const float u = h / 720.0f;  // layout unit: the HUD is laid out for 720 px tall
    const glm::vec4 glass{0.05f, 0.06f, 0.12f, 0.72f};
    const glm::vec4 accent{0.25f, 1.0f, 0.55f, 1.0f};
    frame.ui.push_back(panel(24 * u, 20 * u, 300 * u, 84 * u, glass, 18 * u));
    frame.ui.push_back(label(44 * u, 30 * u, "LEVEL 7", 20 * u, {0.75f, 0.8f, 0.95f, 1.0f}, TextAnchor::Left, 0, true));
    frame.ui.push_back(label(44 * u, 56 * u, "Neon Plaza", 32 * u, white, TextAnchor::Left, 0, true));
    // The timer is three nested squares, each inset by 14 and rounded by half its width into a
    // circle. The dark inner disc must come after the green one, covering its middle to leave a
    // ring 14 wide.
    frame.ui.push_back(panel(w - 190 * u, 20 * u, 166 * u, 166 * u, glass, 83 * u));
    UiRect timer = panel(w - 176 * u, 34 * u, 138 * u, 138 * u, accent, 69 * u);
    timer.fillMode = FillMode::Radial360;
    timer.fill = 0.68f;
    frame.ui.push_back(timer);
    frame.ui.push_back(panel(w - 162 * u, 48 * u, 110 * u, 110 * u, {0.05f, 0.06f, 0.12f, 1.0f}, 55 * u));
    frame.ui.push_back(label(w - 162 * u, 70 * u, "0:41", 40 * u, white, TextAnchor::Centre, 110 * u, true));
    frame.ui.push_back(label(w - 162 * u, 118 * u, "TIME", 16 * u, {0.7f, 0.75f, 0.9f, 1.0f}, TextAnchor::Centre, 110 * u));
    // Stars earned so far.
    for (int i = 0; i < 3; ++i)
        frame.ui.push_back(label((44 + 34 * i) * u, 112 * u, i < 2 ? "\xe2\x98\x85" : "\xe2\x98\x86", 30 * u,
                                 {1.0f, 0.82f, 0.2f, 1.0f}));
    // Parking accuracy bar.
    frame.ui.push_back(panel(w * 0.5f - 220 * u, h - 96 * u, 440 * u, 64 * u, glass, 16 * u));
    frame.ui.push_back(label(w * 0.5f - 200 * u, h - 90 * u, "PARK IN THE GLOWING BAY", 18 * u, white, TextAnchor::Left, 0, true));
    frame.ui.push_back(panel(w * 0.5f - 200 * u, h - 58 * u, 400 * u, 12 * u, {1.0f, 1.0f, 1.0f, 0.15f}, 6 * u));
    // Lies exactly over the pale track pushed before it; a fill of 0.62 covers 248 of its 400
    // units.
    UiRect bar = panel(w * 0.5f - 200 * u, h - 58 * u, 400 * u, 12 * u, accent, 6 * u);
    bar.fillMode = FillMode::Horizontal;
    bar.fill = 0.62f;
    frame.ui.push_back(bar);
    // Pedals and pause.
    frame.ui.push_back(panel(w - 130 * u, h - 200 * u, 96 * u, 160 * u, {0.1f, 0.9f, 0.45f, 0.55f}, 20 * u));
    frame.ui.push_back(label(w - 130 * u, h - 135 * u, "GO", 28 * u, white, TextAnchor::Centre, 96 * u, true));
    frame.ui.push_back(panel(w - 250 * u, h - 150 * u, 100 * u, 110 * u, {0.95f, 0.2f, 0.25f, 0.55f}, 20 * u));
    frame.ui.push_back(label(w - 250 * u, h - 110 * u, "BRAKE", 22 * u, white, TextAnchor::Centre, 100 * u, true));
    frame.ui.push_back(panel(24 * u, h - 120 * u, 88 * u, 88 * u, glass, 44 * u));
    frame.ui.push_back(label(24 * u, h - 100 * u, "\xe2\x86\x90", 40 * u, white, TextAnchor::Centre, 88 * u, true));
    frame.ui.push_back(panel(124 * u, h - 120 * u, 88 * u, 88 * u, glass, 44 * u));
    frame.ui.push_back(label(124 * u, h - 100 * u, "\xe2\x86\x92", 40 * u, white, TextAnchor::Centre, 88 * u, true));
    frame.ui.push_back(label(w * 0.5f, 24 * u, "Coins 1 250 \xe2\x80\xa2 Best 0:37", 20 * u, {0.9f, 0.92f, 1.0f, 0.9f},
                             TextAnchor::Centre));
}

// Ends with the ground first, then eight cones and the five items of the car, 14 in all. With
// copies above 1 the 13 that follow the ground are repeated, so 4 copies give 53 items. A count of
// 1 or less leaves the single set.
void buildCarAndConesFrame(const DemoAssets& a, int width, int height, RenderFrame& frame, int copies) {
    buildDemoFrame(a, false, width, height, frame);  // for its sky, light and camera
    frame.ui.clear();
    std::vector<DrawItem> kept;
    int cones = 0;
    // Each item is taken by value, so its material can be changed before it goes into the new
    // list. Parked cars match neither mesh and drop out along with the player's car, which is why
    // that is added again below.
    for (DrawItem item : frame.items) {
        if (item.mesh == a.ground) {
            // As the game draws its ground: flat, the grain a detail texture.
            item.material.onGround = true;
            item.material.detailTexture = true;
            // Items keep their order, so the ground stays first and the cones kept are the first
            // four pairs, at z = 14 to 8.
            kept.push_back(item);
        } else if (item.mesh == a.cone && cones < 8) {
            ++cones;
            kept.push_back(item);
        }
    }
    frame.items = std::move(kept);
    addPlayerCar(a, frame);
    if (copies <= 1) return;
    // A square grid of copies on the ground ahead: two across and two deep for 4, four by
    // four for 16, each the car and its cones as they stand in the first.
    const std::vector<DrawItem> one(frame.items.begin() + 1, frame.items.end());  // all but the ground
    // The set was copied out above because this drops everything but the ground.
    frame.items.resize(1);
    // Rounding up makes room for counts that aren't squares: 5 copies go three across, with the
    // second row part filled.
    const int across = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(copies))));
    for (int c = 0; c < copies; ++c) {
        // Columns are 7 apart and centred on x = 0: two across gives shifts of -3.5 and 3.5. Rows
        // step 8 further away, with c / across as integer division.
        const float x = (static_cast<float>(c % across) - static_cast<float>(across - 1) * 0.5f) * 7.0f;
        const float z = -static_cast<float>(c / across) * 8.0f;
        const glm::mat4 shift = glm::translate(glm::mat4(1.0f), {x, 0.0f, z});
        for (DrawItem item : one) {
            // The shift goes on the left to move the item along world axes; on the right it would
            // follow the car's own turned axes.
            item.world = shift * item.world;
            frame.items.push_back(item);
        }
    }
}

} // namespace np
