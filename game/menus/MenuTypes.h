#pragma once
namespace np {
class TypeRegistry;
// The main menu's and settings dialog's controllers.
void registerMenuTypes(TypeRegistry& types);
} // namespace np
