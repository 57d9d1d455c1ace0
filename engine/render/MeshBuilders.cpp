#include "engine/render/MeshBuilders.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace np {
namespace {

using Outline = std::vector<glm::vec2>;  // a convex polygon in the (z, y) plane

// Adds a flat polygon whose normal points along `towards` (the corners may come in either order).
void addFacing(MeshData& mesh, std::vector<glm::vec3> corners, const glm::vec4& colour,
               const glm::vec3& towards) {
    glm::vec3 normal(0.0f);
    for (std::size_t i = 0; i < corners.size(); ++i)
        normal += glm::cross(corners[i], corners[(i + 1) % corners.size()]);
    if (glm::dot(normal, towards) < 0) std::reverse(corners.begin(), corners.end());
    mesh.addPolygon(corners.data(), corners.size(), colour);
}

// Same, facing away from a point inside a convex solid.
void addOutward(MeshData& mesh, std::vector<glm::vec3> corners, const glm::vec4& colour,
                const glm::vec3& inside) {
    glm::vec3 centroid(0.0f);
    for (const glm::vec3& c : corners) centroid += c;
    centroid /= static_cast<float>(corners.size());
    addFacing(mesh, std::move(corners), colour, centroid - inside);
}

float signedArea(const Outline& outline) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2& a = outline[i];
        const glm::vec2& b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Moves every edge of a convex outline inwards by `by`, keeping edges parallel.
Outline inset(const Outline& outline, float by) {
    const float winding = signedArea(outline) >= 0 ? 1.0f : -1.0f;
    const std::size_t n = outline.size();
    std::vector<glm::vec2> inward(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 d = glm::normalize(outline[(i + 1) % n] - outline[i]);
        inward[i] = winding * glm::vec2(-d.y, d.x);
    }
    Outline result(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2& a = inward[(i + n - 1) % n];
        const glm::vec2& b = inward[i];
        // The miter: the offset that moves both adjacent edges by `by`; capped at sharp corners.
        const float denominator = std::max(0.35f, 1.0f + glm::dot(a, b));
        result[i] = outline[i] + by * (a + b) / denominator;
    }
    // An edge shorter than the inset turns inside out; shrink it to a point instead.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (glm::dot(result[j] - result[i], outline[j] - outline[i]) <= 0) result[i] = result[j] = (result[i] + result[j]) * 0.5f;
    }
    return result;
}

// Keeps the part of a convex outline with z on one side of `z`.
Outline clipZ(const Outline& outline, float z, bool keepBelow) {
    Outline result;
    auto inside = [&](const glm::vec2& p) { return keepBelow ? p.x <= z : p.x >= z; };
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2& a = outline[i];
        const glm::vec2& b = outline[(i + 1) % outline.size()];
        if (inside(a)) result.push_back(a);
        if (inside(a) != inside(b)) {
            const float t = (z - a.x) / (b.x - a.x);
            result.push_back(a + t * (b - a));
        }
    }
    return result;
}

glm::vec3 at(float x, const glm::vec2& zy) { return {x, zy.y, zy.x}; }

std::vector<glm::vec3> capAt(float x, const Outline& outline) {
    std::vector<glm::vec3> corners;
    for (const glm::vec2& p : outline) corners.push_back(at(x, p));
    return corners;
}

struct Glasshouse {
    glm::vec4 glass;
    float frame = 0;               // paint between the cap edge and the side glass
    std::vector<float> pillarsZ;   // centres of the pillars that split the side glass
    float pillarWidth = 0;
};

