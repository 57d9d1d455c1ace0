#pragma once
// What a course is laid out with besides cars: barriers, kerbs, traffic cones and the lines
// of a bay, made in code. Metres; +Y up; on the ground (y = 0); lengths run along X.
#include "engine/render/MeshData.h"

namespace np {

// A striped boom on two posts.
MeshData makeBarrier(float length, float height, int stripes,
                     const glm::vec4& a = {0.85f, 0.10f, 0.10f, 1.0f},
                     const glm::vec4& b = {0.95f, 0.95f, 0.95f, 1.0f});
// A kerb with a chamfered top, alternating colours every block.
MeshData makeKerb(float length, float width, float height, int blocks,
                  const glm::vec4& a = {0.85f, 0.12f, 0.12f, 1.0f},
                  const glm::vec4& b = {0.93f, 0.93f, 0.93f, 1.0f});
// A traffic cone with white bands on a square rubber base.
MeshData makeTrafficCone(float height = 0.7f, const glm::vec4& body = {1.0f, 0.42f, 0.05f, 1.0f},
                         const glm::vec4& band = {0.96f, 0.96f, 0.96f, 1.0f});
// Painted lines around a bay: width along X, length along Z, centred. A car parks in it
// driving forward (+Z); with openFront the line across its entrance, at -Z, is left out.
MeshData makeBayOutline(float width, float length, float lineWidth, bool openFront,
                        const glm::vec4& colour = {1.0f, 1.0f, 1.0f, 1.0f});

} // namespace np
