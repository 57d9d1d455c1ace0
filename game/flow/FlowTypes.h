#pragma once
namespace np {
class TypeRegistry;
// The screen-flow components: scene loader, splash, consent, back key and its dialogs.
void registerFlowTypes(TypeRegistry& types);
} // namespace np