// Extrudes an outline along X between ±halfWidth, bevelling the long edges by `bevel`.
// edgeColours[i] colours the band from outline[i] to outline[i + 1]; caps take capColour,
// or become framed glass when a glasshouse is given.
void addExtrusion(MeshData& mesh, const Outline& outline, const std::vector<glm::vec4>& edgeColours,
                  float halfWidth, float bevel, const glm::vec4& capColour,
                  const Glasshouse* glasshouse = nullptr) {
    glm::vec2 centre(0.0f);
    for (const glm::vec2& p : outline) centre += p;
    centre /= static_cast<float>(outline.size());
    const glm::vec3 inside = at(0.0f, centre);
    const float bandHalf = halfWidth - bevel;
    const Outline capOutline = bevel > 0 ? inset(outline, bevel) : outline;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        addOutward(mesh, {at(-bandHalf, outline[i]), at(bandHalf, outline[i]),
                          at(bandHalf, outline[j]), at(-bandHalf, outline[j])},
                   edgeColours[i], inside);
        if (bevel <= 0) continue;
        // Beside a windscreen or rear window the bevel is the pillar: paint, not glass.
        const bool glassEdge = glasshouse && edgeColours[i] == glasshouse->glass;
        for (const float side : {-1.0f, 1.0f}) {
            addOutward(mesh, {at(side * bandHalf, outline[i]), at(side * bandHalf, outline[j]),
                              at(side * halfWidth, capOutline[j]), at(side * halfWidth, capOutline[i])},
                       glassEdge ? capColour : edgeColours[i], inside);
        }
    }
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * halfWidth;
        const glm::vec3 out(side, 0.0f, 0.0f);
        if (!glasshouse) {
            addFacing(mesh, capAt(x, capOutline), capColour, out);
            continue;
        }
        const Outline glass = inset(capOutline, glasshouse->frame);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            addFacing(mesh, {at(x, capOutline[i]), at(x, capOutline[j]), at(x, glass[j]), at(x, glass[i])},
                      capColour, out);
        }
        // Split the glass at each pillar: glass, paint, glass, ...
        Outline rest = glass;
        for (const float pillar : glasshouse->pillarsZ) {
            const float h = glasshouse->pillarWidth * 0.5f;
            const Outline pane = clipZ(rest, pillar - h, true);
            if (pane.size() >= 3) addFacing(mesh, capAt(x, pane), glasshouse->glass, out);
            const Outline post = clipZ(clipZ(rest, pillar - h, false), pillar + h, true);
            if (post.size() >= 3) addFacing(mesh, capAt(x, post), capColour, out);
            rest = clipZ(rest, pillar + h, false);
        }
        if (rest.size() >= 3) addFacing(mesh, capAt(x, rest), glasshouse->glass, out);
    }
}

// A smooth band around the Y axis from radius r0 at y0 to r1 at y1.
void addBand(MeshData& mesh, float r0, float y0, float r1, float y1, int segments, const glm::vec4& colour) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const float h = y1 - y0;
    for (int k = 0; k <= segments; ++k) {
        const float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        const glm::vec3 normal = glm::normalize(glm::vec3(c * h, r0 - r1, s * h));
        for (const auto& [r, y] : {std::pair{r0, y0}, std::pair{r1, y1}}) {
            mesh.positions.push_back({r * c, y, r * s});
            mesh.normals.push_back(normal);
            mesh.colours.push_back(colour);
        }
    }
    for (int k = 0; k < segments; ++k) {
        const std::uint32_t b0 = base + 2 * static_cast<std::uint32_t>(k);
        const std::uint32_t t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        mesh.indices.insert(mesh.indices.end(), {b0, t0, t1, b0, t1, b1});
    }
}

// A flat disc around the Y axis at height y, facing up or down.
void addDisc(MeshData& mesh, float radius, float y, int segments, const glm::vec4& colour, bool up) {
    std::vector<glm::vec3> corners;
    for (int k = 0; k < segments; ++k) {
        const float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
        corners.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    }
    addFacing(mesh, std::move(corners), colour, {0.0f, up ? 1.0f : -1.0f, 0.0f});
}

void addBoxAt(MeshData& mesh, const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour) {
    mesh.append(makeBox(size, colour), glm::translate(glm::mat4(1.0f), centre));
}

// A flat strip on the ground, a few millimetres up so it never fights the ground for depth.
void addGroundQuad(MeshData& mesh, float x0, float z0, float x1, float z1, float y, const glm::vec4& colour) {
    addFacing(mesh, {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}}, colour, {0.0f, 1.0f, 0.0f});
}

struct StyleShape {
    float clearance, belt, noseTop, tailTop;      // fractions of the height
    float hoodEnd, roofStart, roofEnd, rearBase;  // fractions of the length from the nose
    float rearBaseHeight;
    int pillars;
};

StyleShape shapeOf(BodyStyle style) {
    switch (style) {
    case BodyStyle::Hatchback: return {0.11f, 0.56f, 0.46f, 0.56f, 0.30f, 0.50f, 0.86f, 0.985f, 0.56f, 1};
    case BodyStyle::Sedan: return {0.10f, 0.53f, 0.45f, 0.52f, 0.30f, 0.46f, 0.72f, 0.86f, 0.53f, 1};
    case BodyStyle::Coupe: return {0.09f, 0.52f, 0.40f, 0.50f, 0.32f, 0.52f, 0.70f, 0.90f, 0.52f, 0};
    case BodyStyle::Suv: return {0.16f, 0.58f, 0.52f, 0.58f, 0.26f, 0.40f, 0.92f, 0.99f, 0.58f, 2};
    case BodyStyle::Pickup: return {0.16f, 0.56f, 0.50f, 0.56f, 0.26f, 0.38f, 0.56f, 0.58f, 0.56f, 0};
    case BodyStyle::Van: return {0.11f, 0.48f, 0.40f, 0.48f, 0.12f, 0.26f, 0.99f, 1.0f, 0.48f, 2};
    }
    return shapeOf(BodyStyle::Hatchback);
}

