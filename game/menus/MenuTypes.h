#pragma once
namespace np {
class TypeRegistry;
// The main menu's and settings dialog's controllers, and the frame-rate governor.
void registerMenuTypes(TypeRegistry& types);
} // namespace np
