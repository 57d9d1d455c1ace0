#pragma once
// A button's way to another screen through the scene loader (its fade and loading
// screen), with a click on the object's own audio source: the main menu's way into the
// showroom, and the showroom's way back.
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"

namespace np {

class ScreenLink : public Component {
public:
    std::string screen; // a name of screens/build.json
    SoundRef Click;

    void Open();
};

} // namespace np