// Adds a lamp (or grille) lying on the band face from a to b of the outline, between
// u0..u1 along that edge and x0..x1 across, raised a little off the face.
void addOnFace(MeshData& mesh, const glm::vec2& a, const glm::vec2& b, float u0, float u1, float x0, float x1,
               const glm::vec4& colour, const glm::vec2& outward) {
    const glm::vec2 lift = outward * 0.006f;
    const glm::vec2 p0 = a + (b - a) * u0 + lift, p1 = a + (b - a) * u1 + lift;
    addFacing(mesh, {at(x0, p0), at(x1, p0), at(x1, p1), at(x0, p1)}, colour, at(0.0f, outward));
}

} // namespace

MeshData makeBox(const glm::vec3& size, const glm::vec4& colour) {
    MeshData mesh;
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<glm::vec3> corners;
            static constexpr float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& [su, sv] : corner) {
                glm::vec3 p(0.0f);
                p[axis] = side * h[axis];
                p[u] = su * h[u];
                p[v] = sv * h[v];
                corners.push_back(p);
            }
            glm::vec3 out(0.0f);
            out[axis] = side;
            addFacing(mesh, std::move(corners), colour, out);
        }
    }
    return mesh;
}

MeshData makeCylinder(float radius, float height, int segments, const glm::vec4& colour) {
    segments = std::max(3, segments);
    MeshData mesh;
    addBand(mesh, radius, -height * 0.5f, radius, height * 0.5f, segments, colour);
    addDisc(mesh, radius, height * 0.5f, segments, colour, true);
    addDisc(mesh, radius, -height * 0.5f, segments, colour, false);
    return mesh;
}

MeshData makeCone(float radius, float height, int segments, const glm::vec4& colour) {
    segments = std::max(3, segments);
    MeshData mesh;
    // A tiny top radius keeps a proper normal at the tip.
    addBand(mesh, radius, 0.0f, radius * 1e-3f, height, segments, colour);
    addDisc(mesh, radius, 0.0f, segments, colour, false);
    return mesh;
}

MeshData makeWheel(const WheelDef& def) {
    const int segments = std::max(6, def.segments);
    const float half = def.width * 0.5f;
    MeshData wheel;
    addBand(wheel, def.radius, -half, def.radius, half, segments, def.tyreColour);
    const glm::vec4 hub{def.rimColour.r * 0.55f, def.rimColour.g * 0.55f, def.rimColour.b * 0.55f, def.rimColour.a};
    for (const bool up : {true, false}) {
        const float s = up ? 1.0f : -1.0f;
        addDisc(wheel, def.radius, s * half, segments, def.tyreColour, up);
        addDisc(wheel, def.radius * 0.64f, s * (half + 0.004f), segments, def.rimColour, up);
        addDisc(wheel, def.radius * 0.22f, s * (half + 0.008f), segments, hub, up);
    }
    MeshData mesh;
    mesh.append(wheel, glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)));
    return mesh;
}

WheelPlacement wheelPlacement(const CarBodyDef& def) {
    WheelPlacement w;
    w.radius = std::clamp(0.23f * def.height, 0.28f, 0.42f);
    w.width = std::clamp(0.125f * def.width, 0.18f, 0.28f);
    w.halfTrack = def.width * 0.5f - w.width * 0.5f + 0.03f;
    const float overhang = (def.style == BodyStyle::Van ? 0.16f : 0.18f) * def.length;
    w.frontZ = -def.length * 0.5f + overhang;
    w.rearZ = def.length * 0.5f - overhang;
    return w;
}

