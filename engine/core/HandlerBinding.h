#pragma once
// A call of a handler by name, as a button or animation event in a screen file names it:
// the target object, the component type on it and the handler, with an optional argument.
// It is checked when the screen loads, never when it is clicked.
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/ObjectRef.h"

namespace np {

struct HandlerBinding {
    ObjectRef target;
    std::string typeName;
    std::string handler;
    HandlerArg arg = HandlerArg::None;
    int intArg = 0;
    ObjectRef objectArg;

    bool bound() const { return !handler.empty(); }
    // Calls the handler on the first component of that type on the target. Returns false
    // when the target or its component is gone.
    bool invoke() const;
    // "GameManager.OnComplete" for messages and scenarios.
    std::string describe() const { return typeName + "." + handler; }
};

} // namespace np
