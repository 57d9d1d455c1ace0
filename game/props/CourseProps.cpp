/*
 * Builds the course's props by appending coloured pieces to a MeshData that is returned by value.
 * The makers lay their parts out from the requested size, centred on x and z, standing on y = 0 or
 * just above it. Barrier and kerb share one scheme: the length is cut into equal steps along X and
 * the colours alternate by index, starting with a. Counts below one are raised to one first,
 * because the step divides by them.
 */
#include "game/props/CourseProps.h"

#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshPieces.h"
#include "game/props/Extrusion.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <iterator>

namespace np {
namespace {

void addBoxAt(MeshData& mesh, const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour) {
    mesh.append(makeBox(size, colour), glm::translate(glm::mat4(1.0f), centre));
}

} // namespace

MeshData makeBarrier(float length, float height, int stripes, const glm::vec4& a, const glm::vec4& b) {
    MeshData mesh;
    stripes = std::max(1, stripes);
    const glm::vec4 post{0.35f, 0.36f, 0.38f, 0.0f};
    // The boom is 0.18 deep down to a height of 0.6, then 30 percent of the height: a barrier 0.5
    // high gets 0.15.
    const float beamHeight = std::min(0.18f, height * 0.3f);
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (length * 0.5f - 0.12f);
        addBoxAt(mesh, {x, height * 0.5f, 0.0f}, {0.10f, height, 0.10f}, post);
        addBoxAt(mesh, {x, 0.02f, 0.0f}, {0.30f, 0.04f, 0.30f}, post);
    }
    const float step = length / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        // With length 4 and 4 stripes the step is 1 and the centres fall at -1.5, -0.5, 0.5 and
        // 1.5, so the stripes meet edge to edge.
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
        // A zero bevel keeps the full profile up to the block's ends, so neighbours meet without a
        // groove. One colour is needed per profile edge.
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
    // Six cuts make five bands; the odd ones, 0.30 to 0.44 and 0.60 to 0.72 of the way up, take
    // the band colour. Radius and height are both linear in t, so the pieces form one straight
    // slope.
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
    // The cross lines stop at the inner edges of the side lines, so no quads overlap: width 2.6
    // with 0.12 lines leaves them -1.18 to 1.18.
    addGroundQuad(mesh, -x + lineWidth, z - lineWidth, x - lineWidth, z, y, colour);
    if (!openFront) addGroundQuad(mesh, -x + lineWidth, -z, x - lineWidth, -z + lineWidth, y, colour);
    return mesh;
}

} // namespace np