MeshData makeCarBody(const CarBodyDef& def) {
    const StyleShape s = shapeOf(def.style);
    const float L = def.length, H = def.height, hw = def.width * 0.5f;
    auto p = [&](float zFrac, float yFrac) { return glm::vec2(-L * 0.5f + zFrac * L, yFrac * H); };
    MeshData mesh;

    const float bumper = 0.10f;
    const Outline lower = {
        p(0.0f, s.clearance + bumper), p(0.035f, s.clearance), p(0.965f, s.clearance),
        p(1.0f, s.clearance + bumper), p(1.0f, s.tailTop), p(0.985f, s.belt),
        p(s.hoodEnd, s.belt), p(0.015f, s.noseTop)};
    const glm::vec4& paint = def.paint;
    const glm::vec4& trim = def.trimColour;
    addExtrusion(mesh, lower, {trim, trim, trim, paint, paint, paint, paint, paint}, hw, 0.07f * def.width, paint);

    // Lamps and grille on the nose (edge 7 -> 0) and the tail (edge 3 -> 4).
    auto outwardOf = [](const glm::vec2& a, const glm::vec2& b) {
        const glm::vec2 d = glm::normalize(b - a);
        return glm::vec2(d.y, -d.x);  // the outline runs counter-clockwise
    };
    const float face = hw - 0.07f * def.width;
    const glm::vec4 headlight{1.0f, 0.96f, 0.82f, 0.0f};
    const glm::vec4 taillight{0.75f, 0.04f, 0.05f, 0.0f};
    const glm::vec2 noseOut = outwardOf(lower[7], lower[0]);
    const glm::vec2 tailOut = outwardOf(lower[3], lower[4]);
    for (const float side : {-1.0f, 1.0f}) {
        const float x0 = side * face * 0.55f, x1 = side * face * 0.92f;
        addOnFace(mesh, lower[7], lower[0], 0.12f, 0.45f, std::min(x0, x1), std::max(x0, x1), headlight, noseOut);
        addOnFace(mesh, lower[3], lower[4], 0.50f, 0.85f, std::min(x0, x1), std::max(x0, x1), taillight, tailOut);
    }
    addOnFace(mesh, lower[7], lower[0], 0.50f, 0.85f, -face * 0.45f, face * 0.45f, trim, noseOut);

    const Outline cabin = {p(s.hoodEnd, s.belt), p(s.rearBase, s.rearBaseHeight), p(s.roofEnd, 1.0f),
                           p(s.roofStart, 1.0f)};
    Glasshouse glass;
    glass.glass = def.windowColour;
    glass.frame = 0.045f * H;
    glass.pillarWidth = 0.07f * L * 0.25f + 0.04f;
    for (int i = 1; i <= s.pillars; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s.pillars + 1);
        glass.pillarsZ.push_back(-L * 0.5f + L * (s.hoodEnd + (s.rearBase - s.hoodEnd) * t));
    }
    const float cabinHalf = hw * 0.9f;
    addExtrusion(mesh, cabin, {paint, def.windowColour, paint, def.windowColour}, cabinHalf,
                 0.12f * def.width, paint, &glass);
    return mesh;
}

MeshData makeBarrier(float length, float height, int stripes, const glm::vec4& a, const glm::vec4& b) {
    MeshData mesh;
    stripes = std::max(1, stripes);
    const glm::vec4 post{0.35f, 0.36f, 0.38f, 0.0f};
    const float beamHeight = std::min(0.18f, height * 0.3f);
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (length * 0.5f - 0.12f);
        addBoxAt(mesh, {x, height * 0.5f, 0.0f}, {0.10f, height, 0.10f}, post);
        addBoxAt(mesh, {x, 0.02f, 0.0f}, {0.30f, 0.04f, 0.30f}, post);
    }
    const float step = length / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const float x = -length * 0.5f + step * (static_cast<float>(i) + 0.5f);
        addBoxAt(mesh, {x, height - beamHeight * 0.5f, 0.0f}, {step, beamHeight, 0.08f}, i % 2 ? b : a);
    }
    return mesh;
}

MeshData makeKerb(float length, float width, float height, int blocks, const glm::vec4& a, const glm::vec4& b) {
    MeshData mesh;
    blocks = std::max(1, blocks);
    const float w = width * 0.5f;
    const Outline profile = {{-w, 0.0f}, {w, 0.0f}, {w, height * 0.5f}, {w * 0.55f, height},
                             {-w * 0.55f, height}, {-w, height * 0.5f}};
    const float step = length / static_cast<float>(blocks);
    for (int i = 0; i < blocks; ++i) {
        const glm::vec4& colour = i % 2 ? b : a;
        MeshData block;
        addExtrusion(block, profile, std::vector<glm::vec4>(profile.size(), colour), step * 0.5f, 0.0f, colour);
        const float x = -length * 0.5f + step * (static_cast<float>(i) + 0.5f);
        mesh.append(block, glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f}));
    }
    return mesh;
}

