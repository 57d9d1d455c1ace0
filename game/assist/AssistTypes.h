#pragma once
namespace np {
class TypeRegistry;
// Registers the parking assist's components for screen files.
void registerAssistTypes(TypeRegistry& types);
} // namespace np
