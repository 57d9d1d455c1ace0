#pragma once

namespace np {

class TypeRegistry;
// The props' behaviours: spinners, the guide arrow, kick pads and drop bridges, the
// audience, the bursting word, the horn, late buttons and the player's placement.
void registerSceneryTypes(TypeRegistry& types);

} // namespace np
