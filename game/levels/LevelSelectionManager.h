#pragma once
// A level select helper holding two cameras; its handlers do nothing, and it does nothing
// at start or on any frame.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace np {

class LevelSelectionManager : public Component {
public:
    ObjectRef mycam;
    ObjectRef driveCam;

    void loadLevel(int /*n*/) {}
    void Startgamelevel() {}
};

} // namespace np
