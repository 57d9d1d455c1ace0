#pragma once
// Brings in a secondary control (Btns) when an animation event or a control calls
// EnableBtnz, for example a dialog's rate button once its coins have counted up.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace np {

class Activatebtns : public Component {
public:
    ObjectRef Btns;

    void EnableBtnz() { Btns.setActive(true); }
};

} // namespace np