MeshData makeTrafficCone(float height, const glm::vec4& body, const glm::vec4& band) {
    MeshData mesh;
    const float baseHeight = 0.045f * height;
    addBoxAt(mesh, {0.0f, baseHeight * 0.5f, 0.0f}, {0.55f * height, baseHeight, 0.55f * height},
             {0.09f, 0.09f, 0.10f, 0.0f});
    const float bottom = 0.20f * height, top = 0.035f * height;
    const float tip = 0.98f * height;
    const float cuts[] = {0.0f, 0.30f, 0.44f, 0.60f, 0.72f, 1.0f};
    // A course stands dozens of cones, each drawn again for its shadow: twelve sides are
    // smooth at the size a cone shows on a phone, and a third fewer triangles than eighteen.
    constexpr int segments = 12;
    for (int i = 0; i + 1 < static_cast<int>(std::size(cuts)); ++i) {
        auto radius = [&](float t) { return bottom + (top - bottom) * t; };
        auto y = [&](float t) { return baseHeight + (tip - baseHeight) * t; };
        addBand(mesh, radius(cuts[i]), y(cuts[i]), radius(cuts[i + 1]), y(cuts[i + 1]), segments,
                i % 2 ? band : body);
    }
    addDisc(mesh, top, tip, segments, body, true);
    return mesh;
}

MeshData makeBayOutline(float width, float length, float lineWidth, bool openFront, const glm::vec4& colour) {
    MeshData mesh;
    const float x = width * 0.5f, z = length * 0.5f, y = 0.012f;
    addGroundQuad(mesh, -x, -z, -x + lineWidth, z, y, colour);
    addGroundQuad(mesh, x - lineWidth, -z, x, z, y, colour);
    addGroundQuad(mesh, -x + lineWidth, z - lineWidth, x - lineWidth, z, y, colour);
    if (!openFront) addGroundQuad(mesh, -x + lineWidth, -z, x - lineWidth, -z + lineWidth, y, colour);
    return mesh;
}

MeshData makeGroundDecal(float width, float length) {
    MeshData mesh;
    const float x = width * 0.5f, z = length * 0.5f;
    addGroundQuad(mesh, -x, -z, x, z, 0.02f, meshWhite);
    mesh.uvs.clear();
    for (const glm::vec3& p : mesh.positions) mesh.uvs.push_back({p.x / width + 0.5f, p.z / length + 0.5f});
    return mesh;
}

// The same strip as a grid of cells no longer than `cell` a side, sharing their corners:
// fog is worked out at the corners, so one long face would carry it wrongly across its
// length, and every corner costs the vertex shader once.
void addGroundCells(MeshData& mesh, float x0, float z0, float x1, float z1, float y, const glm::vec4& colour,
                    float cell = 12.0f) {
    const int nx = std::max(1, static_cast<int>(std::ceil((x1 - x0) / cell)));
    const int nz = std::max(1, static_cast<int>(std::ceil((z1 - z0) / cell)));
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) {
            mesh.positions.emplace_back(x0 + (x1 - x0) * i / nx, y, z0 + (z1 - z0) * j / nz);
            mesh.normals.emplace_back(0.0f, 1.0f, 0.0f);
            mesh.colours.push_back(colour);
        }
    }
    const auto at = [&](int i, int j) { return first + static_cast<std::uint32_t>(j * (nx + 1) + i); };
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            // Counter-clockwise seen from above (+Y).
            mesh.indices.insert(mesh.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1),
                                                     at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
}

MeshData makeGround(const GroundDef& def) {
    MeshData mesh;
    const float hx = def.width * 0.5f, hz = def.length * 0.5f;
    addGroundCells(mesh, -hx, -hz, hx, hz, 0.0f, def.asphalt);
    if (def.lanes > 0) {
        const float road = def.laneWidth * static_cast<float>(def.lanes);
        const float lw = def.lineWidth * 0.5f, y = 0.008f;
        for (const float side : {-1.0f, 1.0f}) {
            const float x = side * (road * 0.5f);
            addGroundCells(mesh, x - lw, -hz, x + lw, hz, y, def.edgeLine);
        }
        const float dash = std::max(0.1f, def.dashLength);
        for (int k = 1; k < def.lanes; ++k) {
            const float x = -road * 0.5f + def.laneWidth * static_cast<float>(k);
            for (float z = -hz; z < hz; z += 2.0f * dash)
                addGroundQuad(mesh, x - lw, z, x + lw, std::min(hz, z + dash), y, def.laneLine);
        }
    }
    const float uvScale = 1.0f / std::max(0.01f, def.uvMetres);
    mesh.uvs.clear();
    for (const glm::vec3& p : mesh.positions) mesh.uvs.push_back({p.x * uvScale, p.z * uvScale});
    return mesh;
}

} // namespace np
