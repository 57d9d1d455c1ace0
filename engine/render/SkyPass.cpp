#include "engine/render/SkyPass.h"

#include "engine/render/Shaders.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace np {
namespace {

// Columns and rows of the gradient's grid: the colours change mostly with height, so the
// rows are dense and the columns only need to follow the sun's haze.
constexpr int gridColumns = 12, gridRows = 32;

// Half the side of the sun's square, in units of the distance to it: the disc's faintest
// edge (pow 900 of the cosine above 1/255) lies within 7 degrees.
constexpr float sunHalfSize = 0.13f;

float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ salt * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// One chance in about thirty per cell of a lattice over the upper faces of a cube around
// the eye, jittered inside its cell: an even scatter without clumps or empty patches.
std::vector<glm::vec4> makeStars() {
    constexpr int cells = 120;  // per face side
    std::vector<glm::vec4> stars;
    for (std::uint32_t face = 0; face < 5; ++face) {
        for (int i = 0; i < cells; ++i) {
            for (int j = 0; j < cells; ++j) {
                const auto u = static_cast<std::uint32_t>(i), v = static_cast<std::uint32_t>(j);
                if (hash01(u, v, face) < 0.965f) continue;
                const float a = (static_cast<float>(i) + 0.25f + 0.5f * hash01(u, v, face + 11)) / cells * 2.0f - 1.0f;
                const float b = (static_cast<float>(j) + 0.25f + 0.5f * hash01(u, v, face + 23)) / cells * 2.0f - 1.0f;
                glm::vec3 d;
                switch (face) {
                case 0: d = {a, 1.0f, b}; break;   // overhead
                case 1: d = {1.0f, b, a}; break;   // the four sides, upper halves only
                case 2: d = {-1.0f, b, a}; break;
                case 3: d = {a, b, 1.0f}; break;
                default: d = {a, b, -1.0f}; break;
                }
                if (d.y <= 0.0f) continue;
                const float twinkle = 0.45f + 0.55f * hash01(u, v, face + 37);
                stars.emplace_back(glm::normalize(d), twinkle);
            }
        }
    }
    return stars;
}

void makeBuffer(unsigned& vao, unsigned& vbo, const void* data, std::size_t bytes, int components) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

// The rows of the grid that look this far below the horizon show the sky's ground colour
// alone, which the clear already gave them. The ground paints over most of what is left
// above that line; the gradient below the horizon is kept short so that the band both
// paint is narrow (three times as deep, it was a tenth of the screen).
constexpr float belowHorizon = -(shaders::skyGroundBelowHorizon + 0.01f);

int firstRowToDraw(const glm::mat4& invViewProj, const glm::vec3& cameraPos) {
    for (int r = 0; r < gridRows; ++r) {
        for (int edge = r; edge <= r + 1; ++edge) {
            const float y = -1.0f + 2.0f * static_cast<float>(edge) / gridRows;
            for (int c = 0; c <= gridColumns; ++c) {
                const float x = -1.0f + 2.0f * static_cast<float>(c) / gridColumns;
                const glm::vec4 far = invViewProj * glm::vec4(x, y, 1.0f, 1.0f);
                if (glm::normalize(glm::vec3(far) / far.w - cameraPos).y > belowHorizon) return r;
            }
        }
    }
    return gridRows;
}

} // namespace

