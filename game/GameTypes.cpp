#include "game/GameTypes.h"

#include "engine/ui/UiElements.h"

namespace np {

void registerGameTypes(TypeRegistry& types) { registerUiTypes(types); }

} // namespace np
