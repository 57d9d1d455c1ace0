/*
 * Reaches the World through object_, which must be set first; setEnabled stores the new flag
 * before telling the World.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace np {

World& Component::world() const { return object_->world(); }

Context& Component::context() const { return object_->world().context(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    object_->world().componentEnabledChanged(*this);
}

} // namespace np
