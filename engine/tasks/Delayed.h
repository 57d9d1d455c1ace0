#pragma once
// What a component asks of the delayed-task module, through the Scheduler of its context:
//
//   startTask(*this, closeLater());     // a coroutine owned by this component's object
//   callLater(*this, "Close", 0.5f);    // a handler of this component, by its registered name
//   cancelCalls(*this, "Close");
//
// Free functions rather than members of Component, so that core knows nothing of tasks.
#include <string_view>

#include "engine/tasks/Task.h"

namespace np {

class Component;

// Runs a delayed task owned by the component's object: it starts at once, runs to its first
// wait, and ends with the object (destroyed, or left behind by a screen change).
void startTask(Component& owner, Task task);
// Calls the component's handler registered under that name (one without an argument) after
// a delay in seconds of game time; every call is kept, none is merged with another. A name
// the component's type does not register throws at once, as a fault of the calling hook.
void callLater(Component& component, std::string_view handler, float seconds);
// Drops every pending delayed call of that handler name on the component.
void cancelCalls(Component& component, std::string_view handler);

} // namespace np
