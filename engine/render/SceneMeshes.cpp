/*
 * Adapts the mesh builders to shapes that can be picked by name. Each maker fills the gaps in a
 * key's size and segments with its own defaults, halves diameters into the radii the builders
 * take, and returns the triangles; buildSceneMesh runs the maker a key points to.
 */
#include "engine/render/SceneMeshes.h"

#include <algorithm>

#include "engine/render/MeshBuilders.h"

namespace np {

namespace {

// Named, unlike the other makers, because buildSceneMesh also falls back on it.
MeshData box(const MeshArgs& a) { return makeBox(a.sizeOr({1.0f, 1.0f, 1.0f})); }

} // namespace

void addEngineShapes(MeshMakers& shapes) {
    shapes.add("box", box);
    shapes.add("cylinder", [](const MeshArgs& a) {
        const Vec3 s = a.sizeOr({1.0f, 1.0f, 1.0f});
        // A size of 0.6, 2, 0 gives radius 0.3 and height 2; z is not used. Segments of 1 or 2 are
        // raised to 3, the fewest that enclose a volume.
        return makeCylinder(s.x * 0.5f, s.y, std::max(3, a.segmentsOr(24)));
    });
    shapes.add("cone", [](const MeshArgs& a) {
        const Vec3 s = a.sizeOr({1.0f, 1.0f, 1.0f});
        return makeCone(s.x * 0.5f, s.y, std::max(3, a.segmentsOr(24)));
    });
    shapes.add("wheel", [](const MeshArgs& a) {
        WheelDef w;
        // The default goes in as a diameter because the given size is one; halving it below
        // restores the radius.
        const Vec3 s = a.sizeOr({w.width, w.radius * 2.0f, 0.0f});
        w.width = s.x;
        w.radius = s.y * 0.5f;
        w.segments = std::max(6, a.segmentsOr(w.segments));
        return makeWheel(w);
    });
    shapes
        .add("ground",
             [](const MeshArgs& a) {
                 GroundDef g;
                 const Vec3 s = a.sizeOr({g.width, 0.0f, g.length});
                 g.width = s.x;
                 g.length = s.z;
                 // A negative lane count becomes 0.
                 g.lanes = std::max(0, a.whole("lanes"));
                 return makeGround(g);
             })
        .whole("lanes", 2)
        .onGround()
        .grained();
    shapes.add("decal", [](const MeshArgs& a) {
        const Vec3 s = a.sizeOr({1.0f, 0.0f, 1.0f});
        return makeGroundDecal(s.x, s.z);
    }).onGround();
}

MeshData buildSceneMesh(const MeshKey& key) {
    return key.shape.maker ? key.shape.maker->make(key) : box(MeshArgs(key));
}

} // namespace np
