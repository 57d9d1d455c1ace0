#pragma once
namespace np {
class TypeRegistry;
// Registers AnimationPlayer for screen files.
void registerAnimTypes(TypeRegistry& types);
} // namespace np
