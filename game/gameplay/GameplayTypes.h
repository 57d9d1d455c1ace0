#pragma once
namespace np {
class TypeRegistry;
// The gameplay screen's components: GameManager, the parking judge and the bay's flash.
void registerGameplayTypes(TypeRegistry& types);
} // namespace np
