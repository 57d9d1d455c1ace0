#pragma once
namespace np {
class TypeRegistry;
// The gameplay screen's components: GameManager and the parking judge.
void registerGameplayTypes(TypeRegistry& types);
} // namespace np
