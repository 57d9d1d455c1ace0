#pragma once
// The triangles of a MeshRenderer's shape, from its key, in its object's frame: forward +Z,
// so a car body's nose points along the object's forward.
#include "engine/render/MeshData.h"
#include "engine/render/SceneComponents.h"

namespace np {

MeshData buildSceneMesh(const MeshKey& key);

} // namespace np
