#pragma once
// The engine's own mesh shapes, as screen files name them in a MeshRenderer's "mesh", and
// what each one's size means (a 0 takes the shape's own default):
//   box       the box's size
//   cylinder  x: diameter, y: height (around Y, centred)
//   cone      x: base diameter, y: height (base on the ground)
//   wheel     x: tyre width, y: diameter (axle along X, centred)
//   ground    x: width, z: length (asphalt with lane lines; option lanes, 2 unless given)
//   decal     x: width, z: length (a flat patch just above the ground)
#include "engine/render/MeshData.h"
#include "engine/render/MeshMakers.h"

namespace np {

void addEngineShapes(MeshMakers& shapes);

// The triangles of a key, in its object's frame (forward +Z).
MeshData buildSceneMesh(const MeshKey& key);

} // namespace np
