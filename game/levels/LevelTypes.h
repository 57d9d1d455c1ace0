#pragma once
namespace np {
class TypeRegistry;
// The level select screen's components: level buttons and the screen's controllers.
void registerLevelTypes(TypeRegistry& types);
} // namespace np
