#pragma once
// Puts a screen's first player object on its first spawn point (position, then rotation)
// when the screen starts. Further entries of the lists, and Levels, are carried unused.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace np {

class gameManagerController : public Component {
public:
    std::vector<ObjectRef> Players;
    std::vector<ObjectRef> SpwanPoints;
    std::vector<ObjectRef> Levels;

    void onStart() override;
};

} // namespace np
