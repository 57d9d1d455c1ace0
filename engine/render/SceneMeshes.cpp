#include "engine/render/SceneMeshes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilders.h"

namespace np {

namespace {

float orDefault(float v, float fallback) { return v > 0 ? v : fallback; }
int orDefault(int v, int fallback) { return v > 0 ? v : fallback; }

BodyStyle bodyStyle(CarStyle s) {
    switch (s) {
    case CarStyle::Hatchback: return BodyStyle::Hatchback;
    case CarStyle::Sedan: return BodyStyle::Sedan;
    case CarStyle::Coupe: return BodyStyle::Coupe;
    case CarStyle::Suv: return BodyStyle::Suv;
    case CarStyle::Pickup: return BodyStyle::Pickup;
    case CarStyle::Van: return BodyStyle::Van;
    }
    return BodyStyle::Hatchback;
}

// The builders put a car's nose at -Z; the game's forward is +Z.
const glm::mat4 turnAround = glm::rotate(glm::mat4(1.0f), glm::pi<float>(), glm::vec3(0, 1, 0));

MeshData carBody(const MeshKey& k) {
    CarBodyDef def;
    def.width = orDefault(k.size.x, def.width);
    def.height = orDefault(k.size.y, def.height);
    def.length = orDefault(k.size.z, def.length);
    def.style = bodyStyle(k.style);
    MeshData body = makeCarBody(def);
    if (k.wheels) {
        const WheelPlacement p = wheelPlacement(def);
        WheelDef w;
        w.radius = p.radius;
        w.width = p.width;
        w.rimColour.a = 0.0f;  // silver rims, whatever the paint
        if (k.segments > 0) w.segments = std::max(6, k.segments);
        const MeshData wheel = makeWheel(w);
        for (float x : {-p.halfTrack, p.halfTrack})
            for (float z : {p.frontZ, p.rearZ})
                body.append(wheel, glm::translate(glm::mat4(1.0f), glm::vec3(x, p.radius, z)));
    }
    MeshData turned;
    turned.append(body, turnAround);
    return turned;
}

} // namespace

MeshData buildSceneMesh(const MeshKey& k) {
    const Vec3 s = k.size;
    switch (k.shape) {
    case MeshShape::Box:
        return makeBox({orDefault(s.x, 1.0f), orDefault(s.y, 1.0f), orDefault(s.z, 1.0f)});
    case MeshShape::Cylinder:
        return makeCylinder(orDefault(s.x, 1.0f) * 0.5f, orDefault(s.y, 1.0f), std::max(3, orDefault(k.segments, 24)));
    case MeshShape::Cone:
        return makeCone(orDefault(s.x, 1.0f) * 0.5f, orDefault(s.y, 1.0f), std::max(3, orDefault(k.segments, 24)));
    case MeshShape::Wheel: {
        WheelDef w;
        w.width = orDefault(s.x, w.width);
        w.radius = orDefault(s.y, w.radius * 2.0f) * 0.5f;
        if (k.segments > 0) w.segments = std::max(6, k.segments);
        return makeWheel(w);
    }
    case MeshShape::CarBody:
        return carBody(k);
    case MeshShape::Barrier: {
        const float length = orDefault(s.x, 4.0f);
        return makeBarrier(length, orDefault(s.y, 1.0f), orDefault(k.stripes, std::max(2, int(std::lround(length)))));
    }
    case MeshShape::Kerb: {
        const float length = orDefault(s.x, 4.0f);
        return makeKerb(length, orDefault(s.z, 0.3f), orDefault(s.y, 0.15f),
                        orDefault(k.stripes, std::max(1, int(std::lround(length)))));
    }
    case MeshShape::TrafficCone:
        return makeTrafficCone(orDefault(s.y, 0.7f));
    case MeshShape::BayOutline:
        return makeBayOutline(orDefault(s.x, 2.6f), orDefault(s.z, 5.0f), orDefault(k.lineWidth, 0.12f), k.openFront);
    case MeshShape::Ground: {
        GroundDef g;
        g.width = orDefault(s.x, g.width);
        g.length = orDefault(s.z, g.length);
        g.lanes = std::max(0, k.lanes);
        return makeGround(g);
    }
    case MeshShape::Decal:
        return makeGroundDecal(orDefault(s.x, 1.0f), orDefault(s.z, 1.0f));
    }
    return makeBox({1, 1, 1});
}

} // namespace np
