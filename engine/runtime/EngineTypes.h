#pragma once
namespace np {
class TypeRegistry;
// Every component type of the engine's own modules: UI, scene drawing, animation, sound,
// physics and the car. The Engine registers them as it is made.
void registerEngineTypes(TypeRegistry& types);
} // namespace np
