#pragma once
// The horn button: BlowUp sounds the horn once on its own object's audio source. BlowDown
// and hornSound are bound by older controls and do nothing.
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"

namespace np {

class SoundsScriptsforHorn : public Component {
public:
    SoundRef horn;

    void BlowUp();
    void BlowDown() {}
    void hornSound() {}
};

} // namespace np
