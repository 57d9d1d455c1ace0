#pragma once
namespace np {
class TypeRegistry;
// Registers AudioSource and EngineSound for screen files.
void registerAudioTypes(TypeRegistry& types);
} // namespace np
