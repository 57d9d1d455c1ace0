#pragma once
namespace np {
class TypeRegistry;
// The screen-flow components: scene loader, splash, consent, back key and its dialogs.
void registerFlowTypes(TypeRegistry& types);
// A new run of the game starts with the screen flow's and the ad entry's process-wide
// flags at their first-use values, as a fresh process would.
void resetFlowFlags();
} // namespace np
