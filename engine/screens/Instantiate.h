#pragma once
// Builds objects in the World from checked definitions: every object first, then the
// components, then their fields (so references between them resolve), and only then the
// hooks, when the caller announces the roots.
#include <vector>

#include "engine/screens/SceneFile.h"

namespace np {

class Content;
class Object;
class World;

// Makes copies of the roots under parent (or at the top) and returns them, not yet announced.
std::vector<Object*> instantiate(World& world, const Content& content, const std::vector<ObjectDef>& roots,
                                 Object* parent);

} // namespace np
