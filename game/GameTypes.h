#pragma once
namespace np {
class TypeRegistry;
// Every component type the game's screens can carry: the engine's own and the game's.
void registerGameTypes(TypeRegistry& types);
} // namespace np
