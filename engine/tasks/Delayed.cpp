/*
 * Each function hands its request to the scheduler of the component's context, which must be set:
 * tasks go in under the component's object, calls under the component itself.
 */
#include "engine/tasks/Delayed.h"

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/tasks/Scheduler.h"

namespace np {

void startTask(Component& owner, Task task) { owner.context().scheduler->start(owner.object(), std::move(task)); }

void callLater(Component& component, std::string_view handler, float seconds) {
    component.context().scheduler->callLater(component, handler, seconds);
}

void cancelCalls(Component& component, std::string_view handler) {
    component.context().scheduler->cancelCalls(component, handler);
}

} // namespace np
