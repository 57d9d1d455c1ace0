#pragma once
// How a drawn mesh looks. Colours are linear RGBA in 0..1.
#include <cstdint>
#include <glm/glm.hpp>

namespace np {

// A texture handed out by Renderer::uploadTexture / loadTexture; value 0 is "none".
struct TextureId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TextureId, TextureId) = default;
};

// A mesh handed out by Renderer::upload; value 0 is "none".
struct MeshId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(MeshId, MeshId) = default;
};

enum class Blend : std::uint8_t {
    Opaque,
    Alpha,     // glass: baseColour.a is the opacity
    Additive,  // light beams and halos: adds colour × baseColour.a, never darkens
};

struct Material {
    glm::vec4 baseColour{1.0f};       // multiplies the vertex colour where the mesh allows tint
    glm::vec3 emission{0.0f};         // added light, independent of the sun
    float emissionStrength = 0.0f;    // 1 = as bright as a white lit surface; above 1 also glows
    float gloss = 0.0f;               // 0 matte .. 1 polished paint or glass: highlight and rim
    TextureId texture;                // multiplies the colour by the mesh's UVs, repeating
    bool detailTexture = false;       // the texture is fine detail the surface reads well without
                                      // (the asphalt's grain): left out at the lower qualities
    bool unlit = false;               // ignores the sun, ambient and shadows (signs, markers)
    Blend blend = Blend::Opaque;
    bool castsShadow = true;
    bool onGround = false;            // lies flat on the ground, nothing beneath it: casts no shadow,
                                      // and drawn after the standing meshes that hide parts of it
    bool backFaces = false;           // opaque only: draws the faces that look away from the camera,
                                      // so a shell a little larger than a mesh shows as its outline
};

} // namespace np
