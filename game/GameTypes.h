#pragma once
namespace np {
class TypeRegistry;
// Every component type of the game's own subsystems (the engine registers its own).
void registerGameTypes(TypeRegistry& types);
} // namespace np