SkyPass::SkyPass()
    : gradient_("sky", shaders::skyVertex, shaders::skyFragment),
      sun_("sun", shaders::sunVertex, shaders::sunFragment),
      stars_("stars", shaders::starVertex, shaders::starFragment) {
    // Corners shared between cells: each is shaded once. Rows run bottom to top, so the
    // rows to draw are always the tail of the indices.
    std::vector<glm::vec2> corners;
    for (int r = 0; r <= gridRows; ++r)
        for (int c = 0; c <= gridColumns; ++c)
            corners.emplace_back(-1.0f + 2.0f * c / gridColumns, -1.0f + 2.0f * r / gridRows);
    std::vector<std::uint16_t> indices;
    const auto at = [](int c, int r) { return static_cast<std::uint16_t>(r * (gridColumns + 1) + c); };
    for (int r = 0; r < gridRows; ++r)
        for (int c = 0; c < gridColumns; ++c)
            indices.insert(indices.end(), {at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r), at(c + 1, r + 1), at(c, r + 1)});
    makeBuffer(gridVao_, gridVbo_, corners.data(), corners.size() * sizeof(glm::vec2), 2);
    glBindVertexArray(gridVao_);
    glGenBuffers(1, &gridIbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gridIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    const glm::vec2 square[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    makeBuffer(sunVao_, sunVbo_, square, sizeof square, 2);
    const std::vector<glm::vec4> stars = makeStars();
    starCount_ = static_cast<int>(stars.size());
    makeBuffer(starVao_, starVbo_, stars.data(), stars.size() * sizeof(glm::vec4), 4);

}

const GlProgram& SkyPass::gradient() {
    const GlProgram& g = gradient_.program();
    if (gradient_.build())
        gradientAt_ = {g.uniform("uInvViewProj"), g.uniform("uCameraPos"), g.uniform("uTop"), g.uniform("uHorizon"),
                       g.uniform("uGround"), g.uniform("uSunDir"), g.uniform("uSunColour"), g.uniform("uSunStrength")};
    return g;
}

const GlProgram& SkyPass::sun() {
    const GlProgram& s = sun_.program();
    if (sun_.build())
        sunAt_ = {s.uniform("uViewRotationProj"), s.uniform("uSunDir"), s.uniform("uHalfSize"),
                  s.uniform("uSunColour"), s.uniform("uSunStrength")};
    return s;
}

const GlProgram& SkyPass::stars() {
    const GlProgram& s = stars_.program();
    if (stars_.build()) starAt_ = {s.uniform("uViewRotationProj"), s.uniform("uPointSize")};
    return s;
}

bool SkyPass::warmOne() {
    if (!gradient_.built()) gradient();
    else if (!sun_.built()) sun();
    else if (!stars_.built()) stars();
    else return false;
    return true;
}

SkyPass::~SkyPass() {
    const GLuint vaos[] = {gridVao_, sunVao_, starVao_}, buffers[] = {gridVbo_, gridIbo_, sunVbo_, starVbo_};
    glDeleteVertexArrays(3, vaos);
    glDeleteBuffers(4, buffers);
}

int SkyPass::draw(const SkyDef& sky, const SkyView& view) {
    // The background, before the meshes: no depth to test or keep, and they paint over it.
    glDepthMask(GL_FALSE);
    gradient().use();
    const glm::mat4 invViewProj = glm::inverse(view.viewProj);
    glUniformMatrix4fv(gradientAt_.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
    glUniform3fv(gradientAt_.cameraPos, 1, glm::value_ptr(view.cameraPos));
    glUniform3fv(gradientAt_.top, 1, glm::value_ptr(sky.top));
    glUniform3fv(gradientAt_.horizon, 1, glm::value_ptr(sky.horizon));
    glUniform3fv(gradientAt_.ground, 1, glm::value_ptr(sky.ground));
    glUniform3fv(gradientAt_.sunDir, 1, glm::value_ptr(view.toSun));
    glUniform3fv(gradientAt_.sunColour, 1, glm::value_ptr(view.sunColour));
    glUniform1f(gradientAt_.sunStrength, view.sunStrength);
    int calls = 0;
    const int firstRow = firstRowToDraw(invViewProj, view.cameraPos);
    if (firstRow < gridRows) {
        glBindVertexArray(gridVao_);
        const auto offset = static_cast<std::uintptr_t>(firstRow * gridColumns * 6) * sizeof(std::uint16_t);
        glDrawElements(GL_TRIANGLES, (gridRows - firstRow) * gridColumns * 6, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(offset));
        ++calls;
    }

    // The disc and the stars add light onto the gradient.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    // Only when the sun is ahead: its square would otherwise fold through the eye.
    const glm::vec4 sunClip = view.rotationProj * glm::vec4(view.toSun, 1.0f);
    if (sunClip.w > sunHalfSize * 2.0f && std::abs(sunClip.x) < sunClip.w * 1.5f && std::abs(sunClip.y) < sunClip.w * 1.5f) {
        sun().use();
        glUniformMatrix4fv(sunAt_.rotationProj, 1, GL_FALSE, glm::value_ptr(view.rotationProj));
        glUniform3fv(sunAt_.sunDir, 1, glm::value_ptr(view.toSun));
        glUniform1f(sunAt_.halfSize, sunHalfSize);
        glUniform3fv(sunAt_.sunColour, 1, glm::value_ptr(view.sunColour));
        glUniform1f(sunAt_.sunStrength, view.sunStrength);
        glBindVertexArray(sunVao_);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++calls;
    }
    if (sky.stars && starCount_ > 0) {
        stars().use();
        glUniformMatrix4fv(starAt_.rotationProj, 1, GL_FALSE, glm::value_ptr(view.rotationProj));
        // About a third of a degree across, whatever the screen.
        glUniform1f(starAt_.pointSize, std::max(2.0f, 4.0f * static_cast<float>(view.drawableHeight) / 720.0f));
        glBindVertexArray(starVao_);
        glDrawArrays(GL_POINTS, 0, starCount_);
        ++calls;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    return calls;
}

} // namespace np
