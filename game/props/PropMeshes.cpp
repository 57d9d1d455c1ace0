/*
 * Registers the props' shapes by name, each with a function that turns the mesh arguments into a
 * call on its maker, and declares options such as style or stripes beside it. Sizes come through
 * sizeOr with the shape's own defaults. carBody does more than translate: it can also join four
 * wheels to the body.
 */
#include "game/props/PropMeshes.h"

#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshMakers.h"
#include "game/props/CarBody.h"
#include "game/props/CourseProps.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace np {
namespace {

MeshData carBody(const MeshArgs& a) {
    CarBodyDef def;
    const Vec3 size = a.sizeOr({def.width, def.height, def.length});
    def.width = size.x;
    def.height = size.y;
    def.length = size.z;
    def.style = static_cast<BodyStyle>(a.choice("style"));
    MeshData body = makeCarBody(def);
    if (a.flag("wheels")) {
        // Taken from the same def once its size and style are set, so the wheels match the body.
        // One wheel mesh is built and appended four times, its centre raised by the radius to rest
        // on the ground.
        const WheelPlacement p = wheelPlacement(def);
        WheelDef w;
        w.radius = p.radius;
        w.width = p.width;
        w.rimColour.a = 0.0f;  // silver rims, whatever the paint
        w.segments = std::max(6, a.segmentsOr(w.segments));
        const MeshData wheel = makeWheel(w);
        for (float x : {-p.halfTrack, p.halfTrack})
            for (float z : {p.frontZ, p.rearZ})
                body.append(wheel, glm::translate(glm::mat4(1.0f), glm::vec3(x, p.radius, z)));
    }
    return body;
}

} // namespace

void addPropShapes(MeshMakers& shapes) {
    shapes.add("carBody", carBody)
        .choice("style", {"hatchback", "sedan", "coupe", "suv", "pickup", "van"})  // in the order of BodyStyle
        .flag("wheels", false);
    shapes.add("barrier", [](const MeshArgs& a) {
        const Vec3 s = a.sizeOr({4.0f, 1.0f, 0.0f});
        // The fallback rounds the length: 2.5 gives 3 stripes, while 0.6 gives 1 and is raised to
        // 2 so that both colours show.
        return makeBarrier(s.x, s.y, a.wholeOr("stripes", std::max(2, int(std::lround(s.x)))));
    }).whole("stripes", 0);
    shapes.add("kerb", [](const MeshArgs& a) {
        const Vec3 s = a.sizeOr({4.0f, 0.15f, 0.3f});
        // makeKerb takes width before height, hence z before y.
        return makeKerb(s.x, s.z, s.y, a.wholeOr("stripes", std::max(1, int(std::lround(s.x)))));
    }).whole("stripes", 0);
    shapes.add("trafficCone", [](const MeshArgs& a) { return makeTrafficCone(a.sizeOr({0.0f, 0.7f, 0.0f}).y); });
    shapes
        .add("bayOutline",
             [](const MeshArgs& a) {
                 const Vec3 s = a.sizeOr({2.6f, 0.0f, 5.0f});
                 return makeBayOutline(s.x, s.z, a.numberOr("lineWidth", 0.12f), a.flag("openFront"));
             })
        .number("lineWidth", 0.12f)
        .flag("openFront", true)
        .onGround();
}

void registerProps(TypeRegistry& types) { addPropShapes(meshMakersOf(types)); }

} // namespace np
